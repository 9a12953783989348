#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/startup/cad_program.h"
#include "shared/startup/program_rules.h"
#include "shared/startup/start_arguments.h"
#include "shared/startup/startup_ports.h"

namespace cad {
class CadApplication;
}

namespace startup {

class AddInEventSink;
struct InstanceVerdict;

// The part of each program's application object that brings the program up and down: it
// attaches to the running CAD or starts the product's CAD, waits for the CAD and the add-in,
// takes the CAD's language for the program's texts, connects the add-in's events, makes the
// instance checks, registers with the add-in and lets the program create its main window.
// It ends a CAD it started when the program ends, and (Tessaro) restarts the CAD on demand.
// Everything runs on the user-interface thread.
//
// Each program's application object plugs it in: InitInstance calls Initialise with the
// arguments after the program path, the framework's first idle call OnFirstIdle, and its
// ExitInstance this ExitInstance; the engines' "end the program" and Tessaro's
// CMarlevoProgramPort (EndProgram, ShutDownCad, RelaunchCad) forward here. The windows come in
// through StartupProgram, the add-in's flags through ProgramService (obtained through the
// engine, so that a lost add-in gets the engine's message).
class CProgramStartup {
 public:
  // The launched-CAD id after ShutDownCad ended a CAD this program had started, until the
  // next CAD's id is taken.
  static constexpr platform::ProcessId kEndedCad = 0xFFFFFFFFu;

  CProgramStartup(ProgramRules rules, StartupPorts ports, CadProgram cad_program = {});
  ~CProgramStartup();
  CProgramStartup(const CProgramStartup&) = delete;
  CProgramStartup& operator=(const CProgramStartup&) = delete;

  // --- Start (cprogram_startup.cpp) ---

  // The initialisation step: takes the arguments after the program path, and shows the
  // splash when the command line counts as empty.
  void Initialise(const std::vector<std::string>& arguments);

  // The first idle call: runs the start-up once, destroys the splash, and ends the program
  // when the start-up failed. Later calls do nothing.
  void OnFirstIdle();

  // The whole start-up; true when the main window is up. A failure has shown its message,
  // if it has one; the caller ends the program.
  bool RunStartup();

  // --- End (cprogram_startup_exit.cpp) ---

  // The one way the program ends: ends a CAD this program started (never one it attached
  // to), then posts the quit message. Later calls change nothing.
  void EndProgram();

  // The exit step after the loop: disconnects the add-in's events, withdraws the
  // registration while the main window still exists, destroys the windows.
  void ExitInstance();

  // --- The add-in's events (cprogram_startup_exit.cpp) ---

  // Another Tessaro started: flag FALSE brings the main window forward with its message;
  // TRUE runs a batch on the text elements of the array. Ignored unless registered and the
  // main window exists.
  void OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments);
  // Another Formiva started: the main window comes forward with its message.
  void OnAnotherFormiva();

  // --- CAD restart, Tessaro only (cprogram_startup_restart.cpp) ---

  // Ends the CAD (the one this program started at once, an attached one through its own
  // close after making it visible) and waits until it has gone; false when it could not be
  // ended or lingers.
  bool ShutDownCad();
  // Starts the CAD again (minimised without activation when hidden), waits for it, takes its
  // language again and waits for the add-in; false when it could not be brought up.
  bool RelaunchCad(bool hidden);
  // Waits until the CAD is no longer registered and its executables have gone; false when one
  // of them lingers for 100 s.
  bool WaitUntilCadGone();

  // --- Helpers shared by start-up and restart ---

  // The running CAD, or null.
  std::shared_ptr<cad::CadApplication> GetRunningCad();
  // A modal error box with the string's text from the program's resource module.
  void ShowMessage(int string_id);
  // That text, in the program's current language.
  std::string MessageText(int string_id);

  // --- State ---

  const ProgramRules& Rules() const { return rules_; }
  const StartArguments& Arguments() const { return arguments_; }
  platform::ProcessId LaunchedCadId() const { return launched_cad_; }
  bool Registered() const { return registered_; }
  std::uint32_t EventCookie() const { return event_cookie_; }
  bool EndRequested() const { return end_requested_; }
  // The thread locale chosen from the CAD's language (1033 before).
  int ThreadLocale() const { return thread_locale_; }
  // The folder the language library is looked for in.
  std::string ProgramFolder() const;

 private:
  // Tells the start-up failure (when reason is not empty) and gives false.
  bool Fail(const std::string& reason);
  // True when the registration that refused the start belongs to a program that no longer
  // runs; says so.
  bool TakeOverStaleRegistration(const InstanceVerdict& verdict);
  // Starts the product's CAD and waits until it is ready; null on failure (why: start_failure_).
  std::shared_ptr<cad::CadApplication> StartCad();
  // The CAD's language: thread locale and the language library. False when the CAD does not
  // answer.
  bool ApplyLanguage(cad::CadApplication& cad);
  void AdviseEvents();
  // The parametric program waits for the CAD's window and its service.
  bool WaitForParametricService(cad::CadApplication& cad);
  bool CreateMainWindow();
  void UnadviseEvents();

  ProgramRules rules_;
  StartupPorts ports_;
  CadProgram cad_program_;
  StartArguments arguments_;
  std::shared_ptr<AddInEventSink> sink_;
  bool started_ = false;
  bool end_requested_ = false;
  platform::ProcessId launched_cad_ = 0;
  bool registered_ = false;
  std::uint32_t event_cookie_ = 0;
  int thread_locale_ = 1033;
  std::string start_failure_;
};

}  // namespace startup
