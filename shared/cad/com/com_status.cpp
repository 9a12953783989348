#include "shared/cad/com/com_status.h"

namespace cad::com {

// The project's lost-CAD statuses are these very HRESULTs.
static_assert(static_cast<HRESULT>(kDisconnected) == RPC_E_DISCONNECTED);
static_assert(static_cast<HRESULT>(kTimeout) == RPC_E_TIMEOUT);
static_assert(static_cast<HRESULT>(kServerUnavailable) ==
              HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE));

Status StatusOfHresult(HRESULT result) {
  switch (result) {
    // The server's process died or dropped the object while it was held.
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE):
      return kDisconnected;
    case HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE):
    case CO_E_SERVER_STOPPING:
      return kServerUnavailable;
    // A call that was given up: the CAD stopped answering.
    case RPC_E_TIMEOUT:
    case RPC_E_CALL_CANCELED:
      return kTimeout;
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNINTERFACE:
      return kNotImplemented;
    case DISP_E_TYPEMISMATCH:
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
    case DISP_E_PARAMNOTFOUND:
    case DISP_E_BADVARTYPE:
    case DISP_E_OVERFLOW:
    case DISP_E_NONAMEDARGS:
    case DISP_E_BADINDEX:
      return kInvalidArgument;
    case DISP_E_EXCEPTION:
      return kFail;
    default:
      return static_cast<Status>(result);
  }
}

Status StatusOfInvoke(HRESULT result, EXCEPINFO& exception) {
  if (result != DISP_E_EXCEPTION) {
    return StatusOfHresult(result);
  }
  if (exception.pfnDeferredFillIn != nullptr) {
    exception.pfnDeferredFillIn(&exception);
  }
  // The record's status when it names a failure; a record with only a code of its own is a
  // plain failure.
  const Status status = FAILED(exception.scode) ? StatusOfHresult(exception.scode) : kFail;
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  exception.bstrSource = nullptr;
  exception.bstrDescription = nullptr;
  exception.bstrHelpFile = nullptr;
  return status;
}

}  // namespace cad::com
