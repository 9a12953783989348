#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parametric/engine/cfolder_disp.h"
#include "platform/other_windows.h"
#include "shared/cad/status.h"
#include "shared/macros/cmacro_group.h"

class CFormivaWindowPort;

namespace cad {
class CadConnector;
class ParametricService;
}  // namespace cad

namespace framework {
class MessageBoxes;
class ResourceContext;
}  // namespace framework

namespace platform {
class Ambrel;
class Collator;
class FileSystem;
class Profile;
class Registry;
}  // namespace platform

// What Formiva's engine uses from outside, handed in by whoever creates it.
struct FormivaOpePorts {
  platform::Profile& profile;
  platform::FileSystem& file_system;
  const platform::Ambrel& ambrel;
  platform::Registry& registry;
  const platform::Collator& collator;
  cad::CadConnector& cad;
  platform::OtherWindows& other_windows;
  framework::MessageBoxes& message_boxes;
  framework::ResourceContext& resources;
  // The program's EndProgram: ends a CAD the program started and asks the loop to quit. It
  // may be called more than once.
  std::function<void()> end_program;
};

// The name of a folder's job settings file.
inline constexpr const char* kParametricParameterFileName = "ParametricParameter.ini";

// The job settings file of a folder: folder, one separator, file name.
std::string ParametricParameterPath(const std::string& folder);

// Formiva's engine: moves the job settings between the main window's controls and the settings
// files, collects workbooks, is the program's only way to the add-in's parametric service, and
// hands runs to it.
class CFormivaOpe {
 public:
  // The window may be null ("no main window"): the operations that need it then do nothing.
  CFormivaOpe(FormivaOpePorts ports, CFormivaWindowPort* window);
  CFormivaOpe(const CFormivaOpe&) = delete;
  CFormivaOpe& operator=(const CFormivaOpe&) = delete;

  // --- Job settings (cformiva_ope_settings.cpp) ---

  // Reads the folder's "ParametricParameter.ini" into the window's controls; values that are
  // missing or outside their set leave their control alone. Callers test that the file exists.
  bool LoadParameters(const std::string& folder);
  // Writes the controls into the folder's settings file; false without a window.
  bool SaveParameters(const std::string& folder);

  // --- Macro choices (cformiva_ope_macros.cpp) ---

  // Reads the eight texts of "Formiva.ini" into the window; a missing key keeps the window's
  // text. False without a window.
  bool LoadMacroSettings();
  // Writes the window's eight texts into "Formiva.ini"; false without a window.
  bool SaveMacroSettings();
  // "Formiva.ini" in the product settings folder; empty when that folder is unknown.
  std::string GetProgramIniPath() const;
  // The folder of the user macros; empty when the product folder is unknown.
  std::string MacroFolder() const;
  // The four timings' macros, built afresh: the macro folder's macros, ordered and switched
  // by "Formiva.ini" and the window's texts. Four empty groups when the folder cannot be
  // listed.
  std::vector<CMacroGroup> BuildMacroCatalogue();
  // Whether the maker's second add-in, installed as a user macro, says it is active. Always
  // true; the answer is in the flag.
  bool IsLuvenaActive(bool& active);

  // --- The add-in (cformiva_ope_gateway.cpp) ---

  // The parametric service, obtained afresh. On failure: message 304 the first time, then
  // the end of the program, every time; false.
  bool GetParametricService(std::shared_ptr<cad::ParametricService>& service);
  // The add-in's history entries 1 to 9 that are not empty, appended in index order.
  bool ReadFolderHistory(std::vector<std::string>& entries);
  // Stores the non-empty entries at indexes 0 on, and empty texts up to index 9. Stores
  // nothing when the service cannot be had.
  bool StoreFolderHistory(const std::vector<std::string>& entries);
  // The last target folder; empty when the call fails.
  bool ReadLastTargetFolder(std::string& folder);
  // The caption of the list's result column.
  bool ReadResultCaption(std::string& caption);
  // Whether the add-in asks to hide "Create Unfold Drawing" (it answers 1).
  bool ReadUnfoldDrawingHidden(bool& hidden);
  // The general result text; empty when the call fails.
  bool ReadGeneralResultText(std::string& text);
  // Keeps message 304 from being shown (the window is closing, or it was shown).
  void ClearMessage304Flag() { message_304_allowed_ = false; }
  bool Message304Allowed() const { return message_304_allowed_; }

  // The product folder: the "Path" value of the product's registry key; empty when unknown.
  std::string ProductFolder() const;

  // --- Workbooks (cformiva_ope_collection.cpp) ---

  // Appends the workbooks of the folder (and of its subfolders when included) to records.
  bool CollectWorkbooks(const std::string& folder, std::vector<parametric::CFolderDisp>& records,
                        bool include_subfolders);

  // --- Runs (cformiva_ope_run.cpp) ---

  // Hands the checked rows of the list with the window's options to the add-in, executes,
  // and records the result texts. False when the run could not start.
  bool RunList();
  // The workbooks named on the command line and accepted by the window.
  void SetCommandLineWorkbooks(std::vector<std::string> paths) {
    command_line_workbooks_ = std::move(paths);
  }
  const std::vector<std::string>& CommandLineWorkbooks() const { return command_line_workbooks_; }
  // Hands every stored workbook with the settings of its own folder to the add-in and
  // executes. False when the run could not start.
  bool RunCommandLine();
  // Whether a run lost the add-in (its CAD died or stopped answering) and so took the
  // lost-add-in path (message 304 once, the program's end).
  bool AddInLost() const { return addin_lost_; }
  // After a command-line run: the add-in's result text of each workbook handed over, in order
  // (an empty text when the add-in gives none). Empty when the service cannot be reached.
  std::vector<std::pair<std::string, std::string>> CommandLineResults();

  // The CAD's main window as found at the first run; kNoWindow before.
  platform::WindowHandle CadWindow() const { return cad_window_; }
  CFormivaWindowPort* Window() const { return window_; }

 private:
  class RunScope;

  void ShowMessage304();
  // Message 304 while it is allowed (then not again), and the program's end.
  void TakeLostAddInPath();
  // True when the status says the add-in is gone; the first such status of a run takes the
  // lost-add-in path, so that a run stops at the first lost call instead of calling on.
  bool Lost(cad::Status status);
  // Finds the CAD's main window once and keeps it; false when there is none.
  bool EnsureCadWindow();
  // Brings the CAD window up; in background mode sends both windows to the bottom.
  void ArrangeWindowsForRun(bool background);
  // Passes the options that are checked, in their fixed order.
  // False when a call lost the add-in.
  bool PassOptions(cad::ParametricService& service);
  // Passes the switched-on macros of the four timings; false when a call lost the add-in.
  bool PassMacros(cad::ParametricService& service, const std::vector<CMacroGroup>& groups);

  FormivaOpePorts ports_;
  CFormivaWindowPort* window_;
  bool message_304_allowed_ = true;
  bool addin_lost_ = false;
  platform::WindowHandle cad_window_ = platform::kNoWindow;
  std::vector<std::string> command_line_workbooks_;
};
