#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "cadsim/com/com_cad_server.h"
#include "shared/cad/com/com_ref.h"

namespace cadsim {

// The class the stand-in registers its ProgID for (a class of its own; the real CAD's differs).
extern const CLSID kStandInClassId;

// Self registration under HKEY_CURRENT_USER (no administrator needed): the ProgID names the
// class, the class its ProgID and the program that serves it (LocalServer32). False when a key
// cannot be written.
bool RegisterProgIdForCurrentUser(const std::wstring& prog_id, const CLSID& class_id,
                                  const std::wstring& server_command);
// Removes what RegisterProgIdForCurrentUser wrote.
void UnregisterProgIdForCurrentUser(const std::wstring& prog_id, const CLSID& class_id);

// While it lives, the server is found as a running CAD: its application object is the active
// object of the class (found through the ProgID) and the running-object-table item of the
// process id; and the class object hands each new client an application of a caller of its
// own. Everything is revoked when it goes.
class ComCadRegistration {
 public:
  ComCadRegistration(ComCadServer& server, const CLSID& class_id, std::uint32_t process_id);
  ~ComCadRegistration();
  ComCadRegistration(const ComCadRegistration&) = delete;
  ComCadRegistration& operator=(const ComCadRegistration&) = delete;

  // Whether every registration was made.
  bool Complete() const { return active_ != 0 && item_ != 0 && class_object_ != 0; }

 private:
  cad::com::ComRef<IRunningObjectTable> table_;
  DWORD active_ = 0;
  DWORD item_ = 0;
  DWORD class_object_ = 0;
};

}  // namespace cadsim
