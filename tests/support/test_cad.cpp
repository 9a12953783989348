/*
 * Runs a simulated CAD inside the test's process and lets the test script, change and observe it.
 * One CadScript is shared with the host: the host consults it for calls that reach the CAD, while
 * ThroughConnector applies it to the three connector calls before and after passing them to the
 * inner connector. The state accessors edit the host's model directly, and Lines renders the
 * host's journal entries as text.
 */
#include "tests/support/test_cad.h"

#include <utility>

#include "shared/cad/wire/wire_conversion.h"
#include "tests/support/wire_text.h"

namespace test_support {

namespace {

cadsim::LoopbackOptions OptionsFor(std::uint32_t process_id) {
  cadsim::LoopbackOptions options;
  options.process_id = process_id;
  return options;
}

}  // namespace

TestCad::TestCad(cadsim::Scenario scenario, std::uint32_t process_id)
    : host_(std::move(scenario), OptionsFor(process_id)), script_(std::make_shared<CadScript>()) {
  host_.Cad().SetScript(script_);
  // post_ is looked up for each event, not when connecting, so SetPostEvent also takes effect on
  // the existing connector. While it is empty, the event runs at once on the thread that delivers
  // it. The callback holds this, so the object must stay where it is.
  connector_ = host_.Connect([this](std::function<void()> event) {
    if (post_) {
      post_(std::move(event));
    } else {
      event();
    }
  });
}

TestCad::~TestCad() {
  // The connector goes first, while post_ and the host that its callback relies on still exist.
  connector_.reset();
  host_.Cad().SetScript(nullptr);
}

// Carries out one connector call under the script: an ending of the CAD first, then a scripted
// failure or the real call, and the hooks last. A null cad means that the operation hands out no
// object.
cad::Status TestCad::ThroughConnector(const std::string& name,
                                      std::shared_ptr<cad::CadApplication>* cad,
                                      const std::function<cad::Status()>& forward) {
  const CadScript::ConnectorDecision decision = script_->ConnectorCall(name);
  // The CAD ends before the call is forwarded, so the real connector already meets the ended CAD.
  if (decision.vanish) {
    Vanish();
  }
  cad::Status status = cad::kOk;
  // A scripted failure replaces the real call altogether. The caller's pointer is emptied, so that
  // an object from an earlier call is not taken for this one's result.
  if (decision.answer && !cad::Succeeded(decision.answer->status)) {
    status = decision.answer->status;
    if (cad != nullptr) {
      cad->reset();
    }
  } else {
    status = forward();
    // A scripted success only changes the status of a real call that succeeded, and the real
    // object stays unless no_object is set. If the real call failed, its own status stands: a
    // scripted kOk cannot produce a CAD that is not running.
    if (decision.answer && cad::Succeeded(status)) {
      status = decision.answer->status;
      if (decision.answer->no_object && cad != nullptr) {
        cad->reset();
      }
    }
  }
  // The status is settled by now, so a hook that ends the CAD or changes the script affects later
  // calls, not this answer. Hooks run after failed calls as well.
  script_->RunHooks(name);
  return status;
}

cad::Status TestCad::ResolveCadClass() {
  return ThroughConnector("CadConnector.ResolveCadClass", nullptr,
                          [this] { return connector_->ResolveCadClass(); });
}

cad::Status TestCad::GetRunningCad(std::shared_ptr<cad::CadApplication>& cad) {
  return ThroughConnector("CadConnector.GetRunningCad", &cad,
                          [&] { return connector_->GetRunningCad(cad); });
}

cad::Status TestCad::GetCadByProcessId(std::uint32_t process_id,
                                       std::shared_ptr<cad::CadApplication>& cad) {
  return ThroughConnector("CadConnector.GetCadByProcessId", &cad,
                          [&] { return connector_->GetCadByProcessId(process_id, cad); });
}

void TestCad::SetPostEvent(cadsim::PostEvent post) {
  post_ = std::move(post);
}

std::unique_ptr<cad::CadConnector> TestCad::ConnectOther(cadsim::PostEvent post) {
  return host_.Connect(std::move(post));
}

cadsim::Scenario& TestCad::Scenario() {
  return host_.Cad().Model().EditScenario();
}

cadsim::AddInState& TestCad::AddIn() {
  return host_.Cad().Model().EditAddIn();
}

cadsim::AddInMemory& TestCad::Memory() {
  return host_.Cad().Model().EditMemory();
}

cadsim::CadState& TestCad::Cad() {
  return host_.Cad().Model().EditCad();
}

void TestCad::LaunchCad(std::uint32_t process_id) {
  // Without a state file the add-in's memory is carried over by hand, as the file would.
  const bool in_file = !host_.Cad().Model().GetScenario().settings_folder.empty();
  // Taken as a copy before the launch, because references into the model are valid only until
  // then.
  cadsim::AddInMemory memory = host_.Cad().Model().Memory();
  host_.Cad().Launch(process_id);
  if (!in_file) {
    host_.Cad().Model().EditMemory() = std::move(memory);
  }
}

void TestCad::Vanish() {
  host_.Vanish();
}

bool TestCad::IsCadRunning() const {
  return host_.IsCadRunning();
}

std::uint32_t TestCad::ProcessId() const {
  return host_.Cad().ProcessId();
}

void TestCad::SimulateNoCad() {
  Vanish();
}

void TestCad::SimulateNoAddIn() {
  // Kept in the scenario, so sessions launched later have no add-in either, and ClearScript does
  // not bring it back.
  Scenario().addin_missing = true;
}

void TestCad::SimulateServiceFailure(std::int32_t kind) {
  script_->FailService(kind);
}

void TestCad::SetAnswer(const std::string& operation, CadAnswer answer) {
  script_->SetAnswer(operation, std::move(answer));
}

void TestCad::FailAlways(const std::string& operation, cad::Status status) {
  SetAnswer(operation, CadAnswer{status, {}, false});
}

void TestCad::QueueAnswer(const std::string& operation, CadAnswer answer) {
  script_->QueueAnswer(operation, std::move(answer));
}

// Each queued copy serves one call: with a count of 2 the third call falls through to the standing
// answer, if there is one. A count of zero or less queues nothing.
void TestCad::QueueAnswers(const std::string& operation, int count, const CadAnswer& answer) {
  for (int i = 0; i < count; ++i) {
    QueueAnswer(operation, answer);
  }
}

void TestCad::FailOnCall(const std::string& operation, int call_number, cad::Status status) {
  script_->FailOnCall(operation, call_number, status);
}

void TestCad::VanishOnCall(const std::string& operation, int call_number) {
  script_->VanishOnCall(operation, call_number);
}

void TestCad::OnCall(const std::string& operation, std::function<void()> hook) {
  script_->OnCall(operation, std::move(hook));
}

void TestCad::ClearScript() {
  script_->Clear();
}

int TestCad::CallCount(const std::string& operation) const {
  return script_->CallCount(operation);
}

std::optional<std::vector<std::string>> TestCad::LastSet(const std::string& operation) const {
  return script_->LastSet(operation);
}

const std::vector<std::string>& TestCad::Operations() {
  return CadScript::Names();
}

std::vector<cadsim::JournalEntry> TestCad::Entries() const {
  return host_.Entries();
}

std::vector<std::string> TestCad::Lines() const {
  std::vector<std::string> lines;
  for (const cadsim::JournalEntry& entry : host_.Entries()) {
    lines.push_back(JournalLine(entry));
  }
  return lines;
}

std::vector<std::string> TestCad::Lines(std::string_view port) const {
  std::vector<std::string> lines;
  for (const cadsim::JournalEntry& entry : host_.Entries()) {
    // The dot must follow the port directly, so "AddIn" does not pick up "AddInHub.Advise". The
    // size is compared first so that the index of the dot lies inside the name.
    if (entry.op.size() > port.size() && entry.op.compare(0, port.size(), port) == 0 &&
        entry.op[port.size()] == '.') {
      lines.push_back(JournalLine(entry));
    }
  }
  return lines;
}

void TestCad::ClearJournal() {
  host_.ClearJournal();
}

int TestCad::RaiseOnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) {
  // The arguments are converted to their wire values first, as the host raises events by name with
  // a list of such values.
  return host_.Cad().RaiseEvent("OnAnotherTessaro",
                                {cad::wire::ToWire(flag), cad::wire::ToWire(arguments)});
}

int TestCad::RaiseOnAnotherFormiva() {
  return host_.Cad().RaiseEvent("OnAnotherFormiva", {});
}

int TestCad::AdvisedSinkCount() const {
  // The model still holds the last session's state after the CAD has ended, so without the check
  // its sinks would go on being counted.
  return IsCadRunning() ? static_cast<int>(host_.Cad().Model().AddIn().sinks.size()) : 0;
}

}  // namespace test_support
