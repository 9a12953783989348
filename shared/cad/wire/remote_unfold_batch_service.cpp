/*
 * Packs the typed arguments of a batch operation into one channel request and unpacks at most one
 * result from the answer. The row's type letters must match the arguments in number and order or
 * the build stops, but two arguments of the same type can be swapped unnoticed. Settings, entries
 * and the start and end of a batch are separate requests with no state kept on this side, so a
 * sequence can break off in the middle and the caller has to look at each status.
 */
#include "shared/cad/wire/remote_unfold_batch_service.h"

namespace cad::wire {

Status RemoteUnfoldBatchService::GetTessaroRunning(VariantBool& running) {
  // Positive statuses count as success too: running is assigned for any non-negative status whose
  // answer carries a value, and left alone otherwise.
  return Call<Row("UnfoldBatchService.GetTessaroRunning")>(Out(running));
}

Status RemoteUnfoldBatchService::SetTessaroRunning(VariantBool running) {
  // The flag goes over as its raw 16-bit number, not as a plain true or false, so the number the
  // caller's VariantBool holds is the one that is sent.
  return Call<Row("UnfoldBatchService.SetTessaroRunning")>(running);
}

Status RemoteUnfoldBatchService::GetTessaroBusy(VariantBool& busy) {
  return Call<Row("UnfoldBatchService.GetTessaroBusy")>(Out(busy));
}

Status RemoteUnfoldBatchService::SetTessaroBusy(VariantBool busy) {
  return Call<Row("UnfoldBatchService.SetTessaroBusy")>(busy);
}

Status RemoteUnfoldBatchService::GetFormivaRunning(VariantBool& running) {
  return Call<Row("UnfoldBatchService.GetFormivaRunning")>(Out(running));
}

Status RemoteUnfoldBatchService::SetStartedWithArguments(VariantBool started_with_arguments) {
  return Call<Row("UnfoldBatchService.SetStartedWithArguments")>(started_with_arguments);
}

Status RemoteUnfoldBatchService::SetArguments(const VariantArray& arguments) {
  // Each element keeps its own kind on the wire, so a text, a number and a nested array can stand
  // side by side in one list.
  return Call<Row("UnfoldBatchService.SetArguments")>(arguments);
}

Status RemoteUnfoldBatchService::GetHelpLanguage(BStr& language) {
  return Call<Row("UnfoldBatchService.GetHelpLanguage")>(Out(language));
}

Status RemoteUnfoldBatchService::IsMaterialNameValid(const BStr& name, VariantBool& valid) {
  // Two answers come back: the status tells whether the question got through, and valid tells what
  // the CAD made of the name. Test the status first, since valid is unchanged after a failure.
  return Call<Row("UnfoldBatchService.IsMaterialNameValid")>(name, Out(valid));
}

Status RemoteUnfoldBatchService::GetTargetFolder(BStr& folder) {
  return Call<Row("UnfoldBatchService.GetTargetFolder")>(Out(folder));
}

Status RemoteUnfoldBatchService::SetTargetFolder(const BStr& folder) {
  return Call<Row("UnfoldBatchService.SetTargetFolder")>(folder);
}

Status RemoteUnfoldBatchService::GetFolderHistory(std::int16_t index, BStr& folder) {
  return Call<Row("UnfoldBatchService.GetFolderHistory")>(index, Out(folder));
}

Status RemoteUnfoldBatchService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return Call<Row("UnfoldBatchService.SetFolderHistory")>(index, folder);
}

Status RemoteUnfoldBatchService::SetOwnerWindow(std::int32_t owner_window) {
  // The window goes over with the letter 'i' of int32, while WindowHandle has the letter 't'.
  // Changing the parameter to WindowHandle therefore needs the row changed as well.
  return Call<Row("UnfoldBatchService.SetOwnerWindow")>(owner_window);
}

Status RemoteUnfoldBatchService::ShowParameterDialog() {
  // A failure of the transport comes back in the same Status as the CAD's own answer, so a
  // negative value alone does not show whether the dialog appeared.
  return Call<Row("UnfoldBatchService.ShowParameterDialog")>();
}

Status RemoteUnfoldBatchService::GetConfigurationCount(const BStr& path, std::int32_t& count) {
  return Call<Row("UnfoldBatchService.GetConfigurationCount")>(path, Out(count));
}

Status RemoteUnfoldBatchService::GetConfigurationName(std::int16_t index, BStr& name) {
  // The index is an int16 while GetConfigurationCount gives an int32, so a loop over the count has
  // to narrow its index, and 32767 is the highest that fits.
  return Call<Row("UnfoldBatchService.GetConfigurationName")>(index, Out(name));
}

Status RemoteUnfoldBatchService::SetBackground(VariantBool background) {
  return Call<Row("UnfoldBatchService.SetBackground")>(background);
}

Status RemoteUnfoldBatchService::SetOperatorRun(VariantBool operator_run) {
  return Call<Row("UnfoldBatchService.SetOperatorRun")>(operator_run);
}

Status RemoteUnfoldBatchService::SetTimingMacros(const VariantArray& macros) {
  return Call<Row("UnfoldBatchService.SetTimingMacros")>(macros);
}

Status RemoteUnfoldBatchService::SetWorkFolder(const BStr& folder) {
  return Call<Row("UnfoldBatchService.SetWorkFolder")>(folder);
}

Status RemoteUnfoldBatchService::SetFileNameAsPartName(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetFileNameAsPartName")>(on);
}

Status RemoteUnfoldBatchService::SetSaveFolder(const BStr& folder) {
  return Call<Row("UnfoldBatchService.SetSaveFolder")>(folder);
}

Status RemoteUnfoldBatchService::SetDefineAttributes(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetDefineAttributes")>(on);
}

Status RemoteUnfoldBatchService::SetStopWhenNoMaterial(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetStopWhenNoMaterial")>(on);
}

Status RemoteUnfoldBatchService::SetAnalyzeThickness(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetAnalyzeThickness")>(on);
}

Status RemoteUnfoldBatchService::SetMaterialNameSources(const CodeArray& sources,
                                                        const BStr& material_table_path,
                                                        const BStr& property_name,
                                                        const BStr& fixed_name) {
  // The row's inputs must read ATTT. The three texts look alike to the compile-time check, so a
  // swapped path and property name would build and reach the CAD in the wrong places.
  return Call<Row("UnfoldBatchService.SetMaterialNameSources")>(sources, material_table_path,
                                                                property_name, fixed_name);
}

Status RemoteUnfoldBatchService::SetFrontFaceSearches(const CodeArray& searches,
                                                      std::uint32_t face_color, double fillet_size,
                                                      double develop_direction,
                                                      double triangle_depth,
                                                      VariantBool get_thickness,
                                                      VariantBool unfold_by_xy) {
  // The row's inputs must read AudddBB: the code list, the unsigned color, three doubles and two
  // flags. Moving face_color behind fillet_size would stop the build at position 1, where 'u' is
  // expected and 'd' found, but swapping two of the doubles would not be caught.
  return Call<Row("UnfoldBatchService.SetFrontFaceSearches")>(searches, face_color, fillet_size,
                                                              develop_direction, triangle_depth,
                                                              get_thickness, unfold_by_xy);
}

Status RemoteUnfoldBatchService::SetDeleteOriginals(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetDeleteOriginals")>(on);
}

Status RemoteUnfoldBatchService::SetKeepLog(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetKeepLog")>(on);
}

Status RemoteUnfoldBatchService::SetKeepImportsOnError(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetKeepImportsOnError")>(on);
}

Status RemoteUnfoldBatchService::SetUnfoldOptions(VariantBool batch_unfold, VariantBool second_flag,
                                                  VariantBool add_suffix, const BStr& suffix) {
  // The suffix is sent whatever add_suffix says, and a null one goes as a null value rather than
  // as an empty text.
  return Call<Row("UnfoldBatchService.SetUnfoldOptions")>(batch_unfold, second_flag, add_suffix,
                                                          suffix);
}

Status RemoteUnfoldBatchService::SetStartTime(const BStr& start_time) {
  return Call<Row("UnfoldBatchService.SetStartTime")>(start_time);
}

Status RemoteUnfoldBatchService::ResetEntry() {
  return Call<Row("UnfoldBatchService.ResetEntry")>();
}

Status RemoteUnfoldBatchService::BeginBatch(std::int32_t entry_count, VariantBool background,
                                            VariantBool third_flag) {
  // The count is sent as given; nothing here compares it with the entries that follow.
  return Call<Row("UnfoldBatchService.BeginBatch")>(entry_count, background, third_flag);
}

Status RemoteUnfoldBatchService::EndBatch() {
  // No mark of an open batch is kept here, so a second call is simply sent again.
  return Call<Row("UnfoldBatchService.EndBatch")>();
}

Status RemoteUnfoldBatchService::SetFileEntry(const VariantArray& entry) {
  return Call<Row("UnfoldBatchService.SetFileEntry")>(entry);
}

Status RemoteUnfoldBatchService::SetLastEntry(VariantBool last) {
  return Call<Row("UnfoldBatchService.SetLastEntry")>(last);
}

Status RemoteUnfoldBatchService::CommitEntry(std::int32_t mode, const BStr& folder,
                                             std::int32_t option) {
  return Call<Row("UnfoldBatchService.CommitEntry")>(mode, folder, option);
}

Status RemoteUnfoldBatchService::SetNoFileImport(VariantBool on) {
  return Call<Row("UnfoldBatchService.SetNoFileImport")>(on);
}

Status RemoteUnfoldBatchService::GetLogFolder(BStr& folder) {
  // An answer that is null or not a text sets folder to a default BStr, whereas a failed call
  // leaves the old value in place.
  return Call<Row("UnfoldBatchService.GetLogFolder")>(Out(folder));
}

}  // namespace cad::wire
