#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "tests/unfold/app/program_rig.h"

namespace app_e2e {

// Short bounds for the CAD's calls ("[Cad]" of the product configuration), so that a hung CAD
// is given up within a test's time.
inline constexpr const char* kShortCadBounds =
    "[Cad]\nCallTimeout=3\nWorkCallTimeout=4\nEndGrace=2\n";

// The settings files under a rig's folder at one moment, with the rig's own folder written as
// "@ROOT@" in their texts, so that two rigs' files compare although they live apart.
class SettingsSnapshot {
 public:
  explicit SettingsSnapshot(const ProgramRig& rig);

  // The text of a file by its path relative to the rig's folder; nothing when it was not there.
  const std::string* Find(const std::string& relative) const;
  std::string Text(const std::string& relative) const;
  const std::map<std::string, std::string>& Files() const { return files_; }

 private:
  std::map<std::string, std::string> files_;
};

// A settings text with the rig's folder written as in a snapshot ("@ROOT@").
std::string WithRootMarked(const ProgramRig& rig, std::string text);

// Every settings file is as it was before or as the clean run left it, and none has gone.
void ExpectSettingsKept(const ProgramRig& rig, const SettingsSnapshot& before,
                        const SettingsSnapshot& clean);

// No job settings file (Parameter.ini, ParametricParameter.ini) appeared or changed outside the
// job folder: a run never writes one into a folder the operator did not name.
void ExpectNoJobSettingsOutsideTheJob(const ProgramRig& rig, const SettingsSnapshot& before);

// The results of the summary file at rig.TempPath("summary.json"), by path; empty when there is
// no such file.
std::map<std::string, std::string> SummaryResults(const ProgramRig& rig);

// What became of events sent to the program's event sink by a process that is not the CAD.
struct StrangerAnswers {
  bool found_sink = false;   // the sink's place was in the journal
  std::size_t sent = 0;      // events sent (a small and a huge one)
  std::size_t accepted = 0;  // events the program answered without an error
};

// Sends the event (of the add-in's event interface) to the sink the running program advised,
// once with a small argument and once with an array of 200 000 elements.
StrangerAnswers SendStrangerEvents(const ProgramRig& rig, const std::string& event);

// A mount over a folder for a test's life, to make a target folder read-only or full: needs root
// with the right to mount (as in CI); the tests skip with the reason elsewhere. Unmounted when it
// goes; the folder then holds its files as they were before the mount.
class FolderMount {
 public:
  // The folder read-only where it stands: a read-only bind mount of itself.
  static std::unique_ptr<FolderMount> ReadOnly(const std::string& folder, std::string& why_not);
  // A small file system over the folder holding its files, the free space filled up.
  static std::unique_ptr<FolderMount> Full(const std::string& folder, std::string& why_not);
  ~FolderMount();
  FolderMount(const FolderMount&) = delete;
  FolderMount& operator=(const FolderMount&) = delete;

 private:
  FolderMount(std::string folder, std::string kept) : folder_(folder), kept_(kept) {}
  std::string folder_;
  std::string kept_;  // a copy made to fill a full mount, removed with it; empty otherwise
};

}  // namespace app_e2e
