// Reading and writing a folder's "Parameter.ini" between the file and the window's controls.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/c_readings.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/settings_reader.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/field_text_rules.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"
#include "unfold/engine/option_lists.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/engine/parameter_keys.h"

namespace {

namespace ids = marlevo_ids;
using Kind = ParameterKind;

constexpr double kSmallest = 1e-8;

constexpr const char* kDefaultPropertyName = "Material Name";
constexpr const char* kDefaultFixedName = "SPC";

void ResetOption(EngineOptions& options, const OptionKey& option) {
  if (option.flag != nullptr) {
    options.*option.flag = false;
  } else {
    options.*option.limit = 0;
  }
}

// The key of the first row of that kind.
const ParameterKey& KeyOfKind(Kind kind) {
  for (const ParameterKey& key : ParameterKeys()) {
    if (key.kind == kind) {
      return key;
    }
  }
  return ParameterKeys().front();
}

// Keys that fill a field or a check box on their own, read before the lists, whose rules look
// at the fields.
bool IsFieldKind(Kind kind) {
  switch (kind) {
    case Kind::kMaterialOrder:
    case Kind::kMaterialOnOff:
    case Kind::kFrontFaceOrder:
    case Kind::kFrontFaceOnOff:
    case Kind::kFaceColour:
    case Kind::kTargetMode:
    case Kind::kTargetValue:
      return false;
    default:
      return true;
  }
}

// Reads the keys of the file into the window, each by the rule of its kind.
class ParameterLoader {
 public:
  ParameterLoader(const platform::SettingsReader& reader, CMarlevoWindowPort& window,
                  platform::FileSystem& file_system, const std::string& path)
      : reader_(reader), window_(window), file_system_(file_system), path_(path) {}

  void LoadField(const ParameterKey& key) {
    const std::optional<std::string> value = reader_.Text(key.section, key.key);
    switch (key.kind) {
      case Kind::kTargetPath:
        // The folder that holds the file is the target folder; the stored text itself is not
        // used, so a settings file copied to another folder keeps working there.
        if (value) {
          window_.AddToFolderHistory(platform::FolderPart(path_));
        }
        break;
      case Kind::kSwitch:
        // Only "0" and "1" change a switch; "2", "yes" or an empty value leave it as it is.
        if (value == "0" || value == "1") {
          window_.SetChecked(key.control_id, *value == "1");
        }
        break;
      case Kind::kText:
        if (value) {
          window_.SetText(key.control_id, *value);
        }
        break;
      case Kind::kExistingFolder:
        if (value) {
          const bool exists = !value->empty() && file_system_.Exists(*value);
          window_.SetText(key.control_id, exists ? *value : std::string());
        }
        break;
      case Kind::kPropertyName:
        if (value) {
          window_.SetText(key.control_id, value->empty() ? kDefaultPropertyName : *value);
        }
        break;
      case Kind::kFixedName:
        if (value) {
          const bool valid = !value->empty() && IsValidFixedName(*value);
          window_.SetText(key.control_id, valid ? *value : kDefaultFixedName);
        }
        break;
      case Kind::kFilletSize:
        // An ignored fillet size still counts when the direction is compared with it.
        if (value) {
          fillet_size_ = platform::LeadingDouble(*value);
          if (fillet_size_ > kSmallest) {
            window_.SetText(key.control_id, TrimNumberDisplay(*value));
          }
        }
        break;
      case Kind::kDirection:
        if (value) {
          const double direction = platform::LeadingDouble(*value);
          if (direction > kSmallest && std::fabs(direction - fillet_size_) > kSmallest) {
            window_.SetText(key.control_id, FormatNumberDisplay(direction));
          }
        }
        break;
      case Kind::kPositiveNumber:
        if (value) {
          const double number = platform::LeadingDouble(*value);
          if (number > kSmallest) {
            window_.SetText(key.control_id, FormatNumberDisplay(number));
          }
        }
        break;
      case Kind::kSuffix:
        if (value && HasNoForbiddenCharacter(*value)) {
          window_.SetText(key.control_id, *value);
        }
        break;
      case Kind::kMinutes:
        if (const auto minutes = reader_.Int(key.section, key.key); minutes && *minutes > 0) {
          window_.SetText(key.control_id, std::to_string(*minutes));
          window_.SetRepeatMinutes(*minutes);
        }
        break;
      default:
        break;
    }
  }

  // The lists and the rest, after every field has its value.
  void LoadComposite(const ParameterKey& key) {
    switch (key.kind) {
      case Kind::kMaterialOrder:
        LoadOptionList(OptionList::kMaterialName, key, KeyOfKind(Kind::kMaterialOnOff));
        break;
      case Kind::kFrontFaceOrder:
        LoadOptionList(OptionList::kFrontFace, key, KeyOfKind(Kind::kFrontFaceOnOff));
        break;
      case Kind::kFaceColour:
        if (const auto colour = reader_.Int(key.section, key.key)) {
          window_.SetFaceColour(static_cast<std::uint32_t>(*colour));
        }
        break;
      case Kind::kTargetMode: {
        const std::optional<std::int32_t> mode = reader_.Int(key.section, key.key);
        const TargetMode target_mode = mode == 1   ? TargetMode::kExclude
                                       : mode == 2 ? TargetMode::kInclude
                                                   : TargetMode::kAll;
        window_.SelectTargetMode(target_mode);
        window_.SetEnabled(ids::kTargetValue, target_mode != TargetMode::kAll);
        break;
      }
      case Kind::kTargetValue:
        window_.SetText(key.control_id, reader_.Text(key.section, key.key).value_or(""));
        break;
      default:
        break;
    }
  }

 private:
  void LoadOptionList(OptionList list, const ParameterKey& order_key,
                      const ParameterKey& on_off_key) {
    const std::string order =
        reader_.Text(order_key.section, order_key.key).value_or(DefaultOptionOrderText(list));
    const std::string on_off =
        reader_.Text(on_off_key.section, on_off_key.key).value_or(DefaultOptionOnOffText(list));
    window_.SetOptionRows(list, DecodeOptionRows(order, on_off, OptionCount(list)));
  }

  const platform::SettingsReader& reader_;
  CMarlevoWindowPort& window_;
  platform::FileSystem& file_system_;
  const std::string& path_;
  double fillet_size_ = 0.0;
};

// The text a key is written with, from the window.
std::string SavedValue(const ParameterKey& key, const CMarlevoWindowPort& window,
                       const std::string& path) {
  switch (key.kind) {
    case Kind::kTargetPath:
      return platform::FolderPart(path);
    case Kind::kSwitch:
      return window.IsChecked(key.control_id) ? "1" : "0";
    case Kind::kMaterialOrder:
      return OptionOrderText(window.OptionRows(OptionList::kMaterialName));
    case Kind::kMaterialOnOff:
      return OptionOnOffText(window.OptionRows(OptionList::kMaterialName),
                             OptionCount(OptionList::kMaterialName));
    case Kind::kFrontFaceOrder:
      return OptionOrderText(window.OptionRows(OptionList::kFrontFace));
    case Kind::kFrontFaceOnOff:
      return OptionOnOffText(window.OptionRows(OptionList::kFrontFace),
                             OptionCount(OptionList::kFrontFace));
    case Kind::kFaceColour:
      return std::to_string(window.FaceColour());
    case Kind::kTargetMode:
      return std::to_string(static_cast<int>(window.SelectedTargetMode()));
    default:
      return window.Text(key.control_id);
  }
}

}  // namespace

bool CMarlevoOpe::LoadParameters(const std::string& path) {
  if (window_ == nullptr) {
    return false;
  }
  loaded_parameter_file_ = path;
  const platform::SettingsReader reader(ports_.profile, path);
  ParameterLoader loader(reader, *window_, ports_.file_system, path);
  for (const ParameterKey& key : ParameterKeys()) {
    if (IsFieldKind(key.kind)) {
      loader.LoadField(key);
    }
  }
  for (const ParameterKey& key : ParameterKeys()) {
    if (!IsFieldKind(key.kind)) {
      loader.LoadComposite(key);
    }
  }
  LoadOptions(reader);
  return true;
}

void CMarlevoOpe::LoadOptions(const std::string& path) {
  LoadOptions(platform::SettingsReader(ports_.profile, path));
}

void CMarlevoOpe::LoadOptions(const platform::SettingsReader& reader) {
  // A switch is on only for 1; a limit takes every present value, negative ones too.
  for (const OptionKey& option : OptionKeys()) {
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
  platform::Profile& profile = ports_.profile;
  // Failures to write are not reported: the settings stay in the window either way.
  for (const ParameterKey& key : ParameterKeys()) {
    profile.WriteString(path, key.section, key.key, SavedValue(key, *window_, path));
  }

  // Options are only ever set by hand: a present key keeps its value, a missing one gets "0".
  const platform::SettingsReader reader(profile, path);
  for (const OptionKey& option : OptionKeys()) {
    if (!reader.HasKey(kOptionsSection, option.key)) {
      profile.WriteString(path, kOptionsSection, option.key, "0");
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
