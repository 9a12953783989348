#pragma once

#include <cstdint>

#include "shared/cad/bstr.h"
#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"

namespace cad {

// The add-in's parametric service (AddInHub.GetService kind 3): Formiva's only
// way to the add-in. It holds the registration and busy flags as Formiva sees
// them, Formiva's folder history and last target folder, takes a run's
// options, workbooks and macros, executes the run and gives result texts.
class ParametricService {
 public:
  virtual ~ParametricService() = default;

  // Registration and exclusion.
  virtual Status SetFormivaRunning(VariantBool running) = 0;
  virtual Status GetFormivaRunning(VariantBool& running) = 0;
  virtual Status SetFormivaBusy(VariantBool busy) = 0;
  virtual Status GetFormivaBusy(VariantBool& busy) = 0;
  virtual Status GetTessaroRunning(VariantBool& running) = 0;
  // TRUE once the service can take runs.
  virtual Status IsReady(VariantBool& ready) = 0;
  virtual Status GetHelpLanguage(BStr& language) = 0;

  // The window's requests.
  virtual Status GetFolderHistory(std::int16_t index, BStr& folder) = 0;
  virtual Status SetFolderHistory(std::int16_t index, const BStr& folder) = 0;
  virtual Status GetTargetFolder(BStr& folder) = 0;
  // The caption of the workbook list's result column.
  virtual Status GetResultCaption(BStr& caption) = 0;
  // 1 when the option for unfold drawings is to be hidden.
  virtual Status GetUnfoldDrawingHidden(std::int32_t& hidden) = 0;

  // A run.
  virtual Status SetBackground(VariantBool background) = 0;
  virtual Status SetOperatorRun(VariantBool operator_run) = 0;
  virtual Status SetTargetFolder(const BStr& folder) = 0;
  virtual Status SetFixModelFolder(VariantBool on) = 0;
  virtual Status SetModelFolder(const BStr& folder) = 0;
  virtual Status SetFixSaveFolder(VariantBool on) = 0;
  virtual Status SetSaveFolder(const BStr& folder) = 0;
  virtual Status SetCreateUnfoldDrawing(VariantBool on) = 0;
  virtual Status SetLargeAssemblyMode(VariantBool on) = 0;
  virtual Status SetDeleteExcelFiles(VariantBool on) = 0;
  virtual Status SetKeepExcelOnError(VariantBool on) = 0;
  virtual Status AddWorkbook(const BStr& path) = 0;
  // One text element per macro of the timing (0 to 3); may be empty.
  virtual Status SetMacroNames(std::int32_t timing, const VariantArray& names) = 0;
  virtual Status SetMacroPaths(std::int32_t timing, const VariantArray& paths) = 0;
  virtual Status CommitEntry() = 0;
  // Returns when the add-in has processed everything handed over.
  virtual Status Execute() = 0;
  // The result text of a workbook path; the general text for an empty path.
  virtual Status GetResultText(const BStr& path, BStr& text) = 0;
};

}  // namespace cad
