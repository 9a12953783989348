/*
 * Checks what a run of the program left behind, and stages some faults itself. Snapshots hold a
 * rig's settings files with its folder replaced by a mark; the expectations take a fresh one and
 * compare it with those passed in, so the "before" snapshot must be taken ahead of the run. Other
 * helpers read the run's summary, send events to the sink found in the journal, and put mounts
 * over a folder that last as long as the returned object.
 */
#include "tests/unfold/app/fault_checks.h"

#include <gtest/gtest.h>
#include <sdbus-c++/sdbus-c++.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace app_e2e {
namespace {

constexpr const char* kRootMark = "@ROOT@";

// An empty root would match everywhere without end, so it leaves the text alone. The search goes
// on from the mark just written, which has no slash and so cannot match a path.
std::string Normalised(std::string text, const std::string& root) {
  for (std::size_t at = text.find(root); !root.empty() && at != std::string::npos;
       at = text.find(root, at)) {
    text.replace(at, root.size(), kRootMark);
  }
  return text;
}

bool IsJobSettingsName(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return name == "Parameter.ini" || name == "ParametricParameter.ini";
}

}  // namespace

std::string WithRootMarked(const ProgramRig& rig, std::string text) {
  const std::string root = rig.TempPath("");
  // Cuts the last character, the separator, so that it stays in the text: a file in the folder
  // reads @ROOT@/name.
  return Normalised(std::move(text), root.empty() ? root : root.substr(0, root.size() - 1));
}

SettingsSnapshot::SettingsSnapshot(const ProgramRig& rig) {
  for (const auto& [relative, text] : rig.SettingsFiles()) {
    files_[relative] = WithRootMarked(rig, text);
  }
}

const std::string* SettingsSnapshot::Find(const std::string& relative) const {
  const auto found = files_.find(relative);
  return found == files_.end() ? nullptr : &found->second;
}

std::string SettingsSnapshot::Text(const std::string& relative) const {
  const std::string* text = Find(relative);
  return text == nullptr ? std::string() : *text;
}

// A file that is new since the earlier snapshot passes only if the clean run left the same text.
// The second loop is needed because the first sees only files that still exist.
void ExpectSettingsKept(const ProgramRig& rig, const SettingsSnapshot& before,
                        const SettingsSnapshot& clean) {
  const SettingsSnapshot now(rig);
  for (const auto& [relative, text] : now.Files()) {
    const std::string* was = before.Find(relative);
    const std::string* clean_text = clean.Find(relative);
    EXPECT_TRUE((was != nullptr && *was == text) || (clean_text != nullptr && *clean_text == text))
        << relative << " is neither as before nor as a clean run leaves it:\n"
        << text;
  }
  for (const auto& [relative, text] : before.Files()) {
    EXPECT_NE(now.Find(relative), nullptr) << relative << " has gone";
  }
}

void ExpectNoJobSettingsOutsideTheJob(const ProgramRig& rig, const SettingsSnapshot& before) {
  const SettingsSnapshot now(rig);
  for (const auto& [relative, text] : now.Files()) {
    if (!IsJobSettingsName(relative) || relative.rfind("job/", 0) == 0) {
      continue;
    }
    const std::string* was = before.Find(relative);
    EXPECT_TRUE(was != nullptr && *was == text) << relative << " was written by the run";
  }
}

std::map<std::string, std::string> SummaryResults(const ProgramRig& rig) {
  std::map<std::string, std::string> results;
  std::ifstream in(rig.TempPath("summary.json"));
  if (!in) {
    return results;
  }
  // With exceptions turned off, a broken file parses to a discarded value and gives an empty map,
  // like a missing one.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.contains("files")) {
    return results;
  }
  for (const nlohmann::json& file : json.at("files")) {
    results[file.at("path").get<std::string>()] = file.at("result").get<std::string>();
  }
  return results;
}

StrangerAnswers SendStrangerEvents(const ProgramRig& rig, const std::string& event) {
  StrangerAnswers answers;
  // Where the sink lives, as the add-in was told: ["<bus name>","<object path>"].
  std::string bus_name;
  std::string path;
  // Runs through the whole journal, so the last well-formed Advise wins when there are several.
  for (const cadsim::JournalEntry& entry : rig.Journal()) {
    if (entry.op != "AddInHub.Advise") {
      continue;
    }
    const nlohmann::json args = nlohmann::json::parse(entry.args, nullptr, false);
    if (args.is_array() && args.size() >= 2 && args[0].is_string() && args[1].is_string()) {
      bus_name = args[0].get<std::string>();
      path = args[1].get<std::string>();
    }
  }
  if (bus_name.empty()) {
    return answers;
  }
  answers.found_sink = true;
  auto stranger = sdbus::createSessionBusConnection();
  auto proxy = sdbus::createProxy(*stranger, bus_name, path);
  for (const std::size_t elements : {std::size_t{2}, std::size_t{200000}}) {
    ++answers.sent;
    try {
      auto call = proxy->createMethodCall("KorvaneBaseCAD.AddInEvents", event);
      const std::vector<sdbus::Variant> files(elements, sdbus::Variant(std::string("/x/a.igs")));
      if (event == "OnAnotherTessaro") {
        call << std::int16_t{-1} << files;
      } else if (elements > 2) {
        // An event without arguments, sent with a huge one all the same.
        call << files;
      }
      // The limit is in microseconds, so 10 seconds; running out of it throws as a refusal does
      // and is not counted as accepted.
      proxy->callMethod(call, 10'000'000);
      ++answers.accepted;
    } catch (const sdbus::Error&) {
      // Refused, as a stranger must be.
    }
  }
  return answers;
}

std::unique_ptr<FolderMount> FolderMount::ReadOnly(const std::string& folder,
                                                   std::string& why_not) {
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    why_not = std::string("cannot mount here: ") + std::strerror(errno);
    return nullptr;
  }
  // Owned from here on, so a failed remount undoes the bind mount on return. Read-only takes a
  // second call because the kernel ignores that flag when first binding.
  std::unique_ptr<FolderMount> mount(new FolderMount(folder, ""));
  if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    why_not = std::string("cannot make a mount read-only here: ") + std::strerror(errno);
    return nullptr;
  }
  return mount;
}

std::unique_ptr<FolderMount> FolderMount::Full(const std::string& folder, std::string& why_not) {
  namespace fs = std::filesystem;
  // Copied before mounting, since the mount hides the folder's own files.
  const std::string kept = folder + ".kept";
  fs::copy(folder, kept, fs::copy_options::recursive);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") != 0) {
    why_not = std::string("cannot mount here: ") + std::strerror(errno);
    fs::remove_all(kept);
    return nullptr;
  }
  // Owned before copying back, so an exception there still unmounts and removes the copy.
  std::unique_ptr<FolderMount> mount(new FolderMount(folder, kept));
  fs::copy(kept, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Whatever room is left goes to a filler file.
  std::ofstream filler(folder + "/filler.bin", std::ios::binary);
  // Flushing each block makes a full disk show at once, and the next write then ends the loop; 512
  // KiB holds at most 128 such blocks.
  const std::string block(4096, '\0');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    filler.flush();
  }
  return mount;
}

// MNT_DETACH takes the mount away even while files in it are open. The copy is removed with an
// error code because a destructor must not throw.
FolderMount::~FolderMount() {
  ::umount2(folder_.c_str(), MNT_DETACH);
  if (!kept_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(kept_, error);
  }
}

}  // namespace app_e2e
