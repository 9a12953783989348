/*
 * Records help calls in public fields and reports success for them. When a test has set a journal,
 * each call is also appended there as text, in the order of the calls. The journal is borrowed, so
 * it must outlive its use here.
 */
#include "tests/support/recording_help.h"

namespace test_support {

bool RecordingHelp::Initialize(std::uint32_t& cookie) {
  cookie = kCookie;
  ++initializations;
  if (journal != nullptr) {
    journal->push_back("InitializeHelp");
  }
  return true;
}

bool RecordingHelp::ShowTopic(const std::string& path, std::uint32_t context_id,
                              const framework::Dialog* owner) {
  topics.push_back({path, context_id, owner});
  if (journal != nullptr) {
    journal->push_back("ShowHelp " + path + " " + std::to_string(context_id));
  }
  return true;
}

void RecordingHelp::Uninitialize(std::uint32_t cookie) {
  uninitialized_cookies.push_back(cookie);
  if (journal != nullptr) {
    journal->push_back("UninitializeHelp");
  }
}

// A topic with path "a.chm" and context id 12 becomes "a.chm 12".
std::vector<std::string> RecordingHelp::TopicTexts() const {
  std::vector<std::string> texts;
  for (const Topic& topic : topics) {
    texts.push_back(topic.path + " " + std::to_string(topic.context_id));
  }
  return texts;
}

}  // namespace test_support
