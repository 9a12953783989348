/*
 * Declares the batch service of the CAD as a program holds it over a channel. The parameter types
 * of each override have to agree with a row of the operation table, so changing one here means
 * changing the interface and the row with it. The object holds only the inherited channel and
 * path, and no setting made through it is remembered on this side.
 */
#pragma once

#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/wire/remote_object.h"

namespace cad::wire {

// UnfoldBatchService over a wire channel: every operation is one call to the CAD's object.
class RemoteUnfoldBatchService final : public UnfoldBatchService, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status GetTessaroRunning(VariantBool& running) override;
  Status SetTessaroRunning(VariantBool running) override;
  Status GetTessaroBusy(VariantBool& busy) override;
  Status SetTessaroBusy(VariantBool busy) override;
  Status GetFormivaRunning(VariantBool& running) override;
  Status SetStartedWithArguments(VariantBool started_with_arguments) override;
  // The list is converted before the request goes out, so the caller may change it once the call
  // has returned.
  Status SetArguments(const VariantArray& arguments) override;
  Status GetHelpLanguage(BStr& language) override;
  Status IsMaterialNameValid(const BStr& name, VariantBool& valid) override;
  Status GetTargetFolder(BStr& folder) override;
  Status SetTargetFolder(const BStr& folder) override;
  // The index goes out unchecked; what one outside the history gives is for the CAD to answer.
  Status GetFolderHistory(std::int16_t index, BStr& folder) override;
  Status SetFolderHistory(std::int16_t index, const BStr& folder) override;
  Status SetOwnerWindow(std::int32_t owner_window) override;
  Status ShowParameterDialog() override;
  Status GetConfigurationCount(const BStr& path, std::int32_t& count) override;
  Status GetConfigurationName(std::int16_t index, BStr& name) override;
  Status SetBackground(VariantBool background) override;
  Status SetOperatorRun(VariantBool operator_run) override;
  Status SetTimingMacros(const VariantArray& macros) override;
  Status SetWorkFolder(const BStr& folder) override;
  Status SetFileNameAsPartName(VariantBool on) override;
  Status SetSaveFolder(const BStr& folder) override;
  Status SetDefineAttributes(VariantBool on) override;
  Status SetStopWhenNoMaterial(VariantBool on) override;
  Status SetAnalyzeThickness(VariantBool on) override;
  // The three texts go along with every call. A null one is sent as a null value, not left out, so
  // the others keep their places.
  Status SetMaterialNameSources(const CodeArray& sources, const BStr& material_table_path,
                                const BStr& property_name, const BStr& fixed_name) override;
  // The color stays unsigned up to the wire, so a value above INT32_MAX is not turned into a
  // negative number.
  Status SetFrontFaceSearches(const CodeArray& searches, std::uint32_t face_color,
                              double fillet_size, double develop_direction, double triangle_depth,
                              VariantBool get_thickness, VariantBool unfold_by_xy) override;
  Status SetDeleteOriginals(VariantBool on) override;
  Status SetKeepLog(VariantBool on) override;
  Status SetKeepImportsOnError(VariantBool on) override;
  Status SetUnfoldOptions(VariantBool batch_unfold, VariantBool second_flag, VariantBool add_suffix,
                          const BStr& suffix) override;
  Status SetStartTime(const BStr& start_time) override;
  Status ResetEntry() override;
  // This background flag and SetBackground are separate requests; neither updates the other on
  // this side.
  Status BeginBatch(std::int32_t entry_count, VariantBool background,
                    VariantBool third_flag) override;
  Status EndBatch() override;
  // The entry is one list whose items each carry their own kind, so their order and kinds both
  // reach the CAD.
  Status SetFileEntry(const VariantArray& entry) override;
  Status SetLastEntry(VariantBool last) override;
  Status CommitEntry(std::int32_t mode, const BStr& folder, std::int32_t option) override;
  Status SetNoFileImport(VariantBool on) override;
  Status GetLogFolder(BStr& folder) override;
};

}  // namespace cad::wire
