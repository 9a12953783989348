/*
 * Declares the proxy through which a program uses a ParametricService that lives in the CAD. It
 * adds no state to the channel and path it inherits, so two proxies with the same channel and path
 * are interchangeable. The wire base is private, so code holding a proxy reaches the object only
 * through the service interface.
 */
#pragma once

#include "shared/cad/parametric_service.h"
#include "shared/cad/wire/remote_object.h"

namespace cad::wire {

// ParametricService over a wire channel: every operation is one call to the CAD's object.
class RemoteParametricService final : public ParametricService, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status SetFormivaRunning(VariantBool running) override;
  Status GetFormivaRunning(VariantBool& running) override;
  Status SetFormivaBusy(VariantBool busy) override;
  Status GetFormivaBusy(VariantBool& busy) override;
  Status GetTessaroRunning(VariantBool& running) override;
  Status IsReady(VariantBool& ready) override;
  Status GetHelpLanguage(BStr& language) override;
  // The index is passed on as given, with no range check on this side.
  Status GetFolderHistory(std::int16_t index, BStr& folder) override;
  Status SetFolderHistory(std::int16_t index, const BStr& folder) override;
  Status GetTargetFolder(BStr& folder) override;
  Status GetResultCaption(BStr& caption) override;
  Status GetUnfoldDrawingHidden(std::int32_t& hidden) override;
  Status SetBackground(VariantBool background) override;
  Status SetOperatorRun(VariantBool operator_run) override;
  Status SetTargetFolder(const BStr& folder) override;
  Status SetFixModelFolder(VariantBool on) override;
  Status SetModelFolder(const BStr& folder) override;
  Status SetFixSaveFolder(VariantBool on) override;
  Status SetSaveFolder(const BStr& folder) override;
  Status SetCreateUnfoldDrawing(VariantBool on) override;
  Status SetLargeAssemblyMode(VariantBool on) override;
  Status SetDeleteExcelFiles(VariantBool on) override;
  Status SetKeepExcelOnError(VariantBool on) override;
  Status AddWorkbook(const BStr& path) override;
  // An empty array is still sent, as a list without elements.
  Status SetMacroNames(std::int32_t timing, const VariantArray& names) override;
  Status SetMacroPaths(std::int32_t timing, const VariantArray& paths) override;
  // Takes nothing, unlike the CommitEntry of UnfoldBatchService, which has three arguments and a
  // row of its own.
  Status CommitEntry() override;
  Status Execute() override;
  Status GetResultText(const BStr& path, BStr& text) override;
};

}  // namespace cad::wire
