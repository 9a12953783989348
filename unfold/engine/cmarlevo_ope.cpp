/*
 * Creates the engine, either with its CAD parts or for settings files alone, and finds the product
 * folders through ports_.ambrel.
 */
#include "unfold/engine/cmarlevo_ope.h"

#include <utility>

#include "platform/ambrel.h"
#include "platform/paths.h"

CMarlevoOpe::CMarlevoOpe(MarlevoOpePorts ports, CMarlevoWindowPort* window,
                         std::optional<MarlevoOpeCadPorts> cad_ports)
    : ports_(ports), window_(window) {
  if (cad_ports) {
    StartCadParts(std::move(*cad_ports));
  }
}

std::string CMarlevoOpe::ProductBaseFolder() const {
  return ports_.ambrel.DirAmbrel(platform::Ambrel::kProductBase);
}

std::string CMarlevoOpe::GetProgramIniPath() const {
  const std::string folder = ports_.ambrel.DirAmbrel(platform::Ambrel::kProductSettings);
  if (folder.empty()) {
    // An unknown folder gives an empty path, never a bare file name.
    return {};
  }
  return platform::JoinPath(folder, "Tessaro.ini");
}
