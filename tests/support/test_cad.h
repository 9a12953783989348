#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cadsim/addin_state.h"
#include "cadsim/addin_state_file.h"
#include "cadsim/journal.h"
#include "cadsim/loopback/loopback_host.h"
#include "cadsim/scenario.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "tests/support/cad_answer.h"
#include "tests/support/cad_script.h"

namespace test_support {

// cadsim's CAD and add-in in the test's own process (its loopback host): the CadConnector of
// "the program under test" (a caller of its own), plus what a test scripts and reads. The
// program makes the same calls through the same proxies as over the bus, and cadsim journals
// them as the stand-in process does.
//
// Operations are named "Port.Method" as in cad::wire::kOperations, and the connector's own
// "CadConnector.ResolveCadClass", "CadConnector.GetRunningCad" and
// "CadConnector.GetCadByProcessId" (scripted and counted, but not journaled: cadsim journals
// the calls that reach the CAD only); an unknown name throws std::invalid_argument. For one
// call the first rule that applies wins: the CAD has ended (kDisconnected), the scenario's
// exits and failures, VanishOnCall / FailOnCall, the queued answers, the standing answer, a
// failing service kind, cadsim's model. Calls are counted from 1 per operation over every
// program and CAD session since construction, also those that found the CAD ended.
//
// State and script are changed from the test's thread between calls. Hooks and event sinks run
// without any lock held, so they may call the CAD again.
class TestCad final : public cad::CadConnector {
 public:
  explicit TestCad(cadsim::Scenario scenario = {}, std::uint32_t process_id = 4242);
  ~TestCad() override;
  TestCad(const TestCad&) = delete;
  TestCad& operator=(const TestCad&) = delete;

  // CadConnector of the program under test. Events to its sinks are delivered on the calling
  // thread right after the call that raised them was answered, or through SetPostEvent(post)
  // (e.g. a MessageLoop's PostIncomingCall).
  cad::Status ResolveCadClass() override;
  cad::Status GetRunningCad(std::shared_ptr<cad::CadApplication>& cad) override;
  cad::Status GetCadByProcessId(std::uint32_t process_id,
                                std::shared_ptr<cad::CadApplication>& cad) override;
  void SetPostEvent(cadsim::PostEvent post);
  // Another program on the same CAD (a caller of its own), its events through post.
  std::unique_ptr<cad::CadConnector> ConnectOther(cadsim::PostEvent post = {});

  // cadsim's state, of the session that runs (or ran last); a reference is valid until the next
  // LaunchCad. Scenario() changes also hold for sessions launched later, Memory() survives a
  // launch (as in the add-in's state file, which it is kept in when the scenario names a
  // settings folder). AddIn() and Cad() belong to one session.
  cadsim::Scenario& Scenario();
  cadsim::AddInState& AddIn();
  cadsim::AddInMemory& Memory();
  cadsim::CadState& Cad();

  // The CAD session. Ending it (Vanish, CadApplication.Close, VanishOnCall) makes every object
  // handed out so far answer kDisconnected; LaunchCad starts a new session under the process id,
  // as a freshly started CAD process, with a new add-in state.
  void LaunchCad(std::uint32_t process_id);
  void Vanish();
  bool IsCadRunning() const;
  std::uint32_t ProcessId() const;

  // Failures of the usual steps.
  void SimulateNoCad();                            // no CAD runs
  void SimulateNoAddIn();                          // CadApplication.GetAddIn fails (kFail)
  void SimulateServiceFailure(std::int32_t kind);  // AddInHub.GetService(kind) fails

  // The script. Every call of the operation answers this (until cleared).
  void SetAnswer(const std::string& operation, CadAnswer answer);
  void FailAlways(const std::string& operation, cad::Status status = cad::kFail);
  // The next calls answer these, in order, before the standing answer.
  void QueueAnswer(const std::string& operation, CadAnswer answer);
  void QueueAnswers(const std::string& operation, int count, const CadAnswer& answer);
  // The call_number-th call fails.
  void FailOnCall(const std::string& operation, int call_number, cad::Status status = cad::kFail);
  // The CAD ends just as the call_number-th call arrives (journaled with fault "exit"); that
  // call and all later ones on old objects answer kDisconnected.
  void VanishOnCall(const std::string& operation, int call_number);
  // Runs after every call of the operation, without a lock.
  void OnCall(const std::string& operation, std::function<void()> hook);
  // Drops every rule and hook (not the failing service kinds, which are the CAD's state).
  void ClearScript();
  int CallCount(const std::string& operation) const;
  std::optional<std::vector<std::string>> LastSet(const std::string& operation) const;
  // Every name that can be scripted.
  static const std::vector<std::string>& Operations();

  // The journal: cadsim's entries (as the stand-in process writes them to its file).
  std::vector<cadsim::JournalEntry> Entries() const;
  // One line per entry (JournalLine in wire_text.h): `Port.Method(arg, arg)` with the arguments
  // rendered by the operation's wire types, and ` -> 0x...` when the status is not 0. With a
  // port: only that port's calls and events.
  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(std::string_view port) const;
  void ClearJournal();

  // Events the add-in raises on the sinks that the program they concern (the registered unfold
  // or parametric program) advised, journaled by cadsim; how many sinks were called.
  int RaiseOnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments);
  int RaiseOnAnotherFormiva();
  // The sinks advised in the running session.
  int AdvisedSinkCount() const;

 private:
  cad::Status ThroughConnector(const std::string& name, std::shared_ptr<cad::CadApplication>* cad,
                               const std::function<cad::Status()>& forward);

  cadsim::LoopbackHost host_;
  std::shared_ptr<CadScript> script_;
  cadsim::PostEvent post_;
  std::unique_ptr<cad::CadConnector> connector_;
};

}  // namespace test_support
