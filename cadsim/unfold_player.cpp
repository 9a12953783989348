/*
 * Plays one batch entry against the file system and records the outcome in two HTML logs. Process
 * checks the source, writes a small text file as the output, optionally deletes the source, and
 * then logs the result even when the entry failed. Both logs go through WriteHtml, which decides
 * whether a page head is needed. The run log also depends on fresh_run_log_, which BeginBatch sets
 * and the first row clears, so BeginBatch has to come before the first entry of a batch.
 */
#include "cadsim/unfold_player.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace cadsim {

namespace fs = std::filesystem;

namespace {

std::string Html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Cuts at the last dot only: "/in/part.v2.sldprt" gives "part.v2".
std::string BaseName(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool WriteHtml(const fs::path& path, bool append, const std::string& title,
               const std::string& body) {
  std::error_code error;
  // Asked before the stream is opened, because opening creates the file and the page head would
  // then be left out.
  const bool exists = fs::exists(path, error);
  std::ofstream file(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!append || !exists) {
    file << "<html><head><meta charset=\"utf-8\"><title>" << Html(title)
         << "</title></head><body>\n";
  }
  file << body;
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace

std::string PerFileLogName(const std::string& path) {
  return BaseName(path) + "_log.htm";
}

UnfoldResult UnfoldPlayer::Process(const UnfoldJob& job, const UnfoldEntry& entry,
                                   const std::string& log_folder, const std::string& time_text) {
  std::error_code error;
  const fs::path source(entry.path);
  std::string result = "OK";
  bool written = true;
  std::string output_text;
  // These failures only set the result text; written stays true, since it reports failed writes
  // and not bad input.
  if (!fs::is_regular_file(source, error)) {
    result = "Error: the file does not exist";
  } else if (fs::file_size(source, error) == 0 || error) {
    result = "Error: the file is empty";
  } else {
    const fs::path folder =
        job.save_folder.empty() ? source.parent_path() : fs::path(job.save_folder);
    const std::string name =
        BaseName(entry.path) + (job.add_suffix ? job.suffix : std::string()) + ".SLDPRT";
    const fs::path output = folder / name;
    output_text = output.string();
    // An output that does not exist yet is not equivalent to the source, so the usual case goes on
    // to write. When both are the same file, this branch also skips the deletion.
    if (fs::equivalent(output, source, error)) {
      // Never overwrite the file being read.
      result = "OK (kept in place)";
    } else {
      std::ofstream file(output, std::ios::binary | std::ios::trunc);
      file << "Unfolded by the stand-in CAD\nsource=" << entry.path
           << "\nconfiguration=" << entry.configuration << "\nmaterial=" << job.fixed_material
           << '\n';
      // Flushed before the test, so that a full disk shows up here and the source is deleted only
      // after a good write.
      file.flush();
      if (!file) {
        // No half-written output stays behind to pass for a result.
        file.close();
        fs::remove(output, error);
        written = false;
        result = "Error: cannot write " + output_text;
      } else if (job.delete_originals) {
        fs::remove(source, error);
      }
    }
  }

  fs::create_directories(log_folder, error);
  // The &= runs its right side whatever written already holds, so both logs are attempted even
  // after a failed output or a failed first log.
  written &= WriteHtml(
      fs::path(log_folder) / PerFileLogName(entry.path), job.keep_log, BaseName(entry.path),
      "<p>" + Html(time_text) + " " + Html(entry.path) +
          (entry.configuration.empty() ? "" : " [" + Html(entry.configuration) + "]") + ": " +
          Html(result) + (output_text.empty() ? "" : " -> " + Html(output_text)) + "</p>\n");
  written &=
      AppendRunLogRow(job, log_folder,
                      "<tr><td>" + Html(time_text) + "</td><td>" + Html(entry.path) + "</td><td>" +
                          Html(entry.configuration) + "</td><td>" + Html(result) + "</td></tr>\n");
  return {result, written};
}

bool UnfoldPlayer::RecordNoFileImport(const UnfoldJob& job, const std::string& log_folder,
                                      const std::string& time_text) {
  std::error_code error;
  fs::create_directories(log_folder, error);
  return AppendRunLogRow(job, log_folder,
                         "<tr><td>" + Html(time_text) + "</td><td>" + Html(job.work_folder) +
                             "</td><td></td><td>OK (no file import)</td></tr>\n");
}

bool UnfoldPlayer::AppendRunLogRow(const UnfoldJob& job, const std::string& log_folder,
                                   const std::string& row) {
  // Read before the flag is cleared: without keep_log the first row of a batch truncates the log
  // and later rows append to it.
  const bool append = job.keep_log || !fresh_run_log_;
  fresh_run_log_ = false;
  std::string body;
  std::error_code error;
  const fs::path path = fs::path(log_folder) / kRunLogName;
  // The same condition under which WriteHtml writes the page head, so head and table header appear
  // together.
  if (!append || !fs::exists(path, error)) {
    body =
        "<table border=\"1\"><tr><th>Time</th><th>File</th><th>Configuration</th>"
        "<th>Result</th></tr>\n";
  }
  return WriteHtml(path, append, "Tessaro", body + row);
}

}  // namespace cadsim
