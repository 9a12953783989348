#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/startup/cprogram_app.h"
#include "unfold/engine/marlevo_program_port.h"

class CMarlevoDlg;

// Tessaro's application object: owns the main window object (and through it the engine), and is
// the engine's way to the program (its error boxes, the end, the CAD restart). Start-up, exit
// and the restart follow the shared rules of CProgramStartup.
class CMarlevoApp final : public startup::CProgramApp, public CMarlevoProgramPort {
 public:
  // arguments: the command line after the program path.
  CMarlevoApp(framework::MessageLoop& loop, startup::ProgramPorts ports,
              std::vector<std::string> arguments);
  ~CMarlevoApp() override;

  // Null before InitInstance.
  CMarlevoDlg* MainWindow() const { return window_.get(); }

  // --- startup::StartupProgram ---
  void HandArguments(bool started_with_arguments,
                     const std::vector<std::string>& arguments) override;
  void RunRequestedFiles(const std::vector<std::string>& files) override;

  // --- CMarlevoProgramPort ---
  void ShowMessage(int string_id) override;
  void EndProgram() override;
  bool ShutDownCad() override;
  bool RelaunchCad(bool hidden) override;

 protected:
  void MakeMainWindow() override;
  framework::Dialog* MainDialog() const override;
  bool OpenMainWindow() override;
  void CloseMainWindow() override;

 private:
  std::unique_ptr<CMarlevoDlg> window_;
};
