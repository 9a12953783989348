// Tessaro's run pipeline against the stand-in CAD running as a process, compared with the same
// runs against the stand-in's model in the test's own process (the loopback host).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cadsim/journal.h"
#include "cadsim/loopback/loopback_host.h"
#include "cadsim/scenario.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/cad_ports.h"
#include "shared/cad/dbus/dbus_cad_connector.h"
#include "shared/cad/dbus/dbus_options.h"
#include "shared/macros/cmacro_disp.h"
#include "shared/macros/cmacro_group.h"
#include "tests/e2e/cadsim_process.h"
#include "tests/e2e/tessaro_rig.h"
#include "tests/support/private_bus.h"
#include "tests/support/temp_folder.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;
namespace ids = marlevo_ids;
using Lines = std::vector<std::string>;

// The connector to the stand-in; its events go to the rig's message loop.
TessaroRig::ConnectorFactory OverTheBus(cad::dbus::DbusOptions options = {}) {
  return [options](framework::MessageLoop& loop) -> std::unique_ptr<cad::CadConnector> {
    return std::make_unique<cad::dbus::DbusCadConnector>(
        [&loop](std::function<void()> call) { loop.PostIncomingCall(std::move(call)); }, options);
  };
}

// The stand-in's model in this process; its events go to the rig's message loop too.
TessaroRig::ConnectorFactory Loopback(cadsim::LoopbackHost& host) {
  return [&host](framework::MessageLoop& loop) {
    return host.Connect(
        [&loop](std::function<void()> call) { loop.PostIncomingCall(std::move(call)); });
  };
}

// The calls the CAD received, "Port.Method[arguments] -> status [outs]", without the events it
// raised.
Lines Calls(const std::vector<cadsim::JournalEntry>& entries) {
  Lines lines;
  for (const cadsim::JournalEntry& entry : entries) {
    if (!entry.raised) {
      lines.push_back(entry.op + entry.args + " -> " + entry.status + " " + entry.out);
    }
  }
  return lines;
}

// The lines with the folder's path written as "<tmp>", so that runs in two folders compare.
Lines InFolder(Lines lines, const std::string& folder) {
  for (std::string& line : lines) {
    for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder)) {
      line.replace(at, folder.size(), "<tmp>");
    }
  }
  return lines;
}

std::ptrdiff_t Commits(const Lines& lines) {
  return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("UnfoldBatchService.CommitEntry[", 0) == 0;
  });
}

struct RunCase {
  const char* name;
  bool per_folder;
};

struct Entries {
  std::vector<std::string> paths;
  std::vector<std::string> configurations;
};

// Lays out the case's files in the folder and sets the window up for it; the run's entries.
Entries Prepare(const RunCase& run, const test_support::TempFolder& temp, TessaroRig& rig) {
  FakeMarlevoWindow& window = rig.Window();
  if (!run.per_folder) {
    // In the background, with the target folder's material table, front-face searches, a macro
    // and a configuration name, so that every kind of value crosses the bus.
    const std::string x = temp.WriteFile("t/x.igs", "IGES");
    const std::string y = temp.WriteFile("t/y.sldprt", "PART");
    temp.WriteFile("t/Material.txt", "FILENAME\n");
    rig.SetTarget(temp.PathOf("t"));
    window.SetChecked(ids::kSetMaterial, true);
    window.SetChecked(ids::kProcessBackground, true);
    window.SetOptionRows(OptionList::kFrontFace,
                         {{6, true}, {4, true}, {3, true}, {1, false}, {2, true}, {5, false}});
    for (std::int32_t timing = 0; timing < 6; ++timing) {
      window.groups.emplace_back(timing);
    }
    window.groups[1].Append(CMacroDisp("after open", temp.PathOf("macros/after open.swp"), true));
    EXPECT_TRUE(rig.Engine().FindMaterialTable({}));
    return {{x, y}, {"", "Default"}};
  }
  // Two folders with settings of their own; folder a has its own table, b uses the product's.
  const std::string settings =
      "[Setting]\nSetMaterial=1\nMNOptOrder=3142\nMNOptOnOff=1011\nFilenameAsPartName=";
  const std::string a1 = temp.WriteFile("a/a1.igs", "IGES");
  temp.WriteFile("a/Material.txt", "FILENAME\n");
  temp.WriteFile("a/Parameter.ini", settings + "0\n");
  const std::string b1 = temp.WriteFile("b/b1.igs", "IGES");
  const std::string b2 = temp.WriteFile("b/b2.igs", "IGES");
  temp.WriteFile("b/Parameter.ini", settings + "1\n");
  temp.WriteFile("product/Material.txt", "FILENAME\n");
  rig.SetTarget(temp.MakeFolder("target"));
  return {{a1, b1, b2}, {"", "", ""}};
}

class RunPipelineE2eTest : public ::testing::Test {
 protected:
  // The stand-in answers with the CAD window the rig knows and logs into a folder of its own.
  static std::string Scenario(const test_support::TempFolder& temp) {
    return "window_handle 0x1001\nlog_folder " + temp.MakeFolder("logs") + "\n";
  }
};

// The same program over the bus and over the loopback makes the same calls, so that a unit test
// on the loopback sees what the stand-in process sees.
TEST_F(RunPipelineE2eTest, RunsMakeTheSameCallsOverTheBusAsInProcess) {
  const RunCase cases[] = {
      {"target folder", false},
      {"per folder", true},
  };
  for (const RunCase& run : cases) {
    SCOPED_TRACE(run.name);
    test_support::TempFolder local;
    test_support::TempFolder remote;
    CadsimProcess cadsim(remote);
    ASSERT_TRUE(cadsim.Start(Scenario(remote)));

    cadsim::ScenarioResult scenario = cadsim::ParseScenario(Scenario(local));
    ASSERT_EQ(scenario.error, "");
    scenario.scenario.settings_folder = local.MakeFolder("settings");
    cadsim::LoopbackHost host(scenario.scenario);
    TessaroRig local_rig(local, Loopback(host));
    const Entries local_entries = Prepare(run, local, local_rig);
    EXPECT_TRUE(local_rig.Engine().RunBatch(local_entries.paths, local_entries.configurations,
                                            run.per_folder));

    TessaroRig remote_rig(remote, OverTheBus());
    const Entries remote_entries = Prepare(run, remote, remote_rig);
    EXPECT_TRUE(remote_rig.Engine().RunBatch(remote_entries.paths, remote_entries.configurations,
                                             run.per_folder));

    const Lines expected = InFolder(Calls(host.Entries()), local.Path());
    const Lines actual = InFolder(Calls(cadsim.Journal()), remote.Path());
    // Every entry was handed over, so equal journals are not merely two empty ones.
    ASSERT_EQ(Commits(expected), static_cast<std::ptrdiff_t>(local_entries.paths.size()));
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(remote_rig.Program().messages.empty());
    EXPECT_EQ(remote_rig.Engine().GetKnownLogFolder(), remote.PathOf("logs"));
  }
}

// A CAD that goes away in the middle of a run: the hand-off fails at once (the window reports
// that), and the next use of the add-in finds no CAD, tells the operator once and ends the
// program.
TEST_F(RunPipelineE2eTest, LosingTheCadMidRunTakesTheLostAddInPath) {
  struct KillCase {
    const char* name;
    const char* scenario;
    // Killed by the test while the first commit hangs in the CAD, rather than by the scenario.
    bool kill_at_commit;
  };
  const KillCase cases[] = {
      {"abrupt exit after one entry", "exit_after_entries 1\n", false},
      {"killed during a commit", "hang UnfoldBatchService.CommitEntry 60 1\n", true},
  };
  // Bounds that end every call even if the CAD's death went unnoticed: no wait without end.
  cad::dbus::DbusOptions bounds;
  bounds.short_call_timeout = 10s;
  bounds.long_call_timeout = 30s;
  for (const KillCase& kill : cases) {
    SCOPED_TRACE(kill.name);
    test_support::TempFolder temp;
    CadsimProcess cadsim(temp);
    ASSERT_TRUE(cadsim.Start(Scenario(temp) + kill.scenario));
    TessaroRig rig(temp, OverTheBus(bounds));
    const std::string x = temp.WriteFile("t/x.igs", "IGES");
    const std::string y = temp.WriteFile("t/y.igs", "IGES");
    rig.SetTarget(temp.PathOf("t"));
    std::thread killer;
    if (kill.kill_at_commit) {
      killer = std::thread([&cadsim] {
        if (cadsim.WaitForJournal("UnfoldBatchService.CommitEntry", 10s)) {
          cadsim.Kill();
        }
      });
    }

    const bool ran = rig.Engine().RunBatch({x, y}, {"", ""}, false);
    if (killer.joinable()) {
      killer.join();
    }

    EXPECT_FALSE(ran);
    EXPECT_TRUE(cadsim.WaitGone());
    const auto journal = cadsim.Journal();
    ASSERT_FALSE(journal.empty());
    // Nothing reached the CAD after the commit it went away in.
    EXPECT_EQ(journal.back().op, "UnfoldBatchService.CommitEntry");
    EXPECT_TRUE(rig.Program().messages.empty());
    EXPECT_EQ(rig.Program().end_program_calls, 0);

    // The next run finds no CAD.
    EXPECT_FALSE(rig.Engine().RunBatch({x}, {""}, false));
    EXPECT_EQ(rig.Program().messages, std::vector<int>({marlevo_strings::kCadNotRunning}));
    EXPECT_EQ(rig.Program().end_program_calls, 1);
    // A further request before the program has ended tells no one again.
    EXPECT_FALSE(rig.Engine().IsTessaroBusy());
    EXPECT_EQ(rig.Program().messages, std::vector<int>({marlevo_strings::kCadNotRunning}));
    EXPECT_EQ(rig.Program().end_program_calls, 2);
  }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Advises a sink that ignores every event on the running CAD through the connector.
bool AdviseQuietSink(cad::CadConnector& connector, std::shared_ptr<cad::AddInHub>& hub,
                     std::uint32_t& cookie) {
  std::shared_ptr<cad::CadApplication> cad;
  std::shared_ptr<cad::SheetMetalAddIn> add_in;
  return cad::IsOk(connector.GetRunningCad(cad)) &&
         cad::IsOk(cad->GetAddIn(cad::BStr(std::string(cad::kSheetMetalAddInClassId)), add_in)) &&
         add_in && cad::IsOk(add_in->QueryAddInHub(hub)) && hub &&
         cad::IsOk(hub->Advise(std::make_shared<cad::AddInEvents>(), cookie));
}

// The session bus goes away in the middle of a run while the program has its sink advised:
// the program does not end abruptly; the hand-off fails, and the next use of the add-in tells
// the operator once (message 164) and ends the program.
TEST_F(RunPipelineE2eTest, LosingTheSessionBusMidRunTakesTheLostAddInPath) {
  test_support::PrivateBus bus;
  ASSERT_TRUE(bus.Started()) << "dbus-daemon --session could not be started";
  test_support::TempFolder temp;
  CadsimProcess cadsim(temp);
  ASSERT_TRUE(cadsim.Start(Scenario(temp) + "hang UnfoldBatchService.CommitEntry 60 1\n"));
  cad::dbus::DbusOptions bounds;
  bounds.short_call_timeout = 10s;
  bounds.long_call_timeout = 30s;
  cad::CadConnector* connector = nullptr;
  TessaroRig rig(temp, [&](framework::MessageLoop& loop) {
    auto made = OverTheBus(bounds)(loop);
    connector = made.get();
    return made;
  });
  std::shared_ptr<cad::AddInHub> hub;
  std::uint32_t cookie = 0;
  ASSERT_TRUE(AdviseQuietSink(*connector, hub, cookie));
  const std::string x = temp.WriteFile("t/x.igs", "IGES");
  const std::string y = temp.WriteFile("t/y.igs", "IGES");
  rig.SetTarget(temp.PathOf("t"));

  std::thread ender([&] {
    if (cadsim.WaitForJournal("UnfoldBatchService.CommitEntry", 10s)) {
      bus.End();
    }
  });
  const bool ran = rig.Engine().RunBatch({x, y}, {"", ""}, false);
  ender.join();

  EXPECT_FALSE(ran);
  EXPECT_TRUE(cadsim.WaitGone());
  EXPECT_TRUE(rig.Program().messages.empty());
  EXPECT_FALSE(rig.Engine().RunBatch({x}, {""}, false));
  EXPECT_EQ(rig.Program().messages, std::vector<int>({marlevo_strings::kCadNotRunning}));
  EXPECT_EQ(rig.Program().end_program_calls, 1);
  hub->Unadvise(cookie);
}

}  // namespace
}  // namespace e2e
