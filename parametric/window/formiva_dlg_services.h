#pragma once

class CFormivaDlg;

// What the main window hands to other parts of the program: the About box, the add-in macro
// dialog and the help viewer. The program wires them to its modal dialogs and help; a window
// without them (null in its ports) simply does without.
class CFormivaDlgServices {
 public:
  virtual ~CFormivaDlgServices() = default;

  // The About box (dialog 100 of the program's own module), modal over the window.
  virtual void ShowAboutBox(CFormivaDlg& window) = 0;
  // The add-in macro dialog, modal over the window with the program's resources, on a fresh
  // catalogue (CFormivaOpe::BuildMacroCatalogue). On OK it hands the groups to
  // CFormivaDlg::AcceptMacroGroups, then runs the second add-in's check, which clears
  // "Create Unfold Drawing" when that add-in is active. The window has already seen the macro
  // folder list entries.
  virtual void RunAddInDialog(CFormivaDlg& window) = 0;
  // The help viewer's lifetime follows the window: prepared when it has been set up, shut down
  // when it closes.
  virtual void InitializeHelp(CFormivaDlg& window) = 0;
  // Opens the help file of the add-in's help language; every failure is silent.
  virtual void ShowHelp(CFormivaDlg& window) = 0;
  virtual void UninitializeHelp(CFormivaDlg& window) = 0;

 protected:
  CFormivaDlgServices() = default;
  CFormivaDlgServices(const CFormivaDlgServices&) = default;
  CFormivaDlgServices& operator=(const CFormivaDlgServices&) = default;
};
