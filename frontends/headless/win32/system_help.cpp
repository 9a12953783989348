/*
 * Supplies the help passages of the Windows build, which speak of console events instead of
 * signals and of a configuration beside the program.
 */
#include "frontends/headless/system_help.h"

namespace headless {

// The name goes unused because this closing text refers to no man page.
SystemHelp SystemHelpText(const std::string& /*name*/) {
  return SystemHelp{
      "      --headless      no window: the program reports on the console only\n",
      "(product configuration, CAD, add-in,\n"
      "     another instance)\n",
      "Ctrl+C, Ctrl+Break, closing the console, logoff and shutdown close the program as\n"
      "its Close button does, after the add-in call in progress; a second one ends it at\n"
      "once.\n"
      "The product configuration is named by TESSARO_PRODUCT_CONFIG, else it is\n"
      "product.ini in the program's folder.\n"
      "See docs/settings.md for every settings key.\n"};
}

}  // namespace headless
