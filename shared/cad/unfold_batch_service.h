#pragma once

#include <cstdint>

#include "shared/cad/bstr.h"
#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"

namespace cad {

// The add-in's unfold service (AddInHub.GetService kind 1): Tessaro's only way
// to the add-in. It holds both programs' registration and busy flags, the
// arguments of a further start, Tessaro's folder history and last target
// folder, and takes a run's job settings and files one entry at a time.
class UnfoldBatchService {
 public:
  virtual ~UnfoldBatchService() = default;

  // Registration and exclusion.
  virtual Status GetTessaroRunning(VariantBool& running) = 0;
  virtual Status SetTessaroRunning(VariantBool running) = 0;
  virtual Status GetTessaroBusy(VariantBool& busy) = 0;
  virtual Status SetTessaroBusy(VariantBool busy) = 0;
  virtual Status GetFormivaRunning(VariantBool& running) = 0;
  virtual Status SetStartedWithArguments(VariantBool started_with_arguments) = 0;
  // One text element per file.
  virtual Status SetArguments(const VariantArray& arguments) = 0;
  virtual Status GetHelpLanguage(BStr& language) = 0;

  // The window's requests.
  virtual Status IsMaterialNameValid(const BStr& name, VariantBool& valid) = 0;
  virtual Status GetTargetFolder(BStr& folder) = 0;
  virtual Status SetTargetFolder(const BStr& folder) = 0;
  virtual Status GetFolderHistory(std::int16_t index, BStr& folder) = 0;
  virtual Status SetFolderHistory(std::int16_t index, const BStr& folder) = 0;
  virtual Status SetOwnerWindow(std::int32_t owner_window) = 0;
  virtual Status ShowParameterDialog() = 0;

  // Configuration names of a part file: the count for a path, then the names
  // by index of the path counted last.
  virtual Status GetConfigurationCount(const BStr& path, std::int32_t& count) = 0;
  virtual Status GetConfigurationName(std::int16_t index, BStr& name) = 0;

  // A run.
  virtual Status SetBackground(VariantBool background) = 0;
  virtual Status SetOperatorRun(VariantBool operator_run) = 0;
  // Macro names and paths of every timing, separated by null texts.
  virtual Status SetTimingMacros(const VariantArray& macros) = 0;
  virtual Status SetWorkFolder(const BStr& folder) = 0;
  virtual Status SetFileNameAsPartName(VariantBool on) = 0;
  virtual Status SetSaveFolder(const BStr& folder) = 0;
  virtual Status SetDefineAttributes(VariantBool on) = 0;
  virtual Status SetStopWhenNoMaterial(VariantBool on) = 0;
  virtual Status SetAnalyzeThickness(VariantBool on) = 0;
  virtual Status SetMaterialNameSources(const CodeArray& sources, const BStr& material_table_path,
                                        const BStr& property_name, const BStr& fixed_name) = 0;
  virtual Status SetFrontFaceSearches(const CodeArray& searches, std::uint32_t face_color,
                                      double fillet_size, double develop_direction,
                                      double triangle_depth, VariantBool get_thickness,
                                      VariantBool unfold_by_xy) = 0;
  virtual Status SetDeleteOriginals(VariantBool on) = 0;
  virtual Status SetKeepLog(VariantBool on) = 0;
  virtual Status SetKeepImportsOnError(VariantBool on) = 0;
  virtual Status SetUnfoldOptions(VariantBool batch_unfold, VariantBool second_flag,
                                  VariantBool add_suffix, const BStr& suffix) = 0;
  // Local time as "%Y/%m/%d %H:%M:%S".
  virtual Status SetStartTime(const BStr& start_time) = 0;
  virtual Status ResetEntry() = 0;
  virtual Status BeginBatch(std::int32_t entry_count, VariantBool background,
                            VariantBool third_flag) = 0;
  virtual Status EndBatch() = 0;
  // Two text elements: the path, then the configuration name.
  virtual Status SetFileEntry(const VariantArray& entry) = 0;
  virtual Status SetLastEntry(VariantBool last) = 0;
  virtual Status CommitEntry(std::int32_t mode, const BStr& folder, std::int32_t option) = 0;
  virtual Status SetNoFileImport(VariantBool on) = 0;
  // The folder where the add-in wrote the run log.
  virtual Status GetLogFolder(BStr& folder) = 0;
};

}  // namespace cad
