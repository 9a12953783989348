#pragma once

#include <wx/frame.h>

#include <cstdint>
#include <deque>
#include <string>

#include "cadsim/cad_view.h"

class wxListBox;
class wxStaticText;

namespace cadsim {

// The stand-in CAD's main window: titled like the CAD's frame, it shows the add-in's state,
// the open batch, the file being worked on and the last calls the CAD received. Closing it
// does not end the CAD (only CadApplication.Close does): it is hidden, as the CAD's
// visibility would be.
class CadWindow final : public wxFrame, public CadView {
 public:
  CadWindow();

  std::uint64_t WindowId() const override;
  void SetShown(bool shown) override;
  void SetMinimized(bool minimized) override;
  void ShowState(const CadViewState& state) override;

 private:
  static constexpr std::size_t kShownCalls = 14;

  wxStaticText* addin_ = nullptr;
  wxStaticText* batch_ = nullptr;
  wxStaticText* file_ = nullptr;
  wxListBox* calls_ = nullptr;
  std::deque<std::string> last_calls_;
};

}  // namespace cadsim
