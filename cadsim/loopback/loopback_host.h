#pragma once

#include <memory>
#include <vector>

#include "cadsim/journal.h"
#include "cadsim/loopback/loopback_cad.h"
#include "cadsim/scenario.h"
#include "shared/cad/cad_connector.h"

namespace cadsim {

// The stand-in CAD for a test in one process: cadsim's model behind the programs' own proxies,
// so that a program makes the same calls as over the bus and the model writes the same journal,
// without a bus or a second process. Each connector is one program (a caller of its own); the
// add-in's events reach it through its post function, the way the bus transport hands them to
// the program's loop.
class LoopbackHost {
 public:
  explicit LoopbackHost(Scenario scenario = {}, LoopbackOptions options = {});

  std::unique_ptr<cad::CadConnector> Connect(PostEvent post = {});

  // The calls the model received, and the events it raised, as the stand-in journals them.
  std::vector<JournalEntry> Entries() const;
  void ClearJournal();

  // A freshly started CAD process (the add-in's memory read again from its settings folder).
  void Launch();
  // The CAD process ends: every object obtained so far answers kDisconnected.
  void Vanish();
  bool IsCadRunning() const;

  // The CAD behind the connectors, for what a test scripts and changes (TestCad).
  LoopbackCad& Cad() { return *cad_; }
  const LoopbackCad& Cad() const { return *cad_; }

 private:
  std::shared_ptr<LoopbackCad> cad_;
};

}  // namespace cadsim
