// The wildcard matcher against a small reference written from the rules: a slow recursive
// match of the translated pattern. Inputs use a small alphabet so that matches happen.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/wildcard.h"

namespace {

constexpr char kDosStar = '<';
constexpr char kDosQm = '>';
constexpr char kDosDot = '"';

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The pattern as the directory search rewrites it.
std::string Translate(std::string pattern) {
  while (!pattern.empty() && pattern.back() == '.')
    pattern.pop_back();
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (c == '?')
      out += kDosQm;
    else if (c == '*' && next == '.')
      out += kDosStar;
    else if (c == '.' && (next == '?' || next == '*'))
      out += kDosDot;
    else
      out += c;
  }
  return out;
}

bool Match(std::string_view p, std::string_view n, std::size_t last_dot) {
  if (p.empty())
    return n.empty();
  const std::size_t at = last_dot;  // index of the name's last point from the start of n
  switch (p.front()) {
    case '*':
      for (std::size_t k = 0; k <= n.size(); ++k) {
        if (Match(p.substr(1), n.substr(k),
                  at == std::string_view::npos || at < k ? std::string_view::npos : at - k))
          return true;
      }
      return false;
    case kDosStar:
      // Any run that does not take the name's last point.
      for (std::size_t k = 0; k <= n.size(); ++k) {
        if (at != std::string_view::npos && k > at)
          break;
        if (Match(p.substr(1), n.substr(k), at == std::string_view::npos ? at : at - k))
          return true;
      }
      return false;
    case kDosQm:
      if (n.empty() || n.front() == '.') {
        // Nothing at a point or the end: the run of '?' is passed over.
        std::size_t skip = 0;
        while (skip < p.size() && p[skip] == kDosQm)
          ++skip;
        return Match(p.substr(skip), n, at);
      }
      return Match(p.substr(1), n.substr(1),
                   at == std::string_view::npos || at == 0 ? std::string_view::npos : at - 1);
    case kDosDot:
      if (n.empty())
        return Match(p.substr(1), n, at);
      return n.front() == '.' &&
             Match(p.substr(1), n.substr(1),
                   at == std::string_view::npos || at == 0 ? std::string_view::npos : at - 1);
    default:
      return !n.empty() && Lower(n.front()) == Lower(p.front()) &&
             Match(p.substr(1), n.substr(1),
                   at == std::string_view::npos || at == 0 ? std::string_view::npos : at - 1);
  }
}

bool ReferenceMatches(const std::string& name, std::string pattern) {
  while (!pattern.empty() && pattern.back() == '.')
    pattern.pop_back();
  if (pattern == "*" || pattern == "*.*")
    return true;
  return Match(Translate(pattern), name, name.rfind('.'));
}

std::string Spell(const std::string& raw) {
  static constexpr char kAlphabet[] = {'a', 'B', '.', '*', '?', 'b'};
  std::string out;
  for (const char c : raw.substr(0, 12))
    out += kAlphabet[static_cast<unsigned char>(c) % sizeof kAlphabet];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string raw_pattern = input.Text();
  const std::string raw_name = input.Rest();
  // Any bytes: no crash.
  platform::MatchesWildcard(raw_name, raw_pattern);

  const std::string pattern = Spell(raw_pattern);
  std::string name = Spell(raw_name);
  name.erase(std::remove(name.begin(), name.end(), '*'), name.end());
  name.erase(std::remove(name.begin(), name.end(), '?'), name.end());
  // "*." alone and names of points only have rules of their own that are being settled
  // elsewhere; the reference leaves them out.
  if (pattern.find_first_not_of('.', 1) == std::string::npos && !pattern.empty() &&
      pattern.front() == '*')
    return 0;
  if (name.find_first_not_of('.') == std::string::npos ||
      pattern.find_first_not_of('.') == std::string::npos)
    return 0;
  if (platform::MatchesWildcard(name, pattern) != ReferenceMatches(name, pattern))
    __builtin_trap();
  // A set of patterns answers for each as the pattern alone does, also where it finds them by
  // the name's extension.
  const std::vector<std::string> patterns = {pattern, "*.b", "*.B", "a*.b", "*.ab", "*.*"};
  const platform::WildcardPatternSet set(patterns);
  std::vector<std::size_t> positions;
  set.Matching(name, positions);
  std::vector<std::size_t> expected;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (platform::MatchesWildcard(name, patterns[i]))
      expected.push_back(i);
  }
  if (positions != expected)
    __builtin_trap();
  return 0;
}
