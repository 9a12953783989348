/*
 * Runs the CAD program as a child process and waits on it by polling. Start writes the scenario,
 * launches the process and returns once its bus name has an owner; Kill ends it and goes on into
 * WaitGone. The id held in id_ ties them together: it is set by Start and cleared only when
 * WaitGone has seen the end.
 */
#include "tests/e2e/cadsim_process.h"

#include <sdbus-c++/sdbus-c++.h>

#include <thread>

#include "shared/cad/dbus/dbus_names.h"

namespace e2e {

namespace {

constexpr std::chrono::milliseconds kPoll{20};

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    // Tested only after the condition has failed, so even a zero bound checks it once.
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

bool NameHasOwner(const std::string& name) {
  try {
    auto connection = sdbus::createSessionBusConnection();
    auto daemon = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    bool owned = false;
    daemon->callMethod("NameHasOwner")
        .onInterface("org.freedesktop.DBus")
        .withArguments(name)
        .storeResultsTo(owned);
    return owned;
  } catch (const sdbus::Error&) {
    // A bus error counts as no owner, so once the bus is gone WaitGone depends on the process
    // alone.
    return false;
  }
}

CadsimProcess::CadsimProcess(const test_support::TempFolder& folder) : folder_(folder) {}

CadsimProcess::~CadsimProcess() {
  if (id_) {
    Kill();
  }
}

bool CadsimProcess::Start(const std::string& scenario) {
  const std::string scenario_path = folder_.WriteFile("scenario.txt", scenario);
  id_ = processes_.Start(CADSIM_PATH,
                         {"--scenario", scenario_path, "--journal", folder_.PathOf("journal.jsonl"),
                          "--settings-folder", folder_.PathOf("settings")},
                         platform::ShowState::kNormal);
  if (!id_) {
    return false;
  }
  const auto name = cad::dbus::CadBusNameForProcess(*id_);
  // An early exit also ends the wait, so the second IsRunning tells a start from a crash.
  return WaitUntil([&] { return NameHasOwner(name) || !processes_.IsRunning(*id_); },
                   kStartBound) &&
         processes_.IsRunning(*id_);
}

bool CadsimProcess::Kill() {
  if (!id_) {
    return true;
  }
  processes_.End(*id_);
  return WaitGone();
}

bool CadsimProcess::WaitGone(std::chrono::milliseconds bound) {
  if (!id_) {
    return true;
  }
  const auto id = *id_;
  const bool gone = WaitUntil(
      [&] {
        return !processes_.IsRunning(id) && !NameHasOwner(std::string(cad::dbus::kCadBusName));
      },
      bound);
  // After a timeout the id stays, so the destructor tries to end the process again.
  if (gone) {
    id_.reset();
  }
  return gone;
}

std::vector<cadsim::JournalEntry> CadsimProcess::Journal() const {
  return cadsim::ReadJournalFile(folder_.PathOf("journal.jsonl"));
}

bool CadsimProcess::WaitForJournal(const std::string& op, std::chrono::milliseconds bound) {
  return WaitUntil(
      [&] {
        for (const auto& entry : Journal()) {
          if (entry.op == op) {
            return true;
          }
        }
        return false;
      },
      bound);
}

}  // namespace e2e
