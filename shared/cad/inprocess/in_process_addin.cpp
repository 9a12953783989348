/*
 * Leads a caller from the sheet-metal add-in to its hub, on to a service object for one kind, and
 * from there to the batch or parametric interface, and connects event sinks at the hub. Methods
 * with an out value clear it first and then run a body through Core::Invoke, so a failed call
 * leaves null or 0 and not an old value. The bodies run with the core's mutex held and must not
 * lock it again. New objects take over the generation_ of their parent, so the whole chain belongs
 * to one CAD session.
 */
#include <cstdint>
#include <utility>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

// The add-in object, its hub and the service objects the hub gives by kind.
namespace cad::inprocess {

Status InProcessSheetMetalAddIn::QueryAddInHub(std::shared_ptr<AddInHub>& hub) {
  hub.reset();
  return core_->Invoke("SheetMetalAddIn", "QueryAddInHub", {}, generation_, [&](CallContext& call) {
    if (call.GivesObject()) {
      hub = std::make_shared<InProcessAddInHub>(core_, generation_);
    }
    call.AddResult(hub ? "object" : "nothing");
  });
}

Status InProcessAddInHub::GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) {
  service.reset();
  return core_->Invoke(
      "AddInHub", "GetService", {ValueText(kind)}, generation_, [&](CallContext& call) {
        // The kind is looked up only while the call is still OK, so a scripted failure keeps its
        // own status. A scripted success does not skip this check.
        if (call.Ok() && core_->AddIn().service_kinds.count(kind) == 0) {
          call.Fail(kInvalidArgument);
        }
        if (call.GivesObject()) {
          service = std::make_shared<InProcessAddInService>(core_, generation_, kind);
        }
        call.AddResult(service ? "object" : "nothing");
      });
}

Status InProcessAddInHub::Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) {
  cookie = 0;
  // The argument text is built before the body runs, so moving the sink into the core below does
  // not change what is journaled.
  return core_->Invoke("AddInHub", "Advise", {sink ? "sink" : "nothing"}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok() && !sink) {
                           call.Fail(kNoObject);
                         }
                         if (call.Ok()) {
                           cookie = core_->AdviseLocked(std::move(sink));
                         }
                         // A failed call journals 0, which cannot be mistaken for the first
                         // connection because next_cookie_ starts at 1.
                         call.AddResult(ValueText(cookie));
                       });
}

Status InProcessAddInHub::Unadvise(std::uint32_t cookie) {
  return core_->Invoke("AddInHub", "Unadvise", {ValueText(cookie)}, generation_,
                       [&](CallContext& call) {
                         // The order of the two tests matters: if the script fails the call,
                         // UnadviseLocked is not reached and the sink stays connected.
                         if (call.Ok() && !core_->UnadviseLocked(cookie)) {
                           call.Fail(kNoConnection);
                         }
                       });
}

Status InProcessAddInService::QueryUnfoldBatchService(
    std::shared_ptr<UnfoldBatchService>& service) {
  service.reset();
  return core_->Invoke(
      "AddInService", "QueryUnfoldBatchService", {}, generation_, [&](CallContext& call) {
        // GetService fixed the kind when it made this object; a service of another kind exists but
        // answers kNoInterface here.
        if (call.Ok() && kind_ != kUnfoldServiceKind) {
          call.Fail(kNoInterface);
        }
        if (call.GivesObject()) {
          service = std::make_shared<InProcessUnfoldBatchService>(core_, generation_);
        }
        call.AddResult(service ? "object" : "nothing");
      });
}

Status InProcessAddInService::QueryParametricService(std::shared_ptr<ParametricService>& service) {
  service.reset();
  return core_->Invoke(
      "AddInService", "QueryParametricService", {}, generation_, [&](CallContext& call) {
        if (call.Ok() && kind_ != kParametricServiceKind) {
          call.Fail(kNoInterface);
        }
        if (call.GivesObject()) {
          service = std::make_shared<InProcessParametricService>(core_, generation_);
        }
        call.AddResult(service ? "object" : "nothing");
      });
}

}  // namespace cad::inprocess
