#include "cadsim/addin_state_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/file_replace.h"

namespace cadsim {

namespace {

constexpr std::string_view kUnfold = "UnfoldBatchService";
constexpr std::string_view kParametric = "ParametricService";

std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

void WriteService(std::ostream& out, std::string_view name, const ServiceMemory& memory) {
  out << name << ".TargetFolder=" << Escape(memory.target_folder) << '\n';
  for (const auto& [index, folder] : memory.folder_history) {
    out << name << ".History." << index << '=' << Escape(folder) << '\n';
  }
}

void ReadLine(std::string_view key, std::string_view value, ServiceMemory& memory) {
  if (key == "TargetFolder") {
    memory.target_folder = Unescape(value);
    return;
  }
  constexpr std::string_view kHistory = "History.";
  if (key.substr(0, kHistory.size()) == kHistory) {
    const auto number = key.substr(kHistory.size());
    int index = 0;
    const auto* end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, index);
    if (!number.empty() && result.ec == std::errc() && result.ptr == end) {
      memory.folder_history[index] = Unescape(value);
    }
  }
}

}  // namespace

AddInStateFile::AddInStateFile(std::string settings_folder) : folder_(std::move(settings_folder)) {
  if (!folder_.empty()) {
    path_ = (std::filesystem::path(folder_) / kFileName).string();
  }
}

AddInMemory AddInStateFile::Load() const {
  AddInMemory memory;
  if (path_.empty()) {
    return memory;
  }
  std::ifstream file(path_, std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const auto equals = line.find('=');
    const auto dot = line.find('.');
    if (equals == std::string::npos || dot == std::string::npos || dot > equals) {
      continue;
    }
    const std::string_view view(line);
    const auto service = view.substr(0, dot);
    const auto key = view.substr(dot + 1, equals - dot - 1);
    const auto value = view.substr(equals + 1);
    if (service == kUnfold) {
      ReadLine(key, value, memory.unfold);
    } else if (service == kParametric) {
      ReadLine(key, value, memory.parametric);
    }
  }
  return memory;
}

bool AddInStateFile::Save(const AddInMemory& memory) const {
  if (path_.empty()) {
    return true;
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::ostringstream text;
  text << "# State of the stand-in CAD's add-in; written by cadsim.\n";
  WriteService(text, kUnfold, memory.unfold);
  WriteService(text, kParametric, memory.parametric);
  // A full disk or a folder that went away leaves the previous state and no temporary file.
  return platform::ReplaceFileAtomically(path_, text.str());
}

}  // namespace cadsim
