#include "frontends/win32/win32_loop_bridge.h"

#include <string_view>

#include "frontends/win32/win32_dialog.h"

namespace win32gui {
namespace {

constexpr UINT kTurnMessage = WM_APP + 1;
constexpr const wchar_t* kTurnWindowClass = L"TfFrameworkLoopTurns";

void RegisterTurnClass(WNDPROC proc) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = proc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kTurnWindowClass;
  // Registering again (a second bridge) fails harmlessly: the class is the same.
  RegisterClassExW(&window_class);
}

// Keyboard messages of a dialog go through the dialog manager (Tab, Enter, Escape); those of
// other windows are dispatched as they are.
void Dispatch(MSG& message) {
  HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  wchar_t class_name[16] = {};
  const bool dialog = root != nullptr && GetClassNameW(root, class_name, 16) > 0 &&
                      std::wstring_view(class_name) == L"#32770";
  // Enter, Escape and Tab of a bound dialog are its model's keys.
  Win32Dialog* binding = dialog ? Win32Dialog::FromWindow(root) : nullptr;
  if (binding != nullptr && binding->HandleKey(message)) {
    return;
  }
  if (!dialog || !IsDialogMessageW(root, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

Win32LoopBridge::Win32LoopBridge(framework::MessageLoop& loop, std::function<void()> after_turn)
    : loop_(loop), after_turn_(std::move(after_turn)), shared_(std::make_shared<Shared>()) {}

Win32LoopBridge::~Win32LoopBridge() {
  Stop();
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool Win32LoopBridge::Start() {
  if (waiter_.joinable()) {
    return true;
  }
  if (window_ == nullptr) {
    RegisterTurnClass(&WindowProc);
    window_ = CreateWindowExW(0, kTurnWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
      return false;
    }
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  {
    std::lock_guard<std::mutex> guard(shared_->mutex);
    shared_->stopping = false;
    shared_->turn_queued = true;
    shared_->window = window_;
  }
  QueueTurn();
  waiter_ = std::thread([this] { Wait(); });
  return true;
}

void Win32LoopBridge::Stop() {
  {
    std::lock_guard<std::mutex> guard(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->turned.notify_all();
  if (waiter_.joinable()) {
    // The waiter may sleep in the framework loop's wait: a posted no-op wakes it.
    loop_.PostTask([] {});
    waiter_.join();
  }
}

std::uint64_t Win32LoopBridge::Turns() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return shared_->turns;
}

LRESULT CALLBACK Win32LoopBridge::WindowProc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == kTurnMessage) {
    auto* self = reinterpret_cast<Win32LoopBridge*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
      {
        std::lock_guard<std::mutex> guard(self->shared_->mutex);
        // The waiter may wait again from now on: a handler of this turn that runs a nested
        // loop gets further turns inside it.
        self->shared_->turn_queued = false;
        self->shared_->turned.notify_all();
        if (self->shared_->stopping) {
          return 0;
        }
      }
      self->Turn();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void Win32LoopBridge::QueueTurn() {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> guard(shared_->mutex);
    window = shared_->window;
  }
  if (window != nullptr) {
    PostMessageW(window, kTurnMessage, 0, 0);
  }
}

void Win32LoopBridge::Turn() {
  loop_.RunUntilIdle();
  if (after_turn_) {
    after_turn_();
  }
  std::lock_guard<std::mutex> guard(shared_->mutex);
  ++shared_->turns;
}

void Win32LoopBridge::Wait() {
  for (;;) {
    {
      // One queued turn at a time: until it has started, what it will handle is still
      // pending and the wait would return at once.
      std::unique_lock<std::mutex> lock(shared_->mutex);
      shared_->turned.wait(lock, [this] { return !shared_->turn_queued || shared_->stopping; });
      if (shared_->stopping) {
        return;
      }
    }
    if (loop_.QuitRequested()) {
      // The last turn saw the quit; the waits would not block any more.
      PostMessageW(window_, WM_NULL, 0, 0);
      return;
    }
    loop_.WaitForMessages(kWaitBoundMs);
    {
      std::lock_guard<std::mutex> guard(shared_->mutex);
      if (shared_->stopping) {
        return;
      }
      shared_->turn_queued = true;
    }
    QueueTurn();
  }
}

int Win32LoopBridge::Run() {
  if (!Start()) {
    return loop_.ExitCode();
  }
  MSG message{};
  while (!loop_.QuitRequested()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      break;
    }
    Dispatch(message);
  }
  Stop();
  return loop_.ExitCode();
}

int DispatchPendingMessages(int max_messages, bool* saw_quit) {
  int dispatched = 0;
  MSG message{};
  while (dispatched < max_messages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      if (saw_quit != nullptr) {
        *saw_quit = true;
      } else {
        // Nobody here takes it: the loop outside must still see it.
        PostQuitMessage(static_cast<int>(message.wParam));
      }
      break;
    }
    Dispatch(message);
    ++dispatched;
  }
  return dispatched;
}

}  // namespace win32gui

namespace win32gui {

int DispatchPaintMessages(int max_messages) {
  int dispatched = 0;
  MSG message{};
  // Messages sent from other threads are handled by the peek itself.
  while (dispatched < max_messages &&
         PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT) != FALSE) {
    if (message.message == WM_QUIT) {
      // Not this pass's to take: the loop outside sees it.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    DispatchMessageW(&message);
    ++dispatched;
  }
  return dispatched;
}

}  // namespace win32gui
