// The refresh of the target list: on the window's thread for its controls and timer 0, and on
// a worker started by the poll timer, which hands every step that touches the window or the
// add-in to the window's thread.

#include <memory>
#include <optional>
#include <utility>

#include "framework/message_loop.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "unfold/engine/folder_wait.h"
#include "unfold/engine/target_collection.h"
#include "unfold/engine/target_filter.h"
#include "unfold/window/folder_write_probe.h"
#include "unfold/window/marlevo_target_list.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace timers = marlevo_timers;

// While the window waits for an abandoned worker, it handles its messages this often.
constexpr std::uint32_t kJoinWaitMs = 10;

}  // namespace

bool CMarlevoTargetList::RefreshFromWindow() {
  flags_.SetWindowRefresh(true);
  const bool refreshed = RefreshTargetList(false);
  flags_.SetWindowRefresh(false);
  return refreshed;
}

bool CMarlevoTargetList::RefreshTargetList(bool background) {
  return Refresh(background, kWindowThread);
}

bool CMarlevoTargetList::Refresh(bool background, Ticket ticket) {
  const bool background_busy = flags_.BackgroundBusy();
  const bool window_refresh = flags_.WindowRefresh();
  if (background && window_refresh) {
    return true;
  }
  // A refresh on the window's thread (from a control, or timer 0's before its run) must not
  // have a worker's older collection land after it.
  if (ticket == kWindowThread && background_busy) {
    AbandonWorker();
  }

  CTargetCollectionSettings settings;
  RowsState rows_state;
  if (!OnWindowThread(ticket, [&] {
        settings = window_.TargetCollectionSettings();
        rows_state = ReadRowsState();
      })) {
    return false;
  }

  const bool is_folder =
      WaitForFolder(file_system_, clock_, settings.folder, [&] { return Abandoned(ticket); });
  if (Abandoned(ticket)) {
    return false;
  }
  int error = 0;
  if (!is_folder) {
    error = kTargetFolderMissing;
  } else if (settings.check_writable && !IsFolderWritable(file_system_, settings.folder)) {
    error = kTargetFolderReadOnly;
  }
  if (error != 0) {
    bool stop = true;
    if (!OnWindowThread(ticket, [&] { stop = ReportFolderError(error, settings.folder); }) ||
        stop) {
      return false;
    }
  }

  if (!settings.extensions) {
    return false;
  }
  ConfigurationExpansion expand;
  if (loop_.IsLoopThread()) {
    expand = [this](std::vector<CFolderDisp>& records) {
      return window_.QueryConfigurations(records);
    };
  } else {
    expand = [this, ticket](std::vector<CFolderDisp>& records) {
      return WaitForConfigurationExpansion(records, ticket);
    };
  }
  std::optional<CTargetCollection> found = CollectTargetFiles(settings, file_system_, expand);
  if (!found) {
    return false;
  }

  // The rows are made and sorted here, so that the window's thread only swaps them in.
  CTargetList::Refreshed refreshed{std::move(found->files), std::move(found->tables), std::nullopt};
  if (refreshed.files) {
    refreshed.rows =
        CTargetList::PrepareRows(*refreshed.files, rows_state.scope, rows_state.sort_column,
                                 rows_state.direction, collator_);
    CTargetList::DecideStartsOn(
        *refreshed.rows, *refreshed.files, [&rows_state](const std::string& file_name) {
          return MatchesTargetFilter(file_name, rows_state.mode, rows_state.target_value);
        });
    CTargetList::MatchShownRows(*refreshed.rows, *refreshed.files,
                                std::move(rows_state.shown_records));
  }

  // What the swap replaces is left in `refreshed` and freed here, off the window's thread.
  bool filled = false;
  OnWindowThread(ticket, [&] {
    const bool starts_on_held = window_.TargetOption() == rows_state.mode &&
                                window_.TargetValue() == rows_state.target_value;
    filled =
        list_.SwapIn(refreshed, background, CurrentFillScope(), CurrentStartsOn(), starts_on_held);
    if (filled) {
      window_.UpdateControlStates();
    }
  });
  return filled;
}

bool CMarlevoTargetList::ReportFolderError(int message_id, const std::string& folder) {
  if (!window_.ShowFolderErrors()) {
    return false;
  }
  // The history moved on while the worker waited: that folder is no longer the target.
  if (window_.CurrentTargetFolder() != folder) {
    return true;
  }
  window_.RejectTargetFolder(message_id);
  return true;
}

void CMarlevoTargetList::OnPollTimer() {
  if (stopping_) {
    window_.StopTimer(timers::kPollTimer);
    return;
  }
  // Never two workers: one that is still winding down counts as busy too.
  if (flags_.BackgroundBusy() || runner_->IsRunning()) {
    return;
  }
  window_.StopTimer(timers::kPollTimer);
  const Ticket ticket = ++last_ticket_;
  runner_->Start([this, ticket] { BackgroundRefresh(ticket); });
}

void CMarlevoTargetList::BackgroundRefresh(Ticket ticket) {
  if (!flags_.RunNowActive()) {
    flags_.SetBackgroundBusy(true);
    Refresh(true, ticket);
    flags_.SetBackgroundBusy(false);
  }
  if (!stopping_) {
    window_.ArmTimer(timers::kPollTimer, timers::kPollMs);
  }
}

bool CMarlevoTargetList::WaitForConfigurationExpansion(std::vector<CFolderDisp>& records,
                                                       Ticket ticket) {
  // An answer to an earlier request that came too late must not pass for this one.
  flags_.SetExpansionResult(false);
  auto shared = std::make_shared<std::vector<CFolderDisp>>(std::move(records));
  const std::uint64_t request = expansion_.Publish(shared);
  window_.ArmTimer(timers::kExpansionTimer, timers::kAtOnceMs);
  for (int poll = 0; poll < kExpansionPolls; ++poll) {
    if (flags_.ExpansionResult()) {
      flags_.SetExpansionResult(false);
      expansion_.Withdraw(request);
      records = std::move(*shared);
      return true;
    }
    if (Abandoned(ticket)) {
      break;
    }
    clock_.Sleep(kExpansionPollMs);
  }
  expansion_.Withdraw(request);
  return false;
}

void CMarlevoTargetList::OnExpansionTimer() {
  window_.StopTimer(timers::kExpansionTimer);
  const std::optional<CExpansionHandOver::Request> request = expansion_.Current();
  if (!request) {
    return;
  }
  const bool expanded = window_.QueryConfigurations(*request->records);
  expansion_.AnswerIfCurrent(request->id, [&] { flags_.SetExpansionResult(expanded); });
}

bool CMarlevoTargetList::OnWindowThread(Ticket ticket, const std::function<void()>& fn) {
  if (loop_.IsLoopThread()) {
    if (Abandoned(ticket)) {
      return false;
    }
    fn();
    return true;
  }
  bool ran = false;
  loop_.RunOnUiThreadAndWait([&] {
    if (!Abandoned(ticket)) {
      fn();
      ran = true;
    }
  });
  return ran;
}

bool CMarlevoTargetList::Abandoned(Ticket ticket) const {
  return ticket != kWindowThread && (stopping_ || abandoned_through_ >= ticket);
}

void CMarlevoTargetList::AbandonWorker() {
  abandoned_through_ = last_ticket_.load();
}

void CMarlevoTargetList::JoinWorker() {
  runner_->Join([this] {
    loop_.PumpPendingMessages();
    loop_.WaitForMessages(kJoinWaitMs);
  });
}

void CMarlevoTargetList::Stop() {
  stopping_ = true;
  AbandonWorker();
  window_.StopTimer(timers::kPollTimer);
  window_.StopTimer(timers::kExpansionTimer);
  JoinWorker();
  // A worker that ended meanwhile may have armed the poll again.
  window_.StopTimer(timers::kPollTimer);
}
