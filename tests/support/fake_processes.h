#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/processes.h"

namespace test_support {

// Processes for tests: nothing is started for real. Started programs run under ids counted up
// from 1000 until the test or End ends them; hooks let a test tie them to a fake (for
// instance start the test's CAD, TestCad). Every call is recorded.
class FakeProcesses final : public platform::Processes {
 public:
  struct Started {
    std::string executable;
    std::vector<std::string> arguments;
    platform::ShowState show = platform::ShowState::kNormal;
    platform::ProcessId id = 0;
  };

  // Runs after a program was started (not for a refused start).
  void OnStart(std::function<void(const Started&)> hook) { on_start_ = std::move(hook); }
  // Runs after End ended a running process.
  void OnEnd(std::function<void(platform::ProcessId)> hook) { on_end_ = std::move(hook); }
  // Refuses every start from now on.
  void FailStarts(bool fail) { fail_starts_ = fail; }
  void SetNextId(platform::ProcessId id) { next_id_ = id; }

  // A process ends by itself.
  void Exit(platform::ProcessId id);

  // An executable name listed among the running processes, besides the started ones that
  // still run: for `listings` further listings, or for ever when negative.
  void AddRunningName(const std::string& name, int listings = -1);
  void RemoveRunningName(const std::string& name);
  // That many processes of this executable name run (besides started ones), for every listing.
  void SetRunningCopies(const std::string& name, int copies) { copies_[name] = copies; }
  // Makes the listing of running processes fail.
  void FailListing(bool fail) { fail_listing_ = fail; }

  const std::vector<Started>& StartedProcesses() const { return started_; }
  const std::vector<platform::ProcessId>& EndedIds() const { return ended_; }
  int Listings() const { return listings_; }

  std::optional<platform::ProcessId> Start(const std::string& executable,
                                           const std::vector<std::string>& arguments,
                                           platform::ShowState show) override;
  bool End(platform::ProcessId id) override;
  bool IsRunning(platform::ProcessId id) override;
  std::optional<std::vector<std::string>> RunningExecutableNames() override;
  platform::ViewerLaunch OpenWithDefaultViewer(const std::string& path,
                                               platform::ShowState show) override;

  // What was opened with the viewer, and how it was to be shown.
  const std::vector<std::string>& OpenedPaths() const { return opened_; }
  std::vector<std::pair<std::string, platform::ShowState>> Openings() const;
  void ClearOpened();
  // What every opening with the viewer answers from now on (by default: opened, no process).
  void SetViewerLaunch(platform::ViewerLaunch launch) { viewer_launch_ = launch; }

 private:
  std::function<void(const Started&)> on_start_;
  std::function<void(platform::ProcessId)> on_end_;
  bool fail_starts_ = false;
  bool fail_listing_ = false;
  platform::ProcessId next_id_ = 1000;
  std::map<platform::ProcessId, std::string> running_;  // id -> executable file name
  std::map<std::string, int> names_;                    // extra names -> listings left
  std::map<std::string, int> copies_;                   // name -> processes of that name
  std::vector<Started> started_;
  std::vector<platform::ProcessId> ended_;
  std::vector<std::string> opened_;
  std::vector<platform::ShowState> opened_shows_;
  platform::ViewerLaunch viewer_launch_{true, std::nullopt};
  int listings_ = 0;
};

}  // namespace test_support
