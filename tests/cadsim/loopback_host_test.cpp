#include "cadsim/loopback/loopback_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/cad/addin_hub.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/service_access.h"
#include "shared/cad/status.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/variant_bool.h"
#include "tests/cadsim/stand_in_reach.h"

namespace cadsim {
namespace {

// A program's loop as far as events go: what the loopback posts waits until the test runs it.
struct PostedCalls {
  PostEvent Post() {
    // The returned function keeps a pointer to this object, so a PostedCalls must stay in place
    // for as long as its poster may be used.
    return [this](std::function<void()> call) { calls.push_back(std::move(call)); };
  }
  void RunAll() {
    while (!calls.empty()) {
      // The call is moved out and popped before it runs, so it may post further calls without
      // disturbing the queue; those run in this same loop.
      auto call = std::move(calls.front());
      calls.pop_front();
      call();
    }
  }

  std::deque<std::function<void()>> calls;
};

// Flattens entries to one line each so that a whole journal can be compared at once. The args are
// already bracketed JSON, so op and args join to "AddInHub.GetService[1] -> 0"; a raised event
// also gets its receiver after " to ".
std::vector<std::string> Calls(const std::vector<JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries) {
    lines.push_back(entry.op + entry.args + " -> " + entry.status +
                    (entry.raised ? " to " + entry.to : ""));
  }
  return lines;
}

std::shared_ptr<cad::UnfoldBatchService> Unfold(cad::CadConnector& connector) {
  std::shared_ptr<cad::UnfoldBatchService> service;
  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. After a failure the caller must still check for null before using
  // the service.
  EXPECT_EQ(cad::ObtainUnfoldBatchService(connector, service), cad::kOk);
  return service;
}

TEST(LoopbackHostTest, TheProgramsProxiesReachTheModelAndItsJournal) {
  LoopbackHost host;
  const auto connector = host.Connect();
  const auto service = Unfold(*connector);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->SetWorkFolder("/t"), cad::kOk);
  EXPECT_EQ(service->SetFolderHistory(2, "/a"), cad::kOk);
  cad::BStr folder;
  EXPECT_EQ(service->GetFolderHistory(2, folder), cad::kOk);
  EXPECT_EQ(folder.Text(), "/a");
  // Index 0 is refused with kInvalidArgument. The refused call is still journaled, with that
  // status, as the last line expected below.
  EXPECT_EQ(service->GetConfigurationName(0, folder), cad::kInvalidArgument);

  const std::string class_id = "\"" + std::string(cad::kSheetMetalAddInClassId) + "\"";
  // The first four lines come from Unfold, which walks from the application through the add-in and
  // its hub to the service. Output parameters are not listed: GetFolderHistory shows only its
  // index, 2, and not the folder it returned.
  EXPECT_EQ(Calls(host.Entries()), (std::vector<std::string>{
                                       "CadApplication.GetAddIn[" + class_id + "] -> 0",
                                       "SheetMetalAddIn.QueryAddInHub[] -> 0",
                                       "AddInHub.GetService[1] -> 0",
                                       "AddInService.QueryUnfoldBatchService[] -> 0",
                                       "UnfoldBatchService.SetWorkFolder[\"/t\"] -> 0",
                                       "UnfoldBatchService.SetFolderHistory[2,\"/a\"] -> 0",
                                       "UnfoldBatchService.GetFolderHistory[2] -> 0",
                                       "UnfoldBatchService.GetConfigurationName[0] -> " +
                                           std::to_string(cad::kInvalidArgument),
                                   }));
}

// The registered program hears of a further one through its own loop, after the call that
// raised the event has been answered; unadvised, it hears nothing more.
TEST(LoopbackHostTest, EventsReachTheAdvisedProgramThroughItsLoop) {
  LoopbackHost host;
  PostedCalls first_loop;
  const auto first = host.Connect(first_loop.Post());
  // This connection gets no poster, as it only makes calls here and advises no sink.
  const auto second = host.Connect();
  const auto first_service = Unfold(*first);
  ASSERT_NE(first_service, nullptr);
  // This marks the first program as the running one, which the later SetArguments call from the
  // second program depends on to raise the event.
  ASSERT_EQ(first_service->SetTessaroRunning(cad::kVariantTrue), cad::kOk);
  std::shared_ptr<cad::AddInHub> hub;
  ASSERT_EQ(cad::ObtainAddInHub(*first, hub), cad::kOk);
  const auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  // The cookie identifies this subscription and is what Unadvise needs further down.
  ASSERT_EQ(hub->Advise(sink, cookie), cad::kOk);

  const auto second_service = Unfold(*second);
  ASSERT_NE(second_service, nullptr);
  const cad::VariantArray arguments{cad::Variant::FromText("/x"), cad::Variant::FromText("/y")};
  EXPECT_EQ(second_service->SetArguments(arguments), cad::kOk);
  // SetArguments has already returned, yet the sink is empty: the event is waiting in first_loop
  // until RunAll delivers it.
  EXPECT_TRUE(sink->heard.empty());
  first_loop.RunAll();
  EXPECT_EQ(sink->heard, std::vector<std::string>{"OnAnotherTessaro 0 2"});
  const auto entries = host.Entries();
  ASSERT_FALSE(entries.empty());
  // The event is journaled as an entry of its own, after the call that raised it.
  EXPECT_TRUE(entries.back().raised);
  EXPECT_EQ(entries.back().op, "AddInEvents.OnAnotherTessaro");

  // The registered program's own arguments do not call it back.
  EXPECT_EQ(first_service->SetArguments(arguments), cad::kOk);
  first_loop.RunAll();
  EXPECT_EQ(sink->heard.size(), 1u);

  ASSERT_EQ(hub->Unadvise(cookie), cad::kOk);
  // The same call from the same program raised an event before, so the unchanged count shows the
  // effect of Unadvise.
  EXPECT_EQ(second_service->SetArguments(arguments), cad::kOk);
  first_loop.RunAll();
  EXPECT_EQ(sink->heard.size(), 1u);
}

// However the CAD ends, what was obtained from it answers kDisconnected and no CAD is found until
// one is launched again; the new one answers, the old objects still do not.
TEST(LoopbackHostTest, ObjectsOfAnEndedCadAnswerDisconnected) {
  struct EndCase {
    const char* name;
    const char* scenario_exit;  // a call the scenario ends the CAD at
    // Brings the CAD to its end, either through the host or by making the call that the scenario
    // exits at.
    std::function<void(LoopbackHost&, cad::UnfoldBatchService&)> end;
  };
  const EndCase cases[] = {
      {"vanished", nullptr, [](LoopbackHost& host, cad::UnfoldBatchService&) { host.Vanish(); }},
      {"abrupt exit", "UnfoldBatchService.SetKeepLog",
       [](LoopbackHost&, cad::UnfoldBatchService& service) {
         // The call that ends the CAD gets no normal answer; its caller sees kDisconnected at
         // once.
         EXPECT_EQ(service.SetKeepLog(cad::kVariantTrue), cad::kDisconnected);
       }},
  };
  for (const EndCase& end : cases) {
    SCOPED_TRACE(end.name);
    Scenario scenario;
    // Must be filled in before the host is built, since the scenario is handed to its constructor.
    // The vanishing case leaves the list empty.
    if (end.scenario_exit != nullptr) {
      scenario.exits.push_back({end.scenario_exit, 0});
    }
    LoopbackHost host(scenario);
    const auto connector = host.Connect();
    const auto service = Unfold(*connector);
    ASSERT_NE(service, nullptr);
    end.end(host, *service);

    EXPECT_FALSE(host.IsCadRunning());
    EXPECT_EQ(service->SetWorkFolder("/t"), cad::kDisconnected);
    std::shared_ptr<cad::CadApplication> cad;
    EXPECT_EQ(connector->GetRunningCad(cad), cad::kUnavailable);
    host.Launch();
    EXPECT_EQ(service->SetWorkFolder("/t"), cad::kDisconnected);
    // The connector outlives the CAD it first reached: the same one finds the newly launched CAD,
    // and only the objects have to be obtained again.
    const auto fresh = Unfold(*connector);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->SetWorkFolder("/t"), cad::kOk);
  }
}

TEST(LoopbackHostTest, CloseIsAnsweredAndEndsTheCad) {
  LoopbackHost host;
  const auto connector = host.Connect();
  std::shared_ptr<cad::CadApplication> cad;
  ASSERT_EQ(connector->GetRunningCad(cad), cad::kOk);
  // Unlike an abrupt exit, Close gets its kOk back before the CAD is gone; the next call on the
  // same object is what fails.
  EXPECT_EQ(cad->Close(), cad::kOk);
  EXPECT_FALSE(host.IsCadRunning());
  cad::VariantBool visible = cad::kVariantFalse;
  EXPECT_EQ(cad->GetVisible(visible), cad::kDisconnected);
}

// A call the scenario makes hang is answered when it is within the transport's bound and gives
// kTimeout beyond it, as over the bus; no real time passes.
TEST(LoopbackHostTest, HangsBeyondTheBoundTimeOut) {
  struct HangCase {
    int seconds;
    cad::Status expected;
  };
  // The two durations lie on either side of the bound: 10 seconds is still answered with kOk, 60
  // gives kTimeout.
  const HangCase cases[] = {{10, cad::kOk}, {60, cad::kTimeout}};
  for (const HangCase& hang : cases) {
    SCOPED_TRACE(hang.seconds);
    Scenario scenario;
    // The 0 takes the place of a call number and lets the hang apply to the first SetWorkFolder
    // call.
    scenario.hangs.push_back({{"UnfoldBatchService.SetWorkFolder", 0}, hang.seconds});
    LoopbackHost host(scenario);
    const auto connector = host.Connect();
    const auto service = Unfold(*connector);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->SetWorkFolder("/t"), hang.expected);
  }
}

}  // namespace
}  // namespace cadsim
