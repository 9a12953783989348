#pragma once

namespace cadsim {

// What a process that serves the model over COM does when the scenario or a program ends or
// stalls it. A server in a test's own process has none: it answers every call at once.
class ServedProcess {
 public:
  virtual ~ServedProcess() = default;

  // The scenario's exit: the process ends at once, without answering the call.
  virtual void ExitAbruptly() = 0;
  // The scenario's hang: the answer goes only after this long; other callers are served
  // meanwhile.
  virtual void HoldAnswer(int seconds) = 0;
  // CadApplication.Close: the process ends once the call has been answered.
  virtual void EndAfterAnswer() = 0;
};

}  // namespace cadsim
