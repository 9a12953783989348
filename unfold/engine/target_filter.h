#pragma once

#include <string_view>

#include "unfold/engine/target_mode.h"

// Whether a collected file starts checked: every file in mode all; otherwise whether some
// ";"-separated piece of target_value occurs in the name (case ignored) decides, for the
// include mode as is and for the exclude mode turned around. A trailing empty piece is
// dropped, an empty piece elsewhere occurs in every name; an empty target_value admits all.
bool MatchesTargetFilter(std::string_view file_name, TargetMode mode,
                         std::string_view target_value);
