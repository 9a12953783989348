#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/startup/cprogram_app.h"

class CFormivaDlg;

// Formiva's application object: owns the main window object (and through it the engine). Start-up
// and exit follow the shared rules of CProgramStartup.
class CFormivaApp final : public startup::CProgramApp {
 public:
  // arguments: the command line after the program path.
  CFormivaApp(framework::MessageLoop& loop, startup::ProgramPorts ports,
              std::vector<std::string> arguments);
  ~CFormivaApp() override;

  // Null before InitInstance.
  CFormivaDlg* MainWindow() const { return window_.get(); }

  // --- startup::StartupProgram ---
  void HandArguments(bool started_with_arguments,
                     const std::vector<std::string>& arguments) override;

 protected:
  void MakeMainWindow() override;
  framework::Dialog* MainDialog() const override;
  bool OpenMainWindow() override;
  void CloseMainWindow() override;

 private:
  std::unique_ptr<CFormivaDlg> window_;
};
