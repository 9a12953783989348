#pragma once

#include <windows.h>

namespace cad::com {

// The calling thread's place in COM while this lives: a single-threaded apartment, whose message
// loop (the programs' user-interface loop) carries the add-in's events to the thread and lets a
// call to the CAD be bounded. A thread that is already in an apartment keeps it; one that is in
// the multithreaded apartment stays there (its calls to the CAD then go unbounded and events
// come on COM's threads). Left again on the same thread when it goes.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // Whether the thread is in a single-threaded apartment.
  bool SingleThreaded() const { return single_threaded_; }

 private:
  bool entered_ = false;
  bool single_threaded_ = false;
  DWORD thread_id_;
};

}  // namespace cad::com
