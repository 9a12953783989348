#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "shared/cad/addin_events.h"
#include "shared/cad/dbus/dbus_options.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_channel.h"

namespace cad::dbus {

// One advised event sink, served on a connection of its own with its own
// loop thread, so that the add-in's event reaches the program even while the
// user-interface thread waits in a long call to the CAD. An incoming call is
// accepted only from the connection that owns the CAD's name, and is then
// queued to the user-interface thread; any other sender is logged and ignored
// before its arguments are read.
class HostedSink final : public wire::ServedSink {
 public:
  // Called once, from the loop thread, when the connection fails for good (the
  // session bus has gone): the program has then lost its CAD.
  using LostHandler = std::function<void()>;

  // Throws sdbus::Error when no connection can be made.
  HostedSink(std::shared_ptr<AddInEvents> sink, PostToUiThread post, TransportLog log,
             LostHandler on_lost = {});
  ~HostedSink() override;
  HostedSink(const HostedSink&) = delete;
  HostedSink& operator=(const HostedSink&) = delete;

  // The unique name of the sink's connection.
  const std::string& Peer() const override { return bus_name_; }
  const std::string& Path() const override { return path_; }
  // Whether the loop ended because the connection failed.
  bool Lost() const { return lost_; }

 private:
  void RunLoop();
  void Handle(std::string_view method, sdbus::MethodCall call);
  void HandleFromCad(std::string_view method, sdbus::MethodCall& call);
  bool IsFromCad(const std::string& sender);
  void Log(const std::string& text) const;

  std::shared_ptr<AddInEvents> sink_;
  PostToUiThread post_;
  TransportLog log_;
  LostHandler on_lost_;
  std::unique_ptr<sdbus::IConnection> connection_;
  std::unique_ptr<sdbus::IProxy> bus_daemon_;
  std::unique_ptr<sdbus::IObject> object_;
  std::string bus_name_;
  std::string path_;
  std::atomic<bool> lost_{false};
  // Last member: started when everything else is in place, joined first.
  std::thread loop_thread_;
};

}  // namespace cad::dbus
