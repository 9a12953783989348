/*
 * Turns the CAD's language name into a locale identifier by searching a fixed table.
 */
#include "shared/startup/language_locale.h"

#include <array>
#include <utility>

namespace startup {

int LocaleIdForLanguage(std::string_view language_name) {
  static constexpr std::array<std::pair<std::string_view, int>, 8> kTable = {{
      {"japanese", 1041},
      {"chinese-simplified", 2052},
      {"chinese", 1028},
      {"korean", 1042},
      {"german", 1031},
      {"french", 1036},
      {"spanish", 1034},
      {"italian", 1040},
  }};
  for (const auto& [name, locale_id] : kTable) {
    // Whole names are compared, so "chinese" gives 1028 and never matches the "chinese-simplified"
    // row; "German" ends at 1033.
    if (name == language_name) {
      return locale_id;
    }
  }
  return 1033;
}

}  // namespace startup
