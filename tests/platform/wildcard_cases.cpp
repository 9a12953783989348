#include "tests/platform/wildcard_cases.h"

namespace wildcard_cases {

const std::vector<WildcardCase>& WildcardCases() {
  static const std::vector<WildcardCase> kCases = {
      // An extension pattern, case ignored; the point before the extension
      // must be the last one of the name.
      {"*.igs", "a.IGS", true},
      {"*.igs", "old.igs", true},
      {"*.igs", "~$tmp.igs", true},
      {"*.igs", "a.b.igs", true},
      {"*.igs", ".igs", true},
      {"*.igs", "d.igs.bak", false},
      {"*.igs", "e.igsx", false, kShortNames},
      {"*.igs", "igs", false},
      {"*.iges", "a.igs", false},
      {"*.X_T", "part.x_t", true},
      // A versioned extension: the trailing ".*" also matches nothing.
      {"*.prt.*", "x.prt", true},
      {"*.prt.*", "x.prt.12", true},
      {"*.prt.*", "x.prt.b.3", true},
      {"*.prt.*", "X.PRT.x1", true},
      {"*.prt.*", "a.b.prt.1", true},
      {"*.prt.*", ".prt.1", true},
      {"*.prt.*", "x.prtx", false, kShortNames},
      {"*.prt.*", "x.sldprt", false},
      {"*.prt.*", "prt.1", false},
      // "*" and "*.*" match every name, with or without a point.
      {"*.*", "noext", true},
      {"*.*", "a.b", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "noext", true},
      {"*", "a.b.c", true},
      {"*.igs", ".", false},
      {"*.igs", "..", false},
      // Exact names.
      {"Material.txt", "material.TXT", true},
      {"Material.txt", "Material.txt.bak", false},
      {"Material.txt", "xMaterial.txt", false},
      // Trailing points of the pattern are dropped...
      {"Material.txt.", "Material.txt", true},
      {"*.igs.", "a.igs", true},
      {"b.igs.", "B.IGS", true},
      // ...but "*." alone keeps only names without a point.
      {"*.", "a.b", false, kWineStarPoint},
      {"*.", "noext", true},
      {"*.", ".hidden", false, kWineStarPoint},
      {"*.", "trail.", false},
      {"*.", ".", true},
      {"*.", "..", true},
      {"*.", "部品", true},
      // "?" takes one character but not a point, and nothing before a point.
      {"a?c.txt", "abc.txt", true},
      {"a?c.txt", "a.c.txt", false, kWineQuestionMark},
      {"a??.txt", "a.txt", true, kWineQuestionMark},
      {"a??.txt", "ab.txt", true, kWineQuestionMark},
      {"a??.txt", "abcd.txt", false},
      {"*.x?t", "a.xmt", true},
      // Case is ignored beyond ASCII too.
      {"*.ÄBC", "x.äbc", true},
      {"*.ÄBC", "x.abc", false},
      {"ÉCOLE.TXT", "école.txt", true},
      {"*.igs", "部品.IGS", true},
      {"部品.*", "部品", true},
      {"*.igs", "部品.stp", false},
      // A star before literals alone, and literals that must all occur in order.
      {"*igs", "a.igs", true},
      {"*igs", "aigs", true},
      {"*igs", "a.ig", false},
      {"x*.igs", "x.y.igs", true},
      {"x*.igs", "y.igs", false},
      {"*.prt.*", "部品.PRT.3", true},
      {"*.prt.*", "部品prt.3", false},
      {"*.ÄBC", "部品.äbc", true},
      // Nothing matches an empty pattern.
      {"", "a", false},
      {".", "a", false},
  };
  return kCases;
}

}  // namespace wildcard_cases
