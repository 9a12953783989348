#pragma once

#include <string>
#include <vector>

#include "unfold/engine/cfolder_disp.h"

// One checked row of the target list as a run sees it.
struct CTargetEntry {
  // The row's Path text and File name text joined with one separator.
  std::string path;
  // The row's Configuration Name text; empty for a row without one.
  std::string configuration;

  friend bool operator==(const CTargetEntry&, const CTargetEntry&) = default;
};

// What the run control and the fields of the main window need of the target list and its
// refresh. Whoever builds the list implements it and hands it to CMarlevoDlg::SetTargetList;
// a window without one behaves as with an empty list that never needs refreshing.
class CTargetListAccess {
 public:
  virtual ~CTargetListAccess() = default;

  // The rows whose check box is on, in display order.
  virtual std::vector<CTargetEntry> CheckedTargetEntries() const = 0;
  // Collects the target folder and refills the list (keeping check states when background),
  // with the folder checks and their messages; true when refilled or nothing had to be done.
  virtual bool RefreshTargetList(bool background) = 0;
  // The refresh a control of the window starts (file types, subfolders, folder changes); it
  // has precedence over a background refresh.
  virtual bool RefreshFromWindow() = 0;
  // Sorts the rows by the Date column, ascending, and keeps that as the sort state (the
  // header images stay as they are).
  virtual void SortTargetListByDate() = 0;
  // The material tables the last refresh found in subfolders ("Search subfolders").
  virtual std::vector<CFolderDisp> SubfolderMaterialTables() const = 0;
  // The window's poll timer and expansion hand-over timer (marlevo_timers.h) came due.
  virtual void HandleRefreshTimer(int timer_id) = 0;
  // Sets or clears run-now active under the run lock, so that no background refresh starts
  // while a "Run now" run is in progress.
  virtual void SetRunNowActive(bool active) = 0;

 protected:
  CTargetListAccess() = default;
  CTargetListAccess(const CTargetListAccess&) = default;
  CTargetListAccess& operator=(const CTargetListAccess&) = default;
};
