#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
// any other. Calls run on the thread (apartment) that made the channel.
class ComChannel final : public wire::WireChannel {
 public:
  explicit ComChannel(ComRef<IDispatch> application, ComLimits limits = {});

  Status Call(std::string_view path, const wire::OperationSpec& operation,
              const wire::WireValues& in, wire::WireValues& out) override;
  // The add-in's events need a connection-point sink, which this channel does not serve yet:
  // kNotImplemented, and the programs run without events.
  Status ServeSink(std::shared_ptr<AddInEvents> sink,
                   std::unique_ptr<wire::ServedSink>& served) override;
  void KeepSink(std::uint32_t cookie, std::unique_ptr<wire::ServedSink> served) override;
  void DropSink(std::uint32_t cookie) override;

 private:
  IDispatch* ObjectAt(std::string_view path) const;
  std::string Hold(ComRef<IDispatch> object);
  Status DispatchIdOf(IDispatch* object, std::string_view method, DISPID& id);
  Status Invoke(IDispatch* object, DISPID id, const wire::OperationSpec& operation,
                const wire::WireValues& in, bool last_output_as_result, wire::WireValues& out,
                bool& count_refused);

  std::map<std::string, ComRef<IDispatch>, std::less<>> objects_;
  // The dispatch ids of the held objects' methods (the table's names live as long as the program).
  std::map<std::pair<IDispatch*, std::string_view>, DISPID> dispatch_ids_;
  std::size_t next_object_ = 0;
  ComLimits limits_;
};

}  // namespace cad::com
