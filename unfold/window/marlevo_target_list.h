#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "unfold/engine/target_mode.h"
#include "unfold/window/expansion_hand_over.h"
#include "unfold/window/marlevo_thread_flags.h"
#include "unfold/window/refresh_worker_runner.h"
#include "unfold/window/target_list.h"
#include "unfold/window/target_list_access.h"
#include "unfold/window/target_list_window.h"

namespace framework {
class MessageLoop;
class ResourceContext;
}  // namespace framework

namespace platform {
class Clock;
class Collator;
class FileSystem;
}  // namespace platform

// The main window's target list with its buttons and its refresh: refills started by the
// window's controls, the periodic refill of timer 0, and the background refresh that the poll
// timer starts on a worker while the repeat timer is on. The worker only waits and lists
// folders: it reads the controls, asks the add-in (through timer 3) and changes the rows by
// handing that work to the window's thread and waiting for it. The window is reached only
// through CTargetListWindow.
class CMarlevoTargetList final : public CTargetListAccess {
 public:
  // Message ids of the folder checks.
  static constexpr int kTargetFolderMissing = 141;
  static constexpr int kTargetFolderReadOnly = 150;
  // The worker's wait for the configuration names: this many polls, a pause after each.
  static constexpr int kExpansionPolls = 149;
  static constexpr std::uint32_t kExpansionPollMs = 100;

  // Builds the list's columns and connects its buttons, header and the Target Option; the
  // window's controls must exist. The runner decides where the background refresh runs.
  CMarlevoTargetList(CTargetListWindow& window, framework::MessageLoop& loop,
                     framework::ResourceContext& resources, platform::FileSystem& file_system,
                     const platform::Collator& collator,
                     std::unique_ptr<CRefreshWorkerRunner> runner);
  // Stop().
  ~CMarlevoTargetList() override;
  CMarlevoTargetList(const CMarlevoTargetList&) = delete;
  CMarlevoTargetList& operator=(const CMarlevoTargetList&) = delete;

  CTargetList& List() { return list_; }
  CMarlevoThreadFlags& Flags() { return flags_; }
  // Where later background refreshes run; a worker still running is waited for first.
  void SetWorkerRunner(std::unique_ptr<CRefreshWorkerRunner> runner);

  // Rebuilds the rows from the last collection with the window's Target Option.
  bool FillTargetList(bool keep_checks);
  // A Target Option button: selects it, enables the name pattern for "Exclude" and "Include"
  // and recomputes every row's state.
  void SelectTargetOption(TargetMode mode);
  // "No Batch": rows with a per-file log go off (the engine's rule).
  void SelectNotBatched();

  // Timer 2: starts the worker unless one is busy.
  void OnPollTimer();
  // Timer 3: the worker's configuration request, answered on the window's thread.
  void OnExpansionTimer();
  // Ends the background refresh for good: a worker in progress is abandoned and waited for
  // (the window's messages are handled meanwhile), and no further one starts.
  void Stop();

  // --- CTargetListAccess ---
  std::vector<CTargetEntry> CheckedTargetEntries() const override;
  bool RefreshTargetList(bool background) override;
  bool RefreshFromWindow() override;
  void SortTargetListByDate() override;
  std::vector<CFolderDisp> SubfolderMaterialTables() const override;
  void HandleRefreshTimer(int timer_id) override;
  void SetRunNowActive(bool active) override;

 private:
  // Identifies a refresh: 0 for one on the window's thread, else the worker's number.
  using Ticket = std::uint64_t;
  static constexpr Ticket kWindowThread = 0;

  // What the rows of a refill depend on besides the records, read on the window's thread.
  struct RowsState {
    int sort_column = CTargetList::kFileNameColumn;
    int direction = CTargetList::kAscending;
    CTargetList::FillScope scope;
    TargetMode mode = TargetMode::kAll;
    std::string target_value;
    // The records of the rows on show, to match the new rows to.
    std::shared_ptr<const std::vector<CFolderDisp>> shown_records;
  };

  void Connect();
  // The window's "Search subfolders" and target folder text, as a refill lists by them.
  CTargetList::FillScope CurrentFillScope() const;
  // The Target Option as the engine decides it for a new row.
  CTargetList::StartsOn CurrentStartsOn() const;
  RowsState ReadRowsState() const;
  // Waits for the worker while handling the window's messages.
  void JoinWorker();
  // The steps of a refresh, on the window's thread or on the worker.
  bool Refresh(bool background, Ticket ticket);
  // The worker's body.
  void BackgroundRefresh(Ticket ticket);
  bool WaitForConfigurationExpansion(std::vector<CFolderDisp>& records, Ticket ticket);
  // On the window's thread: the folder error with its message and the history step; false
  // when no error may be shown now (a box of an earlier refresh is open) and the refresh goes
  // on.
  bool ReportFolderError(int message_id, const std::string& folder);
  // Runs fn on the window's thread (at once when already there) unless the refresh has been
  // abandoned; false when fn did not run.
  bool OnWindowThread(Ticket ticket, const std::function<void()>& fn);
  bool Abandoned(Ticket ticket) const;
  // A refresh on the window's thread has precedence: the worker's remaining steps are skipped.
  void AbandonWorker();

  CTargetListWindow& window_;
  framework::MessageLoop& loop_;
  platform::Clock& clock_;
  platform::FileSystem& file_system_;
  const platform::Collator& collator_;
  CTargetList list_;
  CMarlevoThreadFlags flags_;
  CExpansionHandOver expansion_;
  std::unique_ptr<CRefreshWorkerRunner> runner_;
  std::atomic<Ticket> last_ticket_{0};
  std::atomic<Ticket> abandoned_through_{0};
  std::atomic<bool> stopping_{false};
};
