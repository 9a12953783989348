/*
 * Builds the bus names, interface names and signatures as plain strings, from the arguments alone.
 */
#include "shared/cad/dbus/dbus_names.h"

#include "shared/cad/cad_identifiers.h"

namespace cad::dbus {

std::string CadBusNameForProcess(std::uint32_t process_id) {
  return "KorvaneBaseCAD." + RunningObjectItemName(process_id);
}

std::string InterfaceName(std::string_view port) {
  return "KorvaneBaseCAD." + std::string(port);
}

std::string DbusSignature(std::string_view types) {
  std::string signature;
  for (const char type : types) {
    switch (type) {
      case 'B':
        signature += 'n';
        break;
      case 'T':
        signature += "(bs)";
        break;
      case 'A':
        signature += "av";
        break;
      default:
        // Letters without a case of their own pass through unchanged, so "iTB" becomes "i(bs)n"
        // and an empty list gives an empty signature.
        signature += type;
    }
  }
  return signature;
}

}  // namespace cad::dbus
