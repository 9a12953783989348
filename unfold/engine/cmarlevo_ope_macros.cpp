// The macro choices of "Tessaro.ini": one section per timing with the order and on/off texts.

#include <memory>
#include <string>

#include "platform/profile.h"
#include "shared/macros/cmacro_group.h"
#include "shared/macros/macro_texts.h"
#include "shared/macros/macro_timings.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_window_port.h"

namespace {

// Room for the long name lists of the macro sections.
constexpr std::size_t kMacroTextBuffer = 50000;
constexpr const char* kMissingText = "err";
// Older files kept the texts of the import timing here.
constexpr const char* kOldImportSection = "AddInMacro";

// The timings in the order their sections are read and written.
constexpr std::int32_t kSectionOrder[] = {0, 2, 3, 1, 4, 5};

}  // namespace

bool CMarlevoOpe::LoadMacroSettings(const std::string& path) {
  if (window_ == nullptr) {
    return false;
  }
  if (path.empty()) {
    return true;
  }
  const std::unique_ptr<platform::ProfileReader> file = ports_.profile.Read(path);
  const auto read = [&](const char* section, const char* key, bool import_timing) {
    std::string value = file->GetString(section, key, kMissingText, kMacroTextBuffer);
    if (value == kMissingText && import_timing) {
      value = file->GetString(kOldImportSection, key, kMissingText, kMacroTextBuffer);
    }
    return value;
  };
  for (const std::int32_t id : kSectionOrder) {
    const MacroTiming* timing = FindMacroTiming(UnfoldMacroTimings(), id);
    const bool import_timing = id == 0;
    CMacroGroup* group = window_->MacroGroup(id);
    const std::string order = read(timing->section, kMacroOrderKey, import_timing);
    if (group != nullptr && order != kMissingText) {
      ApplyMacroOrder(*group, order, ports_.collator);
    }
    const std::string on_off = read(timing->section, kMacroOnOffKey, import_timing);
    if (group != nullptr && on_off != kMissingText) {
      ApplyMacroOnOff(*group, on_off, ports_.collator);
    }
  }
  return true;
}

bool CMarlevoOpe::SaveMacroSettings(const std::string& path) {
  if (window_ == nullptr) {
    return false;
  }
  // Without a settings folder there is no file to keep the choices in.
  if (path.empty()) {
    return true;
  }
  for (const bool on_off : {false, true}) {
    for (const std::int32_t id : kSectionOrder) {
      const MacroTiming* timing = FindMacroTiming(UnfoldMacroTimings(), id);
      // A timing without a group has nothing to say; writing empty texts would lose its choices.
      const CMacroGroup* group = window_->MacroGroup(id);
      if (group == nullptr) {
        continue;
      }
      ports_.profile.WriteString(path, timing->section, on_off ? kMacroOnOffKey : kMacroOrderKey,
                                 on_off ? MacroOnOffText(*group) : MacroOrderText(*group));
    }
  }
  return true;
}
