#pragma once

#include <windows.h>

#include <string_view>

#include "shared/cad/com/com_ref.h"
#include "shared/cad/status.h"

// Finding a running CAD through COM. The calling thread must have entered an apartment
// (CoInitializeEx) first.
namespace cad::com {

// The class registered for a ProgID: kClassNotRegistered when there is none.
Status ClassIdOfProgId(std::string_view prog_id, CLSID& class_id);
// The active object of a class (GetActiveObject) as IDispatch: kUnavailable when none runs.
Status ActiveObjectOfClass(const CLSID& class_id, ComRef<IDispatch>& object);
// The object the running-object table holds under an item moniker of the name (made with no
// delimiter), as IDispatch: kUnavailable when none is registered.
Status RunningObjectOfItem(std::string_view item_name, ComRef<IDispatch>& object);

}  // namespace cad::com
