#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/color_picker.h"
#include "framework/folder_picker.h"

namespace test_support {

// A folder picker with scripted answers (cancelled when the script runs out); records titles.
class FakeFolderPicker final : public framework::FolderPicker {
 public:
  struct Request {
    std::string title;
    bool folders_only = false;
    const framework::Dialog* owner = nullptr;
  };

  std::optional<std::string> Pick(const std::string& title, bool folders_only,
                                  const framework::Dialog* owner) override;

  void QueueAnswer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
  const std::vector<Request>& Requests() const { return requests_; }
  // Runs while the picker is open.
  void SetWhileOpen(std::function<void()> action) { while_open_ = std::move(action); }

 private:
  std::vector<Request> requests_;
  std::deque<std::optional<std::string>> answers_;
  std::function<void()> while_open_;
};

// A colour picker with scripted answers (cancelled when the script runs out); records the
// colours it was opened with.
class FakeColorPicker final : public framework::ColorPicker {
 public:
  std::optional<std::uint32_t> Pick(std::uint32_t initial, const framework::Dialog* owner) override;

  void QueueAnswer(std::optional<std::uint32_t> answer) { answers_.push_back(answer); }
  const std::vector<std::uint32_t>& Initials() const { return initials_; }

 private:
  std::vector<std::uint32_t> initials_;
  std::deque<std::optional<std::uint32_t>> answers_;
};

}  // namespace test_support
