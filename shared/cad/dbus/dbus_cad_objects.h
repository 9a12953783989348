#pragma once

#include <memory>
#include <string>

#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/dbus/remote_object.h"
#include "shared/cad/sheet_metal_addin.h"

// The CAD and the add-in objects over D-Bus (the two services have files of
// their own). Each holds the CAD's unique bus name and an object path.
namespace cad::dbus {

class DbusCadApplication final : public CadApplication, private RemoteObject {
 public:
  DbusCadApplication(std::shared_ptr<TransportState> transport, std::string destination);

  Status IsReady(VariantBool& ready) override;
  Status GetProcessId(std::uint32_t& process_id) override;
  Status GetLanguage(BStr& language) override;
  Status GetAddIn(const BStr& class_id, std::shared_ptr<SheetMetalAddIn>& add_in) override;
  Status GetFrame(std::shared_ptr<CadFrame>& frame) override;
  Status GetVisible(VariantBool& visible) override;
  Status SetVisible(VariantBool visible) override;
  Status SetShowState(VariantBool shown) override;
  Status Close() override;
  Status RunMacro(const BStr& file_path, const BStr& module_name, const BStr& procedure_name,
                  std::int32_t options, std::int32_t& error, VariantBool& result) override;
};

class DbusCadFrame final : public CadFrame, private RemoteObject {
 public:
  DbusCadFrame(std::shared_ptr<TransportState> transport, std::string destination,
               std::string path);

  Status GetWindowHandle(WindowHandle& window) override;
  Status SetHiddenState(VariantBool hidden) override;
};

class DbusSheetMetalAddIn final : public SheetMetalAddIn, private RemoteObject {
 public:
  DbusSheetMetalAddIn(std::shared_ptr<TransportState> transport, std::string destination,
                      std::string path);

  Status QueryAddInHub(std::shared_ptr<AddInHub>& hub) override;
};

class DbusAddInHub final : public AddInHub, private RemoteObject {
 public:
  DbusAddInHub(std::shared_ptr<TransportState> transport, std::string destination,
               std::string path);

  Status GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) override;
  // Serves the sink on a connection of its own and tells the add-in where.
  Status Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) override;
  // Tells the add-in, and stops serving the sink whatever the add-in answered.
  Status Unadvise(std::uint32_t cookie) override;
};

class DbusAddInService final : public AddInService, private RemoteObject {
 public:
  DbusAddInService(std::shared_ptr<TransportState> transport, std::string destination,
                   std::string path);

  Status QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) override;
  Status QueryParametricService(std::shared_ptr<ParametricService>& service) override;
};

}  // namespace cad::dbus
