#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/cad/cad_connector.h"
#include "shared/cad/inprocess/answer.h"
#include "shared/cad/inprocess/cad_state.h"
#include "shared/cad/inprocess/journal.h"
#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"

namespace cad::inprocess {

class Core;

// A CAD with its sheet-metal add-in, simulated in the test's own process.
// It is the CadConnector the code under test uses, it records every call it
// receives in order (journal), and it answers from a plausible state
// (CadState, AddInState) unless the script says otherwise.
//
// Scripting names operations as "Interface.Operation", e.g.
// "UnfoldBatchService.SetWorkFolder"; an unknown name throws
// std::invalid_argument. For one call the first rule that applies wins:
// the CAD has ended (kDisconnected), FailOnCall, the queued answers, the
// standing answer, the state.
//
// Hooks and event sinks run without the internal lock held, so they may call
// into the CAD again. State and script are meant to be changed from the test's
// thread between calls.
class InProcessCad final : public CadConnector {
 public:
  InProcessCad();
  ~InProcessCad() override;
  InProcessCad(const InProcessCad&) = delete;
  InProcessCad& operator=(const InProcessCad&) = delete;

  // CadConnector.
  Status ResolveCadClass() override;
  Status GetRunningCad(std::shared_ptr<CadApplication>& cad) override;
  Status GetCadByProcessId(std::uint32_t process_id, std::shared_ptr<CadApplication>& cad) override;

  // The simulated state.
  CadState& Cad();
  AddInState& AddIn();

  // The CAD session. Ending it (Vanish, CadApplication.Close) makes every
  // object handed out so far answer kDisconnected, drops the connected sinks
  // and clears what the add-in holds only in memory. LaunchCad starts a new
  // session under the given process id, as a freshly started CAD process.
  void LaunchCad(std::uint32_t process_id);
  void Vanish();
  bool IsCadRunning() const;

  // Failures of the usual steps.
  void SimulateNoCad();                            // no CAD runs
  void SimulateNoAddIn();                          // the CAD runs without the add-in
  void SimulateServiceFailure(std::int32_t kind);  // GetService(kind) fails

  // The script.
  // Every call of the operation answers this (until cleared).
  void SetAnswer(const std::string& operation, Answer answer);
  void FailAlways(const std::string& operation, Status status = kFail);
  // The next calls answer these, in order, before the standing answer.
  void QueueAnswer(const std::string& operation, Answer answer);
  void QueueAnswers(const std::string& operation, int count, const Answer& answer);
  // The call_number-th call (from 1, counted since construction) fails.
  void FailOnCall(const std::string& operation, int call_number, Status status = kFail);
  // The CAD ends just as the call_number-th call arrives; that call and all
  // later ones on old objects answer kDisconnected.
  void VanishOnCall(const std::string& operation, int call_number);
  // Runs after every call of the operation, e.g. to raise an event.
  void OnCall(const std::string& operation, std::function<void()> hook);
  void ClearScript();
  int CallCount(const std::string& operation) const;
  // The arguments of the last successful call of a "Set..." operation.
  std::optional<std::vector<std::string>> LastSet(const std::string& operation) const;

  // The journal.
  std::vector<JournalEntry> Entries() const;
  std::vector<std::string> Lines() const;
  // Only the calls on one interface, e.g. "UnfoldBatchService".
  std::vector<std::string> Lines(std::string_view object) const;
  void ClearJournal();

  // Events: the add-in calls every connected sink, in the order they were
  // advised, and journals each call as AddInEvents.<method>. Returns how many
  // sinks were called.
  int RaiseOnAnotherTessaro(VariantBool flag, const Variant& arguments);
  int RaiseOnAnotherFormiva();
  int AdvisedSinkCount() const;

  // Every "Interface.Operation" that can be scripted.
  static const std::vector<std::string>& Operations();

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace cad::inprocess
