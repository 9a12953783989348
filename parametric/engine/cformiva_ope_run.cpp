// The parametric run: the order in which a run hands its options, workbooks and macros to the
// add-in, and how the two windows are arranged meanwhile.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/engine/formiva_window_port.h"
#include "platform/other_windows.h"
#include "platform/paths.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/variant.h"

namespace {

namespace ids = formiva_ids;

using cad::BStr;
using cad::kVariantFalse;
using cad::kVariantTrue;

// The options a command-line workbook does not inherit from the workbook before it.
constexpr int kOptionsClearedPerWorkbook[] = {
    ids::kModelFolder,       ids::kSaveFolder,       ids::kCreateUnfoldDrawing,
    ids::kLargeAssemblyMode, ids::kDeleteExcelFiles, ids::kErrExcelRemain,
};

}  // namespace

// Formiva's busy flag in the add-in for the life of a run: set on entry, cleared on every way
// out, an exception included, through a reference of the service of its own.
class CFormivaOpe::RunScope {
 public:
  // Takes the service by value, so the scope holds a share of its own until it ends. If
  // SetFormivaBusy throws here, the destructor does not run and the exception goes on to the run's
  // catch.
  explicit RunScope(std::shared_ptr<cad::ParametricService> service)
      : service_(std::move(service)) {
    service_->SetFormivaBusy(kVariantTrue);
  }
  // Runs at the end of the run's try block, on a plain return as well as during unwinding.
  ~RunScope() {
    try {
      service_->SetFormivaBusy(kVariantFalse);
    } catch (...) {
      // Nothing may leave a destructor; the add-in is then past reaching anyway.
    }
  }
  // A copy would clear the flag when it died, while the run it was copied from was still going.
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  std::shared_ptr<cad::ParametricService> service_;
};

// Finds the CAD's main window by way of the running application and its frame, and keeps the
// handle for later runs. A failed step leaves cad_window_ unset, so the next run tries again from
// the start.
bool CFormivaOpe::EnsureCadWindow() {
  if (cad_window_ != platform::kNoWindow) {
    return true;
  }
  std::shared_ptr<cad::CadApplication> application;
  if (!cad::IsOk(ports_.cad.GetRunningCad(application)) || !application) {
    return false;
  }
  std::shared_ptr<cad::CadFrame> frame;
  if (!cad::IsOk(application->GetFrame(frame)) || !frame) {
    return false;
  }
  cad::WindowHandle handle = platform::kNoWindow;
  if (!cad::IsOk(frame->GetWindowHandle(handle))) {
    return false;
  }
  cad_window_ = handle;
  // The frame can answer successfully and still give no window, so the handle itself decides.
  return cad_window_ != platform::kNoWindow;
}

// Needs a valid cad_window_, so both runs call EnsureCadWindow first.
void CFormivaOpe::ArrangeWindowsForRun(bool background) {
  platform::OtherWindows& windows = ports_.other_windows;
  if (windows.IsMinimized(cad_window_)) {
    windows.Restore(cad_window_);
  } else {
    // Into the top-most band and out again brings it in front without activating it.
    windows.SetTopMost(cad_window_, true);
    windows.SetTopMost(cad_window_, false);
  }
  if (background) {
    // The window sent down last lies lowest, so the CAD ends up beneath the program's own window.
    window_->SendMainWindowToBottom();
    windows.SendToBottom(cad_window_);
  }
}

// Check boxes are read live, but the two folder names come from the last data exchange. A caller
// that has just changed the controls must call TakeValuesFromControls first, as RunCommandLine
// does. The first lost call ends the passing, and options already handed over are not taken back.
bool CFormivaOpe::PassOptions(cad::ParametricService& service) {
  const CFormivaWindowPort& window = *window_;
  const FormivaExchangedValues& values = window.ExchangedValues();
  // Options that are off are not passed at all: the add-in is never told FALSE.
  if (window.IsChecked(ids::kModelFolder)) {
    if (Lost(service.SetFixModelFolder(kVariantTrue)) ||
        Lost(service.SetModelFolder(BStr::NullIfEmpty(values.model_folder)))) {
      return false;
    }
  }
  if (window.IsChecked(ids::kSaveFolder)) {
    if (Lost(service.SetFixSaveFolder(kVariantTrue)) ||
        Lost(service.SetSaveFolder(BStr::NullIfEmpty(values.save_folder)))) {
      return false;
    }
  }
  if (window.IsChecked(ids::kCreateUnfoldDrawing) &&
      Lost(service.SetCreateUnfoldDrawing(kVariantTrue))) {
    return false;
  }
  if (window.IsChecked(ids::kLargeAssemblyMode) &&
      Lost(service.SetLargeAssemblyMode(kVariantTrue))) {
    return false;
  }
  if (window.IsChecked(ids::kDeleteExcelFiles)) {
    if (Lost(service.SetDeleteExcelFiles(kVariantTrue))) {
      return false;
    }
    // Keeping workbooks on error counts only together with deletion: with kErrExcelRemain checked
    // and kDeleteExcelFiles clear, neither option is passed.
    if (window.IsChecked(ids::kErrExcelRemain) && Lost(service.SetKeepExcelOnError(kVariantTrue))) {
      return false;
    }
  }
  return true;
}

// Hands over, for each timing, two parallel arrays in which one index means one macro. With three
// macros set on, off, on, both arrays have two entries and index 1 is the third macro.
bool CFormivaOpe::PassMacros(cad::ParametricService& service,
                             const std::vector<CMacroGroup>& groups) {
  for (const CMacroGroup& group : groups) {
    std::vector<std::string> names;
    std::vector<std::string> paths;
    for (const CMacroDisp& macro : group.MacroList()) {
      if (macro.IsOn()) {
        names.push_back(macro.Name());
        paths.push_back(macro.Path());
      }
    }
    // Sent even when no macro of the group is on; both arrays are then empty.
    if (Lost(service.SetMacroNames(group.Timing(), cad::TextArray(names))) ||
        Lost(service.SetMacroPaths(group.Timing(), cad::TextArray(paths)))) {
      return false;
    }
  }
  return true;
}

// Runs the checked rows as one job: a single target folder and one set of options and macros for
// all of them, then one Execute. The result texts are fetched afterwards and stored in the window.
bool CFormivaOpe::RunList() {
  if (window_ == nullptr) {
    return false;
  }
  CFormivaWindowPort& window = *window_;
  window.ShowMainWindow(framework::ShowState::kHide);
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  // Reads the background box at the moment of the call, so it also works before the local
  // background flag exists.
  const auto show_again = [&] {
    window.ShowMainWindow(window.IsChecked(ids::kProcessBackground)
                              ? framework::ShowState::kMinimized
                              : framework::ShowState::kNormal);
  };
  try {
    // Declared inside the try block so that unwinding clears the flag before the catch body runs.
    // On the ordinary ways out the window is shown first and the flag is cleared after it.
    const RunScope busy(service);
    if (!EnsureCadWindow()) {
      show_again();
      return false;
    }
    const bool background = window.IsChecked(ids::kProcessBackground);
    if ((background && Lost(service->SetBackground(kVariantTrue))) ||
        Lost(service->SetOperatorRun(kVariantTrue))) {
      show_again();
      return false;
    }
    ArrangeWindowsForRun(background);
    // The target is the first entry of the folder box's list, not the text typed into the box.
    if (Lost(service->SetTargetFolder(BStr::NullIfEmpty(window.CurrentTargetFolder()))) ||
        !PassOptions(*service)) {
      show_again();
      return false;
    }

    // Keeps the very paths given to AddWorkbook, because the results are asked for by path after
    // Execute.
    std::vector<std::string> passed;
    for (const FormivaListRow& row : window.ListRows()) {
      if (row.checked) {
        passed.push_back(parametric::JoinWithSeparator(row.folder, row.file_name));
        if (Lost(service->AddWorkbook(BStr::NullIfEmpty(passed.back())))) {
          show_again();
          return false;
        }
      }
    }
    if (!PassMacros(*service, BuildMacroCatalogue()) || Lost(service->Execute())) {
      show_again();
      return false;
    }

    BStr text;
    // A null path asks for the general text, which RecordStatus stores under the empty path. When
    // no text can be had, an empty one is recorded, so an earlier run's text does not linger.
    if (!cad::IsOk(service->GetResultText(BStr::Null(), text))) {
      text = BStr();
    }
    window.RecordStatus(std::string(), text.Text());
    for (const std::string& path : passed) {
      BStr result;
      if (!cad::IsOk(service->GetResultText(BStr(path), result))) {
        result = BStr();
      }
      window.RecordStatus(path, result.Text());
    }
    ports_.other_windows.SetTopMost(cad_window_, false);
    show_again();
    return true;
  } catch (...) {
    // The busy flag is already cleared; the window must not stay hidden for good.
    window.ShowMainWindow(framework::ShowState::kNormal);
    return false;
  }
}

// Queues the command-line workbooks one by one, each with the settings of its own folder, and
// executes them together at the end. Results are not fetched here; CommandLineResults does that.
bool CFormivaOpe::RunCommandLine() {
  if (window_ == nullptr) {
    return false;
  }
  CFormivaWindowPort& window = *window_;
  window.ShowMainWindow(framework::ShowState::kHide);
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  try {
    const RunScope busy(service);
    if (!EnsureCadWindow()) {
      window.ShowMainWindow(window.IsChecked(ids::kProcessBackground)
                                ? framework::ShowState::kMinimized
                                : framework::ShowState::kNormal);
      return false;
    }
    // Read once before the loop, so a ProcessBackground value loaded from a workbook's folder does
    // not change how this run was started.
    const bool background = window.IsChecked(ids::kProcessBackground);
    // Unlike the exit above, this shows the window at normal size even in background mode.
    const auto stop = [&] {
      window.ShowMainWindow(framework::ShowState::kNormal);
      return false;
    };
    // The add-in's answers to the settings are not looked at (it refuses what it cannot use on
    // its own), but a CAD that is gone ends the run at the first call that finds it so.
    if ((background && Lost(service->SetBackground(kVariantTrue))) ||
        Lost(service->SetOperatorRun(kVariantTrue))) {
      return stop();
    }
    ArrangeWindowsForRun(background);

    const std::vector<CMacroGroup> macros = BuildMacroCatalogue();
    for (const std::string& path : command_line_workbooks_) {
      const std::string folder = platform::FolderPart(path);
      // Loading settings leaves a box alone when its key is missing. Without this step,
      // ModelFolder=1 from the first workbook's folder would still hold for a second one whose
      // file lacks that key.
      for (const int id : kOptionsClearedPerWorkbook) {
        window.SetChecked(id, false);
      }
      // Selecting the folder loads its settings into the controls, and the exchange then copies
      // them into the values PassOptions reads. In the other order the previous workbook's model
      // and save folders would be passed.
      window.SelectTargetFolder(folder);
      window.TakeValuesFromControls();
      // CommitEntry must stay last: it follows the folder, options, workbook and macros that
      // belong to this one path.
      if (Lost(service->SetTargetFolder(BStr::NullIfEmpty(window.CurrentTargetFolder()))) ||
          !PassOptions(*service) || Lost(service->AddWorkbook(BStr::NullIfEmpty(path))) ||
          !PassMacros(*service, macros) || Lost(service->CommitEntry())) {
        return stop();
      }
    }
    if (Lost(service->Execute())) {
      return stop();
    }
    ports_.other_windows.SetTopMost(cad_window_, false);
    window.ShowMainWindow(framework::ShowState::kNormal);
    return true;
  } catch (...) {
    window.ShowMainWindow(framework::ShowState::kNormal);
    return false;
  }
}

// Gives one pair for each command-line workbook, in their order, with an empty text where the
// add-in gives none. The list is empty when there are no workbooks or the service cannot be had.
std::vector<std::pair<std::string, std::string>> CFormivaOpe::CommandLineResults() {
  std::vector<std::pair<std::string, std::string>> results;
  std::shared_ptr<cad::ParametricService> service;
  if (command_line_workbooks_.empty() || !GetParametricService(service)) {
    return results;
  }
  for (const std::string& path : command_line_workbooks_) {
    BStr text;
    if (!cad::IsOk(service->GetResultText(BStr(path), text))) {
      text = BStr();
    }
    results.emplace_back(path, text.Text());
  }
  return results;
}
