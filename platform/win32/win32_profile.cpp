#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/win32_text.h"

namespace platform {
namespace {

// The largest buffer handed to the system: far above any value the programs read.
constexpr std::size_t kMaxBufferSize = 1 << 20;

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// What the system would write raw and could not read back as written: a line break splits the
// line into keys nobody wrote, a key with '=' or starting with '[' reads as something else.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t first = key.find_first_not_of(" \t");
  return !HasLineBreakOrNul(section) && !HasLineBreakOrNul(key) && !HasLineBreakOrNul(value) &&
         first != std::string_view::npos && key.find('=') == std::string_view::npos &&
         key[first] != '[';
}

}  // namespace

std::string Win32Profile::GetString(std::string_view path, std::string_view section,
                                    std::string_view key, std::string_view default_value,
                                    std::size_t buffer_size) {
  buffer_size = std::min(buffer_size, kMaxBufferSize);
  if (buffer_size == 0)
    return {};
  std::vector<wchar_t> buffer(buffer_size, L'\0');
  const DWORD length = GetPrivateProfileStringW(
      WideText(section).c_str(), WideText(key).c_str(), WideText(default_value).c_str(),
      buffer.data(), static_cast<DWORD>(buffer.size()), WideText(path).c_str());
  return NarrowText(std::wstring_view(buffer.data(), std::min<std::size_t>(length, buffer_size)));
}

std::int32_t Win32Profile::GetInt(std::string_view path, std::string_view section,
                                  std::string_view key, std::int32_t default_value) {
  const UINT value = GetPrivateProfileIntW(WideText(section).c_str(), WideText(key).c_str(),
                                           default_value, WideText(path).c_str());
  return static_cast<std::int32_t>(value);
}

bool Win32Profile::WriteString(std::string_view path, std::string_view section,
                               std::string_view key, std::string_view value) {
  if (!IsWritable(section, key, value))
    return false;
  return WritePrivateProfileStringW(WideText(section).c_str(), WideText(key).c_str(),
                                    WideText(value).c_str(), WideText(path).c_str()) != 0;
}

}  // namespace platform
