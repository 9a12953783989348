/*
 * Answers the calls a client makes on a running CAD application: it reads and changes the
 * simulated CadState, hands out the add-in and the frame, and can end the session. Each method
 * passes its object's generation_ to Core::Invoke, whose body then works on the state under the
 * lock. Bodies run even when the call has already failed, so setters test call.Ok() before
 * touching the state, while getters rely on the CallContext helpers to give a zero value on
 * failure.
 */
#include <string>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

namespace cad::inprocess {
namespace {
constexpr const char* kObject = "CadApplication";
}  // namespace

Status InProcessCadApplication::IsReady(VariantBool& ready) {
  return core_->Invoke(kObject, "IsReady", {}, generation_, [&](CallContext& call) {
    // The index numbers the out values of the operation from 0, and a scripted answer uses the
    // same positions.
    ready = call.Bool(0, core_->Cad().ready);
    call.AddResult(ValueText(ready));
  });
}

Status InProcessCadApplication::GetProcessId(std::uint32_t& process_id) {
  return core_->Invoke(kObject, "GetProcessId", {}, generation_, [&](CallContext& call) {
    // Scripted integers are signed, so the id goes through std::int32_t and back. The bits survive
    // the trip: 4000000000 becomes -294967296 and then 4000000000 again.
    process_id =
        static_cast<std::uint32_t>(call.Int(0, static_cast<std::int32_t>(core_->Cad().process_id)));
    call.AddResult(ValueText(process_id));
  });
}

Status InProcessCadApplication::GetLanguage(BStr& language) {
  return core_->Invoke(kObject, "GetLanguage", {}, generation_, [&](CallContext& call) {
    language = call.Text(0, core_->Cad().language);
    call.AddResult(ValueText(language));
  });
}

Status InProcessCadApplication::GetAddIn(const BStr& class_id,
                                         std::shared_ptr<SheetMetalAddIn>& add_in) {
  add_in.reset();
  return core_->Invoke(
      kObject, "GetAddIn", {ValueText(class_id)}, generation_, [&](CallContext& call) {
        // A CAD without the add-in loaded fails the call.
        if (call.Ok() &&
            (!core_->Cad().add_in_loaded || class_id.Text() != kSheetMetalAddInClassId)) {
          // A wrong class id and a missing add-in give the same status; the journaled class id
          // helps to tell them apart.
          call.Fail(kFail);
        }
        if (call.GivesObject()) {
          add_in = std::make_shared<InProcessSheetMetalAddIn>(core_, generation_);
        }
        call.AddResult(add_in ? "object" : "nothing");
      });
}

Status InProcessCadApplication::GetFrame(std::shared_ptr<CadFrame>& frame) {
  frame.reset();
  return core_->Invoke(kObject, "GetFrame", {}, generation_, [&](CallContext& call) {
    // With has_frame off, the application still answers its other calls and only the frame is
    // refused.
    if (call.Ok() && !core_->Cad().has_frame) {
      call.Fail(kFail);
    }
    if (call.GivesObject()) {
      frame = std::make_shared<InProcessCadFrame>(core_, generation_);
    }
    call.AddResult(frame ? "object" : "nothing");
  });
}

Status InProcessCadApplication::GetVisible(VariantBool& visible) {
  return core_->Invoke(kObject, "GetVisible", {}, generation_, [&](CallContext& call) {
    visible = call.Bool(0, core_->Cad().visible);
    call.AddResult(ValueText(visible));
  });
}

Status InProcessCadApplication::SetVisible(VariantBool visible) {
  return core_->Invoke(kObject, "SetVisible", {ValueText(visible)}, generation_,
                       [&](CallContext& call) {
                         // A failed call must leave the state as it was. Invoke also remembers the
                         // arguments for LastSet only on success, so the two stay in step.
                         if (call.Ok()) {
                           core_->Cad().visible = visible;
                         }
                       });
}

Status InProcessCadApplication::SetShowState(VariantBool shown) {
  return core_->Invoke(kObject, "SetShowState", {ValueText(shown)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->Cad().show_state = shown;
                         }
                       });
}

Status InProcessCadApplication::Close() {
  return core_->Invoke(kObject, "Close", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // The lock is already held, so this must be the Locked function. The status was decided
      // before the session ended, so Close itself still reports success, and later calls on
      // objects of this session answer kDisconnected.
      core_->EndCadLocked();
    }
  });
}

Status InProcessCadApplication::RunMacro(const BStr& file_path, const BStr& module_name,
                                         const BStr& procedure_name, std::int32_t options,
                                         std::int32_t& error, VariantBool& result) {
  return core_->Invoke(
      kObject, "RunMacro",
      {ValueText(file_path), ValueText(module_name), ValueText(procedure_name), ValueText(options)},
      generation_, [&](CallContext& call) {
        // No macro is run. Only the file path selects the result; module, procedure and options
        // are just journaled. An unlisted path still succeeds, with a false result.
        const bool answers_true = core_->Cad().macros_answering_true.count(file_path.Text()) > 0;
        // Out value 0 is the error and out value 1 the result, so a script that sets the result
        // has to fill the second position.
        error = call.Int(0, 0);
        result = call.Bool(1, VariantBool::From(answers_true));
        call.AddResult(ValueText(error));
        call.AddResult(ValueText(result));
      });
}

}  // namespace cad::inprocess
