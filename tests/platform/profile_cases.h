#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The tables of the profile rules, shared by the tests of the project's own profile code and,
// on Windows, by the tests of the system's profile functions. A row the system's functions
// cannot be held to carries the reason in `system_differs`; the project's code is held to it.
namespace profile_cases {

// A file in UTF-16 little-endian with its byte-order mark, as the Windows tools write one.
std::string Utf16LeFile(std::u16string_view text);

// Reading a text with the default "err" into 260 characters.
struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  const char* expected;
  const char* system_differs = nullptr;
};
const std::vector<ReadCase>& ReadCases();

// Reading a text into a buffer of a given size; the file is "[s]" and "k=<value>".
struct CutCase {
  const char* what;
  const char* value;  // nullptr: the key is missing
  const char* default_value;
  std::size_t buffer_size;
  std::string expected;
  const char* system_differs = nullptr;
};
const std::vector<CutCase>& CutCases();

// Reading a number of key "time" in section "Setting" with the default -2; the file is
// "[Setting]" and "Time=<value>".
struct IntCase {
  const char* value;  // nullptr: the key is missing
  std::int32_t expected;
  const char* system_differs = nullptr;
};
const std::vector<IntCase>& IntCases();

// Writing one value into a file as it stood before.
struct WriteCase {
  const char* what;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
  const char* system_differs = nullptr;
};
const std::vector<WriteCase>& WriteCases();

// Why rows do not hold for the system's functions. An 8-bit file is UTF-8 for the project and
// in the ANSI code page for Windows, so rows with non-ASCII bytes in one cannot be compared.
inline constexpr const char* kEightBitCodePage =
    "8-bit files are UTF-8 here and in the ANSI code page on Windows";
// Known differences of Wine's functions from Windows', whose behaviour the project keeps.
inline constexpr const char* kWineRewritesTheFile =
    "Wine rewrites the whole file on a write (CRLF, blanks trimmed, blank lines dropped); "
    "Windows edits the one line in place";
inline constexpr const char* kWineLineWithoutEquals =
    "Wine takes a line without '=' as a key without value; Windows skips it";
inline constexpr const char* kWineUtf8Mark =
    "Wine recognises a UTF-8 byte-order mark; Windows reads it as part of the first line";
inline constexpr const char* kWineDefaultBlanks =
    "Wine keeps the trailing blanks of the default; Windows trims them";
// Where the project chose the sound behaviour over the system's, or could not tell Windows'
// own behaviour from Wine's.
inline constexpr const char* kProjectKeepsPairsWhole =
    "the system may cut between the two units of a surrogate pair; the project leaves the pair "
    "out whole";
inline constexpr const char* kSystemUntrimmedNames =
    "the system's function (under Wine) takes the caller's names as given; the project trims them";
inline constexpr const char* kSystemEmptySection =
    "the system's function (under Wine) finds no section named by an empty text";

}  // namespace profile_cases
