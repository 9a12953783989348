#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A listing pattern, matched against file names the way the Windows directory
// search matches them: case-insensitive; "*" and "*.*" match every name, also
// one without a point; a "*" before a "." stops at the last point of the
// name; a "." before "*" or "?" also matches the end of the name (so
// "*.prt.*" matches "x.prt"); "?" matches one character but never a point;
// trailing points of the pattern are dropped, except that "*." alone matches
// only names without a point ("." and ".." too). An empty pattern matches
// nothing. Short 8.3 names are not emulated.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);

  bool Matches(std::string_view name) const;

  // The pattern elements after the Windows search translates its wildcards.
  enum class Kind {
    kLiteral,
    kStar,     // any run of characters
    kDosStar,  // "*" before ".": any run that does not take the last point
    kDosQm,    // "?": one character but a point; nothing at a point or the end
    kDosDot,   // "." before "*" or "?": a point, or nothing at the end
  };
  struct Element {
    Kind kind = Kind::kLiteral;
    char32_t code = 0;  // case-folded, for literals
  };

 private:
  std::vector<Element> elements_;
  std::u32string literal_tail_;       // the literals after the last wildcard
  bool names_without_point_ = false;  // the pattern "*."
};

// One-off form of WildcardPattern(pattern).Matches(name).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace platform
