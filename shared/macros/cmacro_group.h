#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/macros/cmacro_disp.h"

namespace platform {
class Collator;
}

// The macros of one timing, in run order.
class CMacroGroup {
 public:
  explicit CMacroGroup(std::int32_t timing = 0) : timing_(timing) {}
  virtual ~CMacroGroup() = default;
  CMacroGroup(const CMacroGroup&) = default;
  CMacroGroup& operator=(const CMacroGroup&) = default;
  CMacroGroup(CMacroGroup&&) = default;
  CMacroGroup& operator=(CMacroGroup&&) = default;

  std::int32_t Timing() const { return timing_; }

  // A copy of the list, so that callers cannot change the group behind its back.
  std::vector<CMacroDisp> Macros() const { return macros_; }
  const std::vector<CMacroDisp>& MacroList() const { return macros_; }
  void SetMacros(std::vector<CMacroDisp> macros) { macros_ = std::move(macros); }
  void Append(CMacroDisp macro) { macros_.push_back(std::move(macro)); }

  // Names match without regard to case, by the collator's rule.
  bool HasMacro(std::string_view name, const platform::Collator& collator) const;

 private:
  std::int32_t timing_ = 0;
  std::vector<CMacroDisp> macros_;
};
