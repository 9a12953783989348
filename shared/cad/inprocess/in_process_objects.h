/*
 * Declares the objects a client receives from the simulated CAD, from the application through the
 * frame, add-in, hub and service down to the two working interfaces. They hold no CAD state of
 * their own, only a shared pointer to the core and the number of the session they came from.
 * Several objects of one interface therefore see the same state, and a change made through one
 * shows in the others. Their methods hand both values to Core::Invoke, which does the locking,
 * scripting and journaling.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/unfold_batch_service.h"

namespace cad::inprocess {

// A forward declaration is enough here, since a std::shared_ptr member accepts an incomplete type.
// Sources that call Invoke must include core.h themselves.
class Core;

// The objects the in-process CAD hands out. Each keeps the core alive and
// belongs to the CAD session it was obtained from.

class InProcessCadApplication final : public CadApplication {
 public:
  // The generation must be that of the session in which the object is handed out: the connector
  // passes Core::Generation(), while objects that create others pass on their own.
  InProcessCadApplication(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  Status IsReady(VariantBool& ready) override;
  Status GetProcessId(std::uint32_t& process_id) override;
  Status GetLanguage(BStr& language) override;
  Status GetAddIn(const BStr& class_id, std::shared_ptr<SheetMetalAddIn>& add_in) override;
  Status GetFrame(std::shared_ptr<CadFrame>& frame) override;
  Status GetVisible(VariantBool& visible) override;
  Status SetVisible(VariantBool visible) override;
  Status SetShowState(VariantBool shown) override;
  // Ends the session for every object that belongs to it, this one included, not just for the
  // caller's pointer.
  Status Close() override;
  Status RunMacro(const BStr& file_path, const BStr& module_name, const BStr& procedure_name,
                  std::int32_t options, std::int32_t& error, VariantBool& result) override;

 private:
  // Shared ownership lets the object outlive the InProcessCad that produced it; calls on it then
  // still reach a valid core.
  std::shared_ptr<Core> core_;
  // Never updated after construction. An object made in session 1 keeps 1 after LaunchCad has
  // started a new CAD, so it goes on answering kDisconnected, and the client has to fetch a new
  // application.
  std::uint64_t generation_;
};

// Obtained from GetFrame and bound to the same session as its application. It keeps no window
// handle, so a handle changed in the state shows up on the next call.
class InProcessCadFrame final : public CadFrame {
 public:
  InProcessCadFrame(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  Status GetWindowHandle(WindowHandle& window) override;
  Status SetHiddenState(VariantBool hidden) override;

 private:
  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
};

// The step between the application and the hub; it carries no data of its own beyond the core and
// the session.
class InProcessSheetMetalAddIn final : public SheetMetalAddIn {
 public:
  InProcessSheetMetalAddIn(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  // Makes a new hub object on each successful call. Connections live in the core, so a cookie from
  // one hub can be given back through another of the same session.
  Status QueryAddInHub(std::shared_ptr<AddInHub>& hub) override;

 private:
  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
};

class InProcessAddInHub final : public AddInHub {
 public:
  InProcessAddInHub(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  Status GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) override;
  // The core shares ownership of the sink until it is unadvised or the session ends. A sink that
  // itself holds the hub forms a cycle through the core and is not freed before then.
  Status Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) override;
  // Expects the cookie that Advise returned; an unknown one gives kNoConnection.
  Status Unadvise(std::uint32_t cookie) override;

 private:
  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
};

// A general handle to one service. Its kind decides which of the two queries succeeds; the other
// answers kNoInterface.
class InProcessAddInService final : public AddInService {
 public:
  // The kind is not checked here. GetService has already compared it with the available kinds
  // before it makes the object.
  InProcessAddInService(std::shared_ptr<Core> core, std::uint64_t generation, std::int32_t kind)
      : core_(std::move(core)), generation_(generation), kind_(kind) {}

  Status QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) override;
  Status QueryParametricService(std::shared_ptr<ParametricService>& service) override;

 private:
  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
  // Fixed for the life of the object, so removing the kind from the add-in state later affects
  // only new GetService calls.
  std::int32_t kind_;
};

// Reached through a service of kind kUnfoldServiceKind. Invoke keeps the last arguments only for
// operations whose name starts with "Set"; calls such as BeginBatch, CommitEntry and EndBatch have
// to be checked through the journal.
class InProcessUnfoldBatchService final : public UnfoldBatchService {
 public:
  InProcessUnfoldBatchService(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  Status GetTessaroRunning(VariantBool& running) override;
  Status SetTessaroRunning(VariantBool running) override;
  Status GetTessaroBusy(VariantBool& busy) override;
  Status SetTessaroBusy(VariantBool busy) override;
  Status GetFormivaRunning(VariantBool& running) override;
  Status SetStartedWithArguments(VariantBool started_with_arguments) override;
  Status SetArguments(const VariantArray& arguments) override;
  Status GetHelpLanguage(BStr& language) override;
  Status IsMaterialNameValid(const BStr& name, VariantBool& valid) override;
  Status GetTargetFolder(BStr& folder) override;
  Status SetTargetFolder(const BStr& folder) override;
  Status GetFolderHistory(std::int16_t index, BStr& folder) override;
  Status SetFolderHistory(std::int16_t index, const BStr& folder) override;
  Status SetOwnerWindow(std::int32_t owner_window) override;
  Status ShowParameterDialog() override;
  Status GetConfigurationCount(const BStr& path, std::int32_t& count) override;
  // The index has 16 bits although GetConfigurationCount reports 32, so names beyond index 32767
  // cannot be asked for.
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
  Status SetMaterialNameSources(const CodeArray& sources, const BStr& material_table_path,
                                const BStr& property_name, const BStr& fixed_name) override;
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
  Status BeginBatch(std::int32_t entry_count, VariantBool background,
                    VariantBool third_flag) override;
  Status EndBatch() override;
  Status SetFileEntry(const VariantArray& entry) override;
  Status SetLastEntry(VariantBool last) override;
  Status CommitEntry(std::int32_t mode, const BStr& folder, std::int32_t option) override;
  Status SetNoFileImport(VariantBool on) override;
  Status GetLogFolder(BStr& folder) override;

 private:
  // A setter whose only effect is being journaled (and remembered as set).
  Status Record(const char* operation, std::vector<std::string> arguments);

  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
};

// Reached through a service of kind kParametricServiceKind. Some operations, such as
// SetTargetFolder and GetTessaroRunning, also exist on the batch interface; script keys include
// the interface name, so a rule for one does not affect the other.
class InProcessParametricService final : public ParametricService {
 public:
  InProcessParametricService(std::shared_ptr<Core> core, std::uint64_t generation)
      : core_(std::move(core)), generation_(generation) {}

  Status SetFormivaRunning(VariantBool running) override;
  Status GetFormivaRunning(VariantBool& running) override;
  Status SetFormivaBusy(VariantBool busy) override;
  Status GetFormivaBusy(VariantBool& busy) override;
  Status GetTessaroRunning(VariantBool& running) override;
  Status IsReady(VariantBool& ready) override;
  Status GetHelpLanguage(BStr& language) override;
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
  // The name does not start with "Set", so successive workbooks are found in the journal and not
  // through LastSet.
  Status AddWorkbook(const BStr& path) override;
  Status SetMacroNames(std::int32_t timing, const VariantArray& names) override;
  Status SetMacroPaths(std::int32_t timing, const VariantArray& paths) override;
  Status CommitEntry() override;
  Status Execute() override;
  Status GetResultText(const BStr& path, BStr& text) override;

 private:
  // Takes the arguments already rendered as text, the form in which Invoke journals them and
  // LastSet returns them.
  Status Record(const char* operation, std::vector<std::string> arguments);

  std::shared_ptr<Core> core_;
  std::uint64_t generation_;
};

}  // namespace cad::inprocess
