/*
 * Works out how each named workbook would be treated and prints the result as one text. Each path
 * goes through the same chain: folder, existence and extension tests, the search for a settings
 * file, then the check of the fixed folders which that file switches on. A path that fails a test
 * is recorded with its reason and goes no further; the others are recorded with their facts. Both
 * lists keep the order of the command line and are formatted together at the end.
 */
#include "parametric/app/explain_run.h"

#include <array>
#include <optional>
#include <utility>

#include "parametric/engine/cformiva_ope.h"
#include "platform/ambrel.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "shared/report/explain_text.h"

namespace {

constexpr const char* kSettingSection = "Setting";
// Written in the form HasWorkbookExtension compares with: lower case and without the point.
constexpr std::array<const char*, 4> kWorkbookExtensions = {"xls", "xlsx", "xlsm", "xlsb"};

// The options a command-line run hands over, by key, with the words the operator sees. "Process
// on background" is cleared for every command-line workbook and is left out.
constexpr std::array<std::pair<const char*, const char*>, 6> kOptions = {{
    {"ModelFolder", "fixed model folder"},
    {"SaveFolder", "fixed save folder"},
    {"ExcuteBatchUnfold", "unfold drawing"},
    {"LargeAssemblyMode", "large assembly mode"},
    {"DeleteExcelFiles", "delete processed workbooks"},
    {"ErrExcelRemain", "keep workbooks on error"},
}};

// A missing key reads as 0, and only exactly 1 counts as on, so a value of 2 is off.
bool IsOn(platform::Profile& profile, const std::string& path, const char* key) {
  return profile.GetInt(path, kSettingSection, key, 0) == 1;
}

bool HasWorkbookExtension(const std::string& path) {
  const std::string extension = platform::FoldCase(platform::ExtensionPart(path));
  for (const char* known : kWorkbookExtensions) {
    if (extension == known) {
      return true;
    }
  }
  return false;
}

}  // namespace

int ExplainFormivaRun(const std::vector<std::string>& files, platform::Profile& profile,
                      platform::FileSystem& file_system, const platform::Ambrel& ambrel,
                      platform::Registry& registry, std::ostream& out) {
  const std::string key = ambrel.RegAmbrel(platform::Ambrel::kProductBase);
  // Without a registry key or a "Path" value this stays empty, and then only the workbook's own
  // folder is searched for settings.
  const std::string product =
      key.empty() ? std::string() : registry.ReadLocalMachineString(key, "Path").value_or("");
  std::vector<report::ExplainedFile> handed;
  std::vector<report::ExplainedSkip> skipped;
  for (const std::string& path : files) {
    // Tested first so that a folder gets its own reason; it would otherwise be reported by its
    // missing or unfitting extension.
    if (file_system.IsDirectory(path)) {
      skipped.push_back({path, "a folder: name the workbooks in it"});
      continue;
    }
    if (!file_system.Exists(path)) {
      skipped.push_back({path, "no such file"});
      continue;
    }
    if (!HasWorkbookExtension(path)) {
      skipped.push_back({path, "not a workbook (xls, xlsx, xlsm, xlsb)"});
      continue;
    }
    const std::string folder = platform::FolderPart(path);
    std::optional<std::string> settings;
    // One file governs the whole workbook: the one beside it wins, and the product folder's is
    // used only when that one is absent. The two are not merged, so an option missing beside the
    // workbook is off even if the product folder's file sets it.
    if (file_system.Exists(ParametricParameterPath(folder))) {
      settings = ParametricParameterPath(folder);
    } else if (!product.empty() && file_system.Exists(ParametricParameterPath(product))) {
      settings = ParametricParameterPath(product);
    }
    std::vector<std::string> on;
    std::string missing;
    if (settings) {
      for (const auto& [option, words] : kOptions) {
        if (IsOn(profile, *settings, option)) {
          on.emplace_back(words);
        }
      }
      for (const char* option : {"ModelFolder", "SaveFolder"}) {
        if (!IsOn(profile, *settings, option)) {
          continue;
        }
        // The folder's key is the option's key plus "Name": ModelFolder=1 makes ModelFolderName be
        // read.
        const std::string named =
            profile.GetString(*settings, kSettingSection, std::string(option) + "Name", "", 512);
        if (named.empty() || !file_system.Exists(named)) {
          // The save folder is checked second, so when both are bad its text replaces the model
          // folder's. The key is compared as a std::string because comparing two plain character
          // pointers would compare addresses.
          missing = "the fixed " +
                    std::string(option == std::string("ModelFolder") ? "model" : "save") +
                    " folder of " + *settings + " does not exist: " + named;
        }
      }
    }
    if (!missing.empty()) {
      skipped.push_back({path, missing});
      continue;
    }
    report::ExplainedFile file{path, {}};
    file.facts.emplace_back("settings", settings ? *settings : "none (all options off)");
    file.facts.emplace_back("target folder", folder);
    file.facts.emplace_back("options on", report::JoinedOrNone(on));
    if (settings && IsOn(profile, *settings, "ModelFolder")) {
      file.facts.emplace_back("model folder", profile.GetString(*settings, kSettingSection,
                                                                "ModelFolderName", "", 512));
    }
    if (settings && IsOn(profile, *settings, "SaveFolder")) {
      file.facts.emplace_back(
          "save folder", profile.GetString(*settings, kSettingSection, "SaveFolderName", "", 512));
    }
    handed.push_back(std::move(file));
  }
  out << report::ExplainText("formiva", handed, skipped);
  return 0;
}
