/*
 * Fills in the GuiProgram for each of the two programs: title, icon, splash dialog and version
 * text. Both builders follow the same steps and differ only in their constants and module, so a
 * field added to one usually belongs in the other. The version is read from the registry once,
 * when the description is built.
 */
#include "frontends/wx/program_guis.h"

#include "platform/ambrel.h"
#include "platform/registry.h"
#include "resources/images.h"
#include "resources/program_modules.h"

namespace wxgui {
namespace {

// Counted in bytes; a longer registry value is cut to this length.
constexpr std::size_t kVersionLimit = 512;

constexpr int kTessaroSplash = 134;
constexpr int kTessaroSplashVersion = 1000;
constexpr int kFormivaSplash = 8035;
constexpr int kFormivaSplashVersion = 8042;

}  // namespace

// A stored value of 2.1 gives Ver.2.1, while a missing one leaves the bare prefix, so the splash
// label is never empty.
std::string SplashVersionText(platform::Registry& registry, const platform::Ambrel& ambrel) {
  std::optional<std::string> version =
      registry.ReadLocalMachineString(ambrel.RegAmbrel(0), "Version");
  if (!version) {
    return "Ver.";
  }
  if (version->size() > kVersionLimit) {
    version->resize(kVersionLimit);
  }
  return "Ver." + *version;
}

GuiProgram TessaroGui(platform::Registry& registry, const platform::Ambrel& ambrel,
                      bool started_with_files) {
  GuiProgram program;
  program.title = "Tessaro";
  program.icon = resources::kTessaroIcon;
  program.module = resources::TessaroModule(resources::kEnglish);
  program.splash_dialog = kTessaroSplash;
  program.splash_version_label = kTessaroSplashVersion;
  program.version_text = SplashVersionText(registry, ambrel);
  // A start with files goes without the splash, though its dialog and label ids are still filled
  // in.
  program.show_splash = !started_with_files;
  return program;
}

GuiProgram FormivaGui(platform::Registry& registry, const platform::Ambrel& ambrel,
                      bool started_with_files) {
  GuiProgram program;
  program.title = "Formiva";
  program.icon = resources::kFormivaIcon;
  program.module = resources::FormivaModule(resources::kEnglish);
  program.splash_dialog = kFormivaSplash;
  program.splash_version_label = kFormivaSplashVersion;
  program.version_text = SplashVersionText(registry, ambrel);
  program.show_splash = !started_with_files;
  return program;
}

}  // namespace wxgui
