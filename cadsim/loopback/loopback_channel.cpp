/*
 * Passes one program's calls to the loopback CAD, tagged with its peer name and the session fixed
 * at construction. A sink is first served, which yields a handle, and then kept under its cookie;
 * destroying the handle ends the serving. The handles live in the shared LoopbackPeer, so another
 * channel of the same peer and session can drop them.
 */
#include "cadsim/loopback/loopback_channel.h"

#include <utility>

namespace cadsim {

namespace {

// A sink served by the loopback CAD until this object goes.
class LoopbackServedSink final : public cad::wire::ServedSink {
 public:
  LoopbackServedSink(std::shared_ptr<LoopbackCad> cad, std::string peer, std::string path)
      : cad_(std::move(cad)), peer_(std::move(peer)), path_(std::move(path)) {}
  // Takes the CAD's mutex, so a handle must not be destroyed by code that already holds it.
  ~LoopbackServedSink() override { cad_->StopServing(path_); }
  LoopbackServedSink(const LoopbackServedSink&) = delete;
  LoopbackServedSink& operator=(const LoopbackServedSink&) = delete;

  const std::string& Peer() const override { return peer_; }
  const std::string& Path() const override { return path_; }

 private:
  std::shared_ptr<LoopbackCad> cad_;
  std::string peer_;
  std::string path_;
};

}  // namespace

LoopbackChannel::LoopbackChannel(std::shared_ptr<LoopbackPeer> peer, std::uint64_t session)
    : peer_(std::move(peer)), session_(session) {}

cad::Status LoopbackChannel::Call(std::string_view path, const cad::wire::OperationSpec& operation,
                                  const cad::wire::WireValues& in, cad::wire::WireValues& out) {
  return peer_->cad->Call(peer_->name, session_, path, operation, in, out);
}

cad::Status LoopbackChannel::ServeSink(std::shared_ptr<cad::AddInEvents> sink,
                                       std::unique_ptr<cad::wire::ServedSink>& served) {
  std::string path = peer_->cad->Serve(peer_->name, std::move(sink), peer_->post);
  // The handle shares ownership of the CAD, so its destructor can still reach it.
  served = std::make_unique<LoopbackServedSink>(peer_->cad, peer_->name, std::move(path));
  return cad::kOk;
}

void LoopbackChannel::KeepSink(std::uint32_t cookie,
                               std::unique_ptr<cad::wire::ServedSink> served) {
  std::lock_guard lock(peer_->sinks_mutex);
  // The session is part of the key, so equal cookies from two sessions do not collide.
  peer_->sinks[{session_, cookie}] = std::move(served);
}

void LoopbackChannel::DropSink(std::uint32_t cookie) {
  // Declared before the lock so that it outlives it; for an unknown cookie it stays empty and
  // nothing happens.
  std::unique_ptr<cad::wire::ServedSink> served;
  {
    std::lock_guard lock(peer_->sinks_mutex);
    const auto found = peer_->sinks.find({session_, cookie});
    if (found != peer_->sinks.end()) {
      served = std::move(found->second);
      peer_->sinks.erase(found);
    }
  }
  // Stops serving outside the peer's lock.
  served.reset();
}

}  // namespace cadsim
