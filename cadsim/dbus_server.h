#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cadsim/cad_model.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cadsim {

// Serves the model on the session bus: owns the CAD's name and its
// process-id name, registers one object per port, and runs its own
// single-threaded loop so that a call that must "hang" is answered late
// without holding up the calls of other programs.
class DbusServer {
 public:
  // Throws sdbus::Error when there is no session bus or the name is taken.
  DbusServer(CadModel& model, std::uint32_t process_id);
  ~DbusServer();
  DbusServer(const DbusServer&) = delete;
  DbusServer& operator=(const DbusServer&) = delete;

  // Serves until CadApplication.Close has been answered; returns the exit code.
  int Run();
  // One turn for a loop that is not this server's own (a window's): answers what has come
  // in and what is due, waiting at most max_wait_ms for something to arrive. False once
  // CadApplication.Close has been answered; then Finish() ends the serving.
  bool Serve(int max_wait_ms);
  // Answers what is still deferred; the exit code.
  int Finish();

 private:
  struct Deferred {
    std::chrono::steady_clock::time_point due;
    sdbus::MethodReply reply;
  };

  void Register();
  void Handle(const cad::wire::OperationSpec& spec, sdbus::MethodCall call);
  void HandleCall(const cad::wire::OperationSpec& spec, sdbus::MethodCall& call);
  void Raise(const SinkCall& event);
  bool SameProcess(const std::string& a, const std::string& b);
  void SendDueReplies();

  CadModel& model_;
  std::unique_ptr<sdbus::IConnection> connection_;
  std::unique_ptr<sdbus::IProxy> bus_daemon_;
  std::vector<std::unique_ptr<sdbus::IObject>> objects_;
  std::vector<Deferred> deferred_;
  std::chrono::steady_clock::time_point started_;
  bool quit_ = false;
};

}  // namespace cadsim
