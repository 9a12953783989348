/*
 * Keeps one progress line and passes it on only when it changes. HandingOver writes the line; the
 * last file's result or an abort empties it.
 */
#include "shared/report/run_progress.h"

#include <utility>

namespace report {
namespace {

// The name alone: a window title has no room for the folder.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void RunProgress::HandingOver(std::size_t number, std::size_t total, const std::string& path) {
  // At 2 of 3 the path stays empty, so no result clears the line; at 3 of 3 it is remembered.
  last_path_ = number >= total ? path : std::string();
  Show(std::to_string(number) + "/" + std::to_string(total) + " " + FileName(path));
}

void RunProgress::FileFinished(const std::string& path, FileVerdict /*verdict*/,
                               const std::string& /*detail*/) {
  if (!last_path_.empty() && path == last_path_) {
    last_path_.clear();
    Show(std::string());
  }
}

void RunProgress::RunAborted(const std::string& /*reason*/) {
  last_path_.clear();
  Show(std::string());
}

void RunProgress::Show(std::string text) {
  if (text == text_) {
    return;
  }
  // Stored before the call, so Text() already gives the new line inside show_.
  text_ = std::move(text);
  if (show_) {
    show_(text_);
  }
}

}  // namespace report
