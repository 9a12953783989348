#pragma once

#include <memory>

#include "shared/cad/cad_connector.h"
#include "shared/cad/dbus/dbus_options.h"

namespace cad::dbus {

struct TransportState;

// The programs' way to a CAD on the session bus (the stand-in CAD, cadsim):
// the running CAD is the owner of kCadBusName, a CAD started by a program
// the owner of CadBusNameForProcess(pid). Each obtained object keeps the
// owner's unique name, so a CAD that goes away mid-use gives failures, not
// another CAD's answers. No session bus, no owner: kUnavailable. Events of the
// add-in are handed to post_to_ui and so run on the user-interface thread.
class DbusCadConnector final : public CadConnector {
 public:
  explicit DbusCadConnector(PostToUiThread post_to_ui, DbusOptions options = {});
  ~DbusCadConnector() override;

  // kOk when a session bus can be reached, else kClassNotRegistered: without
  // a bus no CAD can ever be found.
  Status ResolveCadClass() override;
  Status GetRunningCad(std::shared_ptr<CadApplication>& cad) override;
  Status GetCadByProcessId(std::uint32_t process_id, std::shared_ptr<CadApplication>& cad) override;
  std::string UnreachableReason() const override;

 private:
  Status FindByName(const std::string& name, std::shared_ptr<CadApplication>& cad);

  std::shared_ptr<TransportState> state_;
};

}  // namespace cad::dbus
