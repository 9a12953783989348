/*
 * Turns start-up's questions into calls on the add-in's two services. AskFlag serves the forwarded
 * queries: it takes a freshly obtained service and a getter, and folds status and value into one
 * optional. Own and other swap between the classes: Tessaro is the own program for
 * UnfoldProgramService and the other one for ParametricProgramService.
 */
#include "shared/startup/program_service.h"

#include "shared/cad/parametric_service.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/variant_bool.h"

namespace startup {
namespace {

// A flag counts as set only for a non-negative status with TRUE.
template <typename Service, typename Getter>
std::optional<bool> AskFlag(const std::shared_ptr<Service>& service, Getter getter) {
  if (service == nullptr) {
    return std::nullopt;
  }
  cad::VariantBool value;
  const cad::Status status = ((*service).*getter)(value);
  // A failed call gives false and not an empty optional; empty is kept for a service that was not
  // obtained.
  return cad::Succeeded(status) && value.IsTrue();
}

}  // namespace

std::optional<bool> UnfoldProgramService::IsOwnRegistered() {
  return AskFlag(obtain_(), &cad::UnfoldBatchService::GetTessaroRunning);
}

std::optional<bool> UnfoldProgramService::IsOwnBusy() {
  return AskFlag(obtain_(), &cad::UnfoldBatchService::GetTessaroBusy);
}

std::optional<bool> UnfoldProgramService::IsOtherRegistered() {
  return AskFlag(obtain_(), &cad::UnfoldBatchService::GetFormivaRunning);
}

bool UnfoldProgramService::SetOwnRegistered(bool registered) {
  const std::shared_ptr<cad::UnfoldBatchService> service = obtain_();
  if (service == nullptr) {
    return false;
  }
  // The setter's status is not looked at, so true means only that the service was obtained.
  service->SetTessaroRunning(cad::VariantBool::From(registered));
  return true;
}

std::optional<bool> ParametricProgramService::IsOwnRegistered() {
  return AskFlag(obtain_(), &cad::ParametricService::GetFormivaRunning);
}

std::optional<bool> ParametricProgramService::IsOwnBusy() {
  return AskFlag(obtain_(), &cad::ParametricService::GetFormivaBusy);
}

std::optional<bool> ParametricProgramService::IsOtherRegistered() {
  return AskFlag(obtain_(), &cad::ParametricService::GetTessaroRunning);
}

bool ParametricProgramService::SetOwnRegistered(bool registered) {
  const std::shared_ptr<cad::ParametricService> service = obtain_();
  if (service == nullptr) {
    return false;
  }
  service->SetFormivaRunning(cad::VariantBool::From(registered));
  return true;
}

std::optional<bool> ParametricProgramService::IsServiceReady() {
  return AskFlag(obtain_(), &cad::ParametricService::IsReady);
}

}  // namespace startup
