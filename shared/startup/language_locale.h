#pragma once

#include <string_view>

namespace startup {

// The thread locale for the CAD's language name, compared case-sensitively; 1033 for any
// name the table does not hold.
int LocaleIdForLanguage(std::string_view language_name);

}  // namespace startup
