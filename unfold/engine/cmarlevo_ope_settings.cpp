// Reading and writing a folder's "Parameter.ini" between the file and the window's controls.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/c_readings.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/field_text_rules.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/option_lists.h"
#include "unfold/engine/parameter_file.h"

namespace {

namespace ids = marlevo_ids;

constexpr const char* kPathSection = "Path";
constexpr const char* kSettingSection = "Setting";
constexpr const char* kTargetSection = "Target";
constexpr const char* kOptionsSection = "Options";

// Texts arrive through a buffer of this many characters; the default marks a missing key.
constexpr std::size_t kTextBuffer = 260;
constexpr const char* kMissingText = "err";
constexpr std::int32_t kMissingInt = -2;
constexpr double kSmallest = 1e-8;

constexpr const char* kDefaultPropertyName = "Material Name";
constexpr const char* kDefaultFixedName = "SPC";

struct SwitchKey {
  const char* key;
  int control_id;
};

// Switches read in one run, in this order; "NotOverwriteLog" comes later on its own.
constexpr SwitchKey kLoadedSwitches[] = {
    {"SubFolder", ids::kSubFolder},
    {"IGES", ids::kIges},
    {"STEP", ids::kStep},
    {"ACIS", ids::kAcis},
    {"Parasolid", ids::kParasolid},
    {"SolidWorksPart", ids::kSolidWorksPart},
    {"Configuration", ids::kConfiguration},
    {"SolidWorksAssem", ids::kSolidWorksAssem},
    {"UserDefine", ids::kUserDefine},
    {"SaveFolder", ids::kSaveFolder},
    {"FilenameAsPartName", ids::kFilenameAsPartName},
    {"SetMaterial", ids::kSetMaterial},
    {"OnceStop", ids::kOnceStop},
    {"GetThickness", ids::kGetThickness},
    {"DeleteOriginalFiles", ids::kDeleteOriginalFiles},
    {"ErrImportRemain", ids::kErrImportRemain},
    {"ExcuteBatchUnfold", ids::kExcuteBatchUnfold},
    {"IsAddNameBySuccess", ids::kIsAddNameBySuccess},
    {"UnfoldByXYCoord", ids::kUnfoldByXYCoord},
    {"ProcessBackground", ids::kProcessBackground},
};

// The keys of the section "Options": each is a switch or a limit of EngineOptions.
struct OptionKey {
  const char* key;
  bool EngineOptions::*flag;
  std::int32_t EngineOptions::*limit;
};

constexpr OptionKey kOptionKeys[] = {
    {"NoFileImportMode", &EngineOptions::no_file_import_mode, nullptr},
    {"NoHTMLDisplay", &EngineOptions::no_html_display, nullptr},
    {"NoChkReadOnlyFolder", &EngineOptions::no_chk_read_only_folder, nullptr},
    {"ChkSizeIGES", &EngineOptions::chk_size_iges, nullptr},
    {"BatchFileCountLimit", nullptr, &EngineOptions::batch_file_count_limit},
    {"BatchProcessCountLimit", nullptr, &EngineOptions::batch_process_count_limit},
};

void ResetOption(EngineOptions& options, const OptionKey& option) {
  if (option.flag != nullptr) {
    options.*option.flag = false;
  } else {
    options.*option.limit = 0;
  }
}

class SettingsReader {
 public:
  SettingsReader(platform::Profile& profile, const std::string& path)
      : profile_(profile), path_(path) {}

  // The value, or nothing when the key is missing (or holds exactly "err").
  std::optional<std::string> Text(const char* section, const char* key) const {
    std::string value = profile_.GetString(path_, section, key, kMissingText, kTextBuffer);
    if (value == kMissingText) {
      return std::nullopt;
    }
    return value;
  }

  std::optional<std::int32_t> Int(const char* section, const char* key) const {
    const std::int32_t value = profile_.GetInt(path_, section, key, kMissingInt);
    if (value == kMissingInt) {
      return std::nullopt;
    }
    return value;
  }

  // Only "0" and "1" change a switch; "2", "yes" or an empty value leave it as it is.
  void Switch(const char* section, const char* key, CMarlevoWindowPort& window,
              int control_id) const {
    const std::optional<std::string> value = Text(section, key);
    if (value == "0") {
      window.SetChecked(control_id, false);
    } else if (value == "1") {
      window.SetChecked(control_id, true);
    }
  }

  // Whether the key stands in the file, whatever its value.
  bool HasKey(const char* section, const char* key) const {
    return profile_.GetString(path_, section, key, kMissingText, kTextBuffer) != kMissingText ||
           profile_.GetString(path_, section, key, "", kTextBuffer) == kMissingText;
  }

 private:
  platform::Profile& profile_;
  const std::string& path_;
};

void LoadOptionList(const SettingsReader& reader, CMarlevoWindowPort& window, OptionList list,
                    const char* order_key, const char* on_off_key) {
  const std::string order =
      reader.Text(kSettingSection, order_key).value_or(DefaultOptionOrderText(list));
  const std::string on_off =
      reader.Text(kSettingSection, on_off_key).value_or(DefaultOptionOnOffText(list));
  window.SetOptionRows(list, DecodeOptionRows(order, on_off, OptionCount(list)));
}

}  // namespace

bool CMarlevoOpe::LoadParameters(const std::string& path) {
  if (window_ == nullptr) {
    return false;
  }
  CMarlevoWindowPort& window = *window_;
  const SettingsReader reader(ports_.profile, path);

  // The folder that holds the file is the target folder; the stored text itself is not used,
  // so a settings file copied to another folder keeps working there.
  if (reader.Text(kPathSection, "TargetPath")) {
    window.AddToFolderHistory(platform::FolderPart(path));
  }
  if (const auto value = reader.Text(kSettingSection, "UserDefineExt")) {
    window.SetText(ids::kUserDefineExt, *value);
  }
  if (const auto value = reader.Text(kSettingSection, "SaveFolderName")) {
    const bool exists = !value->empty() && ports_.file_system.Exists(*value);
    window.SetText(ids::kSaveFolderName, exists ? *value : std::string());
  }
  if (const auto value = reader.Text(kSettingSection, "PropetyName")) {
    window.SetText(ids::kPropertyName, value->empty() ? kDefaultPropertyName : *value);
  }
  if (const auto value = reader.Text(kSettingSection, "FixName")) {
    const bool valid = !value->empty() && IsValidFixedName(*value);
    window.SetText(ids::kFixedName, valid ? *value : kDefaultFixedName);
  }

  // An ignored fillet size still counts when the direction is compared with it.
  double fillet_size = 0.0;
  if (const auto value = reader.Text(kSettingSection, "FilletSize")) {
    fillet_size = platform::LeadingDouble(*value);
    if (fillet_size > kSmallest) {
      window.SetText(ids::kFilletSize, TrimNumberDisplay(*value));
    }
  }
  if (const auto value = reader.Text(kSettingSection, "DevelopDirection")) {
    const double direction = platform::LeadingDouble(*value);
    if (direction > kSmallest && std::fabs(direction - fillet_size) > kSmallest) {
      window.SetText(ids::kDirection, FormatNumberDisplay(direction));
    }
  }
  if (const auto value = reader.Text(kSettingSection, "DepthOfRightAngledTriangle")) {
    const double depth = platform::LeadingDouble(*value);
    if (depth > kSmallest) {
      window.SetText(ids::kTriangleDepth, FormatNumberDisplay(depth));
    }
  }
  if (const auto value = reader.Text(kSettingSection, "AddNameBySuccess")) {
    if (HasNoForbiddenCharacter(*value)) {
      window.SetText(ids::kAddNameBySuccess, *value);
    }
  }
  if (const auto minutes = reader.Int(kSettingSection, "Time")) {
    if (*minutes > 0) {
      window.SetText(ids::kTime, std::to_string(*minutes));
      window.SetRepeatMinutes(*minutes);
    }
  }
  for (const SwitchKey& item : kLoadedSwitches) {
    reader.Switch(kSettingSection, item.key, window, item.control_id);
  }
  LoadOptionList(reader, window, OptionList::kMaterialName, "MNOptOrder", "MNOptOnOff");
  LoadOptionList(reader, window, OptionList::kFrontFace, "FFOptOrder", "FFOptOnOf");
  if (const auto colour = reader.Int(kSettingSection, "FrontFaceColor")) {
    window.SetFaceColour(static_cast<std::uint32_t>(*colour));
  }
  reader.Switch(kSettingSection, "NotOverwriteLog", window, ids::kNotOverwriteLog);

  const std::optional<std::int32_t> mode = reader.Int(kTargetSection, "TargetProcessContents");
  const TargetMode target_mode = mode == 1   ? TargetMode::kExclude
                                 : mode == 2 ? TargetMode::kInclude
                                             : TargetMode::kAll;
  window.SelectTargetMode(target_mode);
  window.SetEnabled(ids::kTargetValue, target_mode != TargetMode::kAll);
  window.SetText(ids::kTargetValue, reader.Text(kTargetSection, "TargetValue").value_or(""));

  LoadOptions(path);
  return true;
}

void CMarlevoOpe::LoadOptions(const std::string& path) {
  const SettingsReader reader(ports_.profile, path);
  for (const OptionKey& option : kOptionKeys) {
    ResetOption(options_, option);
  }
  // A switch is on only for 1; a limit takes every present value, negative ones too.
  for (const OptionKey& option : kOptionKeys) {
    const std::optional<std::int32_t> value = reader.Int(kOptionsSection, option.key);
    if (option.flag != nullptr) {
      options_.*option.flag = value == 1;
    } else {
      options_.*option.limit = value.value_or(0);
    }
  }
}

bool CMarlevoOpe::SaveParameters(const std::string& path) {
  if (window_ == nullptr) {
    return false;
  }
  const CMarlevoWindowPort& window = *window_;
  platform::Profile& profile = ports_.profile;
  // Failures to write are not reported: the settings stay in the window either way.
  const auto write = [&](const char* section, const char* key, const std::string& value) {
    profile.WriteString(path, section, key, value);
  };
  const auto write_switch = [&](const char* key, int control_id) {
    write(kSettingSection, key, window.IsChecked(control_id) ? "1" : "0");
  };
  const auto write_text = [&](const char* key, int control_id) {
    write(kSettingSection, key, window.Text(control_id));
  };
  const std::vector<OptionRowState> material = window.OptionRows(OptionList::kMaterialName);
  const std::vector<OptionRowState> front_face = window.OptionRows(OptionList::kFrontFace);

  write(kPathSection, "TargetPath", platform::FolderPart(path));
  write_switch("IGES", ids::kIges);
  write_switch("STEP", ids::kStep);
  write_switch("ACIS", ids::kAcis);
  write_switch("Parasolid", ids::kParasolid);
  write_switch("SolidWorksPart", ids::kSolidWorksPart);
  write_switch("Configuration", ids::kConfiguration);
  write_switch("SolidWorksAssem", ids::kSolidWorksAssem);
  write_switch("UserDefine", ids::kUserDefine);
  write_text("UserDefineExt", ids::kUserDefineExt);
  write_switch("SubFolder", ids::kSubFolder);
  write_switch("SaveFolder", ids::kSaveFolder);
  write_text("SaveFolderName", ids::kSaveFolderName);
  write_switch("FilenameAsPartName", ids::kFilenameAsPartName);
  write_switch("SetMaterial", ids::kSetMaterial);
  write_switch("OnceStop", ids::kOnceStop);
  write(kSettingSection, "MNOptOrder", OptionOrderText(material));
  write(kSettingSection, "MNOptOnOff",
        OptionOnOffText(material, OptionCount(OptionList::kMaterialName)));
  write_text("PropetyName", ids::kPropertyName);
  write_text("FixName", ids::kFixedName);
  write(kSettingSection, "FFOptOrder", OptionOrderText(front_face));
  write(kSettingSection, "FFOptOnOf",
        OptionOnOffText(front_face, OptionCount(OptionList::kFrontFace)));
  write(kSettingSection, "FrontFaceColor", std::to_string(window.FaceColour()));
  write_text("FilletSize", ids::kFilletSize);
  write_text("DevelopDirection", ids::kDirection);
  write_text("DepthOfRightAngledTriangle", ids::kTriangleDepth);
  write_switch("GetThickness", ids::kGetThickness);
  write_switch("DeleteOriginalFiles", ids::kDeleteOriginalFiles);
  write_switch("ErrImportRemain", ids::kErrImportRemain);
  write_switch("ExcuteBatchUnfold", ids::kExcuteBatchUnfold);
  write_switch("IsAddNameBySuccess", ids::kIsAddNameBySuccess);
  write_text("AddNameBySuccess", ids::kAddNameBySuccess);
  write_switch("NotOverwriteLog", ids::kNotOverwriteLog);
  write_text("Time", ids::kTime);
  write_switch("UnfoldByXYCoord", ids::kUnfoldByXYCoord);
  write_switch("ProcessBackground", ids::kProcessBackground);

  write(kTargetSection, "TargetProcessContents",
        std::to_string(static_cast<int>(window.SelectedTargetMode())));
  write(kTargetSection, "TargetValue", window.Text(ids::kTargetValue));

  // Options are only ever set by hand: a present key keeps its value, a missing one gets "0".
  const SettingsReader reader(profile, path);
  for (const OptionKey& option : kOptionKeys) {
    if (!reader.HasKey(kOptionsSection, option.key)) {
      write(kOptionsSection, option.key, "0");
      ResetOption(options_, option);
    }
  }
  return true;
}

bool CMarlevoOpe::LoadFolderParameters(const std::string& folder) {
  if (window_ == nullptr) {
    return false;
  }
  const std::string path = ParameterFilePath(folder);
  if (!folder.empty() && ports_.file_system.Exists(path)) {
    return LoadParameters(path);
  }
  const std::string base = ProductBaseFolder();
  // Without a known product folder there is nothing to fall back to: a bare file name would
  // name a file in whatever folder the program happens to run in.
  if (base.empty()) {
    return true;
  }
  window_->AddToFolderHistory(base);
  const std::string base_path = ParameterFilePath(base);
  if (ports_.file_system.Exists(base_path)) {
    return LoadParameters(base_path);
  }
  return true;
}
