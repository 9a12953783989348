/*
 * Plays a parametric run on the file system: each workbook of each entry is checked, turned into a
 * small text file that takes the place of a model, and deleted if the options ask for it.
 * PlayParametricRun walks the entries in order and hands each workbook to ProcessWorkbook, which
 * returns the result text. A refused workbook does not stop the run. Failed writes travel
 * separately, through the written flag that all the workbooks of a run share.
 */
#include "cadsim/parametric_player.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace cadsim {

namespace fs = std::filesystem;

namespace {

// The unsigned char parameter matters: std::tolower has undefined behaviour for negative values,
// which a plain char can hold in non-ASCII names.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool HasWorkbookExtension(const fs::path& path) {
  const std::string extension = Lower(path.extension().string());
  return extension == ".xls" || extension == ".xlsx" || extension == ".xlsm";
}

std::string ProcessWorkbook(const ParametricOptions& options, const std::string& workbook,
                            bool& written) {
  std::error_code error;
  const fs::path path(workbook);
  // The error_code overload does not throw, so a path that cannot be examined ends here like a
  // missing file or a folder.
  if (!fs::is_regular_file(path, error)) {
    return "File not found";
  }
  // Comes before any deletion, so a file of another kind is never removed, whatever the options
  // say.
  if (!HasWorkbookExtension(path)) {
    return "Not an Excel workbook";
  }
  // file_size sets error before the right-hand side reads it. On failure it returns a huge number
  // and not 0, hence the second test.
  if (fs::file_size(path, error) == 0 || error) {
    if (options.delete_excel && !options.keep_excel_on_error) {
      fs::remove(path, error);
    }
    return "The workbook is empty";
  }
  const fs::path folder = options.fix_save_folder && !options.save_folder.empty()
                              ? fs::path(options.save_folder)
                              : path.parent_path();
  const std::string base = path.stem().string();
  std::ofstream model(folder / (base + ".SLDASM"), std::ios::binary | std::ios::trunc);
  model << "Parametric model by the stand-in CAD\nworkbook=" << workbook
        << "\nmodel_folder=" << (options.fix_model_folder ? options.model_folder : "")
        << "\nlarge_assembly=" << (options.large_assembly ? 1 : 0) << '\n';
  // Buffered text may fail only when it reaches the disk, so the stream is tested after the flush.
  // A failed open shows up in the same test.
  model.flush();
  // The stream is closed first because Windows does not remove a file that is still open.
  if (!model) {
    // No half-written output stays behind to pass for a result.
    model.close();
    fs::remove(folder / (base + ".SLDASM"), error);
    written = false;
    return "Cannot write the model";
  }
  if (options.create_unfold_drawing) {
    std::ofstream drawing(folder / (base + ".SLDDRW"), std::ios::binary | std::ios::trunc);
    drawing << "Unfold drawing of " << base << '\n';
    drawing.flush();
    if (!drawing) {
      drawing.close();
      fs::remove(folder / (base + ".SLDDRW"), error);
      written = false;
      return "Cannot write the unfold drawing";
    }
  }
  // Reached only when all requested outputs were written, so a failed write keeps the workbook. A
  // failed removal does not change the "OK".
  if (options.delete_excel) {
    fs::remove(path, error);
  }
  return "OK";
}

}  // namespace

ParametricResults PlayParametricRun(const std::vector<ParametricEntry>& entries) {
  ParametricResults results;
  int total = 0;
  int ok = 0;
  for (const auto& entry : entries) {
    for (const auto& workbook : entry.workbooks) {
      const std::string text = ProcessWorkbook(entry.options, workbook, results.written);
      // Keyed by path, so a repeated path keeps its last text while total counts both. Listed
      // twice with deletion on, a good workbook gives "OK" and then "File not found": 2 workbooks,
      // 1 OK, 1 failed.
      results.per_workbook[workbook] = text;
      ++total;
      ok += text == "OK" ? 1 : 0;
    }
  }
  if (total == 0) {
    results.general = "No workbook was given.";
  } else {
    results.general = std::to_string(total) + " workbook(s): " + std::to_string(ok) + " OK, " +
                      std::to_string(total - ok) + " failed.";
  }
  return results;
}

}  // namespace cadsim
