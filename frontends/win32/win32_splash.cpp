#include "frontends/win32/win32_splash.h"

#include <optional>

#include "frontends/win32/dialog_template_ex.h"
#include "frontends/win32/win32_images.h"
#include "platform/win32/win32_text.h"

namespace win32gui {
namespace {

// How much larger than its own size the icon is drawn on the splash.
constexpr int kIconScale = 3;
// The splash's colours: white at the top, a light blue at the bottom, a dark blue title.
constexpr COLORREF kTop = RGB(255, 255, 255);
constexpr COLORREF kBottom = RGB(196, 212, 232);
constexpr COLORREF kTitle = RGB(32, 48, 80);

int Blend(int top, int bottom, int at, int height) {
  return top + (bottom - top) * at / (height > 1 ? height - 1 : 1);
}

}  // namespace

Win32Splash::Win32Splash(const framework::DialogTemplate& definition, int version_label,
                         std::string title, const std::string& version_text,
                         std::string_view icon_name)
    : title_(std::move(title)), icon_name_(icon_name) {
  // Only the version label is a control: the rest of the splash is painted.
  framework::DialogTemplate shown = definition;
  shown.controls.clear();
  for (const framework::ControlTemplate& control : definition.controls) {
    if (control.id == version_label) {
      shown.controls.push_back(control);
    }
  }
  if (!model_.Create(shown, [](int) { return std::optional<std::string>(); })) {
    return;
  }
  model_.SetItemText(version_label, version_text);
  const std::vector<std::uint16_t> made =
      BuildDialogTemplate(model_, definition.font_name, definition.font_size,
                          WS_POPUP | WS_BORDER | DS_CENTER, WS_EX_TOOLWINDOW);
  window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                       reinterpret_cast<LPCDLGTEMPLATEW>(made.data()), nullptr,
                                       &DialogProc, reinterpret_cast<LPARAM>(this));
  if (window_ == nullptr) {
    return;
  }
  LOGFONTW font{};
  HFONT dialog_font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
  if (dialog_font != nullptr && GetObjectW(dialog_font, sizeof(font), &font) != 0) {
    font.lfHeight *= 3;
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    title_font_ = CreateFontIndirectW(&font);
  }
}

Win32Splash::~Win32Splash() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  if (title_font_ != nullptr) {
    DeleteObject(title_font_);
  }
}

void Win32Splash::Show() {
  if (window_ == nullptr) {
    return;
  }
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

INT_PTR CALLBACK Win32Splash::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lparam);
    return FALSE;
  }
  auto* self = reinterpret_cast<Win32Splash*>(GetWindowLongPtrW(window, DWLP_USER));
  if (self == nullptr) {
    return FALSE;
  }
  switch (message) {
    case WM_ERASEBKGND:
      self->Paint(reinterpret_cast<HDC>(wparam));
      SetWindowLongPtrW(window, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      // The version label on white, as it stands on the painted top.
      SetBkColor(reinterpret_cast<HDC>(wparam), kTop);
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    default:
      return FALSE;
  }
}

void Win32Splash::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(window_, &client);
  const int width = client.right;
  const int height = client.bottom;
  for (int y = 0; y < height; ++y) {
    const COLORREF colour = RGB(Blend(GetRValue(kTop), GetRValue(kBottom), y, height),
                                Blend(GetGValue(kTop), GetGValue(kBottom), y, height),
                                Blend(GetBValue(kTop), GetBValue(kBottom), y, height));
    HBRUSH brush = CreateSolidBrush(colour);
    RECT line{0, y, width, y + 1};
    FillRect(dc, &line, brush);
    DeleteObject(brush);
  }
  int text_left = width / 10;
  const int top = height / 4;
  if (const std::optional<XpmImage> icon = ResourceImage(icon_name_)) {
    for (int y = 0; y < icon->height; ++y) {
      for (int x = 0; x < icon->width; ++x) {
        const std::uint32_t pixel = icon->At(x, y);
        if ((pixel >> 24) == 0) {
          continue;
        }
        HBRUSH brush =
            CreateSolidBrush(RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff));
        RECT cell{text_left + x * kIconScale, top + y * kIconScale,
                  text_left + (x + 1) * kIconScale, top + (y + 1) * kIconScale};
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
      }
    }
    text_left += icon->width * kIconScale + width / 20;
  }
  HGDIOBJ old = title_font_ != nullptr ? SelectObject(dc, title_font_) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTitle);
  const std::wstring title = platform::WideText(title_);
  TextOutW(dc, text_left, top, title.c_str(), static_cast<int>(title.size()));
  if (old != nullptr) {
    SelectObject(dc, old);
  }
}

}  // namespace win32gui
