// The macro choices of "Formiva.ini", the macro catalogue built for every use, and the check
// of the maker's second add-in.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_window_port.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/macros/macro_texts.h"
#include "shared/macros/macro_timings.h"
#include "shared/macros/scan_user_macros.h"

namespace {

constexpr const char* kProgramIniName = "Formiva.ini";
// Room for the long name lists of the macro sections.
constexpr std::size_t kMacroTextBuffer = 50000;
// Default handed to the reader to tell a missing key from one stored empty: an empty value
// replaces the window's text, this one does not.
constexpr const char* kMissingText = "err";

// The second add-in answers through a procedure of its macro file.
constexpr const char* kLuvenaMacroName = "LuvenaAddin";
constexpr const char* kLuvenaProcedure = "B22F713B_D70C_4149_BFF0_3D00A8225B2C";

// The window's text arrays are indexed up to this count; the loops also stop at the number of
// timings or groups, whichever is smaller.
constexpr std::size_t kTimingCount = 4;

}  // namespace

std::string CFormivaOpe::GetProgramIniPath() const {
  const std::string folder = ports_.ambrel.DirAmbrel(platform::Ambrel::kProductSettings);
  if (folder.empty()) {
    return {};
  }
  // A folder configured without a trailing separator still names a file inside it.
  return platform::JoinPath(folder, kProgramIniName);
}

std::string CFormivaOpe::MacroFolder() const {
  const std::string product_folder = ProductFolder();
  // Without a product folder a bare "UserMacros" would name a folder wherever the program
  // happens to run.
  if (product_folder.empty()) {
    return {};
  }
  return UserMacroFolder(product_folder);
}

// An unknown settings folder is not a failure: the window keeps its texts and the result is still
// true.
bool CFormivaOpe::LoadMacroSettings() {
  if (window_ == nullptr) {
    return false;
  }
  const std::string path = GetProgramIniPath();
  if (path.empty()) {
    return true;
  }
  // Starts from a copy of the window's present texts, so a key missing from the file leaves its
  // text as it was when the whole set is written back.
  FormivaMacroTexts texts = window_->MacroTexts();
  const std::unique_ptr<platform::ProfileReader> file = ports_.profile.Read(path);
  const auto timings = ParametricMacroTimings();
  for (std::size_t index = 0; index < kTimingCount && index < timings.size(); ++index) {
    const char* section = timings[index].section;
    std::string order = file->GetString(section, kMacroOrderKey, kMissingText, kMacroTextBuffer);
    if (order != kMissingText) {
      texts.order[index] = std::move(order);
    }
    std::string on_off = file->GetString(section, kMacroOnOffKey, kMissingText, kMacroTextBuffer);
    if (on_off != kMissingText) {
      texts.on_off[index] = std::move(on_off);
    }
  }
  window_->SetMacroTexts(texts);
  return true;
}

// As in loading, an unknown settings folder returns true, here with nothing written.
bool CFormivaOpe::SaveMacroSettings() {
  if (window_ == nullptr) {
    return false;
  }
  const std::string path = GetProgramIniPath();
  if (path.empty()) {
    return true;
  }
  const FormivaMacroTexts& texts = window_->MacroTexts();
  const auto timings = ParametricMacroTimings();
  for (std::size_t index = 0; index < kTimingCount && index < timings.size(); ++index) {
    ports_.profile.WriteString(path, timings[index].section, kMacroOrderKey, texts.order[index]);
  }
  for (std::size_t index = 0; index < kTimingCount && index < timings.size(); ++index) {
    ports_.profile.WriteString(path, timings[index].section, kMacroOnOffKey, texts.on_off[index]);
  }
  return true;
}

// Scans the macro folder, refreshes the window's texts from the settings file, then applies those
// texts to the scanned groups. Building the catalogue therefore changes the window too: texts in
// it that were not saved are replaced wherever the file has the key.
std::vector<CMacroGroup> CFormivaOpe::BuildMacroCatalogue() {
  const auto timings = ParametricMacroTimings();
  std::optional<std::vector<CMacroGroup>> scanned =
      ScanUserMacrosAfresh(ports_.file_system, MacroFolder(), timings);
  if (!scanned) {
    std::vector<CMacroGroup> empty;
    // Keeps one group for each timing even when the scan fails, so callers can still go through
    // the groups by timing.
    for (const MacroTiming& timing : timings) {
      empty.emplace_back(timing.id);
    }
    return empty;
  }
  std::vector<CMacroGroup> groups = std::move(*scanned);
  // Must run before the texts are read below. Without a window it does nothing, and the groups are
  // returned as scanned.
  LoadMacroSettings();
  if (window_ == nullptr) {
    return groups;
  }
  const FormivaMacroTexts& texts = window_->MacroTexts();
  // Groups and texts are matched by position alone: group 2 takes order[2] and on_off[2], so the
  // scan must deliver the groups in the order of the timings.
  for (std::size_t index = 0; index < groups.size() && index < kTimingCount; ++index) {
    ApplyMacroOrder(groups[index], texts.order[index], ports_.collator);
  }
  for (std::size_t index = 0; index < groups.size() && index < kTimingCount; ++index) {
    ApplyMacroOnOff(groups[index], texts.on_off[index], ports_.collator);
  }
  return groups;
}

// Builds the catalogue first, with its effect on the window's texts, then asks each switched-on
// macro of the right name until one says yes. The flag is cleared at the start, so no such macro,
// no running CAD and a failed call all end as not active.
bool CFormivaOpe::IsLuvenaActive(bool& active) {
  active = false;
  const std::vector<CMacroGroup> groups = BuildMacroCatalogue();
  // The same macro file may be asked once for every timing in which it is switched on.
  for (const CMacroGroup& group : groups) {
    for (const CMacroDisp& macro : group.MacroList()) {
      if (!macro.IsOn() || !ports_.collator.EqualsIgnoreCase(macro.Name(), kLuvenaMacroName)) {
        continue;
      }
      std::shared_ptr<cad::CadApplication> application;
      // Uses the connector directly instead of GetParametricService, so a CAD that is not running
      // brings neither message 304 nor the program's end.
      if (!cad::IsOk(ports_.cad.GetRunningCad(application)) || !application) {
        continue;
      }
      std::int32_t error = 0;
      cad::VariantBool result;
      // The module name is the macro's name with "1" added, in the spelling of the macro found:
      // LuvenaAddin gives LuvenaAddin1.
      const cad::Status status = application->RunMacro(macro.Path(), macro.Name() + "1",
                                                       kLuvenaProcedure, 0, error, result);
      // The result counts only when the call itself succeeded; any non-zero value then means
      // active, and the remaining macros are not asked.
      if (cad::IsOk(status) && result.Raw() != 0) {
        active = true;
        return true;
      }
    }
  }
  return true;
}
