#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // The same for a name already known to be ASCII or not (whether every byte is below 0x80),
  // so that a name tried against many patterns is looked at once for it.
  bool Matches(std::string_view name, bool ascii) const;

  // The case-folded text after the last point that every name this pattern matches has
  // ("igs" for "*.igs"); nothing when names of any extension, or none, may match.
  const std::optional<std::u32string>& RequiredExtension() const { return required_extension_; }
  // Whether every ASCII name with the required extension matches ("*.igs", not "a*.igs"), so
  // that the extension alone answers for such names.
  bool DecidedByExtension() const { return decided_by_extension_; }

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
  bool every_name_ = false;           // a lone "*" (also "*.*")
  bool tail_decides_ = false;         // "*" then literals only ("*.igs"): the tail decides
  std::u32string longest_run_;        // the longest run of literals, which every match holds
  std::optional<std::u32string> required_extension_;
  bool decided_by_extension_ = false;
};

// Several patterns, for matching many names against all of them: each name is tested only
// against the patterns that can match its extension, with WildcardPattern's rules.
class WildcardPatternSet {
 public:
  explicit WildcardPatternSet(const std::vector<std::string>& patterns);

  // The positions of the patterns that match the name, in increasing order.
  void Matching(std::string_view name, std::vector<std::size_t>& positions) const;
  std::size_t Size() const { return patterns_.size(); }

 private:
  // Looked up by a view, so that a name's extension is folded without a text of its own.
  struct ExtensionHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming): the library asks for it
    std::size_t operator()(std::u32string_view extension) const {
      return std::hash<std::u32string_view>{}(extension);
    }
  };

  // A folded extension of at most seven ASCII characters as one number (its length and
  // bytes, never 0), for the short table.
  static std::optional<std::uint64_t> ShortExtensionKey(std::u32string_view folded);
  // Where a key's search in the short table starts, the table's size being mask + 1.
  static std::size_t ShortExtensionSlot(std::uint64_t key, std::size_t mask);
  const std::vector<std::size_t>* ShortExtensionPatterns(std::uint64_t key) const;

  std::vector<WildcardPattern> patterns_;
  // The positions of the patterns that require each extension, by the extension's place in
  // extension_patterns_.
  std::vector<std::vector<std::size_t>> extension_patterns_;
  std::unordered_map<std::u32string, std::size_t, ExtensionHash, std::equal_to<>> by_extension_;
  // The same for the short ASCII extensions, found without hashing a text: an open-addressing
  // table by key, where 0 marks an empty slot.
  struct ShortExtension {
    std::uint64_t key = 0;
    std::size_t place = 0;
  };
  std::vector<ShortExtension> short_extensions_;
  std::vector<std::size_t> any_extension_;
};

// One-off form of WildcardPattern(pattern).Matches(name).
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace platform
