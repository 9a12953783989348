#include "frontends/win32/win32_front_end.h"

#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_images.h"
#include "frontends/win32/win32_loop_bridge.h"

namespace win32gui {

Win32FrontEnd::Win32FrontEnd(std::string_view icon)
    : modal_(
          [this](int id) -> const framework::DialogTemplate* {
            return windows_.find_template ? windows_.find_template(id) : nullptr;
          },
          [this] { SyncMain(); }) {
  // The list views and up-downs are common controls.
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);
  icon_name_ = icon;
  if (!icon.empty()) {
    icon_ = MakeIcon(icon);
  }
}

Win32FrontEnd::~Win32FrontEnd() {
  main_.reset();
  if (icon_ != nullptr) {
    DestroyIcon(icon_);
  }
}

framework::FrontEndPorts Win32FrontEnd::Ports() {
  return framework::FrontEndPorts{message_boxes_, folder_picker_, color_picker_, modal_};
}

void Win32FrontEnd::SyncMain() {
  if (syncing_) {
    return;
  }
  syncing_ = true;
  framework::Dialog* model = windows_.main_window ? windows_.main_window() : nullptr;
  const bool wanted = model != nullptr && model->IsCreated();
  if (main_ && (!wanted || main_->Model() != model || !main_->MatchesModel())) {
    if (main_->Model() != nullptr) {
      main_->Model()->SetWindowRequestHandler(nullptr);
    }
    main_.reset();
  }
  if (wanted && !main_) {
    const framework::DialogTemplate* definition =
        windows_.find_template ? windows_.find_template(model->TemplateId()) : nullptr;
    const framework::DialogTemplate fallback;
    const framework::DialogTemplate& look = definition != nullptr ? *definition : fallback;
    main_ = std::make_unique<Win32Dialog>(*model, look.font_name, look.font_size, nullptr,
                                          [this] { SyncMain(); });
    if (icon_ != nullptr) {
      main_->SetIcon(icon_);
    }
    model->SetWindowRequestHandler(
        [this](framework::WindowRequest request) { OnWindowRequest(request); });
  }
  if (main_) {
    main_->Sync();
  }
  syncing_ = false;
}

void Win32FrontEnd::OnWindowRequest(framework::WindowRequest request) {
  if (!main_ || main_->Handle() == nullptr) {
    return;
  }
  HWND window = main_->Handle();
  constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  switch (request) {
    case framework::WindowRequest::kShowState:
      main_->Sync();
      break;
    case framework::WindowRequest::kBringToFront:
      // In front of every window, then out of the top-most band again.
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kInPlace);
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kInPlace);
      break;
    case framework::WindowRequest::kSendToBottom:
      SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, kInPlace);
      break;
  }
}

int Win32FrontEnd::Run(framework::App& app, ProgramWindows windows) {
  windows_ = std::move(windows);
  if (splash_spec_) {
    splash_ =
        std::make_unique<Win32Splash>(splash_spec_->definition, splash_spec_->version_label,
                                      splash_spec_->title, splash_spec_->version_text, icon_name_);
    splash_->Show();
  }
  if (app.Start()) {
    Win32LoopBridge bridge(app.Loop(), [this, &app] {
      // The start-up runs in the first idle call: the splash goes before the main window shows.
      if (app.FirstIdleDone()) {
        splash_.reset();
      }
      SyncMain();
      if (turn_observer_) {
        turn_observer_();
      }
    });
    // While a handler waits, its pumps keep the windows showing their models.
    app.Loop().SetPumpHook([this] {
      SyncMain();
      DispatchPaintMessages(1000);
    });
    bridge.Run();
    app.Loop().SetPumpHook(nullptr);
  }
  splash_.reset();
  const int exit_code = app.Finish();
  SyncMain();
  if (main_ && main_->Model() != nullptr) {
    main_->Model()->SetWindowRequestHandler(nullptr);
  }
  main_.reset();
  windows_ = ProgramWindows{};
  return exit_code;
}

}  // namespace win32gui
