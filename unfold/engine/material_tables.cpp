/*
 * Finds the material table for a run, merges several tables into one and opens tables in a text
 * editor. Finding and opening branch alike: with sub-folders on and tables given they work on
 * those tables, otherwise on the target folder's table and then on the program folder's. The merge
 * has one fixed output file in the program folder, so a new merge replaces the earlier one.
 */
#include "unfold/engine/material_tables.h"

#include "framework/resource_context.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "unfold/engine/folder_wait.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace {

std::string PathOf(const CFolderDisp& record) {
  return platform::JoinPath(record.folder, record.file_name);
}

// The bytes before the first line feed; a table without one has an empty first line.
std::string FirstLine(const std::string& bytes) {
  // Only the line feed is cut off. A line ending in "\r\n" keeps its "\r", so in header mode it
  // does not equal the same line ending in "\n" alone.
  const std::size_t end = bytes.find('\n');
  return end == std::string::npos ? std::string() : bytes.substr(0, end);
}

}  // namespace

std::optional<std::string> CMaterialTables::ExistingTableIn(const std::string& folder) {
  if (folder.empty()) {
    return std::nullopt;
  }
  std::string path = platform::JoinPath(folder, kTableName);
  if (!ports_.file_system.Exists(path)) {
    return std::nullopt;
  }
  return path;
}

std::string CMaterialTables::HeaderKeyword() {
  // The override needs a name: an unnamed temporary would end before the string is loaded.
  const framework::CTemporaryResourceOverride scope(ports_.resources);
  return ports_.resources.LoadStringOrEmpty(marlevo_strings::kMaterialHeaderKeyword);
}

std::optional<std::string> CMaterialTables::FindMaterialTable(
    const std::string& target_folder, bool sub_folder, const std::vector<CFolderDisp>& tables) {
  if (sub_folder && !tables.empty()) {
    MergeResult merged = MergeMaterialTables(tables);
    // A failed merge can still carry the path of a partly written file; it is dropped here so that
    // no run uses it.
    if (!merged.ok) {
      return std::nullopt;
    }
    return merged.path;
  }
  // No give_up is passed, so a missing folder holds the caller through all ten tries before the
  // message.
  if (!WaitForFolder(ports_.file_system, ports_.clock, target_folder)) {
    ports_.program.ShowMessage(marlevo_strings::kInputIncorrect);
    return std::nullopt;
  }
  if (auto path = ExistingTableIn(target_folder)) {
    return path;
  }
  if (auto path = ExistingTableIn(ports_.program_folder)) {
    return path;
  }
  ports_.program.ShowMessage(marlevo_strings::kNoMaterialTable);
  return std::nullopt;
}

std::string CMaterialTables::FindFolderMaterialTable(const std::string& folder,
                                                     const std::string& product_base_folder) {
  if (auto path = ExistingTableIn(folder)) {
    return *path;
  }
  if (auto path = ExistingTableIn(product_base_folder)) {
    return *path;
  }
  return {};
}

CMaterialTables::MergeResult CMaterialTables::MergeMaterialTables(
    const std::vector<CFolderDisp>& tables) {
  MergeResult result;
  if (ports_.program_folder.empty()) {
    return result;
  }
  const std::string target = platform::JoinPath(ports_.program_folder, kMergedTableName);
  platform::FileSystem& files = ports_.file_system;
  // The tables are appended one by one below, so the text of an earlier merge has to be gone
  // first.
  if (files.Exists(target) && !files.DeleteFile(target)) {
    return result;
  }
  if (!files.CreateEmptyFile(target)) {
    return result;
  }
  // From here on a failed result has a path too, so callers must go by ok.
  result.path = target;

  const std::string keyword = HeaderKeyword();
  std::string reference_line;
  bool header_mode = false;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const std::optional<std::string> bytes = files.ReadWholeFile(PathOf(tables[i]));
    if (!bytes) {
      continue;
    }
    // A table that could not be written whole would leave the add-in a wrong table.
    if (!files.AppendBytes(target, *bytes)) {
      return result;
    }
    // The check comes after the append, so on a mismatch the file already holds the table that did
    // not fit.
    const std::string first_line = FirstLine(*bytes);
    if (i == 0) {
      reference_line = first_line;
      header_mode = first_line.find(keyword) != std::string::npos;
      continue;
    }
    // If the first table starts with "FILENAME,A", a later "FILENAME,B" is a mismatch. If it
    // starts with "x,1", a later "y,2" passes but "FILENAME,A" does not.
    const bool mismatch =
        header_mode ? first_line != reference_line : first_line.find(keyword) != std::string::npos;
    if (mismatch) {
      ports_.program.ShowMessage(marlevo_strings::kMaterialFormatDiffers);
      return result;
    }
  }
  result.ok = true;
  return result;
}

std::optional<std::string> CMaterialTables::OpenMaterialTables(
    const std::string& target_folder, bool sub_folder, const std::vector<CFolderDisp>& tables) {
  if (sub_folder && !tables.empty()) {
    for (const CFolderDisp& table : tables) {
      OpenInTextEditor(ports_.processes, ports_.editor, PathOf(table));
    }
    return std::nullopt;
  }
  if (target_folder.empty()) {
    return std::nullopt;
  }
  // Unlike FindMaterialTable this does not wait for the folder; a target folder that is not there
  // yet falls through to the program folder's table.
  std::optional<std::string> path = ExistingTableIn(target_folder);
  if (!path) {
    path = ExistingTableIn(ports_.program_folder);
  }
  if (!path) {
    // Without a program folder the path stays empty and ends in the same message as a failed
    // creation.
    const std::string created = ports_.program_folder.empty()
                                    ? std::string()
                                    : platform::JoinPath(ports_.program_folder, kTableName);
    if (created.empty() || !ports_.file_system.CreateEmptyFile(created)) {
      ports_.program.ShowMessage(marlevo_strings::kMaterialTableNotMade);
      return std::nullopt;
    }
    path = created;
  }
  OpenInTextEditor(ports_.processes, ports_.editor, *path);
  return path;
}
