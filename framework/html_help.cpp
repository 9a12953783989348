#include "framework/html_help.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/utf16.h"

namespace framework {

namespace {
// Any value but 0, so that a caller can tell a cookie that was handed out.
constexpr std::uint32_t kViewerCookie = 1;

bool IsHtmlPage(const std::string& path) {
  const std::string extension = platform::FoldCase(platform::ExtensionPart(path));
  return extension == "htm" || extension == "html";
}

// Letters, digits, "-._~" and the separator stay; every other byte is written as %XX.
std::string PercentEncodedPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~' || c == '/';
    if (plain) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

}  // namespace

std::string HelpTopicAddress(const std::string& page_path, std::uint32_t context_id) {
  // An address writes '/' between the parts, and a drive ("C:") after one more '/'.
  std::string url_path = page_path;
  std::replace(url_path.begin(), url_path.end(), platform::kPathSeparator, '/');
  std::string drive;
  if (url_path.size() >= 2 && url_path[1] == ':') {
    drive = "/" + url_path.substr(0, 2);
    url_path.erase(0, 2);
  }
  return "file://" + drive + PercentEncodedPath(url_path) + "#topic-" + std::to_string(context_id);
}

bool ViewerHtmlHelp::Initialize(std::uint32_t& cookie) {
  initialized_ = true;
  cookie_ = kViewerCookie;
  cookie = cookie_;
  return true;
}

bool ViewerHtmlHelp::ShowTopic(const std::string& path, std::uint32_t context_id,
                               const Dialog* /*owner*/) {
  if (path.empty()) {
    return false;
  }
  std::string page;
  if (IsHtmlPage(path)) {
    page = path;
  } else if (const std::string folder = platform::FolderPart(path); !folder.empty()) {
    const std::string beside = platform::JoinPath(folder, platform::BaseNamePart(path) + ".htm");
    if (file_system_.Exists(beside)) {
      page = beside;
    }
  }
  // Only an absolute path makes an address; anything else opens as it is, at its start.
  const bool absolute = !page.empty() && platform::PathFromText(page).is_absolute();
  const std::string target = absolute ? HelpTopicAddress(page, context_id) : path;
  return processes_.OpenWithDefaultViewer(target, platform::ShowState::kNormal).ok;
}

void ViewerHtmlHelp::Uninitialize(std::uint32_t cookie) {
  if (initialized_ && cookie == cookie_) {
    initialized_ = false;
  }
}

}  // namespace framework
