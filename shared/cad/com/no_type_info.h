#pragma once

#include <windows.h>

namespace cad::com {

// The answers of a dispatch object that describes itself by no type library: callers bind by
// name only.
inline HRESULT NoTypeInfoCount(UINT* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  return S_OK;
}

inline HRESULT NoTypeInfo(ITypeInfo** info) {
  if (info != nullptr) {
    *info = nullptr;
  }
  return DISP_E_BADINDEX;
}

}  // namespace cad::com
