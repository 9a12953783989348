/*
 * Builds a program's text module from embedded text files, choosing the strings and dialogs tables
 * by the language the thread locale maps to: locale 1036 falls back to English, so Tessaro reads
 * tessaro/strings_1033.txt and tessaro/dialogs_1033.txt.
 */
#include "resources/program_modules.h"

#include <string>

#include "resources/embedded_files.h"

namespace resources {

namespace {

std::shared_ptr<const framework::TextResourceModule> BuildModule(const std::string& program,
                                                                 const std::string& folder,
                                                                 int locale_id) {
  const std::string language = std::to_string(OwnModuleLanguage(locale_id));
  auto module = std::make_shared<framework::TextResourceModule>(program + " " + language);
  for (const char* kind : {"strings_", "dialogs_"}) {
    const std::string name = folder + "/" + kind + language + ".txt";
    // A table that is not embedded is skipped, so the caller still gets a module, never null,
    // holding whatever was found.
    if (const auto text = EmbeddedFile(name)) {
      module->AddText(*text, name);
    }
  }
  return module;
}

}  // namespace

int OwnModuleLanguage(int locale_id) {
  return locale_id == kJapanese ? kJapanese : kEnglish;
}

std::shared_ptr<const framework::TextResourceModule> TessaroModule(int locale_id) {
  return BuildModule("Tessaro", "tessaro", locale_id);
}

std::shared_ptr<const framework::TextResourceModule> FormivaModule(int locale_id) {
  return BuildModule("Formiva", "formiva", locale_id);
}

}  // namespace resources
