#include "platform/win32/win32_shell_open.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Extensions that the system runs, or hands to a program that runs them, when asked to open.
constexpr std::array<std::string_view, 27> kRunnable = {
    ".exe", ".com", ".bat", ".cmd", ".pif", ".scr",         ".cpl",       ".msc", ".msi",
    ".msp", ".lnk", ".url", ".vbs", ".vbe", ".js",          ".jse",       ".wsf", ".wsh",
    ".ps1", ".hta", ".reg", ".inf", ".jar", ".application", ".appref-ms", ".scf", ".gadget"};

// The file part of a path or an address: after the last separator, before a query or a
// fragment, without the trailing dots and blanks that the system drops from a name.
std::string FilePart(std::string_view target, bool address) {
  if (address) {
    target = target.substr(0, std::min(target.find('#'), target.find('?')));
  }
  const std::size_t separator = target.find_last_of("\\/:");
  std::string name(separator == std::string_view::npos ? target : target.substr(separator + 1));
  while (!name.empty() && (name.back() == '.' || name.back() == ' '))
    name.pop_back();
  return Lower(name);
}

}  // namespace

bool MayOpenWithViewer(std::string_view target) {
  if (target.empty() || target.find('\0') != std::string_view::npos)
    return false;
  const std::string lower = Lower(target);
  bool address = false;
  if (const std::size_t scheme_end = lower.find("://"); scheme_end != std::string::npos) {
    const std::string scheme = lower.substr(0, scheme_end);
    if (scheme != "file" && scheme != "http" && scheme != "https")
      return false;
    address = true;
  } else if (const std::size_t colon = lower.find(':'); colon != std::string::npos && colon != 1) {
    // "mailto:", "ms-settings:" and other protocols; a drive letter's colon is the second
    // character.
    return false;
  }
  const std::string name = FilePart(target, address);
  const std::size_t point = name.rfind('.');
  if (point == std::string::npos)
    return true;
  const std::string_view extension = std::string_view(name).substr(point);
  return std::find(kRunnable.begin(), kRunnable.end(), extension) == kRunnable.end();
}

}  // namespace platform
