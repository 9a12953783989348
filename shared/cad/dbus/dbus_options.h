#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace cad::dbus {

// Hands a task to the program's user-interface thread, to run when its
// message loop turns or pumps (framework::MessageLoop::PostIncomingCall).
using PostToUiThread = std::function<void(std::function<void()>)>;

// Where the transport reports what it ignored (e.g. an event from a process
// that is not the CAD). Default: standard error.
using TransportLog = std::function<void(const std::string&)>;

// Bounds of a call to the CAD. A CAD that dies mid-call is noticed at once
// (the bus answers for it); one that hangs is given up after the bound, and
// the call fails with kTimeout. Work that takes minutes in a real CAD (a
// batch's commits, Execute, Close, macros, the add-in's parameter dialog) gets
// the long bound; every other call is a small query or setting.
struct DbusOptions {
  std::chrono::microseconds short_call_timeout = std::chrono::seconds(25);
  std::chrono::microseconds long_call_timeout = std::chrono::minutes(30);
  TransportLog log;
};

}  // namespace cad::dbus
