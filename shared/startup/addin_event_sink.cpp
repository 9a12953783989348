/*
 * Filters the add-in's two start notifications by program kind: the wrong kind gets
 * kNotImplemented, while a detached sink still answers kOk, so a late call succeeds without
 * reaching a destroyed owner.
 */
#include "shared/startup/addin_event_sink.h"

#include "shared/startup/cprogram_startup.h"

namespace startup {

cad::Status AddInEventSink::OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) {
  if (kind_ != ProgramKind::kUnfold) {
    return cad::kNotImplemented;
  }
  if (owner_ != nullptr) {
    owner_->OnAnotherTessaro(flag, arguments);
  }
  return cad::kOk;
}

cad::Status AddInEventSink::OnAnotherFormiva() {
  if (kind_ != ProgramKind::kParametric) {
    return cad::kNotImplemented;
  }
  if (owner_ != nullptr) {
    owner_->OnAnotherFormiva();
  }
  return cad::kOk;
}

}  // namespace startup
