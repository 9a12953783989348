#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/cad/addin_events.h"
#include "shared/cad/bstr.h"
#include "shared/cad/inprocess/answer.h"
#include "shared/cad/inprocess/cad_state.h"
#include "shared/cad/inprocess/journal.h"
#include "shared/cad/status.h"
#include "shared/cad/variant_bool.h"

namespace cad::inprocess {

// What one call may do, decided before it touches the state: the status and
// the scripted answer, if any. The out helpers give a scripted out value, or
// the state's value on success, or the zero value on failure.
class CallContext {
 public:
  CallContext(Status status, std::optional<Answer> answer)
      : status_(status), answer_(std::move(answer)) {}

  Status CallStatus() const { return status_; }
  bool Ok() const { return Succeeded(status_); }
  // The call gives an object: success and not answered without one.
  bool GivesObject() const { return Ok() && !(answer_ && answer_->no_object); }

  bool HasOut(std::size_t index) const { return Out(index) != nullptr; }
  VariantBool Bool(std::size_t index, VariantBool state_value) const;
  BStr Text(std::size_t index, const BStr& state_value) const;
  std::int32_t Int(std::size_t index, std::int32_t state_value) const;

  // Fails the call from within its body (e.g. a bad argument).
  void Fail(Status status) { status_ = status; }
  void AddResult(std::string rendered) { results_.push_back(std::move(rendered)); }
  std::vector<std::string>& Results() { return results_; }

 private:
  const Variant* Out(std::size_t index) const;

  Status status_;
  std::optional<Answer> answer_;
  std::vector<std::string> results_;
};

// The shared heart of the in-process CAD: state, script, journal and the
// connected sinks, under one lock. Objects handed out keep it alive and
// remember the CAD session (generation) they belong to; once that CAD has
// ended, every call on them answers kDisconnected.
class Core {
 public:
  static constexpr std::uint64_t kUnbound = 0;

  // Runs one call: decides its status under the lock, lets body apply it to
  // the state and fill the outs, journals it, then runs the hooks of the
  // operation outside the lock.
  template <class Body>
  Status Invoke(std::string_view object, std::string_view operation,
                std::vector<std::string> arguments, std::uint64_t generation, Body&& body) {
    const std::string key = Key(object, operation);
    Status status = kOk;
    {
      std::lock_guard lock(mutex_);
      CallContext call = DecideLocked(key, generation);
      body(call);
      status = call.CallStatus();
      if (Succeeded(status) && operation.substr(0, 3) == "Set") {
        last_set_[key] = arguments;
      }
      journal_.Add(JournalEntry{std::string(object), std::string(operation), std::move(arguments),
                                status, std::move(call.Results())});
    }
    RunHooks(key);
    return status;
  }

  static std::string Key(std::string_view object, std::string_view operation);
  // Every "Interface.Operation" the in-process CAD answers.
  static const std::vector<std::string>& Operations();
  // Throws std::invalid_argument for a key that names no operation, so that a
  // misspelt script line fails the test that wrote it.
  static void CheckKey(const std::string& key);

  // For bodies (called under the lock).
  CadState& Cad() { return cad_; }
  AddInState& AddIn() { return add_in_; }
  std::uint64_t Generation() const { return generation_; }
  void EndCadLocked();
  void StartCadLocked(std::uint32_t process_id);
  std::uint32_t AdviseLocked(std::shared_ptr<AddInEvents> sink);
  bool UnadviseLocked(std::uint32_t cookie);

  // For the facade.
  std::mutex& Mutex() { return mutex_; }
  Journal& CallJournal() { return journal_; }
  void SetAnswerLocked(const std::string& key, Answer answer);
  void QueueAnswerLocked(const std::string& key, Answer answer);
  void FailOnCallLocked(const std::string& key, int call_number, Status status);
  void VanishOnCallLocked(const std::string& key, int call_number);
  void AddHookLocked(const std::string& key, std::function<void()> hook);
  void ClearScriptLocked();
  int CallCountLocked(const std::string& key) const;
  std::optional<std::vector<std::string>> LastSetLocked(const std::string& key) const;
  std::vector<std::shared_ptr<AddInEvents>> SinksLocked() const;

 private:
  struct Rule {
    std::optional<Answer> sticky;
    std::deque<Answer> queue;
    std::map<int, Status> failures;  // by call number
    std::set<int> vanish_at;         // call numbers at which the CAD ends first
    std::vector<std::function<void()>> hooks;
  };

  CallContext DecideLocked(const std::string& key, std::uint64_t generation);
  void RunHooks(const std::string& key);

  mutable std::mutex mutex_;
  CadState cad_;
  AddInState add_in_;
  Journal journal_;
  std::map<std::string, Rule> rules_;
  std::map<std::string, int> call_counts_;
  std::map<std::string, std::vector<std::string>> last_set_;
  std::map<std::uint32_t, std::shared_ptr<AddInEvents>> sinks_;
  std::uint32_t next_cookie_ = 1;
  std::uint64_t generation_ = 1;
};

}  // namespace cad::inprocess
