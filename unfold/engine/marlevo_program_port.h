#pragma once

// What Tessaro's engine asks of the program around it: the error boxes of the main window and
// the steps that belong to the application object (ending the program, restarting the CAD).
// The window and the application implement it; tests record the calls.
class CMarlevoProgramPort {
 public:
  virtual ~CMarlevoProgramPort() = default;

  // A modal error box with the text of the string id and the program's title as caption.
  virtual void ShowMessage(int string_id) = 0;

  // Ends the program the one way it ends (a CAD this program started is ended, then the loop
  // quits). It returns; the end comes when the loop next turns.
  virtual void EndProgram() = 0;

  // Ends the CAD (the one this program started, or the attached one through its own close) and
  // waits until it is gone; false when it could not be ended.
  virtual bool ShutDownCad() = 0;

  // Starts the CAD again, minimised without activation when hidden, and waits for it; true
  // when it runs again.
  virtual bool RelaunchCad(bool hidden) = 0;

 protected:
  CMarlevoProgramPort() = default;
  CMarlevoProgramPort(const CMarlevoProgramPort&) = default;
  CMarlevoProgramPort& operator=(const CMarlevoProgramPort&) = default;
};
