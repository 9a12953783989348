#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The product configuration: on this platform it gives what the maker's environment library
// and the machine part of the registry give on Windows. An INI file, read with the same rules
// as the programs' profile files (a ';' has no meaning inside a value, so notes go on lines
// of their own):
//
//   [Product]
//   ; environment kind 0 and kind 1
//   BaseFolder=/opt/korvane
//   SettingsFolder=/opt/korvane/settings
//   RegistryKey=SOFTWARE\Korvane\KorvaneSheetMetal
//
//   ; the values of that key
//   [ProductKey]
//   Path=/opt/korvane
//   Version=2026.1
//
//   ; how long to wait on the CAD, in seconds, and how COM names the CAD and its add-in
//   ; on Windows (all optional)
//   [Cad]
//   CallTimeout=25
//   WorkCallTimeout=1800
//   EndGrace=10
//   ProgId=KorvaneBaseCAD.Application
//   AddInClassId={E644E3B4-EE76-4519-BFDE-AE228E98E23E}
//
// Where it is found (first that applies): the file named by the environment variable
// TESSARO_PRODUCT_CONFIG; $XDG_CONFIG_HOME/korvane/product.ini when that variable holds an
// absolute path; $HOME/.config/korvane/product.ini. A missing or unreadable file gives an
// empty configuration: empty folders and no product key.
// How long the programs wait on the CAD. A value that is missing, not a plain number or out of
// its range leaves the default.
struct CadBounds {
  // A query or setting of the CAD or add-in (1 s to 1 h).
  std::chrono::seconds call{25};
  // Real work: a batch's commits, Execute, Close, macros, the add-in's dialogs (1 s to 7 days).
  std::chrono::seconds work_call{30 * 60};
  // Between asking a CAD this program started to end and ending it by force (0 to 600 s).
  std::chrono::seconds end_grace{10};
};

// How another release of the CAD is named, as the configuration gives it: empty when it says
// nothing (the transport then keeps today's names).
struct CadNames {
  std::string prog_id;
  std::string add_in_class_id;
};

struct ProductConfig {
  std::string file_path;  // where it was looked for; empty when no place could be named
  std::string base_folder;
  std::string settings_folder;
  std::string product_key;
  std::vector<std::pair<std::string, std::string>> product_key_values;
  CadBounds cad_bounds;
  CadNames cad_names;

  // A value of the product key by name, without regard to case.
  std::optional<std::string> ProductKeyValue(std::string_view name) const;
};

inline constexpr const char* kProductConfigVariable = "TESSARO_PRODUCT_CONFIG";

// Reads an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The environment of this process.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// Where the product configuration is looked for; empty when no place can be named.
std::string ProductConfigPath(const EnvironmentLookup& environment = ProcessEnvironment);

ProductConfig ParseProductConfig(std::string_view text);

// The configuration in the file; an empty one (with file_path set) when it cannot be read.
ProductConfig LoadProductConfig(const std::string& path);

// The configuration found through the environment.
ProductConfig LoadProductConfig(const EnvironmentLookup& environment = ProcessEnvironment);

}  // namespace platform
