#include "framework/app.h"

namespace framework {

App::App(MessageLoop& loop) : loop_(loop) {
  loop_.SetIdleHandler([this](int count) { return HandleIdle(count); });
}

App::~App() {
  loop_.SetIdleHandler(nullptr);
}

int App::Run() {
  if (Start()) {
    loop_.Run();
  }
  return Finish();
}

bool App::Start() {
  return InitInstance();
}

int App::Finish() {
  return ExitInstance();
}

void App::RequestQuit(int exit_code) {
  loop_.RequestQuit(exit_code);
}

bool App::OnIdle(int /*count*/) {
  return false;
}

int App::ExitInstance() {
  return loop_.ExitCode();
}

bool App::HandleIdle(int count) {
  if (!first_idle_done_) {
    // Set before the hook runs, so that a pump inside it cannot start it twice.
    first_idle_done_ = true;
    OnFirstIdle();
  }
  return OnIdle(count);
}

}  // namespace framework
