#pragma once

#include <optional>
#include <string_view>

namespace platform {
class Processes;
}

namespace startup {

// How many running processes have this executable file name (case ignored); nothing when the
// system cannot tell.
std::optional<int> CountRunning(platform::Processes& processes, std::string_view name);

// Whether a registration of the program `name` in the add-in belongs to a program that no
// longer runs. self_counts: this process has that name too. When the system cannot tell,
// the registration is taken as live, so that a real second instance is never let in.
bool IsRegistrationStale(platform::Processes& processes, std::string_view name, bool self_counts);

}  // namespace startup
