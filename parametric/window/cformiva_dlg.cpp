/*
 * Builds Formiva's main window, gives it its starting state and connects its controls to the
 * methods that act on them. The constructor makes the engine with the window as its port.
 * CreateMainWindow creates the controls from the dialog template, and OnInitDialog fills them from
 * defaults, stored history and the last target's settings. ConnectHandlers comes at the end of
 * that setup, and from then on the user's actions drive the window.
 */
#include "parametric/window/cformiva_dlg.h"

#include <cstdio>
#include <string>
#include <utility>

#include "framework/folder_history.h"
#include "framework/folder_picker.h"
#include "framework/message_boxes.h"
#include "framework/resource_context.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/formiva_timers.h"
#include "platform/collation.h"

namespace {

namespace ids = formiva_ids;
namespace strings = formiva_strings;

// The hour and minute lists show every value in two digits.
constexpr int kHours = 24;
constexpr int kMinutes = 60;
constexpr int kIntervalUpper = 999;

// Gives 7 as "07" and 59 as "59". As the lists are filled from 0 upwards, the text at a position
// shows that position's number, which loading the timer settings relies on.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%02d", value % 100);
  return text;
}

}  // namespace

// ports_ is moved into first and then used to build the engine, so it must stay declared before
// engine_. The engine receives this while later members are still unbuilt.
CFormivaDlg::CFormivaDlg(framework::MessageLoop& loop, FormivaDlgPorts ports)
    : framework::Dialog(loop),
      ports_(std::move(ports)),
      engine_(std::make_unique<CFormivaOpe>(ports_.engine, this)),
      target_edit_(*this, ids::kTargetFolder),
      interval_edit_(*this, ids::kInterval) {
  // Sorted lists (the history, the hour and minute lists) follow the locale, case ignored.
  const platform::Collator& collator = ports_.engine.collator;
  // The comparison keeps a reference to the collator, which must therefore outlive its use by the
  // lists.
  SetTextCompare([&collator](std::string_view a, std::string_view b) {
    return collator.CompareIgnoreCase(a, b);
  });
}

CFormivaDlg::~CFormivaDlg() = default;

bool CFormivaDlg::CreateMainWindow() {
  framework::ResourceContext& resources = ports_.engine.resources;
  const framework::DialogTemplate* found = resources.FindDialog(ids::kDialog);
  if (found == nullptr) {
    return false;
  }
  // The workbook list gets its check boxes and whole-row selection when the window is set up.
  framework::DialogTemplate definition = *found;
  // The styles are added to a copy, so the template held by the resources stays as it was.
  for (framework::ControlTemplate& control : definition.controls) {
    if (control.id == ids::kWorkbookList) {
      control.style |= framework::kStyleCheckBoxes | framework::kStyleFullRowSelect;
    }
  }
  return Create(definition, [&resources](int id) -> std::optional<std::string> {
    return resources.LoadString(id);
  });
}

// The override covers this one lookup: the text is loaded before scope ends. A missing string
// gives an empty text.
std::string CFormivaDlg::LoadProgramString(int id) const {
  framework::ResourceContext& resources = ports_.engine.resources;
  const framework::CTemporaryResourceOverride scope(resources);
  return resources.LoadStringOrEmpty(id);
}

void CFormivaDlg::ShowError(int string_id) {
  ports_.engine.message_boxes.Show(LoadProgramString(string_id), strings::kMessageCaption,
                                   framework::kMbOk | framework::kMbIconError, this);
}

// A cancelled pick comes back as an empty string, which the callers take as "change nothing".
std::string CFormivaDlg::PickFolder() {
  return ports_.front_end.folder_picker
      .Pick(LoadProgramString(strings::kFolderPickerTitle), true, this)
      .value_or(std::string());
}

bool CFormivaDlg::OnInitDialog() {
  const std::string about = LoadProgramString(strings::kAboutMenu);
  if (!about.empty()) {
    AddSystemMenuItem(kAboutCommand, about);
  }
  target_edit_.Attach();
  interval_edit_.Attach();
  folder_warning_allowed_ = true;
  busy_ = false;
  sort_ = SortState{};

  BuildWorkbookColumns();

  framework::ComboBox& hours = ComboAt(ids::kHour);
  for (int hour = 0; hour < kHours; ++hour) {
    hours.AddString(TwoDigits(hour));
  }
  framework::ComboBox& minutes = ComboAt(ids::kMinute);
  for (int minute = 0; minute < kMinutes; ++minute) {
    minutes.AddString(TwoDigits(minute));
  }
  // The hour and minute lists must be filled by now, since this puts the default values, such as
  // "00", into the controls.
  ExchangeValues(false);

  UpDownAt(ids::kIntervalSpin).SetRange(0, kIntervalUpper);
  SetItemText(ids::kInterval, std::to_string(interval_minutes_));

  // These defaults come before SelectTargetFolder because a settings file changes only the boxes
  // it has a 0 or 1 for. The qualified call uses Dialog's own SetChecked instead of the port's
  // override.
  Dialog::SetChecked(ids::kFixedInterval, true);
  for (const int id : {ids::kTimeOfDayMode, ids::kSubFolder, ids::kModelFolder, ids::kSaveFolder,
                       ids::kCreateUnfoldDrawing, ids::kLargeAssemblyMode, ids::kDeleteExcelFiles,
                       ids::kErrExcelRemain}) {
    Dialog::SetChecked(id, false);
  }

  bool unfold_drawing_hidden = false;
  engine_->ReadUnfoldDrawingHidden(unfold_drawing_hidden);
  if (unfold_drawing_hidden) {
    ShowItem(ids::kCreateUnfoldDrawing, false);
  }

  std::vector<std::string> history;
  engine_->ReadFolderHistory(history);
  framework::AppendToFolderHistory(ComboAt(ids::kTargetFolder), history,
                                   framework::kFolderHistorySize);
  std::string last_target;
  engine_->ReadLastTargetFolder(last_target);
  SelectTargetFolder(last_target);

  // The settings just loaded went into the controls, so they are copied back into the values
  // before anything reads those.
  ExchangeValues(true);
  UpdateControlStates();

  // The general text stands in for workbooks without a result of their own, so it is recorded
  // before the rows are built.
  std::string general_text;
  engine_->ReadGeneralResultText(general_text);
  RecordStatus(std::string(), general_text);
  RefreshWorkbookList(false);

  // The batch is left to a timer instead of being called here, so the rest of the setup is done
  // first.
  if (command_line_mode_) {
    SetTimer(formiva_timers::kCommandLineTimer, formiva_timers::kCommandLineMs);
  }
  InitializeHelp();

  // Connected last, so the changes made to the controls during setup do not set off these
  // handlers.
  ConnectHandlers();
  return true;
}

void CFormivaDlg::ConnectHandlers() {
  OnSelChange(ids::kTargetFolder, [this] {
    const framework::ComboBox& target = ComboAt(ids::kTargetFolder);
    ChooseTargetFolder(target.ItemText(target.CurSel()));
  });
  // The typed text is followed as it changes.
  OnChange(ids::kTargetFolder, [this] { ExchangeValues(true); });
  // Leaving the box checks the typed folder, except while folder_warning_allowed_ is off.
  OnKillFocus(ids::kTargetFolder, [this] {
    if (folder_warning_allowed_) {
      ValidateTargetFolderText(ids::kTargetFolder);
    }
  });
  OnClick(ids::kReferTarget, [this] {
    const std::string folder = PickFolder();
    if (!folder.empty()) {
      ChooseTargetFolder(folder);
    }
  });
  // Only the text of the box changes here; the engine sees the new folder after the next data
  // exchange.
  OnClick(ids::kReferModel, [this] {
    const std::string folder = PickFolder();
    if (!folder.empty()) {
      SetItemText(ids::kModelFolderName, folder);
    }
  });
  OnClick(ids::kReferSave, [this] {
    const std::string folder = PickFolder();
    if (!folder.empty()) {
      SetItemText(ids::kSaveFolderName, folder);
    }
  });
  OnClick(ids::kAllOn, [this] { SetAllChecks(true); });
  OnClick(ids::kAllOff, [this] { SetAllChecks(false); });
  OnClick(ids::kSubFolder, [this] { RefreshWorkbookList(false); });
  for (const int id : {ids::kModelFolder, ids::kSaveFolder, ids::kDeleteExcelFiles,
                       ids::kFixedInterval, ids::kTimeOfDayMode}) {
    OnClick(id, [this] { UpdateControlStates(); });
  }
  OnColumnClick(ids::kWorkbookList, [this](int column) { SortByColumn(column); });
  // The window is left only through "Close", its close request or the system menu.
  OnClick(framework::kIdOk, [] {});
  OnClick(framework::kIdCancel, [] {});
  ConnectRunControlHandlers();
}
