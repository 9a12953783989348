#pragma once

#include <windows.h>

#include "shared/cad/status.h"

namespace cad::com {

// The status of a COM call, as the programs test it. Statuses are already shaped like HRESULTs,
// so most pass unchanged; the ways a CAD can be gone become the lost-CAD statuses (IsLost), and
// the dispatch errors that mean "this object has no such operation" or "not these arguments"
// become kNotImplemented and kInvalidArgument. A failure reported through an exception record
// (DISP_E_EXCEPTION) gives the status inside the record.
Status StatusOfHresult(HRESULT result);
Status StatusOfInvoke(HRESULT result, EXCEPINFO& exception);

}  // namespace cad::com
