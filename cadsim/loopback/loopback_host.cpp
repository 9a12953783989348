/*
 * Owns one loopback CAD and passes launch, vanish and journal requests on to it. Connect gives
 * each program its own peer record, so the model sees separate callers. Connectors share ownership
 * of the CAD and can therefore outlive the host.
 */
#include "cadsim/loopback/loopback_host.h"

#include <utility>

#include "cadsim/loopback/loopback_connector.h"

namespace cadsim {

LoopbackHost::LoopbackHost(Scenario scenario, LoopbackOptions options)
    : cad_(std::make_shared<LoopbackCad>(std::move(scenario), std::move(options))) {}

std::unique_ptr<cad::CadConnector> LoopbackHost::Connect(PostEvent post) {
  auto peer = std::make_shared<LoopbackPeer>();
  peer->cad = cad_;
  peer->name = cad_->NewPeer();
  peer->post = std::move(post);
  return std::make_unique<LoopbackConnector>(std::move(peer));
}

std::vector<JournalEntry> LoopbackHost::Entries() const {
  return cad_->Entries();
}

void LoopbackHost::ClearJournal() {
  cad_->ClearJournal();
}

void LoopbackHost::Launch() {
  cad_->Launch();
}

void LoopbackHost::Vanish() {
  cad_->Vanish();
}

bool LoopbackHost::IsCadRunning() const {
  return cad_->Session() != 0;
}

}  // namespace cadsim
