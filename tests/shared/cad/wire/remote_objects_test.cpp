// The proxies of the CAD ports over a channel that records what reaches it and answers what the
// test says: every row of the operations table has its proxy, the values go over in the row's
// types, and the out values come back by the typed call's rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "shared/cad/wire/event_delivery.h"
#include "shared/cad/wire/remote_cad_objects.h"
#include "shared/cad/wire/remote_parametric_service.h"
#include "shared/cad/wire/remote_unfold_batch_service.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cad::wire {
namespace {

using ::testing::ElementsAre;

// Gives fixed texts, so the Advise test can recognise them among the values sent.
class StubServedSink final : public ServedSink {
 public:
  const std::string& Peer() const override { return peer_; }
  const std::string& Path() const override { return path_; }

 private:
  std::string peer_ = ":peer";
  std::string path_ = "/sink";
};

// Records every call and answers the status and out values set for its operation (success
// and nothing by default).
class RecordingChannel final : public WireChannel {
 public:
  // The default is success without out values, which lets a proxy be called with no preparation.
  struct Answer {
    Status status = kOk;
    WireValues out;
  };
  struct Received {
    std::string path;
    std::string operation;
    WireValues in;
  };

  // Stands in for the transport: it notes path, name and inputs, then copies out the prepared
  // answer whatever its status is. Deciding whether those values may be used is left to the proxy,
  // which is what the tests below examine.
  Status Call(std::string_view path, const OperationSpec& operation, const WireValues& in,
              WireValues& out) override {
    const std::string name = OperationName(operation);
    received.push_back({std::string(path), name, in});
    // Indexing the map creates the default answer for an operation that has none prepared, so an
    // unprepared call succeeds with an empty list.
    const Answer& answer = answers[name];
    out = answer.out;
    return answer.status;
  }
  // Serving a sink is not recorded in received, so the tests count only calls that go to a remote
  // object.
  Status ServeSink(std::shared_ptr<AddInEvents> /*sink*/,
                   std::unique_ptr<ServedSink>& served) override {
    served = std::make_unique<StubServedSink>();
    return kOk;
  }
  // Notes only the cookie; the served sink it was handed is destroyed when the function returns.
  void KeepSink(std::uint32_t cookie, std::unique_ptr<ServedSink> /*served*/) override {
    kept.push_back(cookie);
  }
  void DropSink(std::uint32_t cookie) override { dropped.push_back(cookie); }

  std::map<std::string, Answer> answers;
  std::vector<Received> received;
  std::vector<std::uint32_t> kept;
  std::vector<std::uint32_t> dropped;
};

// Value-initialises the argument, so numbers are zero and pointers are null.
template <class T>
T DefaultOf() {
  return T{};
}
// Advise refuses a null sink before anything reaches the channel, so its operation would be
// missing from the recorded calls without a real object here.
template <>
std::shared_ptr<AddInEvents> DefaultOf<std::shared_ptr<AddInEvents>>() {
  return std::make_shared<AddInEvents>();
}

// Calls each method of the port with default values of its parameters.
template <class Port, class... Methods>
void CallEach(Port& port, Methods... methods) {
  // The inner generic lambda deduces the parameter types from the method pointer. Callers name the
  // port type explicitly because the pointers belong to the port class, not to the proxy class;
  // the call then reaches the proxy's override.
  const auto call = [&port](auto method) {
    [&]<class... Params>(Status (Port::*m)(Params...)) {
      // References and const are stripped so that the tuple owns real values; a parameter such as
      // const BStr& needs an object to refer to.
      std::tuple<std::remove_cvref_t<Params>...> values{
          DefaultOf<std::remove_cvref_t<Params>>()...};
      // std::apply passes the tuple's elements as lvalues, so out parameters taken by non-const
      // reference can bind to them. The returned status is ignored, as only the arrival of the
      // call matters here.
      std::apply([&](auto&... value) { (port.*m)(value...); }, values);
    }(method);
  };
  (call(methods), ...);
}

// Compares the proxies with the operations table in both directions. A new table row needs its
// method added to the lists below, or the sets differ; a proxy that sends a name without a row
// fails the lookup.
TEST(RemoteObjectsTest, EveryOperationOfTheCadHasItsProxy) {
  auto channel = std::make_shared<RecordingChannel>();
  RemoteCadApplication application(channel, "/app");
  CallEach<CadApplication>(application, &CadApplication::IsReady, &CadApplication::GetProcessId,
                           &CadApplication::GetLanguage, &CadApplication::GetAddIn,
                           &CadApplication::GetFrame, &CadApplication::GetVisible,
                           &CadApplication::SetVisible, &CadApplication::SetShowState,
                           &CadApplication::Close, &CadApplication::RunMacro);
  RemoteCadFrame frame(channel, "/frame");
  CallEach<CadFrame>(frame, &CadFrame::GetWindowHandle, &CadFrame::SetHiddenState);
  RemoteSheetMetalAddIn add_in(channel, "/add-in");
  CallEach<SheetMetalAddIn>(add_in, &SheetMetalAddIn::QueryAddInHub);
  RemoteAddInHub hub(channel, "/hub");
  CallEach<AddInHub>(hub, &AddInHub::GetService, &AddInHub::Advise, &AddInHub::Unadvise);
  RemoteAddInService service(channel, "/service");
  CallEach<AddInService>(service, &AddInService::QueryUnfoldBatchService,
                         &AddInService::QueryParametricService);
  using U = UnfoldBatchService;
  RemoteUnfoldBatchService unfold(channel, "/unfold");
  CallEach<U>(
      unfold, &U::GetTessaroRunning, &U::SetTessaroRunning, &U::GetTessaroBusy, &U::SetTessaroBusy,
      &U::GetFormivaRunning, &U::SetStartedWithArguments, &U::SetArguments, &U::GetHelpLanguage,
      &U::IsMaterialNameValid, &U::GetTargetFolder, &U::SetTargetFolder, &U::GetFolderHistory,
      &U::SetFolderHistory, &U::SetOwnerWindow, &U::ShowParameterDialog, &U::GetConfigurationCount,
      &U::GetConfigurationName, &U::SetBackground, &U::SetOperatorRun, &U::SetTimingMacros,
      &U::SetWorkFolder, &U::SetFileNameAsPartName, &U::SetSaveFolder, &U::SetDefineAttributes,
      &U::SetStopWhenNoMaterial, &U::SetAnalyzeThickness, &U::SetMaterialNameSources,
      &U::SetFrontFaceSearches, &U::SetDeleteOriginals, &U::SetKeepLog, &U::SetKeepImportsOnError,
      &U::SetUnfoldOptions, &U::SetStartTime, &U::ResetEntry, &U::BeginBatch, &U::EndBatch,
      &U::SetFileEntry, &U::SetLastEntry, &U::CommitEntry, &U::SetNoFileImport, &U::GetLogFolder);
  using P = ParametricService;
  RemoteParametricService parametric(channel, "/parametric");
  CallEach<P>(parametric, &P::SetFormivaRunning, &P::GetFormivaRunning, &P::SetFormivaBusy,
              &P::GetFormivaBusy, &P::GetTessaroRunning, &P::IsReady, &P::GetHelpLanguage,
              &P::GetFolderHistory, &P::SetFolderHistory, &P::GetTargetFolder, &P::GetResultCaption,
              &P::GetUnfoldDrawingHidden, &P::SetBackground, &P::SetOperatorRun,
              &P::SetTargetFolder, &P::SetFixModelFolder, &P::SetModelFolder, &P::SetFixSaveFolder,
              &P::SetSaveFolder, &P::SetCreateUnfoldDrawing, &P::SetLargeAssemblyMode,
              &P::SetDeleteExcelFiles, &P::SetKeepExcelOnError, &P::AddWorkbook, &P::SetMacroNames,
              &P::SetMacroPaths, &P::CommitEntry, &P::Execute, &P::GetResultText);

  std::set<std::string> called;
  for (const auto& call : channel->received) {
    called.insert(call.operation);
    const OperationSpec* operation = FindOperation(call.operation);
    ASSERT_NE(operation, nullptr) << call.operation;
    // Also compares the number of values sent with the row's inputs; their types are checked by a
    // later test.
    EXPECT_EQ(call.in.size(), operation->inputs.size()) << call.operation;
  }
  std::set<std::string> expected;
  for (const OperationSpec& operation : Operations()) {
    // Leaves out the rows of the event port, which travel the other way and have no proxy to call.
    if (AnswersWithStatus(operation.port)) {
      expected.insert(OperationName(operation));
    }
  }
  EXPECT_EQ(called, expected);
  // Equal sets would hide a method that sends an operation twice or two methods sharing a name;
  // equal counts rule that out.
  EXPECT_EQ(channel->received.size(), expected.size());
}

// The two predicates must split the table without overlap: a row is either called on the CAD or
// delivered to the sink.
TEST(RemoteObjectsTest, EveryEventOfTheAddInIsDeliveredToTheSink) {
  for (const OperationSpec& operation : Operations()) {
    EXPECT_EQ(DeliversEvent(operation), !AnswersWithStatus(operation.port))
        << OperationName(operation);
  }
}

// Records what the add-in's events delivered.
class RecordingSink final : public AddInEvents {
 public:
  // Writes the raw flag and the number of texts, so the expected line "OnAnotherTessaro -1 2"
  // shows that both values were converted from the wire.
  Status OnAnotherTessaro(VariantBool flag, const Variant& arguments) override {
    calls.push_back("OnAnotherTessaro " + std::to_string(flag.Raw()) + " " +
                    std::to_string(TextsOf(arguments).size()));
    return kOk;
  }

  std::vector<std::string> calls;
};

// Three outcomes are told apart: an overridden event runs, an event left to the base class gives
// kNotImplemented, and a row that is no event gives the same status without touching the sink.
TEST(RemoteObjectsTest, AnEventReachesItsMethodAndOnlyAProgramsOwnIsAnswered) {
  RecordingSink sink;
  const WireValues files = {WireValue::Int16(-1),
                            WireValue::List({WireValue::Text("/a.igs"), WireValue::Text("/b")})};
  EXPECT_EQ(DeliverEvent(sink, *FindOperation("AddInEvents.OnAnotherTessaro"), files), kOk);
  EXPECT_EQ(DeliverEvent(sink, *FindOperation("AddInEvents.OnAnotherFormiva"), {}),
            kNotImplemented);
  EXPECT_EQ(DeliverEvent(sink, *FindOperation("CadApplication.Close"), {}), kNotImplemented);
  EXPECT_THAT(sink.calls, ElementsAre("OnAnotherTessaro -1 2"));
}

// The types come from the table's row, not from the C++ argument: the list {3, 1} goes over as
// 16-bit integers and 255u as an unsigned 32-bit one.
TEST(RemoteObjectsTest, ValuesGoOverInTheRowsTypesToTheObjectsPath) {
  auto channel = std::make_shared<RecordingChannel>();
  RemoteUnfoldBatchService unfold(channel, "/unfold");
  // The last flag is deliberately 1 and not kVariantTrue. It must arrive as 1, next to the -1 of
  // the true flag before it, because flags are sent raw.
  EXPECT_EQ(unfold.SetFrontFaceSearches({3, 1}, 255u, 0.5, 1.0, 2.25, kVariantTrue, VariantBool(1)),
            kOk);
  // A null text is sent as a null value, so the receiver can still tell it from an empty text.
  EXPECT_EQ(unfold.SetFolderHistory(2, BStr()), kOk);
  ASSERT_EQ(channel->received.size(), 2u);
  EXPECT_EQ(channel->received[0].path, "/unfold");
  EXPECT_EQ(channel->received[0].in,
            (WireValues{WireValue::List({WireValue::Int16(3), WireValue::Int16(1)}),
                        WireValue::UInt32(255), WireValue::Double(0.5), WireValue::Double(1.0),
                        WireValue::Double(2.25), WireValue::Int16(-1), WireValue::Int16(1)}));
  EXPECT_EQ(channel->received[1].in, (WireValues{WireValue::Int16(2), WireValue::Null()}));
}

// An out variable is written only if the status is a success and a value came with it. A success
// other than zero counts as well, whereas a failure's text is thrown away.
TEST(RemoteObjectsTest, OutValuesComeBackOnlyWithASuccess) {
  const struct {
    const char* name;
    Status status;
    WireValues out;
    BStr expected;
  } cases[] = {
      {"success", kOk, {WireValue::Text("/jobs")}, BStr("/jobs")},
      {"another success", kOkFalse, {WireValue::Text("/jobs")}, BStr("/jobs")},
      {"null text", kOk, {WireValue::Null()}, BStr()},
      {"failure", kFail, {WireValue::Text("/jobs")}, BStr("kept")},
      {"success without a value", kOk, {}, BStr("kept")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto channel = std::make_shared<RecordingChannel>();
    channel->answers["UnfoldBatchService.GetLogFolder"] = {c.status, c.out};
    RemoteUnfoldBatchService unfold(channel, "/unfold");
    // The starting text tells "left alone" apart from "set to null": the null case must replace
    // it, while the failure and the missing value must not.
    BStr folder("kept");
    EXPECT_EQ(unfold.GetLogFolder(folder), c.status);
    EXPECT_EQ(folder, c.expected);
  }
}

// Stricter than for plain values: an object needs exactly kOk and a path that is not empty. With
// kOkFalse the path "/frame" is ignored, although a text would be accepted with that status.
TEST(RemoteObjectsTest, AnObjectComesOnlyWithZeroAndAPath) {
  const struct {
    const char* name;
    Status status;
    WireValues out;
    bool object;
  } cases[] = {
      {"object", kOk, {WireValue::Text("/frame")}, true},
      {"no path", kOk, {WireValue::Text("")}, false},
      {"nothing", kOk, {}, false},
      {"another success", kOkFalse, {WireValue::Text("/frame")}, false},
      {"failure", kFail, {WireValue::Text("/frame")}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto channel = std::make_shared<RecordingChannel>();
    channel->answers["CadApplication.GetFrame"] = {c.status, c.out};
    // The handle needs more than 32 bits; if it were cut to 32 on the way, 0x1001 would come back
    // and the comparison below would fail.
    channel->answers["CadFrame.GetWindowHandle"] = {kOk, {WireValue::UInt64(0x1'0000'1001)}};
    RemoteCadApplication application(channel, "/app");
    // Starts with an older proxy, so the cases without an object also show that the pointer is
    // cleared and does not keep the previous frame.
    std::shared_ptr<CadFrame> frame = std::make_shared<RemoteCadFrame>(channel, "/old");
    EXPECT_EQ(application.GetFrame(frame), c.status);
    ASSERT_EQ(frame != nullptr, c.object);
    if (frame) {
      WindowHandle window{};
      EXPECT_EQ(frame->GetWindowHandle(window), kOk);
      EXPECT_EQ(window, WindowHandle{0x1'0000'1001});
      // The returned proxy must use the path from the answer, neither that of the application nor
      // that of the old frame.
      EXPECT_EQ(channel->received.back().path, "/frame");
    }
  }
}

// Follows one sink through refusal, failure, success and removal. The channel keeps a served sink
// under the cookie the add-in gave, so it can do so only after Advise has succeeded.
TEST(RemoteObjectsTest, ASinkIsKeptOnlyWhenTheAddInTookItAndDroppedOnUnadvise) {
  auto channel = std::make_shared<RecordingChannel>();
  RemoteAddInHub hub(channel, "/hub");
  std::uint32_t cookie = 0;
  EXPECT_EQ(hub.Advise(nullptr, cookie), kInvalidArgument);
  EXPECT_TRUE(channel->received.empty());

  // The failing answer carries cookie 9 on purpose: it must neither reach the caller nor be kept,
  // so only 7 appears in kept at the end.
  channel->answers["AddInHub.Advise"] = {kFail, {WireValue::UInt32(9)}};
  EXPECT_EQ(hub.Advise(std::make_shared<AddInEvents>(), cookie), kFail);
  EXPECT_EQ(cookie, 0u);
  channel->answers["AddInHub.Advise"] = {kOk, {WireValue::UInt32(7)}};
  EXPECT_EQ(hub.Advise(std::make_shared<AddInEvents>(), cookie), kOk);
  EXPECT_EQ(cookie, 7u);
  // The sink itself does not travel; the add-in gets the peer and then the path under which the
  // channel serves it.
  EXPECT_EQ(channel->received.back().in,
            (WireValues{WireValue::Text(":peer"), WireValue::Text("/sink")}));
  EXPECT_THAT(channel->kept, ElementsAre(7u));

  channel->answers["AddInHub.Unadvise"] = {kNoConnection, {}};
  // The local sink is dropped even though the remote side reports no such connection; tying the
  // drop to success would leave it served for good.
  EXPECT_EQ(hub.Unadvise(7), kNoConnection);
  EXPECT_THAT(channel->dropped, ElementsAre(7u));
}

}  // namespace
}  // namespace cad::wire
