/*
 * Searches the constexpr operation table row by row and maps a port to the path of its object. A
 * row pointer refers to that static table, so it stays valid and is not owned by the caller; an
 * unknown name gives nullptr.
 */
#include "shared/cad/wire/wire_protocol.h"

namespace cad::wire {

std::string OperationName(const OperationSpec& operation) {
  std::string name(operation.port);
  name += '.';
  name += operation.method;
  return name;
}

const OperationSpec* FindOperation(std::string_view port, std::string_view method) {
  for (const auto& operation : Operations()) {
    if (operation.port == port && operation.method == method) {
      return &operation;
    }
  }
  return nullptr;
}

const OperationSpec* FindOperation(std::string_view name) {
  for (const auto& operation : Operations()) {
    if (Names(operation, name)) {
      return &operation;
    }
  }
  return nullptr;
}

std::string_view ObjectPathOf(std::string_view port) {
  if (port == "CadApplication") {
    return kApplicationPath;
  }
  if (port == "CadFrame") {
    return kFramePath;
  }
  // The hub has no path of its own; it shares the add-in's object.
  if (port == "SheetMetalAddIn" || port == "AddInHub") {
    return kAddInPath;
  }
  if (port == "UnfoldBatchService") {
    return kUnfoldServicePath;
  }
  if (port == "ParametricService") {
    return kParametricServicePath;
  }
  return {};
}

}  // namespace cad::wire
