#include "cadsim/com/com_local_server.h"

#include <cstdio>
#include <utility>

namespace cadsim {

ComLocalServer::ComLocalServer(Scenario scenario, std::uint32_t process_id, const CLSID& class_id)
    : server_(std::move(scenario), process_id), registration_(server_, class_id, process_id) {
  server_.SetProcess(this);
}

int ComLocalServer::Run() {
  // COM brings the calls of other processes to this apartment as messages of this thread.
  MSG message;
  while (!closing_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

void ComLocalServer::ExitAbruptly() {
  // As a CAD that crashed: no answer, no revoking; the journal's lines are already written.
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), 3);
}

void ComLocalServer::HoldAnswer(int seconds) {
  // The loop turns meanwhile, so that COM hands over the calls of other callers.
  const ULONGLONG due = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000U;
  for (ULONGLONG now = GetTickCount64(); now < due && !closing_; now = GetTickCount64()) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(due - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        closing_ = true;
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void ComLocalServer::EndAfterAnswer() {
  // The answer goes when the call returns; the loop then ends at its next turn.
  closing_ = true;
  PostQuitMessage(0);
}

}  // namespace cadsim
