/*
 * Keeps a list that ties each dialog model to its native window and binding, and brings the
 * windows in line with the models. An action on a window ends in SyncAll, which replaces an
 * outdated main window, opens a missing one and then syncs the bindings. RunModal adds a dialog to
 * the same list for as long as it runs. Windows leave the list through Remove, which also destroys
 * them, so an entry's pointers are good only while the entry is listed.
 */
#include "frontends/wx/window_set.h"

#include <wx/dialog.h>
#include <wx/frame.h>

namespace wxgui {
namespace {

// A dialog program's main window: a fixed frame with a minimise box and no maximise box.
constexpr long kMainWindowStyle = wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX);

// The binding is a member, so it is built after the wxFrame base and gets a finished window to
// work on.
class ModelFrame final : public wxFrame {
 public:
  ModelFrame(framework::Dialog& model, const DialogLook& look, std::function<void()> after_action)
      : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(model.Title()), wxDefaultPosition,
                wxDefaultSize, kMainWindowStyle),
        binding_(model, *this, DialogBinding::Mode::kModeless, look, std::move(after_action)) {
    Centre();
  }
  DialogBinding& Binding() { return binding_; }

 private:
  DialogBinding binding_;
};

// The modal counterpart of ModelFrame. It may have no parent, and is then centred on the screen.
class ModelDialog final : public wxDialog {
 public:
  ModelDialog(wxWindow* parent, framework::Dialog& model, const DialogLook& look,
              std::function<void()> after_action)
      : wxDialog(parent, wxID_ANY, wxString::FromUTF8(model.Title()), wxDefaultPosition,
                 wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
        binding_(model, *this, DialogBinding::Mode::kModal, look, std::move(after_action)) {
    if (parent != nullptr) {
      CentreOnParent();
    } else {
      Centre();
    }
  }
  DialogBinding& Binding() { return binding_; }

 private:
  DialogBinding binding_;
};

}  // namespace

WindowSet::WindowSet(wxIconBundle icons) : icons_(std::move(icons)) {}

WindowSet::~WindowSet() {
  CloseAll();
}

// Without a template finder, or when it knows no template for the model, the font and units come
// from a default-constructed template.
DialogLook WindowSet::LookOf(const framework::Dialog& model) const {
  const framework::DialogTemplate* definition =
      find_template_ ? find_template_(model.TemplateId()) : nullptr;
  const framework::DialogTemplate fallback;
  const framework::DialogTemplate& used = definition != nullptr ? *definition : fallback;
  DialogLook look;
  look.font = DialogFont(used.font_name, used.font_size);
  look.units = MeasureDialogUnits(look.font);
  look.icons = icons_;
  return look;
}

// The set keeps plain pointers to the model and to the new frame, so the model must stay alive
// until its entry is removed. A main window opened late gets the stored title note here.
DialogBinding& WindowSet::Open(framework::Dialog& model, bool is_main) {
  auto* frame = new ModelFrame(model, LookOf(model), [this] { SyncAll(); });
  entries_.push_back(Entry{&model, frame, &frame->Binding(), is_main});
  if (is_main) {
    frame->Binding().SetTitleNote(main_title_note_);
  }
  return frame->Binding();
}

void WindowSet::SetMainTitleNote(std::string note) {
  main_title_note_ = std::move(note);
  for (const Entry& entry : entries_) {
    if (entry.is_main) {
      entry.binding->SetTitleNote(main_title_note_);
    }
  }
}

DialogBinding& WindowSet::ShowModeless(framework::Dialog& model) {
  DialogBinding& binding = Open(model, false);
  SyncAll();
  return binding;
}

// The entry is copied and erased first, so that a lookup made during the teardown no longer finds
// it. Destroy defers the deletion of a top-level window, which lets a window be removed from
// within one of its own event handlers.
void WindowSet::Remove(std::size_t index) {
  const Entry entry = entries_[index];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  entry.binding->Detach();
  entry.window->Hide();
  entry.window->Destroy();
}

void WindowSet::Close(const framework::Dialog* model) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    if (entries_[index].model == model) {
      Remove(index);
      return;
    }
  }
}

void WindowSet::CloseAll() {
  // The newest goes first, so a dialog is removed before an older window that owns it.
  while (!entries_.empty()) {
    Remove(entries_.size() - 1);
  }
}

DialogBinding* WindowSet::BindingOf(const framework::Dialog* model) const {
  for (const Entry& entry : entries_) {
    if (entry.model == model) {
      return entry.binding;
    }
  }
  return nullptr;
}

// Searches from the newest entry back. A dialog that is listed but not yet inside ShowModal does
// not count, nor do the frames of ShowModeless.
DialogBinding* WindowSet::TopModal() const {
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    const auto* dialog = dynamic_cast<const wxDialog*>(&entry->binding->Window());
    if (!entry->is_main && dialog != nullptr && dialog->IsModal()) {
      return entry->binding;
    }
  }
  return nullptr;
}

// Two passes, so that an exact match wins over the main window wherever the two stand in the list.
wxTopLevelWindow* WindowSet::NativeWindowOf(const framework::Dialog* model) const {
  for (const Entry& entry : entries_) {
    if (model != nullptr && entry.model == model) {
      return entry.window;
    }
  }
  for (const Entry& entry : entries_) {
    if (entry.is_main) {
      return entry.window;
    }
  }
  return nullptr;
}

// A sync can run actions that call SyncAll again; syncing_ turns those inner calls into no-ops,
// and the outer pass carries on.
void WindowSet::SyncAll() {
  if (syncing_) {
    return;
  }
  syncing_ = true;
  framework::Dialog* main = main_window_ ? main_window_() : nullptr;
  const bool main_wanted = main != nullptr && main->IsCreated();
  // Counts down because Remove shifts the later entries: removing index 1 of 3 moves the old 2 to
  // 1, which was already visited.
  for (std::size_t index = entries_.size(); index-- > 0;) {
    const Entry& entry = entries_[index];
    // A main window is stale when its model is gone, is not created, or has been replaced by
    // another model.
    const bool stale = entry.is_main && (!main_wanted || entry.model != main);
    if (stale || !entry.binding->MatchesModel()) {
      // A modal dialog whose model was rebuilt keeps running; only its window is new.
      if (!entry.is_main && !stale) {
        continue;
      }
      Remove(index);
    }
  }
  // Also reached when the loop above has just removed a main window that no longer matched its
  // model: it is opened afresh here.
  if (main_wanted && BindingOf(main) == nullptr) {
    Open(*main, true);
  }
  // Copied: a window's sync can run actions that open or close windows.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries) {
    // An earlier sync in this loop may have closed this window. The lookup compares pointers
    // without following the old binding, so a closed one is skipped.
    if (BindingOf(entry.model) == entry.binding) {
      entry.binding->Sync();
    }
  }
  syncing_ = false;
}

// Blocks until the dialog is over. The answer is read from the model, not from ShowModal's return
// value, so the model must outlive the call.
int WindowSet::RunModal(framework::Dialog& model, const framework::Dialog* owner) {
  wxWindow* parent = NativeWindowOf(owner);
  // A hidden window is no use as a parent, for instance a main window not yet shown.
  if (parent != nullptr && !parent->IsShown()) {
    parent = nullptr;
  }
  auto* dialog = new ModelDialog(parent, model, LookOf(model), [this] { SyncAll(); });
  entries_.push_back(Entry{&model, dialog, &dialog->Binding(), false});
  SyncAll();
  // The SyncAll above can already run a handler that ends the model; entering the modal loop then
  // would wait for an end that has already happened.
  if (!model.IsEnded()) {
    dialog->ShowModal();
  }
  Close(&model);
  return model.Result();
}

}  // namespace wxgui
