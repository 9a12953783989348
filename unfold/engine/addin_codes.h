#pragma once

#include <cstdint>
#include <vector>

#include "shared/cad/variant.h"
#include "unfold/engine/option_lists.h"

// The add-in numbers the entries of the two ordered option lists its own way, not by the codes
// the settings file keeps: material name sources go file name 0, property 1, fixed name 2,
// thickness 3; front-face searches go face colour 0, fillet 1, right triangle 2, largest face 3,
// stop for select 4, XY coordinate 5.

// The add-in's code of the entry with that file code; -1 for a code outside the list.
std::int16_t AddInOptionCode(OptionList list, int file_code);

// The add-in's codes of the rows that are on, in the order shown. Rows with a code outside the
// list are left out.
cad::CodeArray AddInCodesOfCheckedRows(OptionList list, const std::vector<OptionRowState>& rows);
