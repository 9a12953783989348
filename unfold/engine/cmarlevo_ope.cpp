#include "unfold/engine/cmarlevo_ope.h"

#include "platform/ambrel.h"
#include "platform/paths.h"

CMarlevoOpe::CMarlevoOpe(MarlevoOpePorts ports, CMarlevoWindowPort* window)
    : ports_(ports), window_(window) {}

std::string CMarlevoOpe::ProductBaseFolder() const {
  return ports_.ambrel.DirAmbrel(platform::Ambrel::kProductBase);
}

std::string CMarlevoOpe::GetProgramIniPath() const {
  const std::string folder = ports_.ambrel.DirAmbrel(platform::Ambrel::kProductSettings);
  if (folder.empty()) {
    return {};
  }
  return platform::JoinPath(folder, "Tessaro.ini");
}
