#pragma once

#include <cstdint>
#include <memory>

#include "shared/cad/bstr.h"
#include "shared/cad/status.h"
#include "shared/cad/variant_bool.h"

namespace cad {

class CadFrame;
class SheetMetalAddIn;

// The running CAD application. Obtained afresh through CadConnector for each
// use and released after it; only the CAD's main window handle is kept.
class CadApplication {
 public:
  virtual ~CadApplication() = default;

  // TRUE once the CAD has finished starting.
  virtual Status IsReady(VariantBool& ready) = 0;
  // The process id the CAD reports for itself.
  virtual Status GetProcessId(std::uint32_t& process_id) = 0;
  // The CAD's language name, e.g. "japanese".
  virtual Status GetLanguage(BStr& language) = 0;
  // The add-in loaded under that class id. A CAD that has not loaded it may
  // answer a failure, or success without an object.
  virtual Status GetAddIn(const BStr& class_id, std::shared_ptr<SheetMetalAddIn>& add_in) = 0;
  virtual Status GetFrame(std::shared_ptr<CadFrame>& frame) = 0;
  virtual Status GetVisible(VariantBool& visible) = 0;
  // SetVisible and SetShowState are always called together with one value.
  virtual Status SetVisible(VariantBool visible) = 0;
  virtual Status SetShowState(VariantBool shown) = 0;
  // Asks the CAD to close itself.
  virtual Status Close() = 0;
  // Runs a procedure of a macro file; the macro's own error number and its
  // boolean answer come back.
  virtual Status RunMacro(const BStr& file_path, const BStr& module_name,
                          const BStr& procedure_name, std::int32_t options, std::int32_t& error,
                          VariantBool& result) = 0;
};

}  // namespace cad
