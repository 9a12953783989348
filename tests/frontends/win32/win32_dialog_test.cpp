/*
 * Checks that a real Win32 dialog and its framework model stay in step. MadeDialog loads a
 * template from a program's resources, creates the model from it and then the native window over
 * the model. Changes made in the model reach the screen when a test calls Sync; changes made by
 * the user are imitated with window messages and then read back from the model. MainDialogTest
 * runs over the main windows of both programs in both languages, while BoundDialogTest works on
 * one Tessaro window that is made anew for each test.
 */
#include "frontends/win32/win32_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/dialog.h"
#include "framework/list_view.h"
#include "framework/up_down.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_images.h"
#include "frontends/win32/win32_loop_bridge.h"
#include "platform/win32/win32_text.h"
#include "resources/images.h"
#include "resources/program_modules.h"
#include "tests/frontends/win32/window_capture.h"

namespace {

using framework::ControlKind;

// Names one main window: the program picks the resource module, the language its variant, and
// dialog_id the template inside it.
struct MainTemplate {
  const char* program;
  int language;
  int dialog_id;
};

// Any program name other than "Tessaro" gets the Formiva module.
std::shared_ptr<const framework::TextResourceModule> ModuleOf(const MainTemplate& main) {
  return std::string(main.program) == "Tessaro" ? resources::TessaroModule(main.language)
                                                : resources::FormivaModule(main.language);
}

// The buffer holds 1023 characters and the final null, so a longer text comes back cut.
std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return platform::NarrowText(text);
}

// A model made from a program's template, and its real dialog.
struct MadeDialog {
  // The order of the members matters: they are destroyed in reverse, so the window goes while the
  // model it shows still exists, and the module that supplies the strings goes last.
  std::shared_ptr<const framework::TextResourceModule> module;
  framework::Dialog model;
  std::unique_ptr<win32gui::Win32Dialog> window;

  explicit MadeDialog(const MainTemplate& main) : module(ModuleOf(main)) {
    const framework::DialogTemplate* definition = module->FindDialog(main.dialog_id);
    // A constructor cannot return a failure, so a missing template or a model that cannot be
    // created leaves window null. Tests must check it before they use the window.
    if (definition == nullptr) {
      return;
    }
    auto strings = [this](int id) { return module->LoadString(id); };
    if (!model.Create(*definition, strings)) {
      return;
    }
    window = std::make_unique<win32gui::Win32Dialog>(model, definition->font_name,
                                                     definition->font_size, nullptr, nullptr);
  }
};

// A row's text as the list view gives it (asking the model through LVN_GETDISPINFOW).
std::string RowText(HWND list, int row, int column) {
  wchar_t text[64] = {};
  LVITEMW item{};
  // LVM_GETITEMTEXTW takes the row from WPARAM and reads just the column, the buffer and its size
  // from the structure.
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return platform::NarrowText(text);
}

// Kinds whose window text is expected to equal the model's text. The others, such as lists and
// combo boxes, are left out of that comparison.
bool ShowsTitle(ControlKind kind) {
  return kind == ControlKind::kLabel || kind == ControlKind::kButton ||
         kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton ||
         kind == ControlKind::kEdit || kind == ControlKind::kGroupBox;
}

class MainDialogTest : public testing::TestWithParam<MainTemplate> {};

// Every control of the template is there with its id and text, where the template puts it in
// dialog units converted by the dialog's own font.
TEST_P(MainDialogTest, ControlsHaveTheTemplatesIdsTextsAndPlaces) {
  // The list view and up-down classes have to be registered before the dialog is created, because
  // creating a dialog fails when the class of one of its controls is unknown.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
  MadeDialog made(GetParam());
  ASSERT_NE(made.window, nullptr);
  HWND dialog = made.window->Handle();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog), made.model.Title());
  ASSERT_FALSE(made.model.Controls().empty());
  // The controls are the dialog's children in the template's order.
  HWND native = nullptr;
  for (const auto& control : made.model.Controls()) {
    SCOPED_TRACE(control->Id());
    // The first turn takes the dialog's first child, and later turns take the next sibling, so
    // model and native controls are walked in parallel. An extra or missing native control shifts
    // the rest and shows up as a wrong id.
    native = native == nullptr ? GetWindow(dialog, GW_CHILD) : GetWindow(native, GW_HWNDNEXT);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(GetDlgCtrlID(native), control->Id());
    // Static controls often share the id -1, which cannot pick out one window, so lookup by id is
    // checked for positive ids alone.
    if (control->Id() > 0) {
      EXPECT_EQ(made.window->ControlHandle(control->Id()), native);
    }
    if (ShowsTitle(control->Kind())) {
      EXPECT_EQ(TextOf(native), control->Text());
    }
    // The dialog manager converts a control's origin and its size each on their own.
    RECT expected{control->X(), control->Y(), control->Width(), control->Height()};
    // The rectangle holds the width and height in right and bottom here, not edges, so that each
    // is rounded by itself. With a horizontal base unit of 6, an x of 1 and a width of 1 both
    // become 1 * 6 / 4 = 1.5, rounded to 2, and the right edge is 4. Converting the edge 2
    // directly would give 3.
    ASSERT_TRUE(MapDialogRect(dialog, &expected));
    expected.right += expected.left;
    expected.bottom += expected.top;
    RECT actual{};
    GetWindowRect(native, &actual);
    // GetWindowRect answers in screen coordinates. Mapping two points converts both corners to the
    // dialog's client area, where the expected place is measured.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    // A combo box's height is that of its field, which the system sets from its font.
    if (control->Kind() != ControlKind::kComboBox && control->Kind() != ControlKind::kUpDown) {
      EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);
    }
    EXPECT_EQ(IsWindowEnabled(native) != FALSE, control->IsEnabled());
  }
}

// With TF_SCREENSHOT_DIR set (scripts/screenshots-windows), the main window as it opens, drawn
// into a BMP file there; without it there is nothing to do.
TEST_P(MainDialogTest, Screenshot) {
  const wchar_t* folder = _wgetenv(L"TF_SCREENSHOT_DIR");
  // An empty variable counts as not set.
  if (folder == nullptr || *folder == L'\0') {
    GTEST_SKIP() << "TF_SCREENSHOT_DIR is not set";
  }
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
  MadeDialog made(GetParam());
  ASSERT_NE(made.window, nullptr);
  HICON icon =
      win32gui::MakeIcon(std::string(GetParam().program) == "Tessaro" ? resources::kTessaroIcon
                                                                      : resources::kFormivaIcon);
  made.window->SetIcon(icon);
  made.model.ShowWindow(framework::ShowState::kNormal);
  // ShowWindow on the model changes the model's state; the native window follows at Sync.
  made.window->Sync();
  HWND dialog = made.window->Handle();
  SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  UpdateWindow(dialog);
  // Gives the window time to finish painting before it is captured. A round waits at most 50 ms
  // and ends early when a message arrives, so the waits add up to no more than one second.
  for (int round = 0; round < 20; ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message{};
    // The queue is emptied in each round, since the wait reports new input and may not wake for
    // messages that an earlier peek has already seen.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
  }
  // Program and language are both part of the name, as in win32-tessaro-en.bmp, so the four runs
  // do not overwrite each other's picture.
  const std::wstring name =
      std::wstring(folder) + L"\\win32-" +
      (std::string(GetParam().program) == "Tessaro" ? L"tessaro" : L"formiva") +
      (GetParam().language == resources::kEnglish ? L"-en" : L"-ja") + L".bmp";
  EXPECT_TRUE(test_support::CaptureWindow(dialog, name));
  // The window is destroyed before the icon, which it may use as long as it exists. MakeIcon's
  // result is released here by the test itself.
  made.window.reset();
  DestroyIcon(icon);
}

// Each of the four values runs both MainDialogTest tests. The generator at the end gives them
// readable names such as TessaroEnglish; GoogleTest requires these to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Programs, MainDialogTest,
                         testing::Values(MainTemplate{"Tessaro", resources::kEnglish, 102},
                                         MainTemplate{"Formiva", resources::kEnglish, 8000},
                                         MainTemplate{"Tessaro", resources::kJapanese, 102},
                                         MainTemplate{"Formiva", resources::kJapanese, 8000}),
                         [](const testing::TestParamInfo<MainTemplate>& param_info) {
                           return std::string(param_info.param.program) +
                                  (param_info.param.language == resources::kEnglish ? "English"
                                                                                    : "Japanese");
                         });

// The Tessaro main window's controls the tests below act on.
constexpr MainTemplate kTessaroMain{"Tessaro", resources::kEnglish, 102};
constexpr int kIgesCheck = 1005;
constexpr int kSubfolderCheck = 1020;
constexpr int kAllOnButton = 1026;
constexpr int kUserSpecEdit = 1012;
constexpr int kFolderCombo = 1054;
constexpr int kTargetList = 1058;
constexpr int kExcludeRadio = 1072;
constexpr int kIncludeRadio = 1073;
constexpr int kFaceColourPicture = 1063;

// Gives each test its own new dialog, so checks, texts and handlers set by one test cannot reach
// another. A failed assertion in SetUp keeps the test body from running, which lets the accessors
// use made_ and its window without a null check.
class BoundDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    made_ = std::make_unique<MadeDialog>(kTessaroMain);
    ASSERT_NE(made_->window, nullptr);
    ASSERT_NE(made_->window->Handle(), nullptr);
  }
  framework::Dialog& Model() { return made_->model; }
  win32gui::Win32Dialog& Window() { return *made_->window; }
  // Null is possible for an id the window does not know, hence the check in the first test that
  // uses it.
  HWND Native(int id) { return Window().ControlHandle(id); }

  std::unique_ptr<MadeDialog> made_;
};

TEST_F(BoundDialogTest, AClickReachesTheModelAndItsCheckIsShown) {
  ASSERT_NE(Native(kIgesCheck), nullptr);
  // The starting state is read rather than assumed, so the test holds whichever way the template
  // sets the box.
  const bool before = Model().IsChecked(kIgesCheck);
  // BM_CLICK makes the button act as if pressed and released, and the button then notifies its
  // parent. The sends are synchronous, so the model can be checked at once.
  SendMessageW(Native(kIgesCheck), BM_CLICK, 0, 0);
  EXPECT_EQ(Model().IsChecked(kIgesCheck), !before);
  EXPECT_EQ(SendMessageW(Native(kIgesCheck), BM_GETCHECK, 0, 0) == BST_CHECKED, !before);
}

TEST_F(BoundDialogTest, AButtonClickRunsTheModelsHandler) {
  int clicks = 0;
  Model().OnClick(kAllOnButton, [&clicks] { ++clicks; });
  // This is the message a button sends to its parent when clicked: the id in the low word, the
  // notification code in the high word and the control's handle in LPARAM.
  SendMessageW(Window().Handle(), WM_COMMAND, MAKEWPARAM(kAllOnButton, BN_CLICKED),
               reinterpret_cast<LPARAM>(Native(kAllOnButton)));
  EXPECT_EQ(clicks, 1);
}

TEST_F(BoundDialogTest, ARadioClickClearsItsGroupInTheModelAndOnScreen) {
  // The first click makes sure the exclude button is set, so that the second one has something to
  // clear.
  SendMessageW(Native(kExcludeRadio), BM_CLICK, 0, 0);
  SendMessageW(Native(kIncludeRadio), BM_CLICK, 0, 0);
  EXPECT_TRUE(Model().IsChecked(kIncludeRadio));
  EXPECT_FALSE(Model().IsChecked(kExcludeRadio));
  EXPECT_EQ(SendMessageW(Native(kExcludeRadio), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(Native(kIncludeRadio), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(BoundDialogTest, TypingReachesTheModelAndTheModelsTextReachesTheField) {
  int changes = 0;
  Model().OnChange(kUserSpecEdit, [&changes] { ++changes; });
  Model().EnableItem(kUserSpecEdit, true);
  Window().Sync();
  // Setting an edit control's text makes it send EN_CHANGE to its parent, much as typing does. The
  // two Japanese characters must arrive as UTF-8: U+90E8 becomes E9 83 A8 and U+54C1 becomes E5 93
  // 81.
  SetWindowTextW(Native(kUserSpecEdit), L"*.igs;\u90e8\u54c1*");
  EXPECT_EQ(Model().ItemText(kUserSpecEdit), "*.igs;\xe9\x83\xa8\xe5\x93\x81*");
  EXPECT_EQ(changes, 1);

  Model().SetItemText(kUserSpecEdit, "part_?.stp");
  Window().Sync();
  EXPECT_EQ(TextOf(Native(kUserSpecEdit)), "part_?.stp");
  // Showing the model's text is no typing of the user's.
  EXPECT_EQ(changes, 1);
}

TEST_F(BoundDialogTest, EnabledAndVisibleStatesFollowTheModel) {
  Model().EnableItem(kSubfolderCheck, false);
  Model().ShowItem(kAllOnButton, false);
  Window().Sync();
  EXPECT_FALSE(IsWindowEnabled(Native(kSubfolderCheck)));
  // The dialog has not been shown, and IsWindowVisible is false for a child of a hidden window.
  // The style bit tells the button's own state whatever its parent's is.
  EXPECT_EQ(GetWindowLongW(Native(kAllOnButton), GWL_STYLE) & WS_VISIBLE, 0);
  Model().EnableItem(kSubfolderCheck, true);
  Model().ShowItem(kAllOnButton, true);
  Window().Sync();
  EXPECT_TRUE(IsWindowEnabled(Native(kSubfolderCheck)));
  EXPECT_NE(GetWindowLongW(Native(kAllOnButton), GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(BoundDialogTest, ComboItemsAndSelectionGoBothWays) {
  framework::ComboBox& combo = Model().ComboAt(kFolderCombo);
  combo.AddString("C:\\parts");
  combo.AddString("D:\\jobs");
  combo.SetCurSel(1);
  Window().Sync();
  HWND native = Native(kFolderCombo);
  EXPECT_EQ(SendMessageW(native, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(native, CB_GETCURSEL, 0, 0), 1);

  int chosen = 0;
  Model().OnSelChange(kFolderCombo, [&chosen] { ++chosen; });
  // CB_SETCURSEL moves the selection without notifying the parent, so the test sends CBN_SELCHANGE
  // itself. That message carries no index; the model can get the new one only if the window asks
  // the control.
  SendMessageW(native, CB_SETCURSEL, 0, 0);
  SendMessageW(Window().Handle(), WM_COMMAND, MAKEWPARAM(kFolderCombo, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(native));
  EXPECT_EQ(combo.CurSel(), 0);
  EXPECT_EQ(chosen, 1);
}

TEST_F(BoundDialogTest, TheWindowShowsTheModelsTitleAndShowState) {
  Model().SetTitle("Tessaro - 3/200 part_a.igs");
  Model().ShowWindow(framework::ShowState::kNormal);
  Window().Sync();
  EXPECT_EQ(TextOf(Window().Handle()), "Tessaro - 3/200 part_a.igs");
  EXPECT_TRUE(IsWindowVisible(Window().Handle()));
  // Hiding comes after a visible state has been confirmed, so the last check sees a real change.
  Model().ShowWindow(framework::ShowState::kHide);
  Window().Sync();
  EXPECT_FALSE(IsWindowVisible(Window().Handle()));
}

TEST_F(BoundDialogTest, CloseGoesToTheModelAsItsSystemCommand) {
  int cancels = 0;
  Model().OnClick(framework::kIdCancel, [&cancels] { ++cancels; });
  // The title bar's close box produces this same command. The model has to receive it as a click
  // on its cancel id.
  SendMessageW(Window().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(cancels, 1);
}

// The target list can hold 65 536 rows: the virtual list shows them from the model.
TEST_F(BoundDialogTest, AVirtualListShowsTheModelsManyRowsAndChecks) {
  constexpr int kRows = 65536;
  framework::ListView& list = Model().ListAt(kTargetList);
  list.InsertColumn(0, "File", 200);
  list.InsertColumn(1, "Folder", 200);
  std::vector<framework::ListItem> rows(kRows);
  for (int i = 0; i < kRows; ++i) {
    rows[static_cast<std::size_t>(i)].texts = {"part_" + std::to_string(i) + ".igs", "C:\\jobs"};
    // Every third row is checked. Of the rows sampled below, 0 and 65535 are multiples of 3 and
    // must be checked, while 1 and 40000 leave a remainder of 1 and must not be.
    rows[static_cast<std::size_t>(i)].checked = i % 3 == 0;
  }
  list.ReplaceAllItems(std::move(rows));
  Window().Sync();
  HWND native = Native(kTargetList);
  EXPECT_EQ(ListView_GetItemCount(native), kRows);
  // The samples take both ends of the list and a row above 32767, where an index kept in a signed
  // 16-bit number would go wrong.
  for (int row : {0, 1, 40000, kRows - 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RowText(native, row, 0), "part_" + std::to_string(row) + ".igs");
    EXPECT_EQ(RowText(native, row, 1), "C:\\jobs");
    if (list.HasCheckBoxes()) {
      EXPECT_EQ(ListView_GetCheckState(native, row) != FALSE, row % 3 == 0);
    }
  }
  HWND header = ListView_GetHeader(native);
  EXPECT_EQ(Header_GetItemCount(header), 2);
}

TEST_F(BoundDialogTest, ASelectionGoesBothWays) {
  framework::ListView& list = Model().ListAt(kTargetList);
  list.InsertColumn(0, "File", 200);
  for (int i = 0; i < 10; ++i) {
    list.InsertItem(i, "row " + std::to_string(i));
  }
  list.SetSelected(4, true);
  Window().Sync();
  HWND native = Native(kTargetList);
  EXPECT_EQ(ListView_GetNextItem(native, -1, LVNI_SELECTED), 4);

  std::vector<framework::ListItemChange> changes;
  // Registered after the first Sync, so the list of changes starts with the user's part of the
  // test and not with the selection the model made.
  Model().OnItemChanged(kTargetList, [&changes](const framework::ListItemChange& change) {
    changes.push_back(change);
  });
  // An index of -1 applies the state to all items, which deselects row 4. The next call selects
  // row 7, so the selection is empty for a moment in between.
  ListView_SetItemState(native, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(native, 7, LVIS_SELECTED, LVIS_SELECTED);
  // The model hears of the outcome once, at the next dispatch.
  win32gui::DispatchPendingMessages(100);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{7});
  // The loop looks for the two changes that matter and accepts them in any order and among others.
  bool row_4_deselected = false;
  bool row_7_selected = false;
  for (const framework::ListItemChange& change : changes) {
    row_4_deselected = row_4_deselected || (change.row == 4 && !change.selected);
    row_7_selected = row_7_selected || (change.row == 7 && change.selected);
  }
  EXPECT_TRUE(row_4_deselected);
  EXPECT_TRUE(row_7_selected);
}

TEST_F(BoundDialogTest, AClickOnARowsCheckBoxTogglesItInTheModel) {
  framework::ListView& list = Model().ListAt(kTargetList);
  // Whether the list has check boxes is decided by the template, so without them the test is
  // skipped and not failed.
  if (!list.HasCheckBoxes()) {
    GTEST_SKIP() << "the template's list has no check boxes";
  }
  list.InsertColumn(0, "File", 200);
  list.InsertItem(0, "part_a.igs");
  Model().ShowWindow(framework::ShowState::kNormal);
  Window().Sync();
  HWND native = Native(kTargetList);
  RECT box{};
  // LVM_GETITEMRECT reads the wanted part of the item from the left field before it overwrites the
  // rectangle. It has to be set before the call.
  box.left = LVIR_ICON;
  ASSERT_TRUE(SendMessageW(native, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&box)));
  // The state image sits left of the item's icon.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = native;
  click.hdr.idFrom = kTargetList;
  click.hdr.code = NM_CLICK;
  click.iItem = 0;
  // Eight pixels left of the icon lands on the state image, and the mean of top and bottom is the
  // middle of the row. Both the rectangle and ptAction are in the list's client coordinates, so no
  // mapping is needed.
  click.ptAction = {box.left - 8, (box.top + box.bottom) / 2};
  // The notification goes straight to the dialog, as if the list had reported a click. The real
  // mouse is not involved.
  SendMessageW(Window().Handle(), WM_NOTIFY, kTargetList, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(list.IsChecked(0));
  EXPECT_NE(ListView_GetCheckState(native, 0), FALSE);
}

// The colour of the middle pixel a picture draws when asked to paint into a bitmap of its size.
COLORREF DrawnMiddle(HWND dialog, HWND picture, int id) {
  RECT rect{};
  GetClientRect(picture, &rect);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // The bitmap is made to match the screen. A new memory DC starts with a one-pixel monochrome
  // bitmap, and one made to match that would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.right, rect.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_STATIC;
  item.CtlID = static_cast<UINT>(id);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = picture;
  item.hDC = memory;
  item.rcItem = rect;
  // An owner-drawn control is painted by its parent in answer to WM_DRAWITEM. The DC passed in
  // item is the one drawn on, so the picture can be read even though the dialog is hidden.
  SendMessageW(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  const COLORREF middle = GetPixel(memory, rect.right / 2, rect.bottom / 2);
  // The pixel is read while the bitmap is still selected. The old bitmap then goes back in first,
  // because a bitmap must not be deleted while a DC holds it.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return middle;
}

TEST_F(BoundDialogTest, AFramedPictureIsASwatchOfTheModelsColour) {
  // The model's number has red in its lowest byte, as a COLORREF does: 0x00336699 is red 0x99,
  // green 0x66 and blue 0x33.
  Model().PictureAt(kFaceColourPicture).SetColour(0x00336699u);
  Window().Sync();
  EXPECT_EQ(DrawnMiddle(Window().Handle(), Native(kFaceColourPicture), kFaceColourPicture),
            RGB(0x99, 0x66, 0x33));
  // A second colour shows that the swatch follows later changes and does not keep the first one.
  Model().PictureAt(kFaceColourPicture).SetColour(0x0000ff00u);
  Window().Sync();
  EXPECT_EQ(DrawnMiddle(Window().Handle(), Native(kFaceColourPicture), kFaceColourPicture),
            RGB(0, 0xff, 0));
}

TEST_F(BoundDialogTest, ColumnHeadersShowTheModelsSortImages) {
  framework::ListView& list = Model().ListAt(kTargetList);
  list.InsertColumn(0, "File", 200);
  list.InsertColumn(1, "Folder", 200);
  list.SetColumnImage(1, 1);
  Window().Sync();
  HWND header = ListView_GetHeader(Native(kTargetList));
  // A header can draw an image index only from an image list that was set on it.
  ASSERT_NE(reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0)), nullptr);
  HDITEMW item{};
  item.mask = HDI_IMAGE | HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 1);
  EXPECT_NE(item.fmt & HDF_IMAGE, 0);
  // The structure is cleared so that nothing from column 1 remains in it. Column 0 was given no
  // image and must not carry the image flag.
  item = HDITEMW{};
  item.mask = HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.fmt & HDF_IMAGE, 0);
}

// Enter, Escape and Tab pressed in the dialog are the model's keys: its handlers first, then
// its own focus moves and commands.
TEST_F(BoundDialogTest, KeysGoToTheModel) {
  Model().EnableItem(kUserSpecEdit, true);
  Model().ShowWindow(framework::ShowState::kNormal);
  Window().Sync();
  SetForegroundWindow(Window().Handle());
  SetActiveWindow(Window().Handle());
  // Windows gives keyboard focus within the thread's active window, so the focus checks below
  // would mean little if activation had failed.
  ASSERT_EQ(GetActiveWindow(), Window().Handle());
  auto press = [this](int id, WPARAM key) {
    // The key is posted so that it passes through the message loop run by DispatchPendingMessages.
    // A sent message would go directly to the field's window procedure and skip any handling of
    // keys in the loop.
    PostMessageW(Native(id), WM_KEYDOWN, key, 0);
    win32gui::DispatchPendingMessages(100);
  };

  ::SetFocus(Native(kUserSpecEdit));
  ASSERT_EQ(Model().FocusedId(), kUserSpecEdit);
  // Asked before Tab is pressed, because the answer depends on where the focus is now.
  const int next = Model().NextTabStop(false);
  ASSERT_NE(next, 0);
  press(kUserSpecEdit, VK_TAB);
  EXPECT_EQ(Model().FocusedId(), next);
  EXPECT_EQ(GetFocus(), Native(next));

  int enters = 0;
  Model().OnKey(kUserSpecEdit, framework::Key::kEnter, [&enters] {
    ++enters;
    return true;
  });
  int cancels = 0;
  Model().OnClick(framework::kIdCancel, [&cancels] { ++cancels; });
  ::SetFocus(Native(kUserSpecEdit));
  press(kUserSpecEdit, VK_RETURN);
  EXPECT_EQ(enters, 1);
  press(kUserSpecEdit, VK_ESCAPE);
  EXPECT_EQ(cancels, 1);
}

TEST_F(BoundDialogTest, TheModelsSystemMenuEntriesAreThereAndReachIt) {
  // The system uses the low four bits of a WM_SYSCOMMAND value itself, so a menu command's id must
  // be a multiple of 16, as 0x0010 is.
  constexpr int kAboutCommand = 0x0010;
  Model().AddSystemMenuItem(kAboutCommand, "About Tessaro...");
  Window().Sync();
  // FALSE asks for the window's own copy of the menu. TRUE would reset it to the default and drop
  // the added entry.
  HMENU menu = GetSystemMenu(Window().Handle(), FALSE);
  wchar_t text[64] = {};
  ASSERT_GT(GetMenuStringW(menu, kAboutCommand, text, 64, MF_BYCOMMAND), 0);
  EXPECT_EQ(platform::NarrowText(text), "About Tessaro...");
  Window().Sync();
  // Shown once, however often the window shows its model.
  int entries = 0;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    entries += GetMenuItemID(menu, i) == kAboutCommand ? 1 : 0;
  }
  EXPECT_EQ(entries, 1);

  std::vector<int> commands;
  Model().OnSysCommand([&commands](int command) { commands.push_back(command); });
  SendMessageW(Window().Handle(), WM_SYSCOMMAND, kAboutCommand, 0);
  EXPECT_EQ(commands, std::vector<int>{kAboutCommand});
}

// A drop as the shell hands it: a DROPFILES block with wide paths, each ending in a null, and
// one more null at the end.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) {
    names += path;
    names.push_back(L'\0');
  }
  names.push_back(L'\0');
  // The path C:\jobs\a.igs alone has 13 characters; with its null and the closing one that is 15
  // wide characters, or 30 bytes after the header.
  const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  // GHND gives movable memory filled with zeros, so the header fields not set below, the drop
  // point among them, are zero.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  // The offset of the first name, counted in bytes from the start of the block.
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::copy(names.begin(), names.end(),
            reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(files) + sizeof(DROPFILES)));
  GlobalUnlock(memory);
  return memory;
}

TEST_F(BoundDialogTest, DroppedFilesReachTheModelOnlyWhenItAcceptsThem) {
  std::vector<std::string> dropped;
  Model().OnDropFiles([&dropped](const std::vector<std::string>& paths) { dropped = paths; });
  // The handler is registered, but the model has not agreed to accept files, so the drop must not
  // reach it.
  SendMessageW(Window().Handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop({L"C:\\jobs\\a.igs"})), 0);
  EXPECT_TRUE(dropped.empty());

  Model().DragAcceptFiles(true);
  Window().Sync();
  EXPECT_NE(GetWindowLongW(Window().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  SendMessageW(
      Window().Handle(), WM_DROPFILES,
      reinterpret_cast<WPARAM>(MakeDrop({L"C:\\jobs\\a.igs", L"C:\\jobs\\\u90e8\u54c1.stp"})), 0);
  EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\jobs\\a.igs",
                                               "C:\\jobs\\\xe9\x83\xa8\xe5\x93\x81.stp"}));
}

TEST_F(BoundDialogTest, FocusGoesBothWaysAndARefusedFocusStopsTheClick) {
  Model().EnableItem(kUserSpecEdit, true);
  Model().ShowWindow(framework::ShowState::kNormal);
  Window().Sync();
  SetForegroundWindow(Window().Handle());
  SetActiveWindow(Window().Handle());
  ASSERT_EQ(GetActiveWindow(), Window().Handle());

  ::SetFocus(Native(kUserSpecEdit));
  EXPECT_EQ(Model().FocusedId(), kUserSpecEdit);

  ASSERT_TRUE(Model().SetFocus(kSubfolderCheck));
  Window().Sync();
  EXPECT_EQ(GetFocus(), Native(kSubfolderCheck));

  // A click with the mouse focuses the check box, then toggles it.
  auto mouse_click = [this](int id) {
    // Sent to the control itself, so the position is relative to it: (2, 2) is just inside its
    // corner. The press moves the focus and the release completes the click.
    SendMessageW(Native(id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(Native(id), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  };
  ::SetFocus(Native(kUserSpecEdit));
  const bool before = Model().IsChecked(kIgesCheck);
  mouse_click(kIgesCheck);
  EXPECT_EQ(Model().IsChecked(kIgesCheck), !before);
  EXPECT_EQ(Model().FocusedId(), kIgesCheck);

  // The field being left keeps the focus: the click on the check box does not happen.
  ::SetFocus(Native(kUserSpecEdit));
  ASSERT_EQ(Model().FocusedId(), kUserSpecEdit);
  // From here on, leaving the field puts the model's focus straight back on it, as a field that
  // rejects its content might do.
  Model().OnKillFocus(kUserSpecEdit, [this] { Model().SetFocus(kUserSpecEdit); });
  mouse_click(kIgesCheck);
  // The value is still that of the first click. Had the second one gone through, the box would be
  // back at before.
  EXPECT_EQ(Model().IsChecked(kIgesCheck), !before);
  EXPECT_EQ(Model().FocusedId(), kUserSpecEdit);
}

}  // namespace
