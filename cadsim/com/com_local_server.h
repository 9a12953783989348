#pragma once

#include <windows.h>

#include <cstdint>

#include "cadsim/com/com_cad_registration.h"
#include "cadsim/com/com_cad_server.h"
#include "cadsim/com/served_process.h"
#include "cadsim/scenario.h"

namespace cadsim {

// The stand-in CAD as a process of its own on Windows: the model served over COM from this
// thread's single-threaded apartment (entered by the caller), registered as the running CAD for
// as long as Run() turns the thread's message loop. It carries out the scenario's exits and
// hangs, and ends after answering CadApplication.Close.
class ComLocalServer final : public ServedProcess {
 public:
  ComLocalServer(Scenario scenario, std::uint32_t process_id, const CLSID& class_id);
  ComLocalServer(const ComLocalServer&) = delete;
  ComLocalServer& operator=(const ComLocalServer&) = delete;

  // Whether it is found: the active object, the process's item and the class object.
  bool Registered() const { return registration_.Complete(); }
  // Serves until CadApplication.Close has been answered; the exit code.
  int Run();

  void ExitAbruptly() override;
  void HoldAnswer(int seconds) override;
  void EndAfterAnswer() override;

 private:
  ComCadServer server_;
  ComCadRegistration registration_;
  bool closing_ = false;
};

}  // namespace cadsim
