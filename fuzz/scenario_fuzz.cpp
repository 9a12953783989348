// The stand-in's scenario parser on any text: no crash; a text read without fault keeps its
// numbers within their bounds.
#include <cstdint>
#include <string_view>

#include "cadsim/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const cadsim::ScenarioResult result = cadsim::ParseScenario(text);
  if (!result.error.empty())
    return 0;
  const cadsim::Scenario& s = result.scenario;
  if (s.ready_delay_ms < 0 || s.ready_delay_ms > cadsim::Scenario::kMaxDelayMs ||
      s.addin_delay_ms < 0 || s.addin_delay_ms > cadsim::Scenario::kMaxDelayMs)
    __builtin_trap();
  for (const auto& hang : s.hangs) {
    if (hang.seconds < 0 || hang.seconds > cadsim::Scenario::kMaxHangSeconds)
      __builtin_trap();
  }
  for (const auto& failure : s.failures) {
    if (failure.status == 0 || failure.match.call_number < 0)
      __builtin_trap();
  }
  return 0;
}
