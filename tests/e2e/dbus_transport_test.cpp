// The D-Bus transport against the stand-in CAD running as a process.
#include <gtest/gtest.h>
#include <sdbus-c++/sdbus-c++.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "shared/cad/cad_ports.h"
#include "shared/cad/dbus/dbus_cad_connector.h"
#include "shared/cad/value_text.h"
#include "tests/e2e/cadsim_process.h"
#include "tests/e2e/ui_queue.h"
#include "tests/support/private_bus.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Writes down each event as one line of text, so a test can compare the order and the arguments at
// once.
class RecordingSink : public cad::AddInEvents {
 public:
  cad::Status OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) override {
    calls.push_back("OnAnotherTessaro(" + std::to_string(flag.Raw()) + ", " +
                    cad::ValueText(arguments) + ")");
    return cad::kOk;
  }
  cad::Status OnAnotherFormiva() override {
    calls.push_back("OnAnotherFormiva()");
    return cad::kOk;
  }
  // Has no lock: the tests count on events being run through the program's ui queue, not on a
  // transport thread.
  std::vector<std::string> calls;
};

// One program's view: a connector and the services it obtains afresh.
class Program {
 public:
  // The lambda holds this, so a Program has to stay where it was built.
  explicit Program(cad::dbus::DbusOptions options = {})
      : connector_([this](std::function<void()> task) { ui.Post(std::move(task)); },
                   std::move(options)) {}

  cad::CadConnector& Connector() { return connector_; }

  // Walks from the running CAD to the sheet metal add-in and on to its hub, and gives null as soon
  // as one step fails. Nothing is cached: each call makes the walk again and leaves its own
  // GetAddIn and QueryAddInHub entries in the CAD's journal. add_in is tested apart from the
  // status, so an OK answer without an object also ends in null.
  std::shared_ptr<cad::AddInHub> Hub() {
    std::shared_ptr<cad::CadApplication> cad;
    std::shared_ptr<cad::SheetMetalAddIn> add_in;
    std::shared_ptr<cad::AddInHub> hub;
    if (cad::IsOk(connector_.GetRunningCad(cad)) &&
        cad::IsOk(cad->GetAddIn(cad::BStr(std::string(cad::kSheetMetalAddInClassId)), add_in)) &&
        add_in && cad::IsOk(add_in->QueryAddInHub(hub))) {
      return hub;
    }
    return nullptr;
  }

  // Asks a fresh hub for the service of the unfold kind, then that service for its unfold
  // interface. With the two calls made by Hub this puts four entries in the journal before the
  // first call of the test itself.
  std::shared_ptr<cad::UnfoldBatchService> Unfold() {
    std::shared_ptr<cad::AddInService> service;
    std::shared_ptr<cad::UnfoldBatchService> unfold;
    auto hub = Hub();
    if (hub && cad::IsOk(hub->GetService(cad::kUnfoldServiceKind, service)) && service &&
        cad::IsOk(service->QueryUnfoldBatchService(unfold))) {
      return unfold;
    }
    return nullptr;
  }

  // Same path as Unfold with the parametric kind; the callers that use the result directly rely on
  // a running CAD.
  std::shared_ptr<cad::ParametricService> Parametric() {
    std::shared_ptr<cad::AddInService> service;
    std::shared_ptr<cad::ParametricService> parametric;
    auto hub = Hub();
    if (hub && cad::IsOk(hub->GetService(cad::kParametricServiceKind, service)) && service &&
        cad::IsOk(service->QueryParametricService(parametric))) {
      return parametric;
    }
    return nullptr;
  }

  // Declared before connector_, so it is built first and destroyed last: a task posted while the
  // connector shuts down still finds its queue.
  UiQueue ui;

 private:
  cad::dbus::DbusCadConnector connector_;
};

// The transport's log, written from its threads, read by the test.
class TransportLogLines {
 public:
  // The returned function holds this, so the log has to outlive the transport it is given to. The
  // tests declare it before their Program for that reason.
  cad::dbus::TransportLog Writer() {
    return [this](const std::string& line) {
      {
        // The lock ends before notify_all, so a woken waiter does not run straight into a held
        // mutex.
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
      }
      changed_.notify_all();
    };
  }

  // Waits at most bound for a line that holds the text.
  bool WaitFor(const std::string& text, std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // wait_for tests the lines before it sleeps, so a line written before the call counts too, and
    // a wake-up without a matching line goes back to waiting.
    return changed_.wait_for(lock, bound, [&] {
      for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) {
          return true;
        }
      }
      return false;
    });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
};

class DbusTransportTest : public ::testing::Test {
 protected:
  // Has to stand before cadsim_, which keeps a reference to it. Members are destroyed in reverse
  // order, so the process is ended while the folder object still exists.
  test_support::TempFolder folder_;
  CadsimProcess cadsim_{folder_};
};

// Gives one line per entry, such as "AddInHub.GetService [1] -> 0", with the arguments in the
// journal's own JSON text and the status as a number.
std::vector<std::string> OpsAndArgs(const std::vector<cadsim::JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    lines.push_back(entry.op + " " + entry.args + " -> " + entry.status);
  }
  return lines;
}

// Compares the whole journal, so an extra, missing or reordered call fails the test. The first
// four expected lines come from Unfold(), the rest from the calls below.
TEST_F(DbusTransportTest, CallsLandInTheJournalInOrderWithTheirArguments) {
  ASSERT_TRUE(cadsim_.Start());
  Program program;
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  EXPECT_EQ(unfold->SetWorkFolder(cad::BStr("/target")), cad::kOk);
  // The third macro is a null text, which must arrive as null and not as "". The empty text in
  // SetFileEntry further down must stay "".
  EXPECT_EQ(
      unfold->SetTimingMacros({cad::Variant::FromText("m1"), cad::Variant::FromText("/m1.swp"),
                               cad::Variant::FromText(cad::BStr())}),
      cad::kOk);
  // Mixes value types in one call: 0xFF00FF is journaled as 16711935, kVariantTrue as -1 and
  // kVariantFalse as 0.
  EXPECT_EQ(unfold->SetFrontFaceSearches({3, 0}, 0xFF00FFu, 1.5, 0.25, 10, cad::kVariantTrue,
                                         cad::kVariantFalse),
            cad::kOk);
  EXPECT_EQ(unfold->SetSaveFolder(cad::BStr()), cad::kOk);
  EXPECT_EQ(
      unfold->SetFileEntry({cad::Variant::FromText("/target/a b.igs"), cad::Variant::FromText("")}),
      cad::kOk);
  cad::BStr language;
  EXPECT_EQ(unfold->GetHelpLanguage(language), cad::kOk);
  // The scenario is empty here, so this is the answer the CAD gives when no language is scripted.
  EXPECT_EQ(language, cad::BStr("english"));

  EXPECT_EQ(OpsAndArgs(cadsim_.Journal()),
            (std::vector<std::string>{
                "CadApplication.GetAddIn [\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\"] -> 0",
                "SheetMetalAddIn.QueryAddInHub [] -> 0",
                "AddInHub.GetService [1] -> 0",
                "AddInService.QueryUnfoldBatchService [] -> 0",
                "UnfoldBatchService.SetWorkFolder [\"/target\"] -> 0",
                "UnfoldBatchService.SetTimingMacros [[\"m1\",\"/m1.swp\",null]] -> 0",
                "UnfoldBatchService.SetFrontFaceSearches [[3,0],16711935,1.5,0.25,10,-1,0] -> 0",
                "UnfoldBatchService.SetSaveFolder [null] -> 0",
                "UnfoldBatchService.SetFileEntry [[\"/target/a b.igs\",\"\"]] -> 0",
                "UnfoldBatchService.GetHelpLanguage [] -> 0",
            }));
}

TEST_F(DbusTransportTest, ScriptedFailuresAndAnswersCrossTheBus) {
  // The fail line hits the second SetWorkFolder: "/a" below succeeds and "/b" gets -2147024809,
  // which is 0x80070057 and is expected as kInvalidArgument. The handle 0x2a is expected as 42.
  ASSERT_TRUE(
      cadsim_.Start("language japanese\n"
                    "fail UnfoldBatchService.SetWorkFolder 2 -2147024809\n"
                    "frame 1\n"
                    "window_handle 0x2a\n"));
  Program program;
  std::shared_ptr<cad::CadApplication> cad;
  ASSERT_EQ(program.Connector().GetRunningCad(cad), cad::kOk);
  cad::BStr language;
  EXPECT_EQ(cad->GetLanguage(language), cad::kOk);
  EXPECT_EQ(language, cad::BStr("japanese"));
  std::uint32_t process_id = 0;
  EXPECT_EQ(cad->GetProcessId(process_id), cad::kOk);
  // Ties the answer to the process this test started, not just to some CAD on the bus.
  EXPECT_EQ(process_id, cadsim_.Id());
  std::shared_ptr<cad::CadFrame> frame;
  ASSERT_EQ(cad->GetFrame(frame), cad::kOk);
  cad::WindowHandle window{};
  EXPECT_EQ(frame->GetWindowHandle(window), cad::kOk);
  EXPECT_EQ(static_cast<std::uint64_t>(window), 42u);
  std::shared_ptr<cad::SheetMetalAddIn> add_in;
  // An unknown class id must give a failure and also leave the pointer empty.
  EXPECT_NE(cad->GetAddIn(cad::BStr("{00000000-0000-0000-0000-000000000000}"), add_in), cad::kOk);
  EXPECT_FALSE(add_in);

  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  EXPECT_EQ(unfold->SetWorkFolder(cad::BStr("/a")), cad::kOk);
  EXPECT_EQ(unfold->SetWorkFolder(cad::BStr("/b")), cad::kInvalidArgument);
  // The unfold service gives no parametric interface.
  std::shared_ptr<cad::AddInService> service;
  std::shared_ptr<cad::ParametricService> parametric;
  // Uses a service fetched on its own, since Unfold() hands out only the final interface. Asking
  // it for the other interface must be refused with a status, not by a broken connection.
  ASSERT_EQ(program.Hub()->GetService(cad::kUnfoldServiceKind, service), cad::kOk);
  EXPECT_EQ(service->QueryParametricService(parametric), cad::kNoInterface);
  EXPECT_FALSE(parametric);
}

TEST_F(DbusTransportTest, FoundByProcessIdAndNotFoundWithoutACad) {
  Program program;
  std::shared_ptr<cad::CadApplication> cad;
  // With a bus but no CAD running the class still resolves, while finding a running CAD fails. The
  // test without a bus below expects kClassNotRegistered instead.
  EXPECT_EQ(program.Connector().ResolveCadClass(), cad::kOk);
  EXPECT_EQ(program.Connector().GetRunningCad(cad), cad::kUnavailable);
  EXPECT_FALSE(cad);
  ASSERT_TRUE(cadsim_.Start());
  EXPECT_EQ(program.Connector().GetCadByProcessId(cadsim_.Id(), cad), cad::kOk);
  ASSERT_TRUE(cad);
  cad::VariantBool ready;
  EXPECT_EQ(cad->IsReady(ready), cad::kOk);
  EXPECT_TRUE(ready.IsTrue());
  // A CAD is running at this point, so the failure shows that the lookup goes by the process id
  // and does not fall back to whichever CAD is there.
  EXPECT_EQ(program.Connector().GetCadByProcessId(cadsim_.Id() + 100000, cad), cad::kUnavailable);
}

// The address names a socket that does not exist, so connecting fails. The connector must turn
// that into status values for its three lookups and let no exception out.
TEST(DbusTransportWithoutBusTest, NoSessionBusIsNoCad) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  cad::dbus::DbusCadConnector connector([](std::function<void()>) {});
  std::shared_ptr<cad::CadApplication> cad;
  EXPECT_EQ(connector.ResolveCadClass(), cad::kClassNotRegistered);
  EXPECT_EQ(connector.GetRunningCad(cad), cad::kUnavailable);
  EXPECT_EQ(connector.GetCadByProcessId(1234, cad), cad::kUnavailable);
}

// Two Program objects stand for two running programs, each with its own connector and queue,
// joined only by the CAD process.
TEST_F(DbusTransportTest, RegistrationAndTheEventReachAnotherProgram) {
  ASSERT_TRUE(cadsim_.Start());
  Program first;
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(first.Hub()->Advise(sink, cookie), cad::kOk);
  EXPECT_NE(cookie, 0u);
  // The flag is kept on the CAD's side: the second program reads it as true below although the
  // first one set it.
  ASSERT_EQ(first.Unfold()->SetTessaroRunning(cad::kVariantTrue), cad::kOk);

  Program second;
  auto unfold = second.Unfold();
  ASSERT_TRUE(unfold);
  cad::VariantBool running;
  EXPECT_EQ(unfold->GetTessaroRunning(running), cad::kOk);
  EXPECT_TRUE(running.IsTrue());
  // Both values come back in the one event expected below: the flag as -1, then the two paths.
  EXPECT_EQ(unfold->SetStartedWithArguments(cad::kVariantTrue), cad::kOk);
  EXPECT_EQ(unfold->SetArguments(cad::TextArray({"/x/a.igs", "/x/b.stp"})), cad::kOk);

  // Delivered through the first program's queue, not on the transport's thread.
  ASSERT_TRUE(first.ui.RunOne(5s));
  EXPECT_EQ(sink->calls,
            (std::vector<std::string>{"OnAnotherTessaro(-1, [\"/x/a.igs\", \"/x/b.stp\"])"}));
  // The second program caused the event but advised no sink, so nothing may reach its queue.
  EXPECT_EQ(second.ui.Pending(), 0u);

  ASSERT_EQ(first.Hub()->Unadvise(cookie), cad::kOk);
  EXPECT_EQ(unfold->SetArguments(cad::TextArray({"/x/c.igs"})), cad::kOk);
  // That nothing comes can only be shown by waiting. The 300 ms are spent in full when the test
  // passes, so they are kept short.
  EXPECT_FALSE(first.ui.RunOne(300ms));
}

TEST_F(DbusTransportTest, AnotherFormivaAskingReachesTheRegisteredOne) {
  ASSERT_TRUE(cadsim_.Start());
  Program first;
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(first.Hub()->Advise(sink, cookie), cad::kOk);
  ASSERT_EQ(first.Parametric()->SetFormivaRunning(cad::kVariantTrue), cad::kOk);
  Program second;
  cad::VariantBool running;
  // This query is itself the asking: the second program makes no other call that could raise the
  // event, and the first one gets it exactly once.
  EXPECT_EQ(second.Parametric()->GetFormivaRunning(running), cad::kOk);
  EXPECT_TRUE(running.IsTrue());
  ASSERT_TRUE(first.ui.RunOne(5s));
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"OnAnotherFormiva()"}));
}

// Calls the sink directly from a foreign connection. To do so it needs the sink's bus name and
// object path, which it takes from the arguments the CAD journaled for Advise.
TEST_F(DbusTransportTest, AnEventFromAnyoneButTheCadIsIgnored) {
  ASSERT_TRUE(cadsim_.Start());
  Program program;
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(program.Hub()->Advise(sink, cookie), cad::kOk);
  // Where the sink lives, as the add-in was told.
  std::string bus_name;
  std::string path;
  for (const auto& entry : cadsim_.Journal()) {
    if (entry.op == "AddInHub.Advise") {
      // Cuts two texts out of a JSON array without a parser. For ["a","/b"] the separator is found
      // at 3: the name is one character from 2, "a", and the path starts at 6 with length 10 - 3 -
      // 5 = 2, "/b". This holds only while Advise takes exactly these two texts.
      const auto quote = entry.args.find("\",\"");
      bus_name = entry.args.substr(2, quote - 2);
      path = entry.args.substr(quote + 3, entry.args.size() - quote - 5);
    }
  }
  // Without an Advise entry there would be no sink to call, and a failing call would prove
  // nothing.
  ASSERT_FALSE(bus_name.empty());
  // A connection of its own has another unique name on the bus than the CAD, which is what the
  // sink must notice.
  auto intruder = sdbus::createSessionBusConnection();
  auto proxy = sdbus::createProxy(*intruder, bus_name, path);
  // With no storeResultsTo the call is sent when the temporary is destroyed at the end of the
  // statement. That is still inside EXPECT_THROW, so the error reply is caught there.
  EXPECT_THROW(proxy->callMethod("OnAnotherFormiva").onInterface("KorvaneBaseCAD.AddInEvents"),
               sdbus::Error);
  EXPECT_FALSE(program.ui.RunOne(300ms));
  EXPECT_TRUE(sink->calls.empty());
}

TEST_F(DbusTransportTest, FolderHistorySurvivesARestartOfTheCad) {
  ASSERT_TRUE(cadsim_.Start());
  {
    // The block ends this program before the restart, so what is read below comes through new
    // connections from the second process. Both starts pass the same settings folder, which is all
    // they share for the values.
    Program program;
    auto unfold = program.Unfold();
    ASSERT_TRUE(unfold);
    EXPECT_EQ(unfold->SetFolderHistory(1, cad::BStr("/work/one")), cad::kOk);
    EXPECT_EQ(unfold->SetFolderHistory(2, cad::BStr("/work/two")), cad::kOk);
    EXPECT_EQ(unfold->SetTargetFolder(cad::BStr("/work/current")), cad::kOk);
    EXPECT_EQ(program.Parametric()->SetFolderHistory(0, cad::BStr("/books")), cad::kOk);
    std::shared_ptr<cad::CadApplication> cad;
    ASSERT_EQ(program.Connector().GetRunningCad(cad), cad::kOk);
    EXPECT_EQ(cad->Close(), cad::kOk);
  }
  // Close only asks the CAD to end. The wait makes sure that the old process and its bus name are
  // gone, so the next Start cannot meet the old one.
  ASSERT_TRUE(cadsim_.WaitGone());
  ASSERT_TRUE(cadsim_.Start());
  Program program;
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  cad::BStr text;
  EXPECT_EQ(unfold->GetFolderHistory(2, text), cad::kOk);
  EXPECT_EQ(text, cad::BStr("/work/two"));
  EXPECT_EQ(unfold->GetTargetFolder(text), cad::kOk);
  EXPECT_EQ(text, cad::BStr("/work/current"));
  EXPECT_EQ(program.Parametric()->GetFolderHistory(0, text), cad::kOk);
  EXPECT_EQ(text, cad::BStr("/books"));
}

TEST_F(DbusTransportTest, KillingTheCadMidCallFailsTheCallAtOnce) {
  // The commit would hang for a minute; the CAD is killed while it does.
  ASSERT_TRUE(cadsim_.Start("hang UnfoldBatchService.CommitEntry 60\n"));
  Program program;
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  // The journal entry shows that the call has reached the CAD, so the kill lands in the middle of
  // it and not before. It needs its own thread because CommitEntry blocks this one.
  std::thread killer([this] {
    if (cadsim_.WaitForJournal("UnfoldBatchService.CommitEntry", 10s)) {
      cadsim_.Kill();
    }
  });
  const auto started = std::chrono::steady_clock::now();
  const cad::Status status = unfold->CommitEntry(3, cad::BStr("/t"), 0);
  const auto took = std::chrono::steady_clock::now() - started;
  // Joined before the checks, as the thread uses cadsim_ and Kill changes its id without a lock.
  killer.join();
  EXPECT_EQ(status, cad::kDisconnected);
  EXPECT_LT(took, 30s);  // a bound, not a speed claim: the hang was 60 s
  std::shared_ptr<cad::CadApplication> cad;
  EXPECT_EQ(program.Connector().GetRunningCad(cad), cad::kUnavailable);
  // The interface obtained before the kill stays dead: a new call on it must report the loss too.
  EXPECT_EQ(unfold->SetTessaroBusy(cad::kVariantFalse), cad::kDisconnected);
}

// The session bus goes away while a sink is advised and a long call waits in the CAD: the
// program goes on (the sink's loop thread reports the loss instead of throwing), the waiting
// call fails at once, and so does every later call, so the program takes its lost-add-in path.
TEST(DbusTransportBusLossTest, LosingTheSessionBusFailsEveryCallWithoutEndingTheProgram) {
  // Declared first, so it is destroyed after the CAD and the program that use it.
  test_support::PrivateBus bus;
  ASSERT_TRUE(bus.Started()) << "dbus-daemon --session could not be started";
  test_support::TempFolder folder;
  CadsimProcess cadsim(folder);
  ASSERT_TRUE(cadsim.Start("hang UnfoldBatchService.CommitEntry 60\n"));
  TransportLogLines log;
  cad::dbus::DbusOptions options;
  options.log = log.Writer();
  // Half of the scripted hang. If the loss went unnoticed, the commit would run into this limit,
  // and both the kDisconnected check and the 30 s bound would fail.
  options.long_call_timeout = 30s;
  Program program(options);
  // Kept for the whole test, because Unadvise is called on it after the loss, when Hub() could
  // only give null.
  auto hub = program.Hub();
  ASSERT_TRUE(hub);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), cad::kOk);
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);

  std::thread ender([&] {
    if (cadsim.WaitForJournal("UnfoldBatchService.CommitEntry", 10s)) {
      bus.End();
    }
  });
  const auto started = std::chrono::steady_clock::now();
  const cad::Status status = unfold->CommitEntry(3, cad::BStr("/t"), 0);
  const auto took = std::chrono::steady_clock::now() - started;
  ender.join();

  EXPECT_EQ(status, cad::kDisconnected);
  EXPECT_LT(took, 30s);  // a bound, not a speed claim: the hang was 60 s
  EXPECT_TRUE(log.WaitFor("lost the session bus", 10s));
  EXPECT_EQ(unfold->SetTessaroBusy(cad::kVariantFalse), cad::kDisconnected);
  std::shared_ptr<cad::CadApplication> cad;
  EXPECT_EQ(program.Connector().GetRunningCad(cad), cad::kUnavailable);
  EXPECT_EQ(program.Connector().ResolveCadClass(), cad::kClassNotRegistered);
  // Only that it fails is checked, not with which status.
  EXPECT_NE(hub->Unadvise(cookie), cad::kOk);
  EXPECT_TRUE(sink->calls.empty());
  // Nothing has killed the CAD here, so it must have ended by itself after losing the bus.
  EXPECT_TRUE(cadsim.WaitGone());
}

TEST_F(DbusTransportTest, AHangingCadTimesOutAtTheBoundOnceAndFailsAtOnceAfter) {
  ASSERT_TRUE(cadsim_.Start("hang UnfoldBatchService.GetTessaroBusy 30\n"));
  TransportLogLines log;
  cad::dbus::DbusOptions options;
  // The two limits are far apart on purpose. The hanging getter runs out at 500 ms, while a commit
  // that was really waited for could take 20 s and would break the 10 s bound at the end.
  options.short_call_timeout = 500ms;
  options.long_call_timeout = 20s;
  options.log = log.Writer();
  Program program(options);
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  // Starts as true so that a false written by the failed call would show.
  cad::VariantBool busy = cad::kVariantTrue;
  EXPECT_EQ(unfold->GetTessaroBusy(busy), cad::kTimeout);
  EXPECT_TRUE(busy.IsTrue());  // out values untouched on failure
  EXPECT_TRUE(log.WaitFor("taken as hung", 5s));
  // The CAD could still answer these, but one that let a call hang is not waited on again:
  // a long call, which would get 20 s, fails at once too.
  const auto started = std::chrono::steady_clock::now();
  cad::VariantBool running;
  EXPECT_EQ(unfold->GetTessaroRunning(running), cad::kDisconnected);
  EXPECT_EQ(unfold->CommitEntry(3, cad::BStr("/t"), 0), cad::kDisconnected);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);  // a bound, not a speed claim
}

TEST_F(DbusTransportTest, AnAbruptExitAfterEntriesFailsTheNextCommit) {
  // One entry is let through: the first commit returns kOk, and the process is gone before it can
  // answer the second, which therefore ends as kDisconnected.
  ASSERT_TRUE(cadsim_.Start("exit_after_entries 1\n"));
  const std::string part = folder_.WriteFile("in/a.igs", "IGES");
  Program program;
  auto unfold = program.Unfold();
  ASSERT_TRUE(unfold);
  EXPECT_EQ(unfold->SetWorkFolder(cad::BStr(folder_.PathOf("in"))), cad::kOk);
  EXPECT_EQ(unfold->BeginBatch(2, cad::kVariantFalse, cad::kVariantTrue), cad::kOk);
  EXPECT_EQ(unfold->SetFileEntry(cad::TextArray({part, ""})), cad::kOk);
  EXPECT_EQ(unfold->CommitEntry(3, cad::BStr(folder_.PathOf("in")), 0), cad::kOk);
  EXPECT_EQ(unfold->SetFileEntry(cad::TextArray({part, ""})), cad::kOk);
  EXPECT_EQ(unfold->CommitEntry(3, cad::BStr(folder_.PathOf("in")), 0), cad::kDisconnected);
  EXPECT_TRUE(cadsim_.WaitGone());
  // The journal is a file, so it can still be read after the process has ended. Its last entry
  // must carry the exit as its fault.
  const auto journal = cadsim_.Journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back().fault, "exit");
}

}  // namespace
}  // namespace e2e
