/*
 * Holds one table pairing raw arguments with their quoted command-line form and derives the list
 * of raw arguments from it, so tests using either function work through the same cases in the same
 * order.
 */
#include "tests/platform/command_line_cases.h"

namespace command_line_cases {

const std::vector<QuoteCase>& QuoteCases() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Backslashes are doubled only where a quote follows, whether written or closing: one
  // backslash before a written quote becomes three, two for itself and one for the quote, and two
  // become five.
  static const std::vector<QuoteCase> kCases = {
      {"a plain word stays", "abc", "abc"},
      {"an empty argument is an empty quoted part", "", R"("")"},
      {"a blank needs quotes", "a b", R"("a b")"},
      {"a tab needs quotes", "a\tb", "\"a\tb\""},
      {"a line break needs quotes", "a\nb", "\"a\nb\""},
      {"blanks at both ends are kept", " a ", R"(" a ")"},
      {"a quote is escaped", R"(a"b)", R"("a\"b")"},
      {"a quote alone", R"(")", R"("\"")"},
      {"two quotes", R"("")", R"("\"\"")"},
      {"backslashes before no quote are literal", R"(C:\x\y)", R"(C:\x\y)"},
      {"a share name stays", R"(\\server\share\a.igs)", R"(\\server\share\a.igs)"},
      {"a trailing backslash without blanks stays", R"(C:\ab\)", R"(C:\ab\)"},
      {"a trailing backslash is doubled before the closing quote", R"(C:\a b\)", R"("C:\a b\\")"},
      {"two trailing backslashes are doubled", R"(a b\\)", R"("a b\\\\")"},
      {"one backslash before a quote", R"(a\"b)", R"("a\\\"b")"},
      {"two backslashes before a quote", R"(a\\"b)", R"("a\\\\\"b")"},
      {"backslashes inside quotes before no quote", R"(a\\b c)", R"("a\\b c")"},
      {"shell characters mean nothing", "a&b|c>d<e^f", "a&b|c>d<e^f"},
      {"a variable is not expanded", "%PATH%", "%PATH%"},
      {"wildcards are not expanded", "star*?.txt", "star*?.txt"},
      {"an option-like word stays", "-x", "-x"},
      {"non-ASCII letters with a blank", "Bücher ü.igs", R"("Bücher ü.igs")"},
      {"Japanese text", "部品 一覧.stp", R"("部品 一覧.stp")"},
  };
  return kCases;
}

std::vector<std::string> AllArguments() {
  std::vector<std::string> arguments;
  // Copies in table order, so the argument at index i belongs to the case at index i.
  for (const QuoteCase& c : QuoteCases())
    arguments.push_back(c.argument);
  return arguments;
}

}  // namespace command_line_cases
