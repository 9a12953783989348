#pragma once

#include <cstdint>
#include <string>

namespace cadsim {

// What a person watching the stand-in wants to see while a program drives it.
struct CadViewState {
  bool tessaro_registered = false;
  bool tessaro_busy = false;
  bool formiva_registered = false;
  bool formiva_busy = false;
  std::string work_folder;  // the open batch: the folder of the last job handed over
  int entries_done = 0;     // entries committed in this process
  std::string file;         // the file being worked on, or the last one
  std::string last_call;    // "Port.Method -> status"
};

// The stand-in's own window, when it has one: the model answers the CAD's frame and visibility
// operations from it and tells it every call.
class CadView {
 public:
  virtual ~CadView() = default;

  // The window system's id of the CAD's main window.
  virtual std::uint64_t WindowId() const = 0;
  // Shows or hides (withdraws) the window.
  virtual void SetShown(bool shown) = 0;
  // Minimises the window, or brings it back from minimised.
  virtual void SetMinimized(bool minimized) = 0;
  // After each call: the state to show.
  virtual void ShowState(const CadViewState& state) = 0;
};

}  // namespace cadsim
