#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shared/cad/com/com_call_bound.h"
#include "shared/cad/com/com_event_sink.h"
#include "shared/cad/com/com_ref.h"
#include "shared/cad/com/conversion_budget.h"
#include "shared/cad/wire/wire_channel.h"

namespace cad::com {

// The wire channel to one CAD over COM. Every row of the operations table is performed the same
// way, with no code per interface: the row's method is looked up by name on the object
// (GetIDsOfNames) and invoked as a method with the inputs in the row's order followed by one
// typed reference (VT_BYREF) per out value; an object that declares its last out value as the
// return value (it answers DISP_E_BADPARAMCOUNT to that) is asked again with that value as the
// result. The application object is at wire::kApplicationPath; every object an operation gives
// is held under a path of its own until the channel goes, so the proxies name it as they name
// any other. Calls run on the thread (apartment) that made the channel; each is bounded by
// ComCallBounds (CallBound), the long bound for the rows marked long-running.
//
// The add-in's events: ServeSink makes the sink object (ComEventSink) and names it by a path of
// the channel; the hub's Advise row with that path advises the object to the hub's connection
// point of the event interface and answers the cookie, and the Unadvise row ends that
// connection. These two rows are the only ones not carried as a call by name.
class ComChannel final : public wire::WireChannel {
 public:
  explicit ComChannel(ComRef<IDispatch> application, ComLimits limits = {},
                      ComCallBounds bounds = {});

  Status Call(std::string_view path, const wire::OperationSpec& operation,
              const wire::WireValues& in, wire::WireValues& out) override;
  Status ServeSink(std::shared_ptr<AddInEvents> sink,
                   std::unique_ptr<wire::ServedSink>& served) override;
  void KeepSink(std::uint32_t cookie, std::unique_ptr<wire::ServedSink> served) override;
  void DropSink(std::uint32_t cookie) override;

  // Keeps the apartment the channel's objects live in until the channel has released them.
  void KeepApartment(std::shared_ptr<const void> apartment) { apartment_ = std::move(apartment); }

 private:
  IDispatch* ObjectAt(std::string_view path) const;
  std::string Hold(ComRef<IDispatch> object);
  Status AdviseSink(IDispatch* hub, const wire::WireValues& in, wire::WireValues& out);
  Status UnadviseSink(IDispatch* hub, const wire::WireValues& in);
  // Puts a bound on a call, the long one for real work, when the channel has a clock. Name
  // look-ups and the event connection are small queries.
  void Bound(bool work, std::optional<CallBound>& bound) const;
  Status DispatchIdOf(IDispatch* object, std::string_view method, DISPID& id);
  Status Invoke(IDispatch* object, DISPID id, const wire::OperationSpec& operation,
                const wire::WireValues& in, bool last_output_as_result, wire::WireValues& out,
                bool& count_refused);

  // First member: let go after every object of the channel.
  std::shared_ptr<const void> apartment_;
  std::map<std::string, ComRef<IDispatch>, std::less<>> objects_;
  // The dispatch ids of the held objects' methods (the table's names live as long as the program).
  std::map<std::pair<IDispatch*, std::string_view>, DISPID> dispatch_ids_;
  std::size_t next_object_ = 0;
  // Sinks served and not yet advised, by their paths, and the served sinks the add-in took, by
  // their cookies.
  std::map<std::string, ComRef<ComEventSink>, std::less<>> unadvised_sinks_;
  std::map<std::uint32_t, std::unique_ptr<wire::ServedSink>> advised_sinks_;
  std::size_t next_sink_ = 0;
  ComLimits limits_;
  ComCallBounds bounds_;
};

}  // namespace cad::com
