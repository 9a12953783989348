/*
 * Turns calls on the parametric service into D-Bus calls, one per method, each sent under the
 * method's own name. Lone flags and texts go through the helpers of RemoteObject, while calls that
 * need an index, a timing or another input build their list of wire values here. The status of the
 * remote call is returned as it came. No answer is cached, so a getter asks the remote side again
 * each time.
 */
#include "shared/cad/dbus/dbus_parametric_service.h"

#include "shared/cad/dbus/wire_conversion.h"

namespace cad::dbus {

// The last argument is the port. InterfaceName maps it to "KorvaneBaseCAD.ParametricService", so
// this text has to match what the remote side serves.
DbusParametricService::DbusParametricService(std::shared_ptr<TransportState> transport,
                                             std::string destination, std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path),
                   "ParametricService") {}

Status DbusParametricService::SetFormivaRunning(VariantBool running) {
  return SetFlag("SetFormivaRunning", running);
}

Status DbusParametricService::GetFormivaRunning(VariantBool& running) {
  return GetFlag("GetFormivaRunning", running);
}

Status DbusParametricService::SetFormivaBusy(VariantBool busy) {
  return SetFlag("SetFormivaBusy", busy);
}

Status DbusParametricService::GetFormivaBusy(VariantBool& busy) {
  return GetFlag("GetFormivaBusy", busy);
}

Status DbusParametricService::GetTessaroRunning(VariantBool& running) {
  return GetFlag("GetTessaroRunning", running);
}

Status DbusParametricService::IsReady(VariantBool& ready) {
  return GetFlag("IsReady", ready);
}

Status DbusParametricService::GetHelpLanguage(BStr& language) {
  return GetText("GetHelpLanguage", language);
}

// GetText sends no arguments, so the index needs a call built by hand. It travels as int16 and so
// cannot exceed 32767.
Status DbusParametricService::GetFolderHistory(std::int16_t index, BStr& folder) {
  WireValue answer;
  const Status status = InvokeOut("GetFolderHistory", {WireValue::Int16(index)}, answer);
  // After a failed call the caller's folder keeps its old value.
  if (Succeeded(status)) {
    folder = TextFromWire(answer);
  }
  return status;
}

Status DbusParametricService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return Invoke("SetFolderHistory", {WireValue::Int16(index), ToWire(folder)});
}

Status DbusParametricService::GetTargetFolder(BStr& folder) {
  return GetText("GetTargetFolder", folder);
}

Status DbusParametricService::GetResultCaption(BStr& caption) {
  return GetText("GetResultCaption", caption);
}

Status DbusParametricService::GetUnfoldDrawingHidden(std::int32_t& hidden) {
  WireValue answer;
  const Status status = InvokeOut("GetUnfoldDrawingHidden", {}, answer);
  if (Succeeded(status)) {
    // The answer is a plain integer rather than a flag, so it is read with AsInteger and cast to
    // the int32 of the interface.
    hidden = static_cast<std::int32_t>(answer.AsInteger());
  }
  return status;
}

Status DbusParametricService::SetBackground(VariantBool background) {
  return SetFlag("SetBackground", background);
}

Status DbusParametricService::SetOperatorRun(VariantBool operator_run) {
  return SetFlag("SetOperatorRun", operator_run);
}

Status DbusParametricService::SetTargetFolder(const BStr& folder) {
  return SetText("SetTargetFolder", folder);
}

Status DbusParametricService::SetFixModelFolder(VariantBool on) {
  return SetFlag("SetFixModelFolder", on);
}

Status DbusParametricService::SetModelFolder(const BStr& folder) {
  return SetText("SetModelFolder", folder);
}

Status DbusParametricService::SetFixSaveFolder(VariantBool on) {
  return SetFlag("SetFixSaveFolder", on);
}

Status DbusParametricService::SetSaveFolder(const BStr& folder) {
  return SetText("SetSaveFolder", folder);
}

Status DbusParametricService::SetCreateUnfoldDrawing(VariantBool on) {
  return SetFlag("SetCreateUnfoldDrawing", on);
}

Status DbusParametricService::SetLargeAssemblyMode(VariantBool on) {
  return SetFlag("SetLargeAssemblyMode", on);
}

Status DbusParametricService::SetDeleteExcelFiles(VariantBool on) {
  return SetFlag("SetDeleteExcelFiles", on);
}

Status DbusParametricService::SetKeepExcelOnError(VariantBool on) {
  return SetFlag("SetKeepExcelOnError", on);
}

Status DbusParametricService::AddWorkbook(const BStr& path) {
  return SetText("AddWorkbook", path);
}

// Arguments are matched by position: the timing goes first, then the array. SetMacroPaths uses the
// same layout, so only the method name tells the two calls apart on the wire.
Status DbusParametricService::SetMacroNames(std::int32_t timing, const VariantArray& names) {
  return Invoke("SetMacroNames", {WireValue::Int32(timing), ToWire(names)});
}

Status DbusParametricService::SetMacroPaths(std::int32_t timing, const VariantArray& paths) {
  return Invoke("SetMacroPaths", {WireValue::Int32(timing), ToWire(paths)});
}

Status DbusParametricService::CommitEntry() {
  return Invoke("CommitEntry");
}

// Waits for the remote side to answer. DbusOptions counts Execute among the long calls, so with
// the default bounds it may take 30 minutes before it fails with kTimeout.
Status DbusParametricService::Execute() {
  return Invoke("Execute");
}

// The path is an input that selects the text, which is why this getter uses InvokeOut and writes
// the output only on success.
Status DbusParametricService::GetResultText(const BStr& path, BStr& text) {
  WireValue answer;
  const Status status = InvokeOut("GetResultText", {ToWire(path)}, answer);
  if (Succeeded(status)) {
    text = TextFromWire(answer);
  }
  return status;
}

}  // namespace cad::dbus
