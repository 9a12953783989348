#pragma once

#include <ocidl.h>
#include <windows.h>

#include "shared/cad/status.h"

// The add-in's event connection: its hub object is the connection-point container of the event
// interface (AddInEventsInterfaceId). Each use finds the container and the point afresh, as the
// hub's objects are not held between the connection and its end.
namespace cad::com {

// Advises the sink to the hub's connection point of the event interface: the cookie.
Status AdviseEvents(IDispatch* hub, IUnknown* sink, DWORD& cookie);
// Ends the connection of the cookie.
Status UnadviseEvents(IDispatch* hub, DWORD cookie);

}  // namespace cad::com
