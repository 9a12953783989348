#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Processes;
}

namespace framework {

class Dialog;

// The help viewer of the platform (HTML Help on Windows): initialised once by a main window,
// asked to show topics of help files, uninitialised with the cookie it gave. Every failure is
// silent for the caller: help that cannot be shown is simply not shown.
class HtmlHelp {
 public:
  virtual ~HtmlHelp() = default;
  // Prepares the viewer; the cookie goes back to Uninitialize. False when help is unavailable.
  virtual bool Initialize(std::uint32_t& cookie) = 0;
  // Shows the topic of that context id of the help file, owned by owner (may be null).
  virtual bool ShowTopic(const std::string& path, std::uint32_t context_id,
                         const Dialog* owner) = 0;
  virtual void Uninitialize(std::uint32_t cookie) = 0;
};

// Help on desktops without HTML Help: the help file is opened with the desktop's default
// viewer through the processes port. Such a viewer cannot be told a topic, so the file opens
// at its start and the context id is not used. Initialisation only hands out a cookie; there
// is nothing to set up or tear down. A viewer that cannot be started fails that request only;
// the next request tries again, since the desktop may have gained a viewer meanwhile.
class ViewerHtmlHelp final : public HtmlHelp {
 public:
  explicit ViewerHtmlHelp(platform::Processes& processes) : processes_(processes) {}

  bool Initialize(std::uint32_t& cookie) override;
  bool ShowTopic(const std::string& path, std::uint32_t context_id, const Dialog* owner) override;
  void Uninitialize(std::uint32_t cookie) override;

  bool IsInitialized() const { return initialized_; }

 private:
  platform::Processes& processes_;
  bool initialized_ = false;
  std::uint32_t cookie_ = 0;
};

}  // namespace framework
