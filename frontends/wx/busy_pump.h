#pragma once

#include <functional>

namespace wxgui {

// A handler of the program that waits (a run, a wait for the CAD) pumps the framework's messages
// as it goes. Each of those pumps ends with one pass over the toolkit's window events, so that
// the windows keep painting and show their models (a run's progress in the title) instead of
// freezing for the length of the run. Only the window system's own events are handled then: the
// operator's input stays in the toolkit's queue until the handler is done, and what a window
// would tell its model during a pass (it was minimised, closed, given files) is told after the
// handler, so that no model is entered again in the middle of its own work.
class BusyPump {
 public:
  // sync_windows: shows the models in their windows.
  explicit BusyPump(std::function<void()> sync_windows);

  // One pass; for MessageLoop::SetPumpHook.
  void Pass();

  // Whether a pass is under way (UI thread only).
  static bool Active();
  // Runs the action now, or keeps it for RunDeferred when a pass is under way.
  static void ActOrDefer(std::function<void()> action);
  // Runs what passes kept, in the order it came; the loop bridge calls it at each turn.
  static void RunDeferred();

 private:
  std::function<void()> sync_windows_;
};

}  // namespace wxgui
