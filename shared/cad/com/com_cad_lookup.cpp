/*
 * Resolves a ProgID to its class, and a class or an item name to a running object, reporting each
 * outcome as a project status. The active-object route needs the class id first; the item route
 * goes straight to the running-object table. Both clear the caller's reference before looking and
 * finish by asking the found object for IDispatch.
 */
#include "shared/cad/com/com_cad_lookup.h"

#include <string>

#include "platform/utf16.h"
#include "shared/cad/com/com_status.h"

namespace cad::com {

namespace {

std::wstring Wide(std::string_view text) {
  const std::u16string units = platform::Utf8ToUtf16(text);
  // wchar_t is 16 bits on Windows, so the units copy one to one, surrogate pairs included.
  return std::wstring(units.begin(), units.end());
}

// Any found object that does not speak IDispatch cannot be driven late-bound.
Status AsDispatch(IUnknown* found, ComRef<IDispatch>& object) {
  const HRESULT result =
      found->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Receive()));
  return SUCCEEDED(result) && object ? kOk : kNoInterface;
}

}  // namespace

Status ClassIdOfProgId(std::string_view prog_id, CLSID& class_id) {
  const std::wstring name = Wide(prog_id);
  const HRESULT result = CLSIDFromProgID(name.c_str(), &class_id);
  // A malformed ProgID and a registry that cannot be read get the same answer as a class that is
  // not registered.
  if (result == CO_E_CLASSSTRING || result == REGDB_E_CLASSNOTREG || result == REGDB_E_READREGDB) {
    return kClassNotRegistered;
  }
  return StatusOfHresult(result);
}

Status ActiveObjectOfClass(const CLSID& class_id, ComRef<IDispatch>& object) {
  object.Reset();
  ComRef<IUnknown> found;
  const HRESULT result = GetActiveObject(class_id, nullptr, found.Receive());
  if (FAILED(result) || !found) {
    // A success code without an object would otherwise be passed on as success with an empty
    // reference, so it counts as unavailable too.
    return result == MK_E_UNAVAILABLE || SUCCEEDED(result) ? kUnavailable : StatusOfHresult(result);
  }
  return AsDispatch(found.Get(), object);
}

Status RunningObjectOfItem(std::string_view item_name, ComRef<IDispatch>& object) {
  object.Reset();
  ComRef<IRunningObjectTable> table;
  HRESULT result = GetRunningObjectTable(0, table.Receive());
  if (FAILED(result)) {
    return StatusOfHresult(result);
  }
  ComRef<IMoniker> moniker;
  const std::wstring item = Wide(item_name);
  result = CreateItemMoniker(L"", item.c_str(), moniker.Receive());
  if (FAILED(result)) {
    return StatusOfHresult(result);
  }
  ComRef<IUnknown> found;
  result = table->GetObject(moniker.Get(), found.Receive());
  if (FAILED(result) || !found) {
    return result == MK_E_UNAVAILABLE || SUCCEEDED(result) ? kUnavailable : StatusOfHresult(result);
  }
  return AsDispatch(found.Get(), object);
}

}  // namespace cad::com
