/*
 * Connects a sink to the hub's event interface and ends that connection again, both by the same
 * route from the hub through its container to the connection point. The cookie is the one thing
 * that links the two calls, so the caller has to keep it.
 */
#include "shared/cad/com/com_connection_point.h"

#include "shared/cad/com/com_event_sink.h"
#include "shared/cad/com/com_ref.h"
#include "shared/cad/com/com_status.h"

namespace cad::com {

namespace {

Status EventPointOf(IDispatch* hub, ComRef<IConnectionPoint>& point) {
  ComRef<IConnectionPointContainer> container;
  HRESULT result = hub->QueryInterface(IID_IConnectionPointContainer,
                                       reinterpret_cast<void**>(container.Receive()));
  // Success with a null pointer becomes kNoInterface; passing that success code on would let the
  // caller use a null point.
  if (FAILED(result) || !container) {
    return FAILED(result) ? StatusOfHresult(result) : kNoInterface;
  }
  result = container->FindConnectionPoint(AddInEventsInterfaceId(), point.Receive());
  if (FAILED(result) || !point) {
    return FAILED(result) ? StatusOfHresult(result) : kNoInterface;
  }
  return kOk;
}

}  // namespace

Status AdviseEvents(IDispatch* hub, IUnknown* sink, DWORD& cookie) {
  cookie = 0;
  ComRef<IConnectionPoint> point;
  const Status found = EventPointOf(hub, point);
  if (!IsOk(found)) {
    return found;
  }
  const HRESULT result = point->Advise(sink, &cookie);
  if (FAILED(result)) {
    // A failing Advise may have written here.
    cookie = 0;
    return StatusOfHresult(result);
  }
  return kOk;
}

Status UnadviseEvents(IDispatch* hub, DWORD cookie) {
  ComRef<IConnectionPoint> point;
  const Status found = EventPointOf(hub, point);
  if (!IsOk(found)) {
    return found;
  }
  return StatusOfHresult(point->Unadvise(cookie));
}

}  // namespace cad::com
