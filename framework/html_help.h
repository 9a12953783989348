#pragma once

#include <cstdint>
#include <string>

namespace platform {
class FileSystem;
class Processes;
}  // namespace platform

namespace framework {

class Dialog;

// The address of a topic in an HTML help page: "file://" with the absolute path ('/' between
// its parts, a drive after one more '/'), characters outside the unreserved set
// percent-encoded, then "#topic-<context id>".
std::string HelpTopicAddress(const std::string& page_path, std::uint32_t context_id);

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
// viewer through the processes port. A viewer is told the topic through the address: an HTML
// help page (the help file itself when it is one, else an HTML page of the same name beside
// it) opens as "file://<path>#topic-<context id>". A help file without such a page opens at its
// start. Initialisation only hands out a cookie; there is nothing to set up or tear down. A
// viewer that cannot be started fails that request only; the next request tries again, since
// the desktop may have gained a viewer meanwhile.
class ViewerHtmlHelp final : public HtmlHelp {
 public:
  ViewerHtmlHelp(platform::Processes& processes, platform::FileSystem& file_system)
      : processes_(processes), file_system_(file_system) {}

  bool Initialize(std::uint32_t& cookie) override;
  bool ShowTopic(const std::string& path, std::uint32_t context_id, const Dialog* owner) override;
  void Uninitialize(std::uint32_t cookie) override;

  bool IsInitialized() const { return initialized_; }

 private:
  platform::Processes& processes_;
  platform::FileSystem& file_system_;
  bool initialized_ = false;
  std::uint32_t cookie_ = 0;
};

}  // namespace framework
