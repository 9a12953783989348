#pragma once

#include <map>
#include <string>
#include <vector>

namespace cadsim {

// The options of a parametric run as handed over; options that were not
// passed keep their defaults (the programs never pass FALSE).
struct ParametricOptions {
  std::string target_folder;
  bool fix_model_folder = false;
  std::string model_folder;
  bool fix_save_folder = false;
  std::string save_folder;
  bool create_unfold_drawing = false;
  bool large_assembly = false;
  bool delete_excel = false;
  bool keep_excel_on_error = false;
};

struct ParametricEntry {
  ParametricOptions options;
  std::vector<std::string> workbooks;
};

struct ParametricResults {
  // False when a model or a drawing could not be written (a full or read-only folder): the
  // add-in then answers Execute with a failure.
  bool written = true;
  std::string general;
  std::map<std::string, std::string> per_workbook;  // by the path as passed
};

// Plays ParametricService.Execute: a workbook (extension xls, xlsx or xlsm,
// not empty) gives "OK" and a model "<base>.SLDASM" (and "<base>.SLDDRW" with
// unfold drawings) in the save folder or beside it, and is deleted when asked;
// anything else gives a reason. The general text counts the results.
ParametricResults PlayParametricRun(const std::vector<ParametricEntry>& entries);

}  // namespace cadsim
