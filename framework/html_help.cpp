#include "framework/html_help.h"

#include "platform/processes.h"

namespace framework {

namespace {
// Any value but 0, so that a caller can tell a cookie that was handed out.
constexpr std::uint32_t kViewerCookie = 1;
}  // namespace

bool ViewerHtmlHelp::Initialize(std::uint32_t& cookie) {
  initialized_ = true;
  cookie_ = kViewerCookie;
  cookie = cookie_;
  return true;
}

bool ViewerHtmlHelp::ShowTopic(const std::string& path, std::uint32_t /*context_id*/,
                               const Dialog* /*owner*/) {
  if (path.empty()) {
    return false;
  }
  return processes_.OpenWithDefaultViewer(path, platform::ShowState::kNormal).ok;
}

void ViewerHtmlHelp::Uninitialize(std::uint32_t cookie) {
  if (initialized_ && cookie == cookie_) {
    initialized_ = false;
  }
}

}  // namespace framework
