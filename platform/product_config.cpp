#include "platform/product_config.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/ini_file_reader.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/utf16.h"

namespace platform {
namespace {

constexpr std::string_view kProductSection = "Product";
constexpr std::string_view kProductKeySection = "ProductKey";
constexpr std::string_view kCadSection = "Cad";

// Makes an unset variable look like an empty one, so a caller needs one test before trying the
// next place.
std::string NonEmpty(const EnvironmentLookup& environment, const std::string& name) {
  std::optional<std::string> value = environment(name);
  return value ? *value : std::string();
}

// A bound in seconds: plain decimal digits within [lowest, highest], else the default.
std::chrono::seconds BoundOf(const IniFileReader& text, std::string_view key,
                             std::chrono::seconds fallback, std::int64_t lowest,
                             std::int64_t highest) {
  const std::optional<std::string> value = text.Value(kCadSection, key);
  // Nine digits keep the sum below 10^9 and still cover the largest bound, 604800. The count
  // includes leading zeros, so "0000000025" gives the default.
  if (!value || value->empty() || value->size() > 9) {
    return fallback;
  }
  std::int64_t seconds = 0;
  for (const char c : *value) {
    // A sign, blank or point rejects the whole value: "2.5" gives the default, not 2.
    if (c < '0' || c > '9') {
      return fallback;
    }
    seconds = seconds * 10 + (c - '0');
  }
  // Values out of range are not clamped: CallTimeout=7200 gives the default of 25 s, not 3600 s.
  if (seconds < lowest || seconds > highest) {
    return fallback;
  }
  return std::chrono::seconds(seconds);
}

}  // namespace

std::optional<std::string> ProductConfig::ProductKeyValue(std::string_view name) const {
  const std::string folded = FoldCase(name);
  // The pairs stand in the order Entries gave them, so the first match wins when a name is
  // repeated.
  for (const auto& [key, value] : product_key_values) {
    if (FoldCase(key) == folded)
      return value;
  }
  return std::nullopt;
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr)
    return std::nullopt;
  return std::string(value);
}

// Chooses by the variables alone and does not look at the disk: a named file that is missing does
// not lead on to the next place.
std::string ProductConfigPath(const EnvironmentLookup& environment) {
  const std::string named = NonEmpty(environment, kProductConfigVariable);
  if (!named.empty())
    return named;
  // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
  const std::string config_home = NonEmpty(environment, "XDG_CONFIG_HOME");
  if (!config_home.empty() && PathFromText(config_home).is_absolute()) {
    return JoinPath(JoinPath(config_home, "korvane"), "product.ini");
  }
  const std::string home = NonEmpty(environment, "HOME");
  if (!home.empty())
    return JoinPath(JoinPath(JoinPath(home, ".config"), "korvane"), "product.ini");
  return std::string();
}

static ProductConfig FromText(const IniFileReader& text) {
  ProductConfig config;
  config.base_folder = text.Value(kProductSection, "BaseFolder").value_or("");
  config.settings_folder = text.Value(kProductSection, "SettingsFolder").value_or("");
  config.product_key = text.Value(kProductSection, "RegistryKey").value_or("");
  config.product_key_values = text.Entries(kProductKeySection);
  const CadBounds defaults;
  config.cad_bounds.call = BoundOf(text, "CallTimeout", defaults.call, 1, 3600);
  config.cad_bounds.work_call = BoundOf(text, "WorkCallTimeout", defaults.work_call, 1, 604800);
  config.cad_bounds.end_grace = BoundOf(text, "EndGrace", defaults.end_grace, 0, 600);
  config.cad_names.prog_id = text.Value(kCadSection, "ProgId").value_or("");
  config.cad_names.add_in_class_id = text.Value(kCadSection, "AddInClassId").value_or("");
  return config;
}

ProductConfig ParseProductConfig(std::string_view text) {
  return FromText(IniFileReader::FromBytes(std::string(text)));
}

ProductConfig LoadProductConfig(const std::string& path) {
  ProductConfig config;
  if (const std::optional<IniFileReader> text = IniFileReader::ReadFile(path))
    config = FromText(*text);
  // Set after the assignment from FromText, which replaces the whole struct and would leave
  // file_path empty.
  config.file_path = path;
  return config;
}

ProductConfig LoadProductConfig(const EnvironmentLookup& environment) {
  return LoadProductConfig(ProductConfigPath(environment));
}

}  // namespace platform
