#include "cadsim/window/cad_window.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

namespace cadsim {
namespace {

constexpr const char* kProductTitle = "KorvaneBaseCAD";

std::string Flags(const char* program, bool registered, bool busy) {
  return std::string(program) +
         (registered ? (busy ? ": registered, busy" : ": registered") : ": not registered");
}

}  // namespace

CadWindow::CadWindow()
    : wxFrame(nullptr, wxID_ANY, kProductTitle, wxDefaultPosition, wxSize(560, 420)) {
  Centre();
  auto* panel = new wxPanel(this);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto add_line = [&](const wxString& text) {
    auto* line = new wxStaticText(panel, wxID_ANY, text);
    column->Add(line, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 8);
    return line;
  };
  add_line("Sheet-metal add-in");
  addin_ = add_line("");
  batch_ = add_line("Batch: none");
  file_ = add_line("File: none");
  add_line("Last calls:");
  calls_ = new wxListBox(panel, wxID_ANY);
  column->Add(calls_, 1, wxALL | wxEXPAND, 8);
  panel->SetSizer(column);
  // The CAD ends only when asked through its automation; its window close hides it.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      Hide();
    } else {
      Destroy();
    }
  });
}

std::uint64_t CadWindow::WindowId() const {
  GtkWidget* widget = GetHandle();
  if (widget == nullptr) {
    return 0;
  }
  // The id exists once the window has been realised, shown or not.
  gtk_widget_realize(widget);
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window == nullptr || !GDK_IS_X11_WINDOW(window)) {
    return 0;
  }
  return static_cast<std::uint64_t>(gdk_x11_window_get_xid(window));
}

void CadWindow::SetShown(bool shown) {
  if (shown == IsShown()) {
    return;
  }
  if (shown) {
    // Coming back is the caller's to activate, as the CAD's own visibility does not.
    ShowWithoutActivating();
  } else {
    Hide();
  }
}

void CadWindow::SetMinimized(bool minimized) {
  // Asked of the toolkit every time: after a hide its idea of the state can lag the window
  // manager's, and asking twice does no harm.
  Iconize(minimized);
}

void CadWindow::ShowState(const CadViewState& state) {
  const std::string file =
      state.file.empty() ? std::string() : std::filesystem::path(state.file).filename().string();
  SetTitle(file.empty() ? std::string(kProductTitle)
                        : std::string(kProductTitle) + " - [" + file + "]");
  addin_->SetLabel(Flags("Tessaro", state.tessaro_registered, state.tessaro_busy) + "    " +
                   Flags("Formiva", state.formiva_registered, state.formiva_busy));
  batch_->SetLabel(state.work_folder.empty()
                       ? std::string("Batch: none")
                       : "Batch: " + state.work_folder +
                             "    entries done: " + std::to_string(state.entries_done));
  file_->SetLabel("File: " + (state.file.empty() ? std::string("none") : state.file));
  if (!state.last_call.empty()) {
    last_calls_.push_back(state.last_call);
    if (last_calls_.size() > kShownCalls) {
      last_calls_.pop_front();
    }
    wxArrayString items;
    for (const std::string& call : last_calls_) {
      items.Add(call);
    }
    calls_->Set(items);
    calls_->SetSelection(static_cast<int>(items.size()) - 1);
  }
}

}  // namespace cadsim
