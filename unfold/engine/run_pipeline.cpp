/*
 * Drives one run through the add-in's service, from the busy mark to the run log. RunBatch
 * prepares the service and the CAD window, then passes control to RunFilesInTarget, which sends
 * the job settings once, or to RunFilesPerFolder, which loads and sends them anew for each entry
 * that has a folder. Both hand entries over through HandOverEntry and poll StopRequested between
 * them. The window is shared state: SendJobSettings reads its controls at the moment of the call,
 * so a folder's settings must be loaded first.
 */
#include "unfold/engine/run_pipeline.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/other_windows.h"
#include "platform/paths.h"
#include "shared/cad/bstr.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/macros/cmacro_group.h"
#include "unfold/engine/addin_codes.h"
#include "unfold/engine/engine_options.h"
#include "unfold/engine/macro_array.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/material_tables.h"
#include "unfold/engine/processing_log.h"
#include "unfold/engine/unfold_gateway.h"

namespace {

namespace ids = marlevo_ids;

// The meaning of these constants is the add-in's; it expects exactly them.
constexpr std::int32_t kCommitMode = 3;
constexpr std::int32_t kCommitOption = 0;
// Rounds of hiding the CAD: a run over the target folder, a run over requested files.
constexpr int kSendBackRoundsTarget = 2;
constexpr int kSendBackRoundsPerFolder = 59;

// Runs the action when the scope ends, however it ends.
class OnExit {
 public:
  // The action runs inside a destructor, where an escaping exception ends the program, so it must
  // neither throw nor be empty.
  explicit OnExit(std::function<void()> action) : action_(std::move(action)) {}
  ~OnExit() { action_(); }
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;

 private:
  std::function<void()> action_;
};

cad::VariantBool Flag(bool on) {
  return cad::VariantBool::From(on);
}

// "%Y/%m/%d %H:%M:%S"
std::string StartTimeText(const platform::LocalTime& time) {
  // Zero padding keeps the width fixed: month 3 and day 5 become 03/05. A four-digit year gives 19
  // characters and the terminator, and snprintf cuts longer text rather than overrun the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return buffer;
}

std::int32_t EntryCount(const std::vector<std::string>& paths) {
  return static_cast<std::int32_t>(paths.size());
}

}  // namespace

bool CRunPipeline::RunBatch(const std::vector<std::string>& paths,
                            const std::vector<std::string>& configurations, bool per_folder,
                            const std::string& material_table_path) {
  CMarlevoWindowPort* window = engine_.Window();
  // Two lists that do not pair up cannot be handed over entry by entry.
  if (window == nullptr || paths.size() != configurations.size()) {
    return false;
  }
  const std::shared_ptr<cad::UnfoldBatchService> service = ports_.gateway.GetUnfoldBatchService();
  if (!service) {
    return false;
  }
  service->SetTessaroBusy(cad::kVariantTrue);
  // Declared after the service pointer it captures by reference, so it runs while that pointer is
  // still alive. From here on each return clears the busy mark.
  const OnExit not_busy([&service] { service->SetTessaroBusy(cad::kVariantFalse); });

  if (ports_.gateway.CadWindow() == platform::kNoWindow) {
    ports_.gateway.GetCadWindow();
    // The search for the window is judged by reading CadWindow again, not by what GetCadWindow
    // returns.
    if (ports_.gateway.CadWindow() == platform::kNoWindow) {
      return false;
    }
  }
  const bool background = window->IsChecked(ids::kProcessBackground);
  if (background) {
    service->SetBackground(cad::kVariantTrue);
  }
  service->SetOperatorRun(cad::kVariantTrue);
  BringCadForward(background);

  service->SetTimingMacros(BuildTimingMacroArray(
      [window](std::int32_t timing) -> const CMacroGroup* { return window->MacroGroup(timing); }));

  const bool handed_over =
      per_folder ? RunFilesPerFolder(paths, configurations, *service)
                 : RunFilesInTarget(paths, configurations, *service, material_table_path);
  if (!handed_over) {
    return false;
  }

  ports_.windows.SetTopMost(ports_.gateway.CadWindow(), false);
  cad::BStr log_folder;
  // Reached only when the hand-over succeeded. A refusal here still fails the run, and the log
  // folder known from an earlier run is kept.
  if (service->GetLogFolder(log_folder) != cad::kOk) {
    return false;
  }
  ports_.log.SetLogFolder(log_folder.Text());
  // A per-folder run has loaded the options and switches of the last file's folder.
  if (!engine_.Options().no_html_display && !paths.empty()) {
    ports_.log.ShowRunLog(window->IsChecked(ids::kProcessBackground));
  }
  return true;
}

bool CRunPipeline::RunFilesInTarget(const std::vector<std::string>& paths,
                                    const std::vector<std::string>& configurations,
                                    cad::UnfoldBatchService& service,
                                    const std::string& material_table_path) {
  CMarlevoWindowPort* window = engine_.Window();
  if (window == nullptr) {
    return false;
  }
  const std::string target = window->TargetFolder();
  if (target.empty()) {
    return false;
  }
  // The work folder and the job settings go to the service before BeginBatch, so a refusal up to
  // here leaves no batch to end.
  if (service.SetWorkFolder(cad::BStr(target)) != cad::kOk) {
    return false;
  }
  if (!SendJobSettings(material_table_path, service)) {
    return false;
  }
  service.ResetEntry();
  const bool background = window->IsChecked(ids::kProcessBackground);
  service.BeginBatch(EntryCount(paths), Flag(background), cad::kVariantTrue);
  // Made only after BeginBatch, so EndBatch is called for an opened batch alone. It fires when
  // this method returns, before RunBatch clears the busy mark.
  const OnExit end_batch([&service] { service.EndBatch(); });
  if (background) {
    ports_.gateway.SendCadToBack(kSendBackRoundsTarget);
  }

  // The mode applies only to a list of exactly one empty path. With a real path, or with more
  // entries, the loop below runs even if the option is set.
  if (engine_.Options().no_file_import_mode && paths.size() == 1 && paths.front().empty()) {
    // The add-in runs the batch without a file; only the closing call tells the result.
    service.SetLastEntry(cad::kVariantTrue);
    service.SetNoFileImport(cad::kVariantTrue);
    service.CommitEntry(kCommitMode, cad::BStr(target), kCommitOption);
    return service.SetNoFileImport(cad::kVariantFalse) == cad::kOk;
  }

  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Checked before each entry, so a hand-over in progress is completed first. A stop fails the
    // run, but entries already committed are not taken back.
    if (StopRequested()) {
      return false;
    }
    if (!HasFile(paths[i])) {
      continue;
    }
    if (!HandOverEntry(service, paths[i], configurations[i], i + 1 == paths.size(), target)) {
      return false;
    }
  }
  return true;
}

bool CRunPipeline::StopRequested() const {
  // Without a flag to watch, a run cannot be stopped early and the answer is false.
  return ports_.stop_requested != nullptr && ports_.stop_requested->load();
}

bool CRunPipeline::RunFilesPerFolder(const std::vector<std::string>& paths,
                                     const std::vector<std::string>& configurations,
                                     cad::UnfoldBatchService& service) {
  CMarlevoWindowPort* window = engine_.Window();
  if (window == nullptr) {
    return false;
  }
  // Every entry is committed with the target folder as the run found it, whatever folder the
  // entries below make current.
  const std::string commit_folder = window->Text(ids::kTargetFolder);
  // The batch takes its background mark from the window before the loop loads other folders'
  // settings, so one value holds for all entries.
  service.BeginBatch(EntryCount(paths), Flag(window->IsChecked(ids::kProcessBackground)),
                     cad::kVariantTrue);
  const OnExit end_batch([&service] { service.EndBatch(); });
  if (window->IsChecked(ids::kProcessBackground)) {
    ports_.gateway.SendCadToBack(kSendBackRoundsPerFolder);
  }

  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (StopRequested()) {
      return false;
    }
    const std::string folder = platform::FolderPart(paths[i]);
    // An entry without a folder has no settings of its own and no file to hand over; taking
    // its empty folder would empty the target folder and read settings from the working folder.
    if (folder.empty()) {
      continue;
    }
    window->AddToFolderHistory(folder);
    if (service.SetWorkFolder(cad::BStr(folder)) != cad::kOk) {
      return false;
    }
    // Must come before SendJobSettings, which reads the window: with a/x.igs followed by b/y.igs,
    // the second entry has to go out with the settings of b.
    engine_.LoadFolderParameters(folder);
    const std::string table =
        ports_.material_tables.FindFolderMaterialTable(folder, engine_.ProductBaseFolder());
    // Settings are sent for each entry, even when two neighbours share a folder, and before the
    // file is looked for. A refusal therefore fails the run even if that file is missing.
    if (!SendJobSettings(table, service)) {
      return false;
    }
    service.ResetEntry();
    if (!HasFile(paths[i])) {
      continue;
    }
    if (!HandOverEntry(service, paths[i], configurations[i], i + 1 == paths.size(),
                       commit_folder)) {
      return false;
    }
  }
  return true;
}

bool CRunPipeline::SendJobSettings(const std::string& material_table_path,
                                   cad::UnfoldBatchService& service) {
  CMarlevoWindowPort* window = engine_.Window();
  if (window == nullptr) {
    return false;
  }
  const auto on = [window](int id) { return Flag(window->IsChecked(id)); };
  const auto text = [window](int id) { return cad::BStr(window->Text(id)); };

  if (service.SetFileNameAsPartName(on(ids::kFilenameAsPartName)) != cad::kOk) {
    return false;
  }
  // An unchecked save folder is sent as an empty text rather than left out, so the call also
  // replaces a folder sent for an earlier entry.
  const cad::BStr save_folder =
      window->IsChecked(ids::kSaveFolder) ? text(ids::kSaveFolderName) : cad::BStr("");
  if (service.SetSaveFolder(save_folder) != cad::kOk) {
    return false;
  }
  if (service.SetDefineAttributes(on(ids::kSetMaterial)) != cad::kOk ||
      service.SetStopWhenNoMaterial(on(ids::kOnceStop)) != cad::kOk ||
      service.SetAnalyzeThickness(on(ids::kGetThickness)) != cad::kOk) {
    return false;
  }
  // The material sources and the front-face searches both hang on this switch. When it is off
  // neither call is made, and the table path, the property name and the fixed name are not sent.
  if (window->IsChecked(ids::kSetMaterial)) {
    const cad::CodeArray sources = AddInCodesOfCheckedRows(
        OptionList::kMaterialName, window->OptionRows(OptionList::kMaterialName));
    if (service.SetMaterialNameSources(sources, cad::BStr(material_table_path),
                                       text(ids::kPropertyName),
                                       text(ids::kFixedName)) != cad::kOk) {
      return false;
    }
    const cad::CodeArray searches =
        AddInCodesOfCheckedRows(OptionList::kFrontFace, window->OptionRows(OptionList::kFrontFace));
    if (service.SetFrontFaceSearches(
            searches, window->FaceColour(), window->AcceptedNumber(ids::kFilletSize),
            window->AcceptedNumber(ids::kDirection), window->AcceptedNumber(ids::kTriangleDepth),
            on(ids::kGetThickness), on(ids::kUnfoldByXYCoord)) != cad::kOk) {
      return false;
    }
  }
  if (service.SetDeleteOriginals(on(ids::kDeleteOriginalFiles)) != cad::kOk ||
      service.SetKeepLog(on(ids::kNotOverwriteLog)) != cad::kOk ||
      service.SetKeepImportsOnError(on(ids::kErrImportRemain)) != cad::kOk) {
    return false;
  }
  if (service.SetUnfoldOptions(on(ids::kExcuteBatchUnfold), cad::kVariantFalse,
                               on(ids::kIsAddNameBySuccess),
                               text(ids::kAddNameBySuccess)) != cad::kOk) {
    return false;
  }
  // The clock is read at each call, so a per-folder run sends a start time per entry, while a
  // target run sends one for the whole batch.
  return service.SetStartTime(cad::BStr(StartTimeText(ports_.clock.Now()))) == cad::kOk;
}

void CRunPipeline::BringCadForward(bool background) {
  const platform::WindowHandle cad_window = ports_.gateway.CadWindow();
  if (ports_.windows.IsMinimized(cad_window)) {
    ports_.windows.Restore(cad_window);
  } else {
    // Setting topmost and clearing it at once lifts the window above the others without leaving it
    // pinned there.
    ports_.windows.SetTopMost(cad_window, true);
    ports_.windows.SetTopMost(cad_window, false);
  }
  if (background) {
    if (CMarlevoWindowPort* window = engine_.Window()) {
      window->SendToBottomOfWindowOrder();
    }
    // The CAD window is sent down last, so that it ends beneath this program's own window.
    ports_.windows.SendToBottom(cad_window);
  }
}

bool CRunPipeline::HasFile(const std::string& path) {
  // An empty path would be looked up in the working folder.
  return !path.empty() && ports_.file_system.Exists(path);
}

bool CRunPipeline::HandOverEntry(cad::UnfoldBatchService& service, const std::string& path,
                                 const std::string& configuration, bool last,
                                 const std::string& folder) {
  // The chain fixes the order: path and configuration, then the last mark, then the commit. A
  // refused step stops it, so an entry is not committed after its file or mark was refused.
  return service.SetFileEntry(cad::TextArray({path, configuration})) == cad::kOk &&
         service.SetLastEntry(Flag(last)) == cad::kOk &&
         service.CommitEntry(kCommitMode, cad::BStr(folder), kCommitOption) == cad::kOk;
}
