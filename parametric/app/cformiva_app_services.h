#pragma once

#include <cstdint>

#include "parametric/app/cformiva_app_ports.h"
#include "parametric/window/formiva_dlg_services.h"

namespace framework {
class ResourceContext;
}

namespace platform {
class Collator;
}

// The main window's About box, add-in macro dialog and help, on the program's modal dialogs
// and help viewer.
class CFormivaAppServices final : public CFormivaDlgServices {
 public:
  CFormivaAppServices(const CFormivaAppPorts& ports, framework::ResourceContext& resources,
                      const platform::Collator& collator);

  void ShowAboutBox(CFormivaDlg& window) override;
  void RunAddInDialog(CFormivaDlg& window) override;
  void InitializeHelp(CFormivaDlg& window) override;
  void ShowHelp(CFormivaDlg& window) override;
  void UninitializeHelp(CFormivaDlg& window) override;

 private:
  const CFormivaAppPorts& ports_;
  framework::ResourceContext& resources_;
  const platform::Collator& collator_;
  std::uint32_t help_cookie_ = 0;
  bool help_initialized_ = false;
};
