#pragma once

#include "framework/message_loop.h"

namespace framework {

// The application object: the framework's steps around one UI thread's message loop.
// Run = InitInstance, the loop (the first idle call runs OnFirstIdle once), ExitInstance.
class App {
 public:
  explicit App(MessageLoop& loop);
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The whole life of the program; returns the exit code of ExitInstance.
  int Run();

  // The steps one by one, for tests that drive the loop themselves: Start runs InitInstance
  // (false: the program should end, Finish still runs ExitInstance); Finish runs ExitInstance.
  bool Start();
  int Finish();

  // The quit message: the loop ends at its next turn and ExitInstance follows.
  void RequestQuit(int exit_code);

  MessageLoop& Loop() const { return loop_; }
  bool FirstIdleDone() const { return first_idle_done_; }

 protected:
  // Creates what the program needs before the loop runs; false ends the program.
  virtual bool InitInstance() = 0;
  // Runs once, on the first idle call of the loop.
  virtual void OnFirstIdle() {}
  // Further idle work; return true to be called again before waiting.
  virtual bool OnIdle(int count);
  // Undoes InitInstance; the result is the program's exit code. By default the quit code.
  virtual int ExitInstance();

 private:
  bool HandleIdle(int count);

  MessageLoop& loop_;
  bool first_idle_done_ = false;
};

}  // namespace framework
