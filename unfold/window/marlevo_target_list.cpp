// The target list of the main window: its rows, buttons and the Target Option.

#include "unfold/window/marlevo_target_list.h"

#include <utility>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "platform/paths.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace ids = marlevo_ids;

}  // namespace

CMarlevoTargetList::CMarlevoTargetList(CTargetListWindow& window, framework::MessageLoop& loop,
                                       framework::ResourceContext& resources,
                                       platform::FileSystem& file_system,
                                       const platform::Collator& collator,
                                       std::unique_ptr<CRefreshWorkerRunner> runner)
    : window_(window),
      loop_(loop),
      clock_(loop.Clock()),
      file_system_(file_system),
      collator_(collator),
      list_(window.TargetListView(), collator),
      runner_(runner ? std::move(runner) : std::make_unique<CThreadRefreshRunner>()) {
  list_.CreateColumns([&resources](int id) { return resources.LoadStringOrEmpty(id); });
  Connect();
}

CMarlevoTargetList::~CMarlevoTargetList() {
  // The worker's steps use the members, so it has to be gone before they are destroyed.
  Stop();
}

void CMarlevoTargetList::SetWorkerRunner(std::unique_ptr<CRefreshWorkerRunner> runner) {
  // Comes first because replacing the runner destroys the old one, and CThreadRefreshRunner's
  // destructor joins without handling messages; a worker waiting for the window's thread would
  // then never end.
  JoinWorker();
  if (runner) {
    runner_ = std::move(runner);
  }
}

void CMarlevoTargetList::Connect() {
  window_.HandleTargetClick(ids::kTargetOnOff, [this] {
    list_.ToggleSelectedRows();
    window_.FocusTargetList();
  });
  window_.HandleTargetClick(ids::kAllOn, [this] { list_.CheckAllRows(true); });
  window_.HandleTargetClick(ids::kAllOff, [this] { list_.CheckAllRows(false); });
  window_.HandleTargetClick(ids::kNoBatch, [this] { SelectNotBatched(); });
  window_.HandleTargetColumnClick([this](int column) { list_.ClickColumn(column); });
  window_.HandleTargetClick(ids::kTargetAll, [this] { SelectTargetOption(TargetMode::kAll); });
  window_.HandleTargetClick(ids::kTargetExclude,
                            [this] { SelectTargetOption(TargetMode::kExclude); });
  window_.HandleTargetClick(ids::kTargetInclude,
                            [this] { SelectTargetOption(TargetMode::kInclude); });
  window_.HandleTargetValueLeft([this] { FillTargetList(false); });
}

bool CMarlevoTargetList::FillTargetList(bool keep_checks) {
  return list_.Fill(keep_checks, CurrentFillScope(), CurrentStartsOn());
}

CTargetList::FillScope CMarlevoTargetList::CurrentFillScope() const {
  return {window_.SearchSubfolders(), window_.TargetFolderText()};
}

CTargetList::StartsOn CMarlevoTargetList::CurrentStartsOn() const {
  CTargetListWindow& window = window_;
  return [&window](const std::string& file_name) { return window.MatchesTargetFilter(file_name); };
}

CMarlevoTargetList::RowsState CMarlevoTargetList::ReadRowsState() const {
  return {list_.SortColumn(),     list_.FillDirection(), CurrentFillScope(),
          window_.TargetOption(), window_.TargetValue(), list_.RecordsOnShow()};
}

void CMarlevoTargetList::SelectTargetOption(TargetMode mode) {
  window_.SetTargetOption(mode);
  FillTargetList(false);
}

void CMarlevoTargetList::SelectNotBatched() {
  CTargetListWindow& window = window_;
  list_.SelectNotBatched(
      [&window](const std::vector<NotBatchedRow>& rows) { return window.NotBatchedChecks(rows); });
}

// Gives one entry per checked row in the order shown, so a file with three checked configurations
// yields three entries with the same path.
std::vector<CTargetEntry> CMarlevoTargetList::CheckedTargetEntries() const {
  std::vector<CTargetEntry> entries;
  for (const CTargetRow& row : list_.Rows()) {
    if (row.checked) {
      entries.push_back({platform::JoinPath(row.folder, row.file_name), row.configuration});
    }
  }
  return entries;
}

void CMarlevoTargetList::SortTargetListByDate() {
  // Date also becomes the sort column of later refills, since SortBy stores it.
  list_.SortBy(CTargetList::kDateColumn, CTargetList::kAscending);
}

std::vector<CFolderDisp> CMarlevoTargetList::SubfolderMaterialTables() const {
  return list_.MaterialTables();
}

// Timers other than these two are ignored here.
void CMarlevoTargetList::HandleRefreshTimer(int timer_id) {
  if (timer_id == marlevo_timers::kPollTimer) {
    OnPollTimer();
  } else if (timer_id == marlevo_timers::kExpansionTimer) {
    OnExpansionTimer();
  }
}

void CMarlevoTargetList::SetRunNowActive(bool active) {
  flags_.SetRunNowActive(active);
}
