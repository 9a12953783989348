#pragma once

#include <memory>

#include "cadsim/loopback/loopback_channel.h"
#include "shared/cad/cad_connector.h"

namespace cadsim {

// One program's way to the loopback CAD, as DbusCadConnector is to the stand-in on the bus: the
// running CAD, or the CAD of its process id, while a session runs; kUnavailable otherwise.
class LoopbackConnector final : public cad::CadConnector {
 public:
  explicit LoopbackConnector(std::shared_ptr<LoopbackPeer> peer);
  ~LoopbackConnector() override;

  cad::Status ResolveCadClass() override;
  cad::Status GetRunningCad(std::shared_ptr<cad::CadApplication>& cad) override;
  cad::Status GetCadByProcessId(std::uint32_t process_id,
                                std::shared_ptr<cad::CadApplication>& cad) override;

 private:
  std::shared_ptr<LoopbackPeer> peer_;
};

}  // namespace cadsim
