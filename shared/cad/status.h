#pragma once

#include <cstdint>
#include <string>

namespace cad {

// What every CAD and add-in operation returns, shaped like an HRESULT so that
// a COM transport can hand statuses through unchanged: 0 is success, other
// non-negative values are successes that callers testing for 0 still reject,
// negative values are failures.
using Status = std::int32_t;

inline constexpr Status kOk = 0;
inline constexpr Status kOkFalse = 1;
inline constexpr Status kNotImplemented = static_cast<Status>(0x80004001u);
inline constexpr Status kNoInterface = static_cast<Status>(0x80004002u);
// A step answered success but gave no object.
inline constexpr Status kNoObject = static_cast<Status>(0x80004003u);
inline constexpr Status kFail = static_cast<Status>(0x80004005u);
inline constexpr Status kInvalidArgument = static_cast<Status>(0x80070057u);
// The CAD's class is not known on this machine.
inline constexpr Status kClassNotRegistered = static_cast<Status>(0x80040154u);
// No running object of that class or under that name.
inline constexpr Status kUnavailable = static_cast<Status>(0x800401E3u);
// Advise or unadvise with a cookie that names no connection.
inline constexpr Status kNoConnection = static_cast<Status>(0x80040200u);
// The object's process went away while it was held.
inline constexpr Status kDisconnected = static_cast<Status>(0x80010108u);
// The call did not come back within the transport's bound.
inline constexpr Status kTimeout = static_cast<Status>(0x8001011Fu);
// The server could not be reached at all.
inline constexpr Status kServerUnavailable = static_cast<Status>(0x800706BAu);

// The test most callers make: exactly 0.
constexpr bool IsOk(Status status) {
  return status == kOk;
}
// The test some callers make: any non-negative status.
constexpr bool Succeeded(Status status) {
  return status >= 0;
}

// The statuses of a CAD that is gone or stopped answering, as against a call the CAD refused.
constexpr bool IsLost(Status status) {
  return status == kDisconnected || status == kTimeout || status == kServerUnavailable;
}

// "0" for success, otherwise the eight hex digits, e.g. "0x80004005".
std::string StatusText(Status status);

}  // namespace cad
