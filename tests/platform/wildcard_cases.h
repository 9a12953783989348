#pragma once

#include <vector>

// The table of the wildcard rules, shared by the tests of the project's matcher and, on
// Windows, by the tests of the system's own directory search. A row the system's search cannot
// be held to carries the reason in `system_differs`; the project's matcher is held to it.
namespace wildcard_cases {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
  const char* system_differs = nullptr;
};

const std::vector<WildcardCase>& WildcardCases();

// Why rows do not hold for the system's search. Windows also matches the 8.3 short names on
// drives that keep them, and Wine makes them up for every long name; the project does not
// emulate them (the programs filter extensions themselves).
inline constexpr const char* kShortNames = "the system also matches 8.3 short names";
// Known differences of Wine's search from Windows', whose behaviour the project keeps.
inline constexpr const char* kWineStarPoint =
    "Wine's \"*.\" also matches names with a point; Windows' only names without one";
inline constexpr const char* kWineQuestionMark =
    "Wine's '?' must take one character, also before a point or at the name's end, and may take "
    "the point; Windows' '?' takes nothing there and never a point";

}  // namespace wildcard_cases
