#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/list_view.h"
#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/not_batched_rule.h"

namespace framework {
class WorkSharing;
}
namespace platform {
class Collator;
}

// One row of the target list as it stands.
struct CTargetRow {
  std::string file_name;
  // Empty for a row without a configuration.
  std::string configuration;
  std::string date_text;
  std::string folder;
  bool checked = false;

  friend bool operator==(const CTargetRow&, const CTargetRow&) = default;
};

// The target list of the main window (list view 1058): the collected records, their rows with
// a check mark each, and the sort by column. Every call belongs to the window's thread.
//
// Each row carries one 32-bit number: the record's position in the collected records in the
// upper 16 bits, the configuration's position in that record's names in the lower 16 bits.
class CTargetList {
 public:
  static constexpr int kFileNameColumn = 0;
  static constexpr int kConfigurationColumn = 1;
  static constexpr int kDateColumn = 2;
  static constexpr int kPathColumn = 3;
  static constexpr int kColumnCount = 4;

  static constexpr int kAscending = 1;
  static constexpr int kDescending = -1;

  // Header images of the sort strip.
  static constexpr int kAscendingImage = 0;
  static constexpr int kDescendingImage = 1;
  static constexpr int kBlankImage = 2;

  // What a row number can address.
  static constexpr std::size_t kMaxRecords = 0x10000;
  static constexpr std::size_t kMaxConfigurations = 0x10000;

  // What decides which records are listed: the window's "Search subfolders" and its target
  // folder text.
  struct FillScope {
    bool search_subfolders = false;
    std::string target_folder;

    friend bool operator==(const FillScope&, const FillScope&) = default;
  };
  // The state of a new row by its file name (the Target Option and its name pattern).
  using StartsOn = std::function<bool(const std::string& file_name)>;
  // The check state of every row, given the rows (the "No Batch" rule).
  using NotBatchedRule = std::function<std::vector<bool>(const std::vector<NotBatchedRow>&)>;

  // The rows of a refill, made and sorted apart from the list (on any thread) and swapped in
  // at once. Their check marks are decided when they go in.
  struct PreparedRows {
    // In display order, each row by its number (data); their texts are the records'.
    std::vector<framework::ListItem> items;
    // Whether each row starts on by the Target Option, when that was decided beforehand, and
    // the hash of each row's file name and configuration for finding its listed check state.
    std::vector<bool> starts_on;
    std::vector<std::size_t> check_hashes;
    // The rows on show when these were made, matched to them by file name and configuration
    // (MatchShownRows): row i is alike to the shown rows at the places
    // shown_matches[match_begins[i] .. match_begins[i + 1]), a shown record r's rows taking the
    // places from shown_starts[r]. Used only while those records are still the ones on show.
    std::shared_ptr<const std::vector<CFolderDisp>> matched_records;
    std::vector<std::uint32_t> shown_starts;
    std::vector<std::uint32_t> match_begins;
    std::vector<std::uint32_t> shown_matches;
    // What the rows were made for: the sort column with its direction, and the scope.
    int sort_column = kFileNameColumn;
    int direction = kAscending;
    FillScope scope;
    // An empty target folder text without "Search subfolders": no rows.
    bool failed = false;
    // False when records or configurations past what a row number addresses were left out.
    bool complete = true;
  };

  // The list's rows show the texts of the records they are numbered by.
  CTargetList(framework::ListView& view, const platform::Collator& collator);
  CTargetList(const CTargetList&) = delete;
  CTargetList& operator=(const CTargetList&) = delete;

  // The four columns, titled by string ids 103, 125, 126 and 104, with blank header images.
  void CreateColumns(const std::function<std::string(int string_id)>& load_string);

  // The collected records that the rows refer to, and the material tables found below the
  // target folder. A collection replaces them; a refill must follow before a sort.
  std::vector<CFolderDisp>& Records();
  const std::vector<CFolderDisp>& Records() const { return *records_; }
  std::vector<CFolderDisp>& MaterialTables() { return material_tables_; }
  const std::vector<CFolderDisp>& MaterialTables() const { return material_tables_; }

  // Rebuilds the rows from the records: one row per record, or per configuration name.
  // keep_checks keeps the state of rows whose (file name, configuration) was listed before;
  // other rows start as starts_on says. Without "Search subfolders" only records of the target
  // folder itself are listed, and an empty target folder text fails. Records or configurations
  // that a row number cannot address are left out and make the refill fail.
  bool Fill(bool keep_checks, const FillScope& scope, const StartsOn& starts_on);

  // The rows a refill of these records makes, in the order of the sort column: one collation
  // key per row, one sort. Ascending, a row goes before the rows of equal key that come
  // earlier in the records; descending, after them (as inserting one by one would place them).
  static PreparedRows PrepareRows(const std::vector<CFolderDisp>& records, const FillScope& scope,
                                  int sort_column, int direction,
                                  const platform::Collator& collator);
  // The same, the work of a large list shared out among the threads of `sharing` (the
  // programs' own above).
  static PreparedRows PrepareRows(const std::vector<CFolderDisp>& records, const FillScope& scope,
                                  int sort_column, int direction,
                                  const platform::Collator& collator,
                                  framework::WorkSharing& sharing);
  // Decides beforehand which rows start on, so that the swap need not, and hashes the rows
  // for the lookup of their listed check states; records are those the rows were made from.
  static void DecideStartsOn(PreparedRows& rows, const std::vector<CFolderDisp>& records,
                             const StartsOn& starts_on);
  // Matches the rows (after DecideStartsOn) to the rows that the shown records give, so that
  // a swap keeping check marks reads the states of those rows without reading any record.
  static void MatchShownRows(PreparedRows& rows, const std::vector<CFolderDisp>& records,
                             std::shared_ptr<const std::vector<CFolderDisp>> shown);
  // The records the rows on show were made from; they do not change while they are shown.
  std::shared_ptr<const std::vector<CFolderDisp>> RecordsOnShow() const { return shown_->records; }
  // The sort column and direction a refill would use now.
  int FillDirection() const;
  // Swaps prepared rows in as a refill does: the same check marks, the same result.
  bool ApplyRows(PreparedRows rows, bool keep_checks, const StartsOn& starts_on);

  // What a refresh collected and prepared away from the window: the new collection (each list
  // only when it was replaced), the rows for its files and whether their decided start states
  // still hold (the Target Option did not change meanwhile).
  struct Refreshed {
    std::optional<std::vector<CFolderDisp>> files;
    std::optional<std::vector<CFolderDisp>> tables;
    std::optional<PreparedRows> rows;
  };
  // Puts a refresh's collection in place and refills as Fill(keep_checks, scope, starts_on)
  // would: the prepared rows go in at once when they were made for these records, this sort
  // state and this scope; otherwise the rows are made here. The replaced records, tables and
  // rows are left in `refreshed`, so that they can be freed away from the window's thread.
  bool SwapIn(Refreshed& refreshed, bool keep_checks, const FillScope& scope,
              const StartsOn& starts_on, bool starts_on_held);

  // Where a row with this key in the sort column goes (locale-aware, linear from the top).
  int FindInsertPosition(std::string_view key) const;

  // Order of two rows by their numbers in a column, by character codes and the column's
  // direction: -1, 0 or 1.
  int CompareRows(std::uint32_t first, std::uint32_t second, int column) const;

  // A click on a column header: flips the column's direction, sorts by it and shows the arrow.
  void ClickColumn(int column);
  // Sorts by the column in that direction, which becomes the sort state; the header images
  // stay as they are.
  void SortBy(int column, int direction);
  int SortColumn() const { return sort_column_; }
  int Direction(int column) const;

  // "On/Off": switches every selected row over, leaving it selected and focused.
  void ToggleSelectedRows();
  // "All on" and "All off".
  void CheckAllRows(bool on);
  // "No Batch": every row takes the state the rule gives it.
  void SelectNotBatched(const NotBatchedRule& rule);

  // The rows in display order.
  std::vector<CTargetRow> Rows() const;

  static std::uint32_t RowNumber(std::size_t record, std::size_t configuration);
  // The text a row number shows in a column; nullptr for an empty text or a number that
  // points past the records.
  static const std::string* TextOfRecord(const std::vector<CFolderDisp>& records,
                                         std::uint32_t number, int column);

 private:
  // The listed check state of each prepared row (-1 none, 0 off, 1 on) from the matches made
  // on the worker; nothing when they were made against other records than those on show.
  std::optional<std::vector<signed char>> MatchedStates(const PreparedRows& rows) const;
  // ApplyRows, leaving the replaced rows in rows.items and, when given, the records they were
  // made from in replaced_records (when nothing else holds them).
  bool ApplyRowsKeepingOld(PreparedRows& rows, bool keep_checks, const StartsOn& starts_on,
                           std::vector<CFolderDisp>* replaced_records);
  // The key of a row number in a column; empty when the number points nowhere.
  const std::string& Key(std::uint32_t number, int column) const;
  void ShowSortImages();

  framework::ListView& view_;
  const platform::Collator& collator_;
  // The records of the last collection, and those the rows on show were made from (the same
  // after a refill), shared with the view that reads the rows' texts from them.
  struct ShownRecords {
    std::shared_ptr<std::vector<CFolderDisp>> records;
  };
  std::shared_ptr<std::vector<CFolderDisp>> records_;
  std::shared_ptr<ShownRecords> shown_;
  std::vector<CFolderDisp> material_tables_;
  int sort_column_ = kFileNameColumn;
  std::array<int, kColumnCount> directions_{kAscending, kAscending, kAscending, kAscending};
};
