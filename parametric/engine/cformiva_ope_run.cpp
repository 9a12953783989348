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
  explicit RunScope(std::shared_ptr<cad::ParametricService> service)
      : service_(std::move(service)) {
    service_->SetFormivaBusy(kVariantTrue);
  }
  ~RunScope() {
    try {
      service_->SetFormivaBusy(kVariantFalse);
    } catch (...) {
      // Nothing may leave a destructor; the add-in is then past reaching anyway.
    }
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  std::shared_ptr<cad::ParametricService> service_;
};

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
  return cad_window_ != platform::kNoWindow;
}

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
    window_->SendMainWindowToBottom();
    windows.SendToBottom(cad_window_);
  }
}

void CFormivaOpe::PassOptions(cad::ParametricService& service) {
  const CFormivaWindowPort& window = *window_;
  const FormivaExchangedValues& values = window.ExchangedValues();
  // Options that are off are not passed at all: the add-in is never told FALSE.
  if (window.IsChecked(ids::kModelFolder)) {
    service.SetFixModelFolder(kVariantTrue);
    service.SetModelFolder(BStr::NullIfEmpty(values.model_folder));
  }
  if (window.IsChecked(ids::kSaveFolder)) {
    service.SetFixSaveFolder(kVariantTrue);
    service.SetSaveFolder(BStr::NullIfEmpty(values.save_folder));
  }
  if (window.IsChecked(ids::kCreateUnfoldDrawing)) {
    service.SetCreateUnfoldDrawing(kVariantTrue);
  }
  if (window.IsChecked(ids::kLargeAssemblyMode)) {
    service.SetLargeAssemblyMode(kVariantTrue);
  }
  if (window.IsChecked(ids::kDeleteExcelFiles)) {
    service.SetDeleteExcelFiles(kVariantTrue);
    if (window.IsChecked(ids::kErrExcelRemain)) {
      service.SetKeepExcelOnError(kVariantTrue);
    }
  }
}

void CFormivaOpe::PassMacros(cad::ParametricService& service,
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
    service.SetMacroNames(group.Timing(), cad::TextArray(names));
    service.SetMacroPaths(group.Timing(), cad::TextArray(paths));
  }
}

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
  const auto show_again = [&] {
    window.ShowMainWindow(window.IsChecked(ids::kProcessBackground)
                              ? framework::ShowState::kMinimized
                              : framework::ShowState::kNormal);
  };
  try {
    const RunScope busy(service);
    if (!EnsureCadWindow()) {
      show_again();
      return false;
    }
    const bool background = window.IsChecked(ids::kProcessBackground);
    if (background) {
      service->SetBackground(kVariantTrue);
    }
    service->SetOperatorRun(kVariantTrue);
    ArrangeWindowsForRun(background);
    service->SetTargetFolder(BStr::NullIfEmpty(window.CurrentTargetFolder()));
    PassOptions(*service);

    std::vector<std::string> passed;
    for (const FormivaListRow& row : window.ListRows()) {
      if (row.checked) {
        passed.push_back(parametric::JoinWithSeparator(row.folder, row.file_name));
        service->AddWorkbook(BStr::NullIfEmpty(passed.back()));
      }
    }
    PassMacros(*service, BuildMacroCatalogue());
    service->Execute();

    BStr text;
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
    const bool background = window.IsChecked(ids::kProcessBackground);
    if (background) {
      service->SetBackground(kVariantTrue);
    }
    service->SetOperatorRun(kVariantTrue);
    ArrangeWindowsForRun(background);

    const std::vector<CMacroGroup> macros = BuildMacroCatalogue();
    for (const std::string& path : command_line_workbooks_) {
      const std::string folder = platform::FolderPart(path);
      for (const int id : kOptionsClearedPerWorkbook) {
        window.SetChecked(id, false);
      }
      window.SelectTargetFolder(folder);
      window.TakeValuesFromControls();
      service->SetTargetFolder(BStr::NullIfEmpty(window.CurrentTargetFolder()));
      PassOptions(*service);
      service->AddWorkbook(BStr::NullIfEmpty(path));
      PassMacros(*service, macros);
      service->CommitEntry();
    }
    service->Execute();
    ports_.other_windows.SetTopMost(cad_window_, false);
    window.ShowMainWindow(framework::ShowState::kNormal);
    return true;
  } catch (...) {
    window.ShowMainWindow(framework::ShowState::kNormal);
    return false;
  }
}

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
