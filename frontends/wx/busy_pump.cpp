#include "frontends/wx/busy_pump.h"

#include <wx/evtloop.h>

#include <utility>
#include <vector>

namespace wxgui {
namespace {

// The UI thread's state: passes and the actions they kept.
bool active = false;
std::vector<std::function<void()>>& Deferred() {
  static std::vector<std::function<void()>> deferred;
  return deferred;
}

}  // namespace

BusyPump::BusyPump(std::function<void()> sync_windows) : sync_windows_(std::move(sync_windows)) {}

void BusyPump::Pass() {
  if (active) {
    return;
  }
  active = true;
  if (sync_windows_) {
    sync_windows_();
  }
  // Paints, sizes, moves and the window manager's changes; clicks and keys wait.
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
  }
  active = false;
}

bool BusyPump::Active() {
  return active;
}

void BusyPump::ActOrDefer(std::function<void()> action) {
  if (active) {
    Deferred().push_back(std::move(action));
    return;
  }
  action();
}

void BusyPump::RunDeferred() {
  if (active) {
    return;
  }
  // An action may start a handler that pumps and keeps further actions: take the list first.
  std::vector<std::function<void()>> actions;
  actions.swap(Deferred());
  for (std::function<void()>& action : actions) {
    action();
  }
}

}  // namespace wxgui
