/*
 * Holds the engine's construction and two lookups that other code builds on: the path of a
 * folder's settings file and the product folder read from the registry.
 */
#include "parametric/engine/cformiva_ope.h"

#include <optional>
#include <utility>

#include "parametric/engine/cfolder_disp.h"
#include "platform/ambrel.h"
#include "platform/registry.h"

namespace {

// The value of the product key that names the product folder.
constexpr const char* kProductPathValue = "Path";

}  // namespace

std::string ParametricParameterPath(const std::string& folder) {
  return parametric::JoinWithSeparator(folder, kParametricParameterFileName);
}

// The window is not owned; unless null, it must outlive the engine.
CFormivaOpe::CFormivaOpe(FormivaOpePorts ports, CFormivaWindowPort* window)
    : ports_(std::move(ports)), window_(window) {}

std::string CFormivaOpe::ProductFolder() const {
  const std::string key = ports_.ambrel.RegAmbrel(platform::Ambrel::kProductBase);
  if (key.empty()) {
    return {};
  }
  return ports_.registry.ReadLocalMachineString(key, kProductPathValue).value_or(std::string());
}
