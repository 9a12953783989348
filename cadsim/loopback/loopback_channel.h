#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "cadsim/loopback/loopback_cad.h"
#include "shared/cad/wire/wire_channel.h"

namespace cadsim {

// What every object one program obtained from a loopback CAD shares: its peer name, the way to
// its loop, and the sinks the add-in took (by session and cookie, so that a hub obtained later
// can unadvise).
struct LoopbackPeer {
  std::shared_ptr<LoopbackCad> cad;
  std::string name;
  PostEvent post;
  std::mutex sinks_mutex;
  std::map<std::pair<std::uint64_t, std::uint32_t>, std::unique_ptr<cad::wire::ServedSink>> sinks;
};

// The wire channel of one program to one session of the loopback CAD, as BusChannel is to one
// CAD process: once that session ends every call answers kDisconnected.
class LoopbackChannel final : public cad::wire::WireChannel {
 public:
  LoopbackChannel(std::shared_ptr<LoopbackPeer> peer, std::uint64_t session);

  cad::Status Call(std::string_view path, const cad::wire::OperationSpec& operation,
                   const cad::wire::WireValues& in, cad::wire::WireValues& out) override;
  cad::Status ServeSink(std::shared_ptr<cad::AddInEvents> sink,
                        std::unique_ptr<cad::wire::ServedSink>& served) override;
  void KeepSink(std::uint32_t cookie, std::unique_ptr<cad::wire::ServedSink> served) override;
  void DropSink(std::uint32_t cookie) override;

 private:
  std::shared_ptr<LoopbackPeer> peer_;
  std::uint64_t session_;
};

}  // namespace cadsim
