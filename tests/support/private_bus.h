#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace test_support {

// A session bus of the test's own: a dbus-daemon started for it and made the
// session bus of this process (and so of the stand-in it starts), so that the
// test can end the bus in the middle of a run. The previous session bus is the
// process's again when the object goes.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Whether the daemon runs and its address is in DBUS_SESSION_BUS_ADDRESS.
  bool Started() const { return pid_ > 0; }
  const std::string& Address() const { return address_; }

  // Ends the daemon (SIGTERM, SIGKILL after a bound) and waits until it is gone.
  bool End(std::chrono::milliseconds bound = std::chrono::seconds(5));

 private:
  pid_t pid_ = -1;
  std::string address_;
  std::optional<std::string> previous_address_;
};

}  // namespace test_support
