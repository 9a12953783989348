#pragma once

#include <windows.h>

#include <utility>

namespace cad::com {

// One counted reference to a COM object: released when it goes, so that no early return
// leaks the CAD's objects.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller already holds.
  static ComRef Adopt(T* pointer) {
    ComRef ref;
    ref.pointer_ = pointer;
    return ref;
  }
  // Adds a reference of its own.
  static ComRef Share(T* pointer) {
    if (pointer != nullptr) {
      pointer->AddRef();
    }
    return Adopt(pointer);
  }
  ComRef(const ComRef& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) {
      pointer_->AddRef();
    }
  }
  ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset() {
    if (T* held = std::exchange(pointer_, nullptr)) {
      held->Release();
    }
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For a function that hands out a new reference: the old one is released first.
  T** Receive() {
    Reset();
    return &pointer_;
  }

 private:
  T* pointer_ = nullptr;
};

}  // namespace cad::com
