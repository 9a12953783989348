#pragma once

#include "shared/cad/addin_events.h"
#include "shared/startup/program_rules.h"

namespace startup {

class CProgramStartup;

// The event interface a program hands to the add-in: it answers only its own program's method
// and passes it to the start-up object. The add-in (or a transport) may keep the sink after
// the program has let it go; a detached sink ignores every call.
class AddInEventSink final : public cad::AddInEvents {
 public:
  AddInEventSink(CProgramStartup& owner, ProgramKind kind) : owner_(&owner), kind_(kind) {}

  void Detach() { owner_ = nullptr; }

  cad::Status OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) override;
  cad::Status OnAnotherFormiva() override;

 private:
  CProgramStartup* owner_;
  ProgramKind kind_;
};

}  // namespace startup
