#pragma once

#include <cstddef>
#include <string>

namespace report {

// What became of one file the program handed to the add-in.
enum class FileVerdict {
  kDone,
  kFailed,
};

// What a program tells about its work while it goes: the engines and windows call it, a front
// end shows it (lines on stderr, later the GUI's window) and the outcome keeps it for the exit
// code and the summary. Every call comes on the user-interface thread.
class RunReport {
 public:
  virtual ~RunReport() = default;

  // The file is handed over now: number counts from 1 within the run, total is the run's size.
  virtual void HandingOver(std::size_t number, std::size_t total, const std::string& path) = 0;
  // The program learned the file's result (detail: the add-in's words, may be empty).
  virtual void FileFinished(const std::string& path, FileVerdict verdict,
                            const std::string& detail) = 0;
  // An argument the program does not hand over, and why.
  virtual void Skipped(const std::string& path, const std::string& reason) = 0;
  // The settings file and material table that govern a folder's files.
  virtual void SettingsUsed(const std::string& folder, const std::string& settings_file) = 0;
  // A run stopped before its end; reason is one line for the operator.
  virtual void RunAborted(const std::string& reason) = 0;
  // The start-up failed without a message box of its own; reason says what to do.
  virtual void StartupFailed(const std::string& reason) = 0;
  // Something the operator should know that is no failure.
  virtual void Notice(const std::string& text) = 0;

 protected:
  RunReport() = default;
  RunReport(const RunReport&) = default;
  RunReport& operator=(const RunReport&) = default;
};

}  // namespace report
