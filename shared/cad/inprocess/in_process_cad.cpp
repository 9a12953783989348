/*
 * Gives tests a simulated CAD to connect to, together with the controls to script it, end or
 * restart it, read its journal and raise its events. The connector calls go through Core::Invoke,
 * which locks, decides the status, runs the body and journals the call. The control methods lock
 * the core's mutex themselves and then use its Locked functions. That mutex is not recursive, so
 * no method here may call another locking one while it holds the lock.
 */
#include "shared/cad/inprocess/in_process_cad.h"

#include <mutex>
#include <utility>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

namespace cad::inprocess {
namespace {
// First half of the script key: with "GetRunningCad" it forms "CadConnector.GetRunningCad".
constexpr const char* kObject = "CadConnector";
}  // namespace

InProcessCad::InProcessCad() : core_(std::make_shared<Core>()) {}

InProcessCad::~InProcessCad() = default;

Status InProcessCad::ResolveCadClass() {
  // Connector calls pass kUnbound because they belong to no CAD session; a client must be able to
  // look for a CAD before one runs and after one has ended.
  return core_->Invoke(kObject, "ResolveCadClass", {}, Core::kUnbound, [&](CallContext& call) {
    if (call.Ok() && !core_->Cad().class_registered) {
      call.Fail(kClassNotRegistered);
    }
  });
}

Status InProcessCad::GetRunningCad(std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  return core_->Invoke(kObject, "GetRunningCad", {}, Core::kUnbound, [&](CallContext& call) {
    // Both conditions give kUnavailable, so the caller cannot tell an unregistered class from a
    // CAD that is not running; ResolveCadClass makes that distinction.
    if (call.Ok() && (!core_->Cad().running || !core_->Cad().class_registered)) {
      call.Fail(kUnavailable);
    }
    // A scripted answer can succeed and still withhold the object; the caller then sees a success
    // status with a null cad.
    if (call.GivesObject()) {
      // The generation is read under the lock, in the same step as the running check, so the
      // object is tied to the session that was just found.
      cad = std::make_shared<InProcessCadApplication>(core_, core_->Generation());
    }
    call.AddResult(cad ? "object" : "nothing");
  });
}

Status InProcessCad::GetCadByProcessId(std::uint32_t process_id,
                                       std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  return core_->Invoke(
      kObject, "GetCadByProcessId", {ValueText(BStr(RunningObjectItemName(process_id)))},
      Core::kUnbound, [&](CallContext& call) {
        // The id must match exactly: with a CAD running as process 100, asking for 200 gives
        // kUnavailable. Class registration plays no part here, unlike in GetRunningCad.
        if (call.Ok() && (!core_->Cad().running || core_->Cad().process_id != process_id)) {
          call.Fail(kUnavailable);
        }
        if (call.GivesObject()) {
          cad = std::make_shared<InProcessCadApplication>(core_, core_->Generation());
        }
        call.AddResult(cad ? "object" : "nothing");
      });
}

// Hands out a reference without locking, so use it only between calls, while no other thread is
// inside the core.
CadState& InProcessCad::Cad() {
  return core_->Cad();
}

AddInState& InProcessCad::AddIn() {
  return core_->AddIn();
}

void InProcessCad::LaunchCad(std::uint32_t process_id) {
  std::lock_guard lock(core_->Mutex());
  core_->StartCadLocked(process_id);
}

void InProcessCad::Vanish() {
  std::lock_guard lock(core_->Mutex());
  // Ending is skipped when no CAD runs, so calling this twice, or after Close, changes nothing
  // more.
  if (core_->Cad().running) {
    core_->EndCadLocked();
  }
}

bool InProcessCad::IsCadRunning() const {
  std::lock_guard lock(core_->Mutex());
  return core_->Cad().running;
}

void InProcessCad::SimulateNoCad() {
  Vanish();
}

void InProcessCad::SimulateNoAddIn() {
  std::lock_guard lock(core_->Mutex());
  // Makes later GetAddIn calls fail. QueryAddInHub does not look at this flag, so add-in objects
  // obtained earlier are not stopped by it.
  core_->Cad().add_in_loaded = false;
}

void InProcessCad::SimulateServiceFailure(std::int32_t kind) {
  std::lock_guard lock(core_->Mutex());
  // GetService answers kInvalidArgument for a kind missing from this set. Erasing an absent kind
  // does nothing, and service objects already handed out keep their kind.
  core_->AddIn().service_kinds.erase(kind);
}

void InProcessCad::SetAnswer(const std::string& operation, Answer answer) {
  // The key is checked before the lock is taken and before anything is stored, so a misspelt name
  // throws and leaves the script as it was.
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  core_->SetAnswerLocked(operation, std::move(answer));
}

void InProcessCad::FailAlways(const std::string& operation, Status status) {
  // SetAnswer checks the key and takes the lock, so neither is done here; locking here as well
  // would block on the same mutex.
  SetAnswer(operation, Answer{status, {}, false});
}

void InProcessCad::QueueAnswer(const std::string& operation, Answer answer) {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  core_->QueueAnswerLocked(operation, std::move(answer));
}

void InProcessCad::QueueAnswers(const std::string& operation, int count, const Answer& answer) {
  // Each round locks separately through QueueAnswer. With a count of 0 or less nothing is queued,
  // and the operation name is not checked either.
  for (int i = 0; i < count; ++i) {
    QueueAnswer(operation, answer);
  }
}

void InProcessCad::FailOnCall(const std::string& operation, int call_number, Status status) {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  core_->FailOnCallLocked(operation, call_number, status);
}

void InProcessCad::VanishOnCall(const std::string& operation, int call_number) {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  core_->VanishOnCallLocked(operation, call_number);
}

void InProcessCad::OnCall(const std::string& operation, std::function<void()> hook) {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  core_->AddHookLocked(operation, std::move(hook));
}

void InProcessCad::ClearScript() {
  std::lock_guard lock(core_->Mutex());
  core_->ClearScriptLocked();
}

int InProcessCad::CallCount(const std::string& operation) const {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  return core_->CallCountLocked(operation);
}

std::optional<std::vector<std::string>> InProcessCad::LastSet(const std::string& operation) const {
  Core::CheckKey(operation);
  std::lock_guard lock(core_->Mutex());
  return core_->LastSetLocked(operation);
}

std::vector<JournalEntry> InProcessCad::Entries() const {
  std::lock_guard lock(core_->Mutex());
  return core_->CallJournal().Entries();
}

std::vector<std::string> InProcessCad::Lines() const {
  std::lock_guard lock(core_->Mutex());
  return core_->CallJournal().Lines();
}

std::vector<std::string> InProcessCad::Lines(std::string_view object) const {
  std::lock_guard lock(core_->Mutex());
  return core_->CallJournal().Lines(object);
}

void InProcessCad::ClearJournal() {
  std::lock_guard lock(core_->Mutex());
  core_->CallJournal().Clear();
}

int InProcessCad::RaiseOnAnotherTessaro(VariantBool flag, const Variant& arguments) {
  // Works on a copy of the sink list, so sinks may advise or unadvise while being called. The
  // copied pointers keep every sink alive, and one that is unadvised midway is still called in
  // this round.
  std::vector<std::shared_ptr<AddInEvents>> sinks;
  {
    std::lock_guard lock(core_->Mutex());
    sinks = core_->SinksLocked();
  }
  for (const auto& sink : sinks) {
    std::size_t index = 0;
    {
      std::lock_guard lock(core_->Mutex());
      // Journaled as kOk before the sink runs, which puts the event ahead of the calls the sink
      // makes; the index is kept to fill in the real status afterwards. Events bypass Invoke, so
      // scripted answers and hooks do not apply to them.
      index = core_->CallJournal().Add(JournalEntry{
          "AddInEvents", "OnAnotherTessaro", {ValueText(flag), ValueText(arguments)}, kOk, {}});
    }
    // The sink may call the CAD again; its calls follow the event's entry.
    const Status status = sink->OnAnotherTessaro(flag, arguments);
    // Taken only after the sink has returned, and released at the end of each round, before the
    // next sink is journaled.
    std::lock_guard lock(core_->Mutex());
    core_->CallJournal().SetStatus(index, status);
  }
  // Counts the sinks called, not those that succeeded: two sinks of which one fails still give 2.
  return static_cast<int>(sinks.size());
}

int InProcessCad::RaiseOnAnotherFormiva() {
  std::vector<std::shared_ptr<AddInEvents>> sinks;
  {
    std::lock_guard lock(core_->Mutex());
    sinks = core_->SinksLocked();
  }
  for (const auto& sink : sinks) {
    std::size_t index = 0;
    {
      std::lock_guard lock(core_->Mutex());
      index =
          core_->CallJournal().Add(JournalEntry{"AddInEvents", "OnAnotherFormiva", {}, kOk, {}});
    }
    // Called without the lock, because a sink that calls back into the CAD needs the same mutex.
    const Status status = sink->OnAnotherFormiva();
    std::lock_guard lock(core_->Mutex());
    core_->CallJournal().SetStatus(index, status);
  }
  return static_cast<int>(sinks.size());
}

int InProcessCad::AdvisedSinkCount() const {
  std::lock_guard lock(core_->Mutex());
  return static_cast<int>(core_->SinksLocked().size());
}

const std::vector<std::string>& InProcessCad::Operations() {
  return Core::Operations();
}

}  // namespace cad::inprocess
