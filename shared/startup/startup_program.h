#pragma once

#include <string>
#include <vector>

namespace framework {
class Dialog;
}

namespace startup {

// What start-up needs of the program's windows: the splash, the main window and its engine.
// Each program's application implements it; the rules of when and in which order stay in
// CProgramStartup.
class StartupProgram {
 public:
  virtual ~StartupProgram() = default;

  // The splash window, shown only for a start without command line.
  virtual void ShowSplash() {}
  // Repaints the splash while the program waits for a CAD it started.
  virtual void RepaintSplash() {}
  // Destroys the splash window if it is still there.
  virtual void DestroySplash() {}

  // Whether the main window's engine exists.
  virtual bool HasEngine() const = 0;

  // Hands the command line to the main window, which keeps it and, in Tessaro, passes it on
  // to the add-in. A main window started with arguments runs one batch on them and closes.
  virtual void HandArguments(bool started_with_arguments,
                             const std::vector<std::string>& arguments) = 0;

  // Creates the main window from its dialog (the program's resource module is current) and
  // shows it; false when it could not be created.
  virtual bool CreateMainWindow() = 0;
  // Redraws the main window with all its children at once, after the splash went away.
  virtual void RedrawMainWindow() {}
  virtual bool MainWindowExists() const = 0;
  virtual void DestroyMainWindow() = 0;

  // Restores the minimised main window, or else makes it top-most and at once not top-most
  // again (without activating it); never moves or sizes it.
  virtual void BringMainWindowToFront() = 0;

  // Tessaro: the files the add-in hands over from a further start. The main window keeps
  // them with the started-with-arguments flag set (telling the add-in) and runs a batch on
  // them at once.
  virtual void RunRequestedFiles(const std::vector<std::string>& /*files*/) {}

  // The owner of the program's error boxes; null for none.
  virtual const framework::Dialog* MessageOwner() const { return nullptr; }

 protected:
  StartupProgram() = default;
  StartupProgram(const StartupProgram&) = default;
  StartupProgram& operator=(const StartupProgram&) = default;
};

}  // namespace startup
