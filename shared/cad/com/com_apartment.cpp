#include "shared/cad/com/com_apartment.h"

#include <objbase.h>

namespace cad::com {

ComApartment::ComApartment() : thread_id_(GetCurrentThreadId()) {
  const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE: the thread was in a single-threaded apartment already; it still counts once more.
  entered_ = SUCCEEDED(entered);
  single_threaded_ = entered_;
}

ComApartment::~ComApartment() {
  // Only the thread that entered can leave; another thread's end would unbalance its count.
  if (entered_ && GetCurrentThreadId() == thread_id_) {
    CoUninitialize();
  }
}

}  // namespace cad::com
