#pragma once

#include <functional>
#include <vector>

#include "shared/macros/cmacro_group.h"

namespace cad {
class CadConnector;
}

namespace platform {
class Collator;
}

// The maker's second add-in is installed as the user macro "LuvenaAddin" and says through a
// procedure of its macro file whether it is active. Asks the switched-on macros of that name,
// group by group (timing order) and each in list order, through the running CAD; true as soon as
// one answers TRUE. Without a CAD, or when a call fails or answers FALSE, the next one is asked.
bool IsSecondAddInActive(const std::vector<CMacroGroup>& groups, cad::CadConnector& cad,
                         const platform::Collator& collator);

// The check the parametric program's macro dialog runs on OK: on_active runs (to switch off
// "Create Unfold Drawing") when the second add-in answers that it is active. The connector
// and collator must outlive the returned function.
std::function<void(const std::vector<CMacroGroup>&)> SecondAddInCheck(
    cad::CadConnector& cad, const platform::Collator& collator, std::function<void()> on_active);
