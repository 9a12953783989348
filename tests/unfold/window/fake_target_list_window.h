#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/list_view.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/target_list_window.h"

namespace refresh_test {

// A main window as its target list sees it: a list view of its own, the settings and the
// folder history as plain fields, the handlers and timers kept to be driven by the test, and
// every folder it was told to reject.
class FakeTargetListWindow final : public CTargetListWindow {
 public:
  FakeTargetListWindow() : view_(ListTemplate(), "", {}) {}

  framework::ListView& TargetListView() override { return view_; }
  void HandleTargetClick(int control_id, std::function<void()> handler) override {
    clicks_[control_id] = std::move(handler);
  }
  void HandleTargetColumnClick(std::function<void(int column)> handler) override {
    column_click_ = std::move(handler);
  }
  void HandleTargetValueLeft(std::function<void()> handler) override {
    value_left_ = std::move(handler);
  }
  void FocusTargetList() override { ++list_focused; }
  bool SearchSubfolders() const override { return settings.options.sub_folder; }
  std::string TargetFolderText() const override { return settings.folder; }
  TargetMode TargetOption() const override { return mode; }
  std::string TargetValue() const override { return target_value; }
  void SetTargetOption(TargetMode option) override { mode = option; }
  void UpdateControlStates() override { ++control_state_updates; }

  CTargetCollectionSettings TargetCollectionSettings() const override { return settings; }
  bool QueryConfigurations(std::vector<CFolderDisp>& /*records*/) override { return true; }
  bool MatchesTargetFilter(const std::string& /*file_name*/) const override { return true; }
  std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows) override {
    return std::vector<bool>(rows.size(), true);
  }

  bool ShowFolderErrors() const override { return show_folder_errors; }
  std::string CurrentTargetFolder() const override {
    return history.empty() ? std::string() : history.front();
  }
  void RejectTargetFolder(int message_id) override {
    rejected.push_back({message_id, CurrentTargetFolder()});
    if (!history.empty()) {
      history.erase(history.begin());
    }
  }

  void ArmTimer(int timer_id, std::uint32_t /*interval_ms*/) override { armed.insert(timer_id); }
  void StopTimer(int timer_id) override { armed.erase(timer_id); }

  // Plays a click of a button the list connected; false when it connected none.
  bool Click(int control_id) {
    const auto handler = clicks_.find(control_id);
    if (handler == clicks_.end()) {
      return false;
    }
    handler->second();
    return true;
  }

  struct Rejection {
    int message_id = 0;
    std::string folder;
    friend bool operator==(const Rejection&, const Rejection&) = default;
  };

  CTargetCollectionSettings settings;
  std::vector<std::string> history;
  TargetMode mode = TargetMode::kAll;
  std::string target_value;
  bool show_folder_errors = true;
  std::vector<Rejection> rejected;
  std::set<int> armed;
  int list_focused = 0;
  int control_state_updates = 0;

 private:
  static framework::ControlTemplate ListTemplate() {
    framework::ControlTemplate definition;
    definition.id = marlevo_ids::kTargetList;
    definition.kind = framework::ControlKind::kListView;
    definition.style = framework::kStyleReport | framework::kStyleCheckBoxes;
    return definition;
  }

  framework::ListView view_;
  std::map<int, std::function<void()>> clicks_;
  std::function<void(int)> column_click_;
  std::function<void()> value_left_;
};

}  // namespace refresh_test
