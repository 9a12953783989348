/*
 * Turns each ParametricService operation into one request on the channel. The row name picks the
 * operation while compiling, the arguments are packed in order, and the status of the call comes
 * straight back. Inputs are passed bare and results wrapped in Out, which is how Call tells the
 * two apart. Nothing is cached here, so a getter asks the CAD again each time, and a failed setter
 * leaves no trace beyond its status.
 */
#include "shared/cad/wire/remote_parametric_service.h"

namespace cad::wire {

Status RemoteParametricService::SetFormivaRunning(VariantBool running) {
  return Call<Row("ParametricService.SetFormivaRunning")>(running);
}

Status RemoteParametricService::GetFormivaRunning(VariantBool& running) {
  // On a negative status, or an answer that carries no value, running keeps what the caller had in
  // it, so give it a sensible value before the call.
  return Call<Row("ParametricService.GetFormivaRunning")>(Out(running));
}

Status RemoteParametricService::SetFormivaBusy(VariantBool busy) {
  return Call<Row("ParametricService.SetFormivaBusy")>(busy);
}

Status RemoteParametricService::GetFormivaBusy(VariantBool& busy) {
  return Call<Row("ParametricService.GetFormivaBusy")>(Out(busy));
}

Status RemoteParametricService::GetTessaroRunning(VariantBool& running) {
  // UnfoldBatchService has an operation of the same name and types. The compile-time check
  // compares types only, so the prefix in the row name is all that picks the right service.
  return Call<Row("ParametricService.GetTessaroRunning")>(Out(running));
}

Status RemoteParametricService::IsReady(VariantBool& ready) {
  return Call<Row("ParametricService.IsReady")>(Out(ready));
}

Status RemoteParametricService::GetHelpLanguage(BStr& language) {
  return Call<Row("ParametricService.GetHelpLanguage")>(Out(language));
}

Status RemoteParametricService::GetFolderHistory(std::int16_t index, BStr& folder) {
  // Outputs are counted apart from inputs: index is input 0 with letter 'n', and folder is output
  // 0 with letter 'T', although it is the second argument.
  return Call<Row("ParametricService.GetFolderHistory")>(index, Out(folder));
}

Status RemoteParametricService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return Call<Row("ParametricService.SetFolderHistory")>(index, folder);
}

Status RemoteParametricService::GetTargetFolder(BStr& folder) {
  return Call<Row("ParametricService.GetTargetFolder")>(Out(folder));
}

Status RemoteParametricService::GetResultCaption(BStr& caption) {
  return Call<Row("ParametricService.GetResultCaption")>(Out(caption));
}

Status RemoteParametricService::GetUnfoldDrawingHidden(std::int32_t& hidden) {
  return Call<Row("ParametricService.GetUnfoldDrawingHidden")>(Out(hidden));
}

Status RemoteParametricService::SetBackground(VariantBool background) {
  return Call<Row("ParametricService.SetBackground")>(background);
}

Status RemoteParametricService::SetOperatorRun(VariantBool operator_run) {
  return Call<Row("ParametricService.SetOperatorRun")>(operator_run);
}

Status RemoteParametricService::SetTargetFolder(const BStr& folder) {
  return Call<Row("ParametricService.SetTargetFolder")>(folder);
}

Status RemoteParametricService::SetFixModelFolder(VariantBool on) {
  return Call<Row("ParametricService.SetFixModelFolder")>(on);
}

Status RemoteParametricService::SetModelFolder(const BStr& folder) {
  return Call<Row("ParametricService.SetModelFolder")>(folder);
}

Status RemoteParametricService::SetFixSaveFolder(VariantBool on) {
  return Call<Row("ParametricService.SetFixSaveFolder")>(on);
}

Status RemoteParametricService::SetSaveFolder(const BStr& folder) {
  return Call<Row("ParametricService.SetSaveFolder")>(folder);
}

Status RemoteParametricService::SetCreateUnfoldDrawing(VariantBool on) {
  return Call<Row("ParametricService.SetCreateUnfoldDrawing")>(on);
}

Status RemoteParametricService::SetLargeAssemblyMode(VariantBool on) {
  return Call<Row("ParametricService.SetLargeAssemblyMode")>(on);
}

Status RemoteParametricService::SetDeleteExcelFiles(VariantBool on) {
  return Call<Row("ParametricService.SetDeleteExcelFiles")>(on);
}

Status RemoteParametricService::SetKeepExcelOnError(VariantBool on) {
  return Call<Row("ParametricService.SetKeepExcelOnError")>(on);
}

Status RemoteParametricService::AddWorkbook(const BStr& path) {
  return Call<Row("ParametricService.AddWorkbook")>(path);
}

Status RemoteParametricService::SetMacroNames(std::int32_t timing, const VariantArray& names) {
  // Names and paths of the same timing travel in two separate calls, so one can succeed while the
  // other fails; both statuses matter.
  return Call<Row("ParametricService.SetMacroNames")>(timing, names);
}

Status RemoteParametricService::SetMacroPaths(std::int32_t timing, const VariantArray& paths) {
  return Call<Row("ParametricService.SetMacroPaths")>(timing, paths);
}

Status RemoteParametricService::CommitEntry() {
  // With no arguments, the check passes only for a row that lists neither inputs nor outputs.
  return Call<Row("ParametricService.CommitEntry")>();
}

Status RemoteParametricService::Execute() {
  return Call<Row("ParametricService.Execute")>();
}

Status RemoteParametricService::GetResultText(const BStr& path, BStr& text) {
  // Both arguments are BStr and have the letter 'T'; only the Out wrapper makes text the result.
  return Call<Row("ParametricService.GetResultText")>(path, Out(text));
}

}  // namespace cad::wire
