#pragma once

// What the stand-in's tests use to reach its add-in and to hear its events, whatever carries
// the calls (the loopback host, COM in the test's process, cadsim.exe).

#include <memory>
#include <string>
#include <vector>

#include "shared/cad/addin_events.h"
#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/bstr.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/status.h"
#include "shared/cad/unfold_batch_service.h"

namespace cadsim {

// The add-in's hub of the CAD; null when the add-in or its hub cannot be had.
inline std::shared_ptr<cad::AddInHub> HubOf(cad::CadApplication& cad) {
  std::shared_ptr<cad::SheetMetalAddIn> add_in;
  std::shared_ptr<cad::AddInHub> hub;
  if (cad::IsOk(cad.GetAddIn(cad::BStr(std::string(cad::kSheetMetalAddInClassId)), add_in))) {
    add_in->QueryAddInHub(hub);
  }
  return hub;
}

// The hub's unfold service; null when it cannot be had.
inline std::shared_ptr<cad::UnfoldBatchService> UnfoldOf(cad::AddInHub& hub) {
  std::shared_ptr<cad::AddInService> service;
  std::shared_ptr<cad::UnfoldBatchService> unfold;
  if (cad::IsOk(hub.GetService(cad::kUnfoldServiceKind, service))) {
    service->QueryUnfoldBatchService(unfold);
  }
  return unfold;
}

// An event sink that writes down what it hears, one line per event.
struct RecordingSink final : cad::AddInEvents {
  cad::Status OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) override {
    heard.push_back("OnAnotherTessaro " + std::to_string(flag.Raw()) + " " +
                    std::to_string(arguments.Items().size()));
    return cad::kOk;
  }
  cad::Status OnAnotherFormiva() override {
    heard.push_back("OnAnotherFormiva");
    return cad::kOk;
  }

  std::vector<std::string> heard;
};

}  // namespace cadsim
