/*
 * Turns calls on the unfold batch service into D-Bus calls, each sent under the method's own name.
 * A lone flag or text goes through the RemoteObject helpers; arrays, numbers and longer argument
 * lists are converted to wire values here, in the order the remote method expects them. The batch
 * is described by many separate calls, which go out one by one as the caller makes them. Nothing
 * is collected or reordered on this side, so the sequence is the caller's to keep, and a failure
 * shows only in the status of the call concerned.
 */
#include "shared/cad/dbus/dbus_unfold_batch_service.h"

#include "shared/cad/dbus/wire_conversion.h"

namespace cad::dbus {

// The port selects the interface, "KorvaneBaseCAD.UnfoldBatchService" by InterfaceName. It keeps
// methods such as SetTargetFolder apart from those of the same name on the parametric service.
DbusUnfoldBatchService::DbusUnfoldBatchService(std::shared_ptr<TransportState> transport,
                                               std::string destination, std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path),
                   "UnfoldBatchService") {}

Status DbusUnfoldBatchService::GetTessaroRunning(VariantBool& running) {
  return GetFlag("GetTessaroRunning", running);
}

Status DbusUnfoldBatchService::SetTessaroRunning(VariantBool running) {
  return SetFlag("SetTessaroRunning", running);
}

Status DbusUnfoldBatchService::GetTessaroBusy(VariantBool& busy) {
  return GetFlag("GetTessaroBusy", busy);
}

Status DbusUnfoldBatchService::SetTessaroBusy(VariantBool busy) {
  return SetFlag("SetTessaroBusy", busy);
}

Status DbusUnfoldBatchService::GetFormivaRunning(VariantBool& running) {
  return GetFlag("GetFormivaRunning", running);
}

Status DbusUnfoldBatchService::SetStartedWithArguments(VariantBool started_with_arguments) {
  return SetFlag("SetStartedWithArguments", started_with_arguments);
}

// The whole array is one wire argument, so the braces hold a single value and not one value per
// element.
Status DbusUnfoldBatchService::SetArguments(const VariantArray& arguments) {
  return Invoke("SetArguments", {ToWire(arguments)});
}

Status DbusUnfoldBatchService::GetHelpLanguage(BStr& language) {
  return GetText("GetHelpLanguage", language);
}

// The verdict comes back in valid, while the status tells only whether the call worked. Check the
// status first, since valid is not written when the call fails.
Status DbusUnfoldBatchService::IsMaterialNameValid(const BStr& name, VariantBool& valid) {
  WireValue answer;
  const Status status = InvokeOut("IsMaterialNameValid", {ToWire(name)}, answer);
  if (Succeeded(status)) {
    valid = BoolFromWire(answer);
  }
  return status;
}

Status DbusUnfoldBatchService::GetTargetFolder(BStr& folder) {
  return GetText("GetTargetFolder", folder);
}

Status DbusUnfoldBatchService::SetTargetFolder(const BStr& folder) {
  return SetText("SetTargetFolder", folder);
}

// Reads one history item by its int16 index. As in the other getters with an input, the output
// changes only on success.
Status DbusUnfoldBatchService::GetFolderHistory(std::int16_t index, BStr& folder) {
  WireValue answer;
  const Status status = InvokeOut("GetFolderHistory", {WireValue::Int16(index)}, answer);
  if (Succeeded(status)) {
    folder = TextFromWire(answer);
  }
  return status;
}

Status DbusUnfoldBatchService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return Invoke("SetFolderHistory", {WireValue::Int16(index), ToWire(folder)});
}

// The handle is sent as a signed 32-bit number, so a wider window handle has to be narrowed by the
// caller.
Status DbusUnfoldBatchService::SetOwnerWindow(std::int32_t owner_window) {
  return Invoke("SetOwnerWindow", {WireValue::Int32(owner_window)});
}

// DbusOptions gives the parameter dialog the long bound, because the call may stay open while a
// user works in it.
Status DbusUnfoldBatchService::ShowParameterDialog() {
  return Invoke("ShowParameterDialog");
}

// The path is sent with this call but not with GetConfigurationName, so the count and the names
// are tied together only on the remote side.
Status DbusUnfoldBatchService::GetConfigurationCount(const BStr& path, std::int32_t& count) {
  WireValue answer;
  const Status status = InvokeOut("GetConfigurationCount", {ToWire(path)}, answer);
  if (Succeeded(status)) {
    count = static_cast<std::int32_t>(answer.AsInteger());
  }
  return status;
}

// Only the index is sent. Which file it refers to must already be known to the service, and the
// int16 type limits the index to 32767 although the count is an int32.
Status DbusUnfoldBatchService::GetConfigurationName(std::int16_t index, BStr& name) {
  WireValue answer;
  const Status status = InvokeOut("GetConfigurationName", {WireValue::Int16(index)}, answer);
  if (Succeeded(status)) {
    name = TextFromWire(answer);
  }
  return status;
}

Status DbusUnfoldBatchService::SetBackground(VariantBool background) {
  return SetFlag("SetBackground", background);
}

Status DbusUnfoldBatchService::SetOperatorRun(VariantBool operator_run) {
  return SetFlag("SetOperatorRun", operator_run);
}

Status DbusUnfoldBatchService::SetTimingMacros(const VariantArray& macros) {
  return Invoke("SetTimingMacros", {ToWire(macros)});
}

Status DbusUnfoldBatchService::SetWorkFolder(const BStr& folder) {
  return SetText("SetWorkFolder", folder);
}

Status DbusUnfoldBatchService::SetFileNameAsPartName(VariantBool on) {
  return SetFlag("SetFileNameAsPartName", on);
}

Status DbusUnfoldBatchService::SetSaveFolder(const BStr& folder) {
  return SetText("SetSaveFolder", folder);
}

Status DbusUnfoldBatchService::SetDefineAttributes(VariantBool on) {
  return SetFlag("SetDefineAttributes", on);
}

Status DbusUnfoldBatchService::SetStopWhenNoMaterial(VariantBool on) {
  return SetFlag("SetStopWhenNoMaterial", on);
}

Status DbusUnfoldBatchService::SetAnalyzeThickness(VariantBool on) {
  return SetFlag("SetAnalyzeThickness", on);
}

// Four arguments matched by position. The last three are texts of the same type, so exchanging two
// of them would still give a well-formed message with a different meaning.
Status DbusUnfoldBatchService::SetMaterialNameSources(const CodeArray& sources,
                                                      const BStr& material_table_path,
                                                      const BStr& property_name,
                                                      const BStr& fixed_name) {
  return Invoke("SetMaterialNameSources", {ToWire(sources), ToWire(material_table_path),
                                           ToWire(property_name), ToWire(fixed_name)});
}

// The colour goes as uint32 and the sizes as doubles, so each value must keep its wire type as
// well as its place. The three doubles in a row, like the two flags at the end, could be swapped
// without the types showing it.
Status DbusUnfoldBatchService::SetFrontFaceSearches(const CodeArray& searches,
                                                    std::uint32_t face_color, double fillet_size,
                                                    double develop_direction, double triangle_depth,
                                                    VariantBool get_thickness,
                                                    VariantBool unfold_by_xy) {
  return Invoke("SetFrontFaceSearches",
                {ToWire(searches), WireValue::UInt32(face_color), WireValue::Double(fillet_size),
                 WireValue::Double(develop_direction), WireValue::Double(triangle_depth),
                 ToWire(get_thickness), ToWire(unfold_by_xy)});
}

Status DbusUnfoldBatchService::SetDeleteOriginals(VariantBool on) {
  return SetFlag("SetDeleteOriginals", on);
}

Status DbusUnfoldBatchService::SetKeepLog(VariantBool on) {
  return SetFlag("SetKeepLog", on);
}

Status DbusUnfoldBatchService::SetKeepImportsOnError(VariantBool on) {
  return SetFlag("SetKeepImportsOnError", on);
}

// Three flags in a row share one wire type, so their order here is all that tells them apart.
Status DbusUnfoldBatchService::SetUnfoldOptions(VariantBool batch_unfold, VariantBool second_flag,
                                                VariantBool add_suffix, const BStr& suffix) {
  return Invoke("SetUnfoldOptions",
                {ToWire(batch_unfold), ToWire(second_flag), ToWire(add_suffix), ToWire(suffix)});
}

Status DbusUnfoldBatchService::SetStartTime(const BStr& start_time) {
  return SetText("SetStartTime", start_time);
}

Status DbusUnfoldBatchService::ResetEntry() {
  return Invoke("ResetEntry");
}

// The count goes first as int32, then the two flags, which travel as int16: type letters "iBB"
// give the signature "inn".
Status DbusUnfoldBatchService::BeginBatch(std::int32_t entry_count, VariantBool background,
                                          VariantBool third_flag) {
  return Invoke("BeginBatch",
                {WireValue::Int32(entry_count), ToWire(background), ToWire(third_flag)});
}

Status DbusUnfoldBatchService::EndBatch() {
  return Invoke("EndBatch");
}

// One entry is one array argument; its layout is set by the caller and passed on without a check.
Status DbusUnfoldBatchService::SetFileEntry(const VariantArray& entry) {
  return Invoke("SetFileEntry", {ToWire(entry)});
}

Status DbusUnfoldBatchService::SetLastEntry(VariantBool last) {
  return SetFlag("SetLastEntry", last);
}

// Mode and option are both int32 and differ only by standing before and after the folder.
// DbusOptions names a batch's commits among the long calls, so this may block for minutes.
Status DbusUnfoldBatchService::CommitEntry(std::int32_t mode, const BStr& folder,
                                           std::int32_t option) {
  return Invoke("CommitEntry", {WireValue::Int32(mode), ToWire(folder), WireValue::Int32(option)});
}

Status DbusUnfoldBatchService::SetNoFileImport(VariantBool on) {
  return SetFlag("SetNoFileImport", on);
}

// GetText starts from the caller's folder, so a failed call hands that text back.
Status DbusUnfoldBatchService::GetLogFolder(BStr& folder) {
  return GetText("GetLogFolder", folder);
}

}  // namespace cad::dbus
