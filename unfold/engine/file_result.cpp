#include "unfold/engine/file_result.h"

#include <cctype>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/utf16.h"
#include "unfold/engine/processing_log_names.h"

namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return std::string();
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The text with the entities an HTML writer uses for its own characters decoded.
std::string DecodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&amp;", '&'}};
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    bool decoded = false;
    for (const auto& [entity, character] : kEntities) {
      if (text.substr(at, entity.size()) == entity) {
        out += character;
        at += entity.size();
        decoded = true;
        break;
      }
    }
    if (!decoded) {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace

std::string LastTextLine(std::string_view html) {
  std::string text;
  bool in_tag = false;
  for (std::size_t at = 0; at < html.size(); ++at) {
    const char c = html[at];
    // A tag opens with "<" and a letter, "/" or "!"; any other "<" or ">" is text a writer
    // left unescaped.
    const char next = at + 1 < html.size() ? html[at + 1] : '\0';
    if (!in_tag && c == '<' &&
        (std::isalpha(static_cast<unsigned char>(next)) != 0 || next == '/' || next == '!')) {
      in_tag = true;
    } else if (in_tag) {
      in_tag = c != '>';
    } else {
      text += c;
    }
  }
  text = DecodeEntities(text);
  std::string last;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line =
        Trimmed(std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
    if (!line.empty()) {
      last = line;
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return last;
}

FileResult ReadFileResult(platform::FileSystem& file_system, std::string_view log_folder,
                          std::string_view path) {
  FileResult result;
  const std::optional<std::string> log =
      file_system.ReadWholeFile(PerFileLogPath(log_folder, platform::FileNamePart(path)));
  if (!log) {
    return result;
  }
  result.logged = true;
  result.detail = LastTextLine(*log);
  // The entry usually repeats the path; what follows it is the news.
  const std::size_t at = result.detail.find(path);
  if (at != std::string::npos) {
    std::string rest = Trimmed(std::string_view(result.detail).substr(at + path.size()));
    if (!rest.empty() && rest.front() == ':') {
      rest = Trimmed(std::string_view(rest).substr(1));
    }
    if (!rest.empty()) {
      result.detail = rest;
    }
  }
  result.failed = platform::FoldCase(result.detail).find("error") != std::string::npos;
  // A log with no text in it (cut short by a full disk, say) tells no success.
  if (result.detail.empty()) {
    result.failed = true;
    result.detail = "its log holds no result";
  }
  return result;
}
