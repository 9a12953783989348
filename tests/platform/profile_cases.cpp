/*
 * Holds the expected answers for reading and writing profile texts as tables, so that a test can
 * be a loop over rows and a new rule a new row. Each table is a static inside its function: the
 * first call builds it and later calls return a reference to the same rows. Rows are filled by
 * position, so the field order of the structs in the header fixes the order of the values here. A
 * row that leaves out its last field gets nullptr there, which holds the system's functions to it
 * as well.
 */
#include "tests/platform/profile_cases.h"

namespace profile_cases {

// Works unit by unit and does not look at surrogate pairs, so an unpaired half passes through
// unchanged. Shifting the bytes out, instead of copying memory, gives the low byte first on a host
// of either byte order: U+6750 becomes 0x50, then 0x67.
std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// A missing key and an empty value are kept apart: "k=" expects an empty text, while a key that is
// not there expects "err". In the row with [s], [t] and [S], the last block has a matching name,
// yet b is not found in it, because the search covers the first block of that name and does not go
// on to a second one.
const std::vector<ReadCase>& ReadCases() {
  // The row with a NUL gives its length, since building a string from a bare literal would stop at
  // the NUL. The count is 4 bytes for the header line, 4 for "k=ab", 1 for the NUL, 2 for "cd" and
  // 1 for the line end, 12 in all; it has to change with the text.
  static const std::vector<ReadCase> kCases = {
      {"plain", "[Setting]\r\nIGES=1\r\n", "Setting", "IGES", "1"},
      {"case of ASCII names", "[SETTING]\r\niges=1\r\n", "setting", "IgEs", "1"},
      {"case of long names",
       "[A Section Whose Name Runs Well Past Sixty-Four Characters Of Plain ASCII Text]\r\n"
       "An_Equally_Long_Key_Name_That_Goes_On_Past_Sixty_Four_Characters_Too=7\r\n",
       "a section whose name runs well past sixty-four characters of plain ascii text",
       "AN_EQUALLY_LONG_KEY_NAME_THAT_GOES_ON_PAST_SIXTY_FOUR_CHARACTERS_TOO", "7"},
      {"case of non-ASCII names", "[\xC3\x84rger]\n\xC3\x96l=x\n", "\xC3\xA4rger", "\xC3\xB6L", "x",
       kEightBitCodePage},
      {"blanks around names and value", "  [ Setting ]  tail\n \t key \t= \t a b \t\n", "Setting",
       "key", "a b"},
      {"inner blanks of a key kept", "[s]\na  b=1\n", "s", "a b", "err"},
      {"value holds '='", "[s]\nk=a=b\n", "s", "k", "a=b"},
      {"double quotes removed", "[s]\nk= \" a b \" \n", "s", "k", " a b "},
      {"single quotes removed", "[s]\nk='x'\n", "s", "k", "x"},
      {"empty quotes", "[s]\nk=\"\"\n", "s", "k", ""},
      {"mismatched quotes kept", "[s]\nk=\"x'\n", "s", "k", "\"x'"},
      {"one-sided quote kept", "[s]\nk=\"x\n", "s", "k", "\"x"},
      {"only the outer pair removed", "[s]\nk=\"a\"b\"\n", "s", "k", "a\"b"},
      {"single quote alone", "[s]\nk=\"\n", "s", "k", "\""},
      {"semicolon in value", "[s]\nk=v ; note\n", "s", "k", "v ; note"},
      {"hash in value", "[s]\nk=v # note\n", "s", "k", "v # note"},
      {"first key wins", "[s]\nk=1\nK=2\n", "s", "k", "1"},
      {"first block of a section only", "[s]\na=1\n[t]\n[S]\nb=2\n", "s", "b", "err"},
      {"other section not searched", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
      {"empty value is no default", "[s]\nk=\n", "s", "k", ""},
      {"blank value is empty", "[s]\nk= \t \n", "s", "k", ""},
      {"missing key", "[s]\nkey1=1\n", "s", "key", "err"},
      {"missing section", "[s]\nk=1\n", "t", "k", "err"},
      {"key before any section", "k=1\n[s]\n", "s", "k", "err"},
      {"line without '=' is no key", "[s]\nk\nk=2\n", "s", "k", "2", kWineLineWithoutEquals},
      {"line without ']' is no section", "[s]\n[t\nk=1\n", "s", "k", "1"},
      {"section name to the last ']'", "[a]b] c\nk=1\n", "a]b", "k", "1"},
      {"text after ']' ignored", "[s] ; note\nk=1\n", "s", "k", "1"},
      {"empty section name", "[]\nk=1\n", "", "k", "1", kSystemEmptySection},
      {"lone CR ends lines", "[s]\rk=1\rj=2", "s", "j", "2"},
      {"mixed line ends", "[s]\r\na=1\nb=2\rc=3", "s", "c", "3"},
      {"last line without line end", "[s]\nk=1", "s", "k", "1"},
      {"CRLF not part of value", "[s]\r\nk=v\r\n", "s", "k", "v"},
      {"NUL ends the value", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", "ab"},
      {"UTF-8 mark is part of the first line", "\xEF\xBB\xBF[s]\nk=1\n[t]\nk=2\n", "s", "k", "err",
       kWineUtf8Mark},
      {"after a UTF-8 mark later sections work", "\xEF\xBB\xBF[s]\nk=1\n[t]\nk=2\n", "t", "k", "2"},
      {"caller's names trimmed", "[s]\nk=1\n", " s ", " k\t", "1"},
      {"non-ASCII value", "[s]\nName=\xE6\x9D\x90\xE6\x96\x99\n", "s", "name",
       "\xE6\x9D\x90\xE6\x96\x99", kEightBitCodePage},
  };
  return kCases;
}

// The buffer size includes the terminator, so a size of n leaves room for n - 1 UTF-16 units,
// though the texts here are UTF-8. Sizes 1 and 0 both give an empty text, so n - 1 must not be
// allowed to wrap at 0.
const std::vector<CutCase>& CutCases() {
  // This is a static declared ahead of the table because a row keeps a bare pointer into it. As an
  // ordinary local it would be gone after the first call and leave that row dangling.
  static const std::string kLongValue(300, 'x');
  // With size 3 there is room for 2 units: "a" takes one and the pair after it needs two, so the
  // pair is dropped whole and "a" remains. Size 4 has room for all 3 units. The same rule applies
  // to a default that stands in for a missing key.
  static const std::vector<CutCase> kCases = {
      {"value cut to size - 1", "abcdef", "err", 4, "abc"},
      {"value that fits", "abc", "err", 4, "abc"},
      {"buffer of one", "abc", "err", 1, ""},
      {"buffer of none", "abc", "err", 0, ""},
      {"260 gives 259", kLongValue.c_str(), "err", 260, std::string(259, 'x')},
      {"units, not bytes", "\xE6\x9D\x90\xE6\x96\x99\xE6\x9D\x90", "err", 3,
       "\xE6\x9D\x90\xE6\x96\x99", kEightBitCodePage},
      {"pair left out whole", "a\xF0\x9F\x98\x80", "err", 3, "a", kEightBitCodePage},
      {"pair that fits", "a\xF0\x9F\x98\x80", "err", 4, "a\xF0\x9F\x98\x80", kEightBitCodePage},
      {"default when missing", nullptr, "err", 260, "err"},
      {"default cut", nullptr, "errors", 4, "err"},
      {"default's trailing blanks trimmed", nullptr, "err \t ", 260, "err", kWineDefaultBlanks},
      {"default's leading blanks kept", nullptr, "  err", 260, "  err"},
      {"default pair left out whole", nullptr, "a\xF0\x9F\x98\x80", 3, "a",
       kProjectKeepsPairsWhole},
  };
  return kCases;
}

// Text with no leading number gives 0, but an empty or blank value gives the default -2, just as a
// missing key does. Code that treats the two alike fails either the "abc" row or the blank one.
const std::vector<IntCase>& IntCases() {
  // Digits are taken until one does not fit the base: "0b102" reads 10 in binary and stops at the
  // 2, giving 2. Prefixes are lower case, so "0X1f" is a 0 followed by text, and "010" is plain
  // decimal. Large numbers wrap to 32 bits: 0x100000001 is 2^32 + 1 and gives 1. The smallest
  // value is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus is
  // applied.
  static const std::vector<IntCase> kCases = {
      {"12abc", 12},       {"1.5", 1},
      {"abc", 0},          {"\" 7\"", 7},
      {" 7 ", 7},          {"+5", 5},
      {"-5", -5},          {"0x10", 16},
      {"0b101", 5},        {"0o17", 15},
      {"0X1f", 0},         {"010", 10},
      {"0xfF", 255},       {"-0x10", -16},
      {"0b102", 2},        {"0o9", 0},
      {"0x", 0},           {"0xffffffff", -1},
      {"0x100000001", 1},  {"\"0x1A\"", 26},
      {"- 5", 0},          {"-", 0},
      {"'12'", 12},        {"4294967295", -1},
      {"4294967296", 0},   {"2147483648", -2147483647 - 1},
      {"-4294967297", -1}, {"", -2},
      {"\"\"", -2},        {"  ", -2},
      {nullptr, -2},
  };
  return kCases;
}

// The rows compare whole files, so they pin down what a write leaves alone as much as what it
// changes. An added line takes the first line end found in the file, or CRLF if there is none; a
// replaced line keeps its own, even when that is no line end at all.
const std::vector<WriteCase>& WriteCases() {
  // A new key goes after the last non-blank line of its section, and a comment counts as such: n=5
  // lands below "; c" and above the blank lines. Replacing keeps the key's spelling from the file
  // but drops the blanks around it, so "  iges = 0 " becomes "iges=1". In the row with the UTF-8
  // mark the first line is not a header, so [A] counts as missing and is added at the end.
  static const std::vector<WriteCase> kCases = {
      {"new file has CRLF", nullptr, "Path", "TargetPath", "/t", "[Path]\r\nTargetPath=/t\r\n"},
      {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"key replaced keeping its spelling and line end", "[Setting]\r\n  iges = 0 \r\nX=1\r\n",
       "setting", "IGES", "1", "[Setting]\r\niges=1\r\nX=1\r\n"},
      {"other bytes untouched", "; head\n\n[A]\n a = 1 \n;c=1\n\n[B] x\n\tk = 2\n", "B", "K", "3",
       "; head\n\n[A]\n a = 1 \n;c=1\n\n[B] x\nk=3\n", kWineRewritesTheFile},
      {"only the first key of a name", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n",
       kWineRewritesTheFile},
      {"missing key after the last non-blank line", "[A]\na=1\n; c\n\n\n[B]\nb=2\n", "A", "n", "5",
       "[A]\na=1\n; c\nn=5\n\n\n[B]\nb=2\n", kWineRewritesTheFile},
      {"missing key in an empty section", "[A]\n\n[B]\n", "a", "k", "v", "[A]\nk=v\n\n[B]\n",
       kWineRewritesTheFile},
      {"missing key in the last section", "[A]\r\na=1\r\n", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
      {"missing key goes to the first block", "[A]\na=1\n[B]\n[A]\nb=1\n", "A", "b", "2",
       "[A]\na=1\nb=2\n[B]\n[A]\nb=1\n", kWineRewritesTheFile},
      {"missing section appended without blank line", "[A]\r\na=1\r\n", "B", "b", "2",
       "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
      {"blank lines at the end stay", "[A]\na=1\n\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n",
       kWineRewritesTheFile},
      {"key after a last line without line end", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2\n",
       kWineRewritesTheFile},
      {"section after a last line without line end", "[A]\na=1", "C", "c", "1",
       "[A]\na=1\n[C]\nc=1\n", kWineRewritesTheFile},
      {"header alone without line end", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"lone CR files keep CR", "[A]\ra=1\r", "A", "b", "2", "[A]\ra=1\rb=2\r",
       kWineRewritesTheFile},
      {"first line end of the file is used", "[A]\na=1\r\n", "B", "b", "2",
       "[A]\na=1\r\n[B]\nb=2\n", kWineRewritesTheFile},
      {"replaced line keeps its own line end", "[A]\r\na=1\nb=2", "A", "a", "9", "[A]\r\na=9\nb=2",
       kWineRewritesTheFile},
      {"empty value written as Key=", "[A]\na=1\n", "A", "a", "", "[A]\na=\n",
       kWineRewritesTheFile},
      {"value written raw", "[A]\n", "A", "a", " \"q\" ; x ", "[A]\na= \"q\" ; x \n",
       kWineRewritesTheFile},
      {"caller's names trimmed", "", " A ", " k ", "v", "[A]\r\nk=v\r\n", kSystemUntrimmedNames},
      {"non-ASCII names match", "[\xC3\x84]\n\xC3\x96=1\n", "\xC3\xA4", "\xC3\xB6", "2",
       "[\xC3\x84]\n\xC3\x96=2\n", kEightBitCodePage},
      {"UTF-8 mark stays part of the first line", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2",
       "\xEF\xBB\xBF[A]\nk=1\n[A]\nk=2\n", kWineUtf8Mark},
  };
  return kCases;
}

}  // namespace profile_cases
