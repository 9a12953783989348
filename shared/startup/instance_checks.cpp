/*
 * Decides whether the program may start by putting up to three questions to the add-in's service;
 * the first adverse answer settles the verdict and picks its message.
 */
#include "shared/startup/instance_checks.h"

#include <optional>

#include "shared/startup/program_service.h"

namespace startup {

InstanceVerdict CheckInstances(ProgramService& service, const ProgramRules& rules) {
  InstanceVerdict verdict;
  const std::optional<bool> registered = service.IsOwnRegistered();
  const std::optional<bool> busy = service.IsOwnBusy();
  // An empty answer means the service was not reached, so the verdict carries neither a message
  // nor permission.
  if (!registered || !busy) {
    verdict.reached = false;
    return verdict;
  }
  if (*registered) {
    verdict.own_registered = true;
    verdict.message = *busy ? rules.busy_message : rules.registered_message;
    return verdict;
  }
  const std::optional<bool> other = service.IsOtherRegistered();
  if (!other) {
    verdict.reached = false;
    return verdict;
  }
  if (*other) {
    verdict.other_registered = true;
    verdict.message = rules.other_program_message;
    return verdict;
  }
  verdict.may_start = true;
  return verdict;
}

}  // namespace startup
