#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace cad {
class ParametricService;
class UnfoldBatchService;
}  // namespace cad

namespace startup {

// The add-in's service of one program, as start-up and exit use it: the registration and busy
// flags of Tessaro and Formiva, kept by the add-in. A flag is set only when the call succeeds
// with TRUE (-1). Each question answers nothing when the service could not be reached; the
// program's own handling of a lost add-in (its message, then the end) has run by then.
class ProgramService {
 public:
  virtual ~ProgramService() = default;

  // This program registered (and working) with the add-in.
  virtual std::optional<bool> IsOwnRegistered() = 0;
  virtual std::optional<bool> IsOwnBusy() = 0;
  // The other program registered.
  virtual std::optional<bool> IsOtherRegistered() = 0;
  // Announces or withdraws this program; false when the service could not be reached.
  virtual bool SetOwnRegistered(bool registered) = 0;
  // Whether the service can take runs; programs whose service is always ready answer true.
  virtual std::optional<bool> IsServiceReady() = 0;
};

// Tessaro's flags through UnfoldBatchService. The service is obtained afresh for every
// question through `obtain` (the engine's gateway), which handles a lost add-in itself.
class UnfoldProgramService final : public ProgramService {
 public:
  using Obtain = std::function<std::shared_ptr<cad::UnfoldBatchService>()>;
  explicit UnfoldProgramService(Obtain obtain) : obtain_(std::move(obtain)) {}

  std::optional<bool> IsOwnRegistered() override;
  std::optional<bool> IsOwnBusy() override;
  std::optional<bool> IsOtherRegistered() override;
  bool SetOwnRegistered(bool registered) override;
  std::optional<bool> IsServiceReady() override { return true; }

 private:
  Obtain obtain_;
};

// Formiva's flags through ParametricService, obtained the same way.
class ParametricProgramService final : public ProgramService {
 public:
  using Obtain = std::function<std::shared_ptr<cad::ParametricService>()>;
  explicit ParametricProgramService(Obtain obtain) : obtain_(std::move(obtain)) {}

  std::optional<bool> IsOwnRegistered() override;
  std::optional<bool> IsOwnBusy() override;
  std::optional<bool> IsOtherRegistered() override;
  bool SetOwnRegistered(bool registered) override;
  std::optional<bool> IsServiceReady() override;

 private:
  Obtain obtain_;
};

}  // namespace startup
