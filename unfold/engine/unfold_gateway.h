#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/cad/window_handle.h"
#include "unfold/engine/cfolder_disp.h"

class CMarlevoProgramPort;

namespace cad {
class CadConnector;
class UnfoldBatchService;
}  // namespace cad

namespace framework {
class MessageLoop;
}

namespace platform {
class Clock;
class FileSystem;
class OtherWindows;
}  // namespace platform

// What the gateway uses from outside.
struct UnfoldGatewayPorts {
  cad::CadConnector& cad;
  CMarlevoProgramPort& program;
  platform::OtherWindows& windows;
  platform::Clock& clock;
  // Pending window messages are handled while the CAD is sent to the back.
  framework::MessageLoop& loop;
  platform::FileSystem& file_system;
};

// Tessaro's one way to the add-in's unfold service. The service is obtained afresh for every
// request and released after it; only the CAD's main window is kept. When the add-in cannot be
// reached the program cannot go on: the first failure tells the operator (message 164) and
// every failure ends the program.
class CUnfoldGateway {
 public:
  explicit CUnfoldGateway(UnfoldGatewayPorts ports) : ports_(ports) {}

  // The running CAD, its add-in, AddInHub.GetService(1) and the service. On any failure:
  // message 164 while reporting is on (then off), EndProgram, and nothing.
  std::shared_ptr<cad::UnfoldBatchService> GetUnfoldBatchService();

  // Keeps the program silent about an unreachable CAD from now on (the window is closing).
  void StopReporting() { report_ = false; }
  bool IsReporting() const { return report_; }

  // Asks the running CAD for its main window and keeps it; false without a frame.
  bool GetCadWindow();
  cad::WindowHandle CadWindow() const { return cad_window_; }

  // Hides the CAD and puts its window at the bottom of the order, round after round (1 s
  // apart, handling pending messages) until it is hidden, at most max_rounds rounds.
  void SendCadToBack(int max_rounds);

  // ShutDownCad, then RelaunchCad(hidden); true when the CAD runs again.
  bool RestartCad(bool hidden);

  // The service's own requests; each one false or empty when the service cannot be reached.
  void MarkTessaroBusy(bool busy);
  // Whether the add-in was reached, and whether it answered TRUE for the name.
  struct MaterialNameAnswer {
    bool reached = false;
    bool valid = false;
  };
  MaterialNameAnswer IsMaterialNameValid(const std::string& name);
  std::optional<std::string> GetLastTargetFolder();
  bool StoreLastTargetFolder(const std::string& folder);
  // Entries 1 to 10 that the add-in gives and that are not empty, in that order.
  std::vector<std::string> ReadFolderHistory();
  // The texts as entries 1, 2, ...; false only when the service cannot be reached.
  bool StoreFolderHistory(const std::vector<std::string>& folders);
  // Makes the window the owner of the add-in's parameter dialog and shows it; whether the
  // service was reached.
  bool ShowAddInParameters(cad::WindowHandle owner);
  std::optional<std::string> ReadHelpLanguage();
  bool IsTessaroRegistered();
  bool IsTessaroBusy();
  bool IsFormivaRegistered();
  void SetTessaroRegistered(bool registered);

  // Asks the add-in for the configuration names of every record whose file exists and
  // appends them to the record; false when the service cannot be reached.
  bool QueryConfigurations(std::vector<CFolderDisp>& records);

 private:
  UnfoldGatewayPorts ports_;
  bool report_ = true;
  cad::WindowHandle cad_window_ = platform::kNoWindow;
};
