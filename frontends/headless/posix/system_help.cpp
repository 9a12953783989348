/*
 * Supplies the help passages of the POSIX build as fixed text, with the program's name put only
 * into the man page reference.
 */
#include "frontends/headless/system_help.h"

namespace headless {

// The texts fill SystemHelp by position; all three fields are strings, so a swapped pair would
// still compile.
SystemHelp SystemHelpText(const std::string& name) {
  return SystemHelp{
      "      --headless      no window even when a display is there (the GUI is used\n"
      "                      when DISPLAY names one and the GUI was built)\n",
      "(product configuration, session bus, CAD,\n"
      "     add-in, another instance)\n",
      "SIGINT, SIGTERM and SIGHUP close the program as its Close button does, after the\n"
      "add-in call in progress; a second signal ends it at once.\n"
      "The product configuration is named by TESSARO_PRODUCT_CONFIG, else\n"
      "$XDG_CONFIG_HOME/korvane/product.ini or ~/.config/korvane/product.ini.\n"
      "See man " +
          name + "(1) and docs/settings.md for every settings key.\n"};
}

}  // namespace headless
