/*
 * Writes DWORD values and reads string values through the Win32 registry calls, converting UTF-8
 * arguments to wide text first. Both methods pass the key path through KeyPath and refuse a value
 * name holding a NUL, since the calls take NUL-terminated names and would see only the part before
 * it. Failure comes back as false or nothing, without the system's error code.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <string>

#include "platform/win32/win32_text.h"

namespace platform {
namespace {

// The key path with '\' between its parts and no separator at either end; nothing for a path
// the registry would not take (empty parts, NUL).
std::optional<std::wstring> KeyPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::string normal(path);
  for (char& c : normal) {
    if (c == '/')
      c = '\\';
  }
  while (!normal.empty() && normal.back() == '\\')
    normal.pop_back();
  while (!normal.empty() && normal.front() == '\\')
    normal.erase(normal.begin());
  // The ends are trimmed by now, so a double separator means an empty part inside: "/a/b/" has
  // become "a\b", while "a//b" is refused.
  if (normal.empty() || normal.find("\\\\") != std::string::npos)
    return std::nullopt;
  return WideText(normal);
}

// Closes the key when it goes out of scope.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (key_ != nullptr)
      RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  // Pass this only while the key is still null; a handle already held would be overwritten and
  // never closed.
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

bool Win32Registry::WriteCurrentUserDword(std::string_view key_path, std::string_view value_name,
                                          std::uint32_t value) {
  const std::optional<std::wstring> path = KeyPath(key_path);
  if (!path || value_name.find('\0') != std::string_view::npos)
    return false;
  Key key;
  // Opens the key, or creates it when missing, asking for no right beyond setting values.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD data = value;
  return RegSetValueExW(key.Get(), WideText(value_name).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
}

std::optional<std::string> Win32Registry::ReadLocalMachineString(std::string_view key_path,
                                                                 std::string_view value_name) {
  const std::optional<std::wstring> path = KeyPath(key_path);
  if (!path || value_name.find('\0') != std::string_view::npos)
    return std::nullopt;
  const std::wstring name = WideText(value_name);
  // RRF_NOEXPAND hands back %NAME% references as stored; RegGetValueW rejects the REG_EXPAND_SZ
  // type flag without it.
  const DWORD types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, path->c_str(), name.c_str(), types, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
      return std::nullopt;
    // Sizes are in bytes: "abc" with its terminator reports 8, which gives 8 / 2 + 1 = 5 units.
    // The spare unit also covers an odd byte count.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD filled = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_LOCAL_MACHINE, path->c_str(), name.c_str(), types,
                                        nullptr, text.data(), &filled);
    if (status == ERROR_MORE_DATA)
      continue;  // the value grew between the two calls
    if (status != ERROR_SUCCESS)
      return std::nullopt;
    // The byte count includes the terminator, so "abc" yields 4 units here and the loop below cuts
    // it to 3.
    text.resize(filled / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
      text.pop_back();
    return NarrowText(text);
  }
  return std::nullopt;
}

}  // namespace platform
