#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/cad/variant.h"
#include "shared/cad/window_handle.h"
#include "unfold/engine/cfolder_disp.h"
#include "unfold/engine/engine_options.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/material_tables.h"
#include "unfold/engine/not_batched_rule.h"
#include "unfold/engine/processing_log.h"
#include "unfold/engine/run_pipeline.h"
#include "unfold/engine/target_collection.h"
#include "unfold/engine/text_editor.h"
#include "unfold/engine/unfold_gateway.h"

class CMarlevoProgramPort;
class CMarlevoWindowPort;

namespace cad {
class CadConnector;
class UnfoldBatchService;
}  // namespace cad

namespace framework {
class MessageLoop;
class ResourceContext;
}  // namespace framework

namespace platform {
class SettingsReader;
class Ambrel;
class Clock;
class Collator;
class FileSystem;
class OtherWindows;
class Processes;
class Profile;
}  // namespace platform

// What the engine uses from outside, handed in by whoever creates it.
struct MarlevoOpePorts {
  platform::Profile& profile;
  platform::FileSystem& file_system;
  const platform::Ambrel& ambrel;
  const platform::Collator& collator;
};

// What the engine uses to reach the add-in, to wait and to open material tables. An engine
// made without them only handles settings files: its add-in requests then fail quietly.
struct MarlevoOpeCadPorts {
  cad::CadConnector& cad;
  // Error boxes, EndProgram and the CAD restart.
  CMarlevoProgramPort& program;
  platform::OtherWindows& windows;
  platform::Clock& clock;
  framework::MessageLoop& loop;
  platform::Processes& processes;
  framework::ResourceContext& resources;
  // The editor "Mat. Table" starts (DesktopTextEditor on POSIX).
  TextEditorCommand editor;
  // The folder of the running program.
  std::string program_folder;
  // Set (from any thread) when the program is asked to close: a run hands over no further
  // entry. Null: never.
  const std::atomic<bool>* stop_requested = nullptr;
};

// Tessaro's engine: reads and writes the job settings between the main window's controls and
// the settings files, and holds the expert options of the folder's "Parameter.ini".
class CMarlevoOpe final : public CRunSettingsSource {
 public:
  // The window may be null ("no main window"): the operations that need it then report false.
  // With the CAD ports the engine also reaches the add-in and runs batches; without them it
  // only handles settings files.
  CMarlevoOpe(MarlevoOpePorts ports, CMarlevoWindowPort* window,
              std::optional<MarlevoOpeCadPorts> cad_ports = std::nullopt);
  CMarlevoOpe(const CMarlevoOpe&) = delete;
  CMarlevoOpe& operator=(const CMarlevoOpe&) = delete;

  // --- Job settings (cmarlevo_ope_settings.cpp) ---

  // Reads a "Parameter.ini" into the window's controls, then its options. Absent and invalid
  // values leave the controls as they are.
  bool LoadParameters(const std::string& path);

  // Writes the window's controls into the file and "0" for each option the file lacks.
  bool SaveParameters(const std::string& path);

  // Reads the options from the section "Options"; a missing key resets its option.
  void LoadOptions(const std::string& path);
  void LoadOptions(const platform::SettingsReader& reader);

  // Loads the folder's "Parameter.ini"; without one, the product base folder becomes the target
  // folder and its file is loaded when it has one.
  bool LoadFolderParameters(const std::string& folder) override;

  // The settings file last read into the window; empty before any.
  const std::string& LoadedParameterFile() const { return loaded_parameter_file_; }

  // --- Macro choices (cmarlevo_ope_macros.cpp) ---

  bool LoadMacroSettings(const std::string& path);
  bool SaveMacroSettings(const std::string& path);

  // "Tessaro.ini" in the product settings folder; empty when that folder is unknown.
  std::string GetProgramIniPath() const;

  // --- Add-in gateway (cmarlevo_ope_gateway.cpp) ---
  // Each request obtains the service afresh; when the add-in cannot be reached the first
  // failure shows message 164, every failure ends the program, and the request reports false or
  // an empty result.

  std::shared_ptr<cad::UnfoldBatchService> GetUnfoldBatchService();
  // Keeps closing silent about an unreachable CAD.
  void ClearReportFlag();
  bool ReportFlag() const;
  // Asks the running CAD for its main window and keeps it; false without a frame.
  bool GetCadWindow();
  cad::WindowHandle CadWindow() const;
  void SendCadToBack(int max_rounds);
  // ShutDownCad, then RelaunchCad hidden when "Process on background" is checked.
  bool RestartCad();
  void MarkTessaroBusy(bool busy);
  CUnfoldGateway::MaterialNameAnswer IsMaterialNameValid(const std::string& name);
  std::optional<std::string> GetLastTargetFolder();
  bool StoreLastTargetFolder(const std::string& folder);
  std::vector<std::string> ReadFolderHistory();
  bool StoreFolderHistory(const std::vector<std::string>& folders);
  bool ShowAddInParameters(cad::WindowHandle owner);
  std::optional<std::string> ReadHelpLanguage();
  bool IsTessaroRegistered();
  bool IsTessaroBusy();
  bool IsFormivaRegistered();
  void SetTessaroRegistered(bool registered);
  // Appends each existing file's configuration names from the add-in; false without it.
  bool QueryConfigurations(std::vector<CFolderDisp>& records);

  // --- Target file collection (cmarlevo_ope_collect.cpp) ---

  // The search entries of the file types checked in the window; nothing when "User
  // Specifcation" is checked with an empty text, or without a window.
  std::optional<ExtensionList> BuildExtensionList() const;
  // The Target Option and its name pattern as the window holds them.
  bool MatchesTargetFilter(const std::string& file_name) const;
  // What a collection of the target folder (the first history entry) needs, read from the
  // window on its thread; CollectTargetFiles then collects on any thread. Empty without a
  // window.
  CTargetCollectionSettings TargetCollectionSettings() const;
  // The requested paths, in order, whose extension the file types of their own folder admit;
  // each folder's settings are loaded on the way.
  std::vector<std::string> FilterRequestedFiles(const std::vector<std::string>& paths);

  // --- Material table (cmarlevo_ope_material.cpp) ---

  // The table of a run over the target folder, which also becomes the run's table path;
  // nothing when the run must stop (the reason has been shown).
  std::optional<std::string> FindMaterialTable(const std::vector<CFolderDisp>& tables);
  // The table of one folder of a per-folder run, or "".
  std::string FindFolderMaterialTable(const std::string& folder);
  CMaterialTables::MergeResult MergeMaterialTables(const std::vector<CFolderDisp>& tables);
  // "Mat. Table": opens the tables in the editor.
  void OpenMaterialTables(const std::vector<CFolderDisp>& tables);
  // The material table of the next run; empty for none.
  const std::string& MaterialTablePath() const { return material_table_path_; }

  // --- Runs and the processing log (cmarlevo_ope_run.cpp) ---

  // One hand-off of the entries to the add-in (see CRunPipeline); a run over the target folder
  // takes MaterialTablePath() as its table.
  bool RunBatch(const std::vector<std::string>& paths,
                const std::vector<std::string>& configurations, bool per_folder);
  bool RunFilesInTarget(const std::vector<std::string>& paths,
                        const std::vector<std::string>& configurations,
                        cad::UnfoldBatchService& service);
  bool RunFilesPerFolder(const std::vector<std::string>& paths,
                         const std::vector<std::string>& configurations,
                         cad::UnfoldBatchService& service);
  bool SendJobSettings(const std::string& material_table_path, cad::UnfoldBatchService& service);
  // The add-in's event from a further start: the text elements of the list, in order, go to
  // the main window as requested files, which it runs at once.
  void RunRequestedFiles(const cad::Variant& list);
  // False when "Fix save folder" is checked and nothing exists under its text (or there is no
  // main window).
  bool CheckSaveFolder();
  // The log folder of the last successful run; nothing before the first.
  std::optional<std::string> GetKnownLogFolder() const;
  // After each run: keeps the log viewer of background runs minimised once that is due.
  void MinimizeLogViewer();
  // The check state of each row of the target list after "No Batch".
  std::vector<bool> NotBatchedChecks(const std::vector<NotBatchedRow>& rows);
  // The program is closing: a run hands over nothing more (the slices of a run stop too).
  bool StopRequested() const { return run_ && run_->StopRequested(); }
  // Runs since the CAD was last started; the run control counts and resets it.
  std::int32_t ProcessCounter() const { return process_counter_; }
  void SetProcessCounter(std::int32_t count) { process_counter_ = count; }

  // --- State ---

  const EngineOptions& Options() const override { return options_; }
  std::string ProductBaseFolder() const override;
  CMarlevoWindowPort* Window() const override { return window_; }

 private:
  // Builds the gateway, the material tables, the run pipeline and the processing log on the
  // CAD ports (cmarlevo_ope_gateway.cpp). Without them runs report false and no log folder is
  // known.
  void StartCadParts(MarlevoOpeCadPorts cad_ports);
  void StartRunParts(const MarlevoOpeCadPorts& cad_ports);
  MarlevoOpePorts ports_;
  CMarlevoWindowPort* window_;
  EngineOptions options_;
  // Set only for an engine with the CAD ports.
  std::optional<CUnfoldGateway> gateway_;
  std::optional<CMaterialTables> material_tables_;
  std::string material_table_path_;
  std::string loaded_parameter_file_;
  // Runs and the processing log (set by StartRunParts).
  std::optional<CProcessingLog> log_;
  std::optional<CRunPipeline> run_;
  std::int32_t process_counter_ = 0;
};
