/*
 * Simulates a process table in memory: Start puts an executable's file name into running_ under a
 * fresh id, and End or Exit takes it out again. The listing joins those names with two scripted
 * sources, one with a countdown per name and one with a fixed number of copies. Hooks run
 * synchronously inside Start and End, after the table has changed, so a hook already sees the new
 * state.
 */
#include "tests/support/fake_processes.h"

#include <algorithm>

#include "platform/paths.h"

namespace test_support {

// Unlike End, this neither adds to ended_ nor runs the end hook.
void FakeProcesses::Exit(platform::ProcessId id) {
  running_.erase(id);
}

void FakeProcesses::AddRunningName(const std::string& name, int listings) {
  names_[name] = listings;
}

void FakeProcesses::RemoveRunningName(const std::string& name) {
  names_.erase(name);
}

std::optional<platform::ProcessId> FakeProcesses::Start(const std::string& executable,
                                                        const std::vector<std::string>& arguments,
                                                        platform::ShowState show) {
  if (fail_starts_) {
    return std::nullopt;
  }
  const platform::ProcessId id = next_id_++;
  running_[id] = platform::FileNamePart(executable);
  started_.push_back(Started{executable, arguments, show, id});
  if (on_start_) {
    on_start_(started_.back());
  }
  return id;
}

bool FakeProcesses::End(platform::ProcessId id) {
  // Recorded before the lookup, so EndedIds also holds ids that were not running.
  ended_.push_back(id);
  if (running_.erase(id) == 0) {
    return false;
  }
  if (on_end_) {
    on_end_(id);
  }
  return true;
}

bool FakeProcesses::IsRunning(platform::ProcessId id) {
  return running_.count(id) != 0;
}

std::optional<std::vector<std::string>> FakeProcesses::RunningExecutableNames() {
  ++listings_;
  if (fail_listing_) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const auto& [id, name] : running_) {
    names.push_back(name);
  }
  for (const auto& [name, copies] : copies_) {
    names.insert(names.end(), static_cast<std::size_t>(std::max(copies, 0)), name);
  }
  // The count is tested before it is lowered: with 2 listings the name appears in two results and
  // is erased during the third. A negative count is not lowered, so such a name stays until
  // RemoveRunningName.
  for (auto it = names_.begin(); it != names_.end();) {
    if (it->second == 0) {
      it = names_.erase(it);
      continue;
    }
    names.push_back(it->first);
    if (it->second > 0) {
      --it->second;
    }
    ++it;
  }
  return names;
}

platform::ViewerLaunch FakeProcesses::OpenWithDefaultViewer(const std::string& path,
                                                            platform::ShowState show) {
  opened_.push_back(path);
  opened_shows_.push_back(show);
  return viewer_launch_;
}

std::vector<std::pair<std::string, platform::ShowState>> FakeProcesses::Openings() const {
  std::vector<std::pair<std::string, platform::ShowState>> openings;
  for (std::size_t i = 0; i < opened_.size(); ++i) {
    openings.emplace_back(opened_[i], opened_shows_[i]);
  }
  return openings;
}

void FakeProcesses::ClearOpened() {
  opened_.clear();
  opened_shows_.clear();
}

}  // namespace test_support
