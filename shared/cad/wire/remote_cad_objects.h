#pragma once

#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/wire/remote_object.h"

// The CAD and the add-in objects as a program holds them over a wire channel (the two services
// have files of their own).
namespace cad::wire {

class RemoteCadApplication final : public CadApplication, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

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

class RemoteCadFrame final : public CadFrame, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status GetWindowHandle(WindowHandle& window) override;
  Status SetHiddenState(VariantBool hidden) override;
};

class RemoteSheetMetalAddIn final : public SheetMetalAddIn, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status QueryAddInHub(std::shared_ptr<AddInHub>& hub) override;
};

class RemoteAddInHub final : public AddInHub, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) override;
  // Serves the sink through the channel and tells the add-in where.
  Status Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) override;
  // Tells the add-in, and stops serving the sink whatever the add-in answered.
  Status Unadvise(std::uint32_t cookie) override;
};

class RemoteAddInService final : public AddInService, private RemoteObject {
 public:
  using RemoteObject::RemoteObject;

  Status QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) override;
  Status QueryParametricService(std::shared_ptr<ParametricService>& service) override;
};

}  // namespace cad::wire
