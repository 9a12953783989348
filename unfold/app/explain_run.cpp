/*
 * Tells what a run over the given files would do without starting one: it only reads settings and
 * checks which paths exist, then writes one report to the stream. A first pass over the paths
 * works out the target folder the run would begin with. A second pass sorts each path into handed
 * or skipped and carries the last settings file found on to the next path, so the order of the
 * paths matters in both. The run's own material table is looked up last.
 */
#include "unfold/app/explain_run.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/ambrel.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shared/report/explain_text.h"
#include "unfold/engine/extension_list.h"
#include "unfold/engine/parameter_file.h"

namespace {

constexpr const char* kSettingSection = "Setting";
constexpr const char* kMaterialTableName = "Material.txt";

// The switches of the section "Setting" that change what the add-in does, by key, with the
// words the operator sees for them.
constexpr std::array<std::pair<const char*, const char*>, 15> kJobSwitches = {{
    {"SetMaterial", "define attributes"},
    {"OnceStop", "stop when no material name"},
    {"GetThickness", "thickness from front face"},
    {"Configuration", "each configuration"},
    {"SaveFolder", "fixed save folder"},
    {"FilenameAsPartName", "file name as part name"},
    {"DeleteOriginalFiles", "delete originals"},
    {"ErrImportRemain", "keep imports on error"},
    {"ExcuteBatchUnfold", "batch unfold"},
    {"IsAddNameBySuccess", "suffix on success"},
    {"NotOverwriteLog", "keep logs"},
    {"UnfoldByXYCoord", "unfold by XY"},
    {"ProcessBackground", "in background"},
    {"SubFolder", "subfolders"},
    {"UserDefine", "user extensions"},
}};

// These keys must stay the same as those ReadSwitches reads; otherwise the report would name types
// that the matching does not use.
constexpr std::array<std::pair<const char*, const char*>, 6> kFileTypes = {{
    {"IGES", "IGES"},
    {"STEP", "STEP"},
    {"ACIS", "ACIS"},
    {"Parasolid", "Parasolid"},
    {"SolidWorksPart", "part files"},
    {"SolidWorksAssem", "assembly files"},
}};

// Exactly 1 means on. A missing key reads as 0, and a value such as 2 counts as off too.
bool IsOn(platform::Profile& profile, const std::string& path, const char* key) {
  return profile.GetInt(path, kSettingSection, key, 0) == 1;
}

FileTypeSwitches ReadSwitches(platform::Profile& profile, const std::string& path) {
  FileTypeSwitches switches;
  switches.iges = IsOn(profile, path, "IGES");
  switches.step = IsOn(profile, path, "STEP");
  switches.acis = IsOn(profile, path, "ACIS");
  switches.parasolid = IsOn(profile, path, "Parasolid");
  switches.solid_works_part = IsOn(profile, path, "SolidWorksPart");
  switches.solid_works_assem = IsOn(profile, path, "SolidWorksAssem");
  switches.user_define = IsOn(profile, path, "UserDefine");
  // Read even when "UserDefine" is off; the list given here applies when the key is missing.
  switches.user_define_ext =
      profile.GetString(path, kSettingSection, "UserDefineExt", "ipt;par;prt.*", 512);
  switches.sub_folder = IsOn(profile, path, "SubFolder");
  return switches;
}

// The settings file a file's folder would load: its own, else the product folder's.
std::optional<std::string> SettingsFileFor(platform::FileSystem& file_system,
                                           const std::string& folder, const std::string& base) {
  // An empty folder is not searched, even if the path built from it exists; the product folder's
  // file is tried next.
  const std::string own = ParameterFilePath(folder);
  if (!folder.empty() && file_system.Exists(own)) {
    return own;
  }
  if (!base.empty() && file_system.Exists(ParameterFilePath(base))) {
    return ParameterFilePath(base);
  }
  return std::nullopt;
}

// Searches in the same order as SettingsFileFor. The result is text for the report, not always a
// path, so it must not be opened as a file.
std::string MaterialTableFor(platform::FileSystem& file_system, const std::string& folder,
                             const std::string& base) {
  for (const std::string& place : {folder, base}) {
    if (!place.empty() && file_system.Exists(platform::JoinPath(place, kMaterialTableName))) {
      return platform::JoinPath(place, kMaterialTableName);
    }
  }
  return "none (the add-in gets no table)";
}

}  // namespace

int ExplainTessaroRun(const std::vector<std::string>& files, platform::Profile& profile,
                      platform::FileSystem& file_system, const platform::Ambrel& ambrel,
                      const std::string& program_folder, std::ostream& out) {
  const std::string base = ambrel.DirAmbrel(platform::Ambrel::kProductBase);
  std::vector<report::ExplainedFile> handed;
  std::vector<report::ExplainedSkip> skipped;
  // A folder without any settings file keeps the settings the run had: at first none is on.
  std::optional<std::string> settings;
  // The target folder when the run begins. The window opens on the folder the add-in
  // remembers, else the product folder; reading each argument's settings then makes its folder
  // the target folder when its file has a "TargetPath" key, and the product folder when the
  // folder has no settings file at all.
  std::string run_folder = base;
  // The last path that decides wins. With base B, a file in A whose settings have "TargetPath"
  // gives A; a following file in C without a settings file gives B, but if C has a settings file
  // lacking that key, A stays. Paths that the second pass skips count here too.
  for (const std::string& path : files) {
    const std::string own = ParameterFilePath(platform::FolderPart(path));
    if (!file_system.Exists(own)) {
      run_folder = base.empty() ? run_folder : base;
    } else if (profile.GetString(own, "Path", "TargetPath", "err", 260) != "err") {
      // The text read only shows that the key is there: the target becomes the folder of the
      // settings file, not the folder the key names.
      run_folder = platform::FolderPart(path);
    }
  }
  for (const std::string& path : files) {
    if (file_system.IsDirectory(path)) {
      skipped.push_back({path, "a folder: name the files in it"});
      continue;
    }
    const std::string folder = platform::FolderPart(path);
    if (const std::optional<std::string> found = SettingsFileFor(file_system, folder, base)) {
      // Set before the type and existence checks, so that even a file skipped below passes its
      // settings on to the next one.
      settings = found;
    }
    const FileTypeSwitches switches =
        settings ? ReadSwitches(profile, *settings) : FileTypeSwitches{};
    const std::optional<ExtensionList> list = BuildExtensionList(switches);
    const std::string settings_text = settings ? *settings : "none (every file type is off)";
    // Without a list the file is skipped for the same stated reason as one whose extension is not
    // in the list.
    if (!list || !RequestedPathMatches(path, *list)) {
      skipped.push_back({path, "its type (" + platform::ExtensionPart(path) +
                                   ") is not switched on in " + settings_text});
      continue;
    }
    // Checked after the type, so a missing file of a type that is off is reported by its type and
    // not as missing.
    if (!file_system.Exists(path)) {
      skipped.push_back({path, "no such file"});
      continue;
    }
    std::vector<std::string> types;
    std::vector<std::string> on;
    if (settings) {
      for (const auto& [key, words] : kFileTypes) {
        if (IsOn(profile, *settings, key)) {
          types.emplace_back(words);
        }
      }
      // The user's extension text joins the file types as it was typed; the switch itself appears
      // again among the job switches.
      if (switches.user_define) {
        types.push_back(switches.user_define_ext);
      }
      for (const auto& [key, words] : kJobSwitches) {
        if (IsOn(profile, *settings, key)) {
          on.emplace_back(words);
        }
      }
    }
    report::ExplainedFile file{path, {}};
    file.facts.emplace_back("settings", settings_text);
    file.facts.emplace_back("material table", MaterialTableFor(file_system, folder, base));
    file.facts.emplace_back("file types", report::JoinedOrNone(types));
    file.facts.emplace_back("switches on", report::JoinedOrNone(on));
    // The name is shown whenever "SetMaterial" is on, whether or not the fixed name is among the
    // chosen material name sources.
    if (settings && IsOn(profile, *settings, "SetMaterial")) {
      file.facts.emplace_back("fixed material",
                              profile.GetString(*settings, kSettingSection, "FixName", "SPC", 256));
    }
    if (settings && IsOn(profile, *settings, "SaveFolder")) {
      file.facts.emplace_back(
          "save folder", profile.GetString(*settings, kSettingSection, "SaveFolderName", "", 512));
    }
    handed.push_back(std::move(file));
  }
  std::vector<std::pair<std::string, std::string>> before;
  // With every path skipped there is no run to describe, so the target folder and the run's table
  // are left out.
  if (!handed.empty()) {
    std::string table = "none: the run would stop with \"There is no material table.\"";
    // The first hit wins. Unlike the table named for each file, this search goes from the target
    // folder to the program's folder; the product folder counts only when it is one of these two.
    for (const std::string& place : {run_folder, program_folder}) {
      if (!place.empty() && file_system.Exists(platform::JoinPath(place, kMaterialTableName))) {
        table = platform::JoinPath(place, kMaterialTableName);
        break;
      }
    }
    before.emplace_back("target folder", run_folder.empty() ? "none" : run_folder);
    // Also holds when both are empty: the target then shows as "none" and the note still follows.
    // The empty label makes the note a continuation of the line before.
    if (run_folder == base) {
      before.emplace_back("",
                          "(or the last target folder the add-in remembers; a settings file "
                          "with [Path] TargetPath makes its own folder the target)");
    }
    before.emplace_back("material table", table);
  }
  out << report::ExplainText("tessaro", handed, skipped, before);
  // Skipped files are part of the answer, not a failure, so the result is 0 even when nothing was
  // handed.
  return 0;
}
