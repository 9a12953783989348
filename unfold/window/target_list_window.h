#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/not_batched_rule.h"
#include "unfold/engine/target_collection.h"
#include "unfold/engine/target_mode.h"

namespace framework {
class ListView;
}

// What the target list and its background refresh need of the main window: the list control
// and the controls around it, the settings a collection reads, the engine's rules for new rows,
// the folder checks' messages and the window's timers. The main window implements it, so that
// the list knows neither the window nor the engine.
class CTargetListWindow {
 public:
  virtual ~CTargetListWindow() = default;

  // --- Controls (ids of marlevo_control_ids.h) ---

  // The list view that shows the rows.
  virtual framework::ListView& TargetListView() = 0;
  // Connects a button of the list or of the Target Option.
  virtual void HandleTargetClick(int control_id, std::function<void()> handler) = 0;
  // Connects the list's column header.
  virtual void HandleTargetColumnClick(std::function<void(int column)> handler) = 0;
  // Connects the name pattern field's losing the focus.
  virtual void HandleTargetValueLeft(std::function<void()> handler) = 0;
  virtual void FocusTargetList() = 0;
  // "Search subfolders" and the folder box's text, as a refill lists by them.
  virtual bool SearchSubfolders() const = 0;
  virtual std::string TargetFolderText() const = 0;
  // The Target Option and its name pattern.
  virtual TargetMode TargetOption() const = 0;
  virtual std::string TargetValue() const = 0;
  // Selects the Target Option; the name pattern is enabled for "Exclude" and "Include".
  virtual void SetTargetOption(TargetMode mode) = 0;
  // A refill changed the rows: the enabling rules of the check boxes run.
  virtual void UpdateControlStates() = 0;

  // --- The engine's side ---

  // The settings a collection of the target folder takes from the controls and options.
  virtual CTargetCollectionSettings TargetCollectionSettings() const = 0;
  // Asks the add-in for the configuration names of the records; on the window's thread only.
  virtual bool QueryConfigurations(std::vector<CFolderDisp>& records) = 0;
  // Whether a new row of that file starts checked by the Target Option.
  virtual bool MatchesTargetFilter(const std::string& file_name) const = 0;
  // The check of each row after "No Batch".
  virtual std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows) = 0;

  // --- The folder checks ---

  // False while the box of an earlier folder error is up.
  virtual bool ShowFolderErrors() const = 0;
  // The first entry of the folder history.
  virtual std::string CurrentTargetFolder() const = 0;
  // Says so (message_id) and drops the current target folder from the history.
  virtual void RejectTargetFolder(int message_id) = 0;

  // --- The window's timers (marlevo_timers.h); safe from any thread ---

  virtual void ArmTimer(int timer_id, std::uint32_t interval_ms) = 0;
  virtual void StopTimer(int timer_id) = 0;

 protected:
  CTargetListWindow() = default;
  CTargetListWindow(const CTargetListWindow&) = default;
  CTargetListWindow& operator=(const CTargetListWindow&) = default;
};
