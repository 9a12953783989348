#include "host_system.h"

#include <utility>

#include "shared/cad/com/com_cad_connector.h"

namespace shell {
namespace {

// The COM connector, with the reason an operator of Windows is given when the CAD's class is
// not known: which ProgID was looked for and where it comes from.
class ComCadReach final : public cad::CadConnector {
 public:
  ComCadReach(const platform::ProductConfig& config, platform::Clock& clock)
      : com_(config, clock) {}

  cad::Status ResolveCadClass() override { return com_.ResolveCadClass(); }
  cad::Status GetRunningCad(std::shared_ptr<cad::CadApplication>& cad) override {
    return com_.GetRunningCad(cad);
  }
  cad::Status GetCadByProcessId(std::uint32_t process_id,
                                std::shared_ptr<cad::CadApplication>& cad) override {
    return com_.GetCadByProcessId(process_id, cad);
  }
  std::string UnreachableReason() const override {
    return "the CAD cannot be reached: its class " + com_.Identity().prog_id +
           " is not registered (install the CAD, or name its ProgId in the [Cad] section of "
           "the product configuration)";
  }

 private:
  cad::com::ComCadConnector com_;
};

}  // namespace

std::unique_ptr<HostServices> MakeHostServices(const std::string& /*argv0*/,
                                               platform::IniProfile::TooLargeReport too_large) {
  return std::make_unique<HostServices>(std::move(too_large));
}

std::unique_ptr<cad::CadConnector> MakeCadConnector(HostServices& services,
                                                    framework::MessageLoop& /*loop*/) {
  return std::make_unique<ComCadReach>(services.config, services.clock);
}

}  // namespace shell
