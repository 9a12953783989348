#include "unfold/engine/addin_codes.h"

#include <array>

namespace {

// Indexed by file code - 1.
constexpr std::array<std::int16_t, 4> kMaterialNameCodes = {
    0,  // 1 "Get from File Name"
    2,  // 2 "Fix Material Name"
    1,  // 3 "Get from Property"
    3,  // 4 "Get from Thickness"
};

constexpr std::array<std::int16_t, 6> kFrontFaceCodes = {
    0,  // 1 "Face Color"
    1,  // 2 "Fillet Face"
    3,  // 3 "Max Area Face"
    2,  // 4 "Right Triangle"
    4,  // 5 "Stop for Select"
    5,  // 6 "XY coordinate"
};

}  // namespace

std::int16_t AddInOptionCode(OptionList list, int file_code) {
  if (file_code < 1) {
    return -1;
  }
  const auto index = static_cast<std::size_t>(file_code - 1);
  if (list == OptionList::kMaterialName) {
    return index < kMaterialNameCodes.size() ? kMaterialNameCodes[index] : std::int16_t{-1};
  }
  return index < kFrontFaceCodes.size() ? kFrontFaceCodes[index] : std::int16_t{-1};
}

cad::CodeArray AddInCodesOfCheckedRows(OptionList list, const std::vector<OptionRowState>& rows) {
  cad::CodeArray codes;
  for (const OptionRowState& row : rows) {
    if (!row.on) {
      continue;
    }
    const std::int16_t code = AddInOptionCode(list, row.code);
    if (code >= 0) {
      codes.push_back(code);
    }
  }
  return codes;
}
