#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/html_help.h"

namespace test_support {

// Help that hands out a cookie and records the initialisations, the topics asked for and the
// uninitialisations.
class RecordingHelp final : public framework::HtmlHelp {
 public:
  struct Topic {
    std::string path;
    std::uint32_t context_id = 0;
    const framework::Dialog* owner = nullptr;
  };

  static constexpr std::uint32_t kCookie = 77;

  bool Initialize(std::uint32_t& cookie) override;
  bool ShowTopic(const std::string& path, std::uint32_t context_id,
                 const framework::Dialog* owner) override;
  void Uninitialize(std::uint32_t cookie) override;

  // The topics as "<path> <context id>".
  std::vector<std::string> TopicTexts() const;

  int initializations = 0;
  std::vector<Topic> topics;
  std::vector<std::uint32_t> uninitialized_cookies;
  // Where each call is also told, in order with a test's other steps ("InitializeHelp",
  // "ShowHelp <path> <context id>", "UninitializeHelp"); null: nowhere.
  std::vector<std::string>* journal = nullptr;
};

}  // namespace test_support
