// The CAD's own objects and the way to the add-in's services: CadApplication, CadFrame,
// SheetMetalAddIn, AddInHub and AddInService.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cadsim/answers.h"
#include "cadsim/cad_model.h"
#include "shared/cad/cad_identifiers.h"

namespace cadsim {

namespace {

using namespace answers;
using cad::wire::Row;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

Outcome Path(std::string_view path) {
  return Ok({WireValue::Text(path)});
}

}  // namespace

void CadModel::AddCadHandlers(HandlerTable& table) {
  table[Row("CadApplication.IsReady")] = [](CadModel& m, const CallContext& c, const WireValues&) {
    return Ok({Bool(c.now_ms >= m.scenario_.ready_delay_ms)});
  };
  table[Row("CadApplication.GetProcessId")] = [](CadModel& m, const CallContext&,
                                                 const WireValues&) {
    return Ok({WireValue::UInt32(m.process_id_)});
  };
  table[Row("CadApplication.GetLanguage")] = [](CadModel& m, const CallContext&,
                                                const WireValues&) {
    return Ok({WireValue::Text(m.scenario_.language)});
  };
  table[Row("CadApplication.GetAddIn")] = [](CadModel& m, const CallContext& c,
                                             const WireValues& a) {
    if (!EqualIgnoringCase(Arg(a, 0).AsText(), cad::kSheetMetalAddInClassId) ||
        !m.AddInLoaded(c.now_ms)) {
      return Failed();
    }
    return Path(cad::wire::kAddInPath);
  };
  table[Row("CadApplication.GetFrame")] = [](CadModel& m, const CallContext&, const WireValues&) {
    return m.scenario_.has_frame ? Path(cad::wire::kFramePath) : Failed();
  };
  table[Row("CadApplication.GetVisible")] = [](CadModel& m, const CallContext&, const WireValues&) {
    return Ok({Bool(m.cad_.visible)});
  };
  table[Row("CadApplication.SetVisible")] = [](CadModel& m, const CallContext&,
                                               const WireValues& a) {
    if (Flag(a, 0) || !m.scenario_.stays_visible) {
      m.cad_.visible = Flag(a, 0);
    }
    m.ShowViewAsState(true);
    return Ok();
  };
  table[Row("CadApplication.SetShowState")] = [](CadModel& m, const CallContext&,
                                                 const WireValues& a) {
    m.cad_.show_state = Flag(a, 0);
    // A CAD that stays visible keeps its window as it is.
    if (m.view_ != nullptr && (m.cad_.show_state || !m.scenario_.stays_visible)) {
      m.view_->SetMinimized(!m.cad_.show_state);
    }
    return Ok();
  };
  table[Row("CadApplication.Close")] = [](CadModel&, const CallContext&, const WireValues&) {
    Outcome outcome;
    outcome.exit_after_answer = true;
    return outcome;
  };
  table[Row("CadApplication.RunMacro")] = [](CadModel& m, const CallContext&, const WireValues& a) {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(Arg(a, 0).AsText(), error);
    const bool result = m.scenario_.macro_result.value_or(exists);
    return Ok({WireValue::Int32(exists ? 0 : 1), Bool(result)});
  };
  table[Row("CadFrame.GetWindowHandle")] = [](CadModel& m, const CallContext&, const WireValues&) {
    return Ok(
        {WireValue::UInt64(m.view_ != nullptr ? m.view_->WindowId() : m.scenario_.window_handle)});
  };
  table[Row("CadFrame.SetHiddenState")] = [](CadModel& m, const CallContext&, const WireValues& a) {
    m.cad_.hidden_state = Flag(a, 0);
    m.ShowViewAsState(true);
    return Ok();
  };
  table[Row("SheetMetalAddIn.QueryAddInHub")] =
      [](CadModel&, const CallContext&, const WireValues&) { return Path(cad::wire::kAddInPath); };

  table[Row("AddInHub.GetService")] = [](CadModel& m, const CallContext& c, const WireValues& a) {
    if (!m.AddInLoaded(c.now_ms)) {
      return Failed();
    }
    const auto kind = Arg(a, 0).AsInteger();
    if (kind == cad::kUnfoldServiceKind) {
      return Path(cad::wire::kUnfoldServicePath);
    }
    if (kind == cad::kParametricServiceKind) {
      return Path(cad::wire::kParametricServicePath);
    }
    return Failed(cad::kInvalidArgument);
  };
  table[Row("AddInHub.Advise")] = [](CadModel& m, const CallContext& c, const WireValues& a) {
    AdvisedSink sink;
    sink.advised_by = c.sender;
    sink.bus_name = Arg(a, 0).AsText();
    sink.path = Arg(a, 1).AsText();
    if (sink.bus_name.empty()) {
      sink.bus_name = c.sender;
    }
    if (sink.path.empty() || sink.path[0] != '/' ||
        (m.sink_check_ && !m.sink_check_(c.sender, sink.bus_name))) {
      return Failed(cad::kInvalidArgument);
    }
    sink.cookie = m.add_in_.next_cookie++;
    m.add_in_.sinks.push_back(sink);
    return Ok({WireValue::UInt32(sink.cookie)});
  };
  table[Row("AddInHub.Unadvise")] = [](CadModel& m, const CallContext&, const WireValues& a) {
    const auto cookie = static_cast<std::uint32_t>(Arg(a, 0).AsInteger());
    auto& sinks = m.add_in_.sinks;
    const auto found = std::find_if(sinks.begin(), sinks.end(), [cookie](const AdvisedSink& sink) {
      return sink.cookie == cookie;
    });
    if (found == sinks.end()) {
      return Failed(cad::kInvalidArgument);
    }
    sinks.erase(found);
    return Ok();
  };

  // Each service object answers for its own kind only.
  table[Row("AddInService.QueryUnfoldBatchService")] = [](CadModel&, const CallContext& c,
                                                          const WireValues&) {
    return c.object_path == cad::wire::kUnfoldServicePath ? Path(c.object_path)
                                                          : Failed(cad::kNoInterface);
  };
  table[Row("AddInService.QueryParametricService")] = [](CadModel&, const CallContext& c,
                                                         const WireValues&) {
    return c.object_path != cad::wire::kUnfoldServicePath ? Path(c.object_path)
                                                          : Failed(cad::kNoInterface);
  };
}

}  // namespace cadsim
