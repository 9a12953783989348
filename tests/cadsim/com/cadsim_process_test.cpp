#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cadsim/com/com_cad_registration.h"
#include "cadsim/journal.h"
#include "platform/clock.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_text.h"
#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/com_cad_connector.h"
#include "shared/cad/com/com_cad_lookup.h"
#include "shared/cad/com/com_channel.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/wire/remote_cad_objects.h"
#include "shared/startup/cad_waits.h"
#include "tests/cadsim/stand_in_reach.h"

namespace cadsim {
namespace {

// How long the stand-in may take under Wine to end, or to receive a call (a bound, never a pause).
constexpr DWORD kProcessBoundMs = 30000;

// The build folder's path as Wine's drive Z: shows it.
std::string WindowsPathOf(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

std::vector<std::string> Calls(const std::vector<JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries) {
    lines.push_back(entry.op + entry.args + " -> " + entry.status +
                    (entry.fault.empty() ? "" : " " + entry.fault) +
                    (entry.raised ? " raised" : ""));
  }
  return lines;
}

// The time of the calls' bounds: it stands still until the test lets it run; from then on it
// runs on at once to any deadline waited for.
class BoundClock final : public platform::Clock {
 public:
  void Run() { running_ = true; }

  platform::LocalTime Now() const override { return {}; }
  void Sleep(std::uint32_t pause_ms) override { now_ += pause_ms; }
  std::uint64_t Ticks() const override { return now_; }
  void WaitUntil(std::uint64_t deadline, std::condition_variable& signal,
                 std::unique_lock<std::mutex>& lock,
                 const std::function<bool()>& arrived) override {
    // Looks again now and then: the test lets it run from another thread.
    while (!arrived()) {
      if (running_ && deadline != kNoDeadline) {
        now_ = std::max<std::uint64_t>(now_, deadline);
        return;
      }
      signal.wait_for(lock, std::chrono::milliseconds(1));
    }
  }

 private:
  std::atomic<bool> running_{false};
  std::atomic<std::uint64_t> now_{0};
};

std::wstring DefaultValueOf(const std::wstring& key) {
  wchar_t value[512] = {};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return L"<none>";
  }
  return value;
}

// cadsim.exe started as the programs start the CAD (no arguments; the scenario, journal and
// settings folder in the environment), found by the programs' COM connector.
class CadsimProcess : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(temp) /
              ("cadsim-process-" + std::to_string(GetCurrentProcessId()) + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "settings");
    // A class of the test's own: under Wine the class object of a stand-in that was killed
    // outlives it in this process, and the tests' in-process servers use the stand-in's class.
    ASSERT_EQ(CoCreateGuid(&class_id_), S_OK);
  }
  void TearDown() override {
    if (process_id_ != 0 && processes_.IsRunning(process_id_)) {
      processes_.End(process_id_);
    }
    if (handle_ != nullptr) {
      CloseHandle(handle_);
    }
    UnregisterProgIdForCurrentUser(platform::WideText(cad::kCadProgId), class_id_);
    CoUninitialize();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string JournalPath() const { return (folder_ / "journal.txt").string(); }

  // Starts the stand-in with the scenario; false when it did not start.
  bool Launch(const std::string& scenario) {
    std::ofstream(folder_ / "scenario.txt") << scenario;
    SetEnvironmentVariableW(L"CADSIM_SCENARIO", (folder_ / "scenario.txt").wstring().c_str());
    SetEnvironmentVariableW(L"CADSIM_JOURNAL", (folder_ / "journal.txt").wstring().c_str());
    SetEnvironmentVariableW(L"CADSIM_SETTINGS_FOLDER", (folder_ / "settings").wstring().c_str());
    wchar_t class_text[40] = {};
    StringFromGUID2(class_id_, class_text, 40);
    SetEnvironmentVariableW(L"CADSIM_CLASS_ID", class_text);
    const auto started =
        processes_.Start(WindowsPathOf(CADSIM_EXE), {}, platform::ShowState::kMinimizedNoActivate);
    if (!started) {
      return false;
    }
    process_id_ = *started;
    handle_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id_);
    return handle_ != nullptr;
  }

  // Starts the stand-in with the scenario and waits until it is found by its process
  // id; the application the connector gives then.
  std::shared_ptr<cad::CadApplication> Start(const std::string& scenario) {
    if (!Launch(scenario)) {
      ADD_FAILURE() << "cadsim.exe did not start";
      return nullptr;
    }
    // As the programs wait for a CAD they started: until it is registered or its process ends.
    auto cad =
        startup::WaitForCadObject(connector_, processes_, system_clock_, process_id_, 20, {});
    if (cad == nullptr) {
      ADD_FAILURE() << "cadsim.exe was not registered under its process id";
    }
    return cad;
  }

  // The process's exit code once it has ended, within the bound; nothing if it still runs.
  std::optional<DWORD> ExitCode() const {
    DWORD code = 0;
    if (WaitForSingleObject(handle_, kProcessBoundMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(handle_, &code)) {
      return std::nullopt;
    }
    return code;
  }

  std::filesystem::path folder_;
  CLSID class_id_{};
  BoundClock clock_;
  platform::Win32Clock system_clock_;
  cad::com::ComCadConnector connector_{
      {}, {}, {std::chrono::seconds(25), std::chrono::minutes(30), &clock_}};
  platform::Win32Processes processes_;
  platform::ProcessId process_id_ = 0;
  HANDLE handle_ = nullptr;
};

TEST_F(CadsimProcess, ServesTheProgramsAcrossTheProcessBoundaryAndJournalsTheCalls) {
  const auto cad = Start("language german\n");
  ASSERT_NE(cad, nullptr);
  std::uint32_t process_id = 0;
  EXPECT_EQ(cad->GetProcessId(process_id), cad::kOk);
  EXPECT_EQ(process_id, process_id_);
  cad::BStr language;
  EXPECT_EQ(cad->GetLanguage(language), cad::kOk);
  EXPECT_EQ(language.Text(), "german");
  // Also the active object of its class (Wine does not find its ProgID under the current user).
  cad::com::ComRef<IDispatch> active;
  EXPECT_EQ(cad::com::ActiveObjectOfClass(class_id_, active), cad::kOk);
  active.Reset();
  // It registered itself under the current user, as the server of its class.
  wchar_t class_text[40] = {};
  StringFromGUID2(class_id_, class_text, 40);
  EXPECT_EQ(
      DefaultValueOf(L"Software\\Classes\\" + platform::WideText(cad::kCadProgId) + L"\\CLSID"),
      class_text);
  const std::wstring server =
      DefaultValueOf(L"Software\\Classes\\CLSID\\" + std::wstring(class_text) + L"\\LocalServer32");
  EXPECT_EQ(server, L"\"" + platform::WideText(WindowsPathOf(CADSIM_EXE)) + L"\"");

  const auto hub = HubOf(*cad);
  ASSERT_NE(hub, nullptr);
  const auto unfold = UnfoldOf(*hub);
  ASSERT_NE(unfold, nullptr);
  EXPECT_EQ(unfold->SetFolderHistory(2, "C:\\a"), cad::kOk);
  cad::BStr folder;
  EXPECT_EQ(unfold->GetFolderHistory(2, folder), cad::kOk);
  EXPECT_EQ(folder.Text(), "C:\\a");
  EXPECT_EQ(unfold->SetTessaroRunning(cad::kVariantTrue), cad::kOk);
  const auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), cad::kOk);

  // A second program, through the class object (a caller of its own): the first hears of it.
  cad::com::ComRef<IDispatch> second_object;
  ASSERT_EQ(CoCreateInstance(class_id_, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(second_object.Receive())),
            S_OK);
  const auto second = std::make_shared<cad::wire::RemoteCadApplication>(
      std::make_shared<cad::com::ComChannel>(std::move(second_object)),
      std::string(cad::wire::kApplicationPath));
  const auto second_hub = HubOf(*second);
  ASSERT_NE(second_hub, nullptr);
  const auto second_unfold = UnfoldOf(*second_hub);
  ASSERT_NE(second_unfold, nullptr);
  EXPECT_EQ(second_unfold->SetArguments(cad::VariantArray{cad::Variant::FromText("C:\\x"),
                                                          cad::Variant::FromText("C:\\y")}),
            cad::kOk);
  EXPECT_EQ(sink->heard, std::vector<std::string>{"OnAnotherTessaro 0 2"});
  EXPECT_EQ(hub->Unadvise(cookie), cad::kOk);

  // Asked to close, it answers and ends.
  EXPECT_EQ(cad->Close(), cad::kOk);
  EXPECT_EQ(ExitCode(), std::optional<DWORD>(0));
  cad::VariantBool ready;
  EXPECT_TRUE(cad::IsLost(cad->IsReady(ready)));
  // Its per-user keys went with it.
  EXPECT_EQ(
      DefaultValueOf(L"Software\\Classes\\" + platform::WideText(cad::kCadProgId) + L"\\CLSID"),
      L"<none>");

  const std::string class_id = "\"" + std::string(cad::kSheetMetalAddInClassId) + "\"";
  EXPECT_EQ(Calls(ReadJournalFile(JournalPath())),
            (std::vector<std::string>{
                "CadApplication.GetProcessId[] -> 0",
                "CadApplication.GetLanguage[] -> 0",
                "CadApplication.GetAddIn[" + class_id + "] -> 0",
                "SheetMetalAddIn.QueryAddInHub[] -> 0",
                "AddInHub.GetService[1] -> 0",
                "AddInService.QueryUnfoldBatchService[] -> 0",
                "UnfoldBatchService.SetFolderHistory[2,\"C:\\\\a\"] -> 0",
                "UnfoldBatchService.GetFolderHistory[2] -> 0",
                "UnfoldBatchService.SetTessaroRunning[-1] -> 0",
                "AddInHub.Advise[\"running\",\"/com/sink/1\"] -> 0",
                "CadApplication.GetAddIn[" + class_id + "] -> 0",
                "SheetMetalAddIn.QueryAddInHub[] -> 0",
                "AddInHub.GetService[1] -> 0",
                "AddInService.QueryUnfoldBatchService[] -> 0",
                "UnfoldBatchService.SetArguments[[\"C:\\\\x\",\"C:\\\\y\"]] -> 0",
                "AddInEvents.OnAnotherTessaro[0,[\"C:\\\\x\",\"C:\\\\y\"]] -> 0 raised",
                "AddInHub.Unadvise[1] -> 0",
                "CadApplication.Close[] -> 0",
            }));
  // The remembered folder outlives the process, in the settings folder it was given.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "settings" / "cadsim_addin_state.txt"));
}

TEST_F(CadsimProcess, AScenarioExitMidCallGivesTheProgramTheLostCad) {
  const auto cad = Start("exit CadApplication.IsReady 2\n");
  ASSERT_NE(cad, nullptr);
  cad::VariantBool ready;
  EXPECT_EQ(cad->IsReady(ready), cad::kOk);
  const cad::Status status = cad->IsReady(ready);
  EXPECT_TRUE(status == cad::kDisconnected || status == cad::kServerUnavailable) << status;
  EXPECT_EQ(ExitCode(), std::optional<DWORD>(3));
  // And so does everything after it.
  std::uint32_t process_id = 0;
  EXPECT_TRUE(cad::IsLost(cad->GetProcessId(process_id)));
  EXPECT_EQ(Calls(ReadJournalFile(JournalPath())), (std::vector<std::string>{
                                                       "CadApplication.IsReady[] -> 0",
                                                       "CadApplication.IsReady[] -> null exit",
                                                   }));
}

TEST_F(CadsimProcess, ABadScenarioFileStopsTheStart) {
  ASSERT_TRUE(Launch("no_such_key 1\n"));
  EXPECT_EQ(ExitCode(), std::optional<DWORD>(2));
  std::shared_ptr<cad::CadApplication> found;
  EXPECT_FALSE(cad::IsOk(connector_.GetCadByProcessId(process_id_, found)));
}

TEST_F(CadsimProcess, ACadThatVanishesLeavesTheProgramTheLostCad) {
  const auto cad = Start("");
  ASSERT_NE(cad, nullptr);
  std::uint32_t process_id = 0;
  EXPECT_EQ(cad->GetProcessId(process_id), cad::kOk);
  ASSERT_TRUE(processes_.End(process_id_));
  ASSERT_TRUE(ExitCode().has_value());
  cad::VariantBool ready;
  EXPECT_TRUE(cad::IsLost(cad->IsReady(ready)));
  // Nor is it found any more.
  std::shared_ptr<cad::CadApplication> found;
  EXPECT_FALSE(cad::IsOk(connector_.GetCadByProcessId(process_id_, found)));
}

TEST_F(CadsimProcess, AScenarioHangBeyondTheCallBoundGivesATimeout) {
  const auto cad = Start("hang CadApplication.IsReady 1 2\n");
  ASSERT_NE(cad, nullptr);
  cad::VariantBool ready;
  EXPECT_EQ(cad->IsReady(ready), cad::kOk);
  // The bound passes while the stand-in holds the answer. Windows gives the call up at once;
  // Wine marks it given up but waits for the answer (a second later) before it returns.
  clock_.Run();
  const cad::Status status = cad->IsReady(ready);
  EXPECT_EQ(status, cad::kTimeout);
  EXPECT_TRUE(cad::IsLost(status));
  EXPECT_EQ(clock_.Ticks(), 25000u);
  EXPECT_EQ(Calls(ReadJournalFile(JournalPath())), (std::vector<std::string>{
                                                       "CadApplication.IsReady[] -> 0",
                                                       "CadApplication.IsReady[] -> 0 hang 1 s",
                                                   }));
}

TEST_F(CadsimProcess, WhileItHoldsOneAnswerItServesTheOtherCallers) {
  const auto cad = Start("hang CadApplication.IsReady 3\n");
  ASSERT_NE(cad, nullptr);
  std::mutex mutex;
  std::vector<std::string> answered;
  // Another program, on a thread of its own, calls once the held call has arrived.
  std::thread other([&] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
      const ULONGLONG due = GetTickCount64() + kProcessBoundMs;
      while (ReadJournalFile(JournalPath()).empty() && GetTickCount64() < due &&
             WaitForSingleObject(handle_, 10) == WAIT_TIMEOUT) {
      }
      cad::com::ComRef<IDispatch> object;
      const HRESULT made = CoCreateInstance(class_id_, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                            reinterpret_cast<void**>(object.Receive()));
      if (SUCCEEDED(made)) {
        cad::wire::RemoteCadApplication program(
            std::make_shared<cad::com::ComChannel>(std::move(object)),
            std::string(cad::wire::kApplicationPath));
        cad::BStr language;
        const cad::Status status = program.GetLanguage(language);
        const std::lock_guard<std::mutex> hold(mutex);
        answered.push_back("other " + std::to_string(status) + " " + language.Text());
      }
    }
    CoUninitialize();
  });
  cad::VariantBool ready;
  const cad::Status status = cad->IsReady(ready);
  {
    const std::lock_guard<std::mutex> hold(mutex);
    answered.push_back("held " + std::to_string(status));
  }
  other.join();
  EXPECT_EQ(answered, (std::vector<std::string>{"other 0 english", "held 0"}));
  EXPECT_EQ(Calls(ReadJournalFile(JournalPath())), (std::vector<std::string>{
                                                       "CadApplication.IsReady[] -> 0 hang 3 s",
                                                       "CadApplication.GetLanguage[] -> 0",
                                                   }));
}

}  // namespace
}  // namespace cadsim
