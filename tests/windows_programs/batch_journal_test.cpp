// The Windows programs' command-line batch under Wine against the stand-in CAD over COM
// (cadsim.exe as the product folder's CAD, started by the program itself): the files are done,
// the program and its CAD end, and the calls are those on record for the Linux programs over
// the session bus (tests/data/journals).

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/win32_processes.h"
#include "tests/support/journal_normal_form.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_programs/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kRunBound{180};

struct Batch {
  std::string name;
  std::string path;
  std::string target;
  std::vector<std::string> files;
  std::vector<std::string> made;  // what the stand-in writes into the job folder
};

void PrintTo(const Batch& batch, std::ostream* out) {
  *out << batch.name;
}

std::wstring Wide(const std::string& text) {
  return fs::path(text).wstring();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A text value under HKEY_LOCAL_MACHINE (the default value for an empty name).
bool SetMachineValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const bool set = RegSetValueExW(opened, name, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(value.c_str()), bytes) == 0;
  RegCloseKey(opened);
  return set;
}

// A default value under HKEY_LOCAL_MACHINE\Software\Classes: Wine finds a program id only there.
bool SetClassesValue(const std::wstring& key, const std::wstring& value) {
  return SetMachineValue(L"Software\\Classes\\" + key, nullptr, value);
}

// Ends every stand-in a failed run left behind: one that outlived its program would keep Wine's
// session, and so the test run, waiting for it.
void EndLeftoverStandIns() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != 0;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, L"sldworks.exe") != 0) {
      continue;
    }
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
      TerminateProcess(process, 1);
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
}

// The product's key, as its installation leaves it (the product configuration names it).
constexpr const wchar_t* kProductKey = L"SOFTWARE\\Korvane\\KorvaneSheetMetal";

// A product folder whose CAD is cadsim.exe, a copy of the sample target folder, and a CAD
// class and program id of the test's own, registered as an installed CAD's would be.
class WindowsBatch : public ::testing::TestWithParam<Batch> {
 protected:
  void SetUp() override {
    product_ = root_.MakeFolder("product");
    root_.MakeFolder("product/settings");
    root_.MakeFolder("product/sldwx");
    fs::copy_file(fs::path(CADSIM_EXE), fs::path(product_) / "sldwx" / "sldworks.exe");
    fs::copy(fs::path(TF_SAMPLES_DIR) / "product" / "UserMacros", fs::path(product_) / "UserMacros",
             fs::copy_options::recursive);
    job_ = root_.MakeFolder("job");
    fs::copy(fs::path(TF_SAMPLES_DIR) / "targets" / GetParam().target, fs::path(job_),
             fs::copy_options::recursive);

    GUID class_id{};
    ASSERT_EQ(CoCreateGuid(&class_id), S_OK);
    wchar_t class_text[40] = {};
    StringFromGUID2(class_id, class_text, 40);
    class_text_ = class_text;
    prog_id_ = L"TessaroTests.Cad" + std::to_wstring(GetCurrentProcessId());
    const std::wstring server =
        L"\"" + (fs::path(product_) / "sldwx" / "sldworks.exe").wstring() + L"\"";
    ASSERT_TRUE(SetClassesValue(prog_id_ + L"\\CLSID", class_text_));
    ASSERT_TRUE(SetClassesValue(L"CLSID\\" + class_text_ + L"\\LocalServer32", server));
    ASSERT_TRUE(SetMachineValue(kProductKey, L"Path", Wide(product_)));
    ASSERT_TRUE(SetMachineValue(kProductKey, L"Version", L"2026.1 (demo)"));

    std::string config = ReadText(fs::path(TF_SAMPLES_DIR) / "product" / "product.ini.template");
    for (std::size_t at = config.find("@PRODUCT@"); at != std::string::npos;
         at = config.find("@PRODUCT@", at)) {
      config.replace(at, 9, product_);
    }
    config += "\n[Cad]\nProgId=" + fs::path(prog_id_).string() + "\n";
    const std::string config_path = root_.WriteFile("product.ini", config);
    const std::string scenario = root_.WriteFile("scenario.txt", "");
    // The program and the CAD it starts inherit this process's environment.
    SetEnvironmentVariableW(L"TESSARO_PRODUCT_CONFIG", Wide(config_path).c_str());
    SetEnvironmentVariableW(L"CADSIM_SCENARIO", Wide(scenario).c_str());
    SetEnvironmentVariableW(L"CADSIM_JOURNAL", Wide(root_.PathOf("journal.jsonl")).c_str());
    SetEnvironmentVariableW(L"CADSIM_CLASS_ID", class_text_.c_str());
    SetEnvironmentVariableW(L"CADSIM_SETTINGS_FOLDER", nullptr);
  }

  void TearDown() override {
    EndLeftoverStandIns();
    for (const wchar_t* name :
         {L"TESSARO_PRODUCT_CONFIG", L"CADSIM_SCENARIO", L"CADSIM_JOURNAL", L"CADSIM_CLASS_ID"}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"Software\\Classes\\" + prog_id_).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"Software\\Classes\\CLSID\\" + class_text_).c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kProductKey);
  }

  std::string JobFile(const std::string& name) const { return job_ + "\\" + name; }

  test_support::TempFolder root_;
  test_support::TempFolder outputs_;
  std::string product_;
  std::string job_;
  std::wstring class_text_;
  std::wstring prog_id_;
};

TEST_P(WindowsBatch, MakesTheCallsOnRecordAndEndsWithItsCad) {
  // Without windows, as the Linux programs run without a display.
  std::vector<std::string> arguments = {"--headless"};
  for (const std::string& file : GetParam().files) {
    arguments.push_back(JobFile(file));
  }
  const windows_programs::ProgramRun run =
      windows_programs::RunProgram(GetParam().path, arguments, outputs_.Path(), kRunBound);

  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  for (const std::string& made : GetParam().made) {
    EXPECT_TRUE(fs::exists(fs::path(job_) / made)) << made;
  }
  const std::vector<std::string> lines =
      test_support::JournalNormalForm(ReadText(root_.PathOf("journal.jsonl")), {job_, product_});
  EXPECT_TRUE(test_support::MatchesJournalOnRecord(
      lines, std::string(TF_TEST_DATA_DIR) + "/journals/" + GetParam().name + "-batch.txt"));
  // The program ended the CAD it started.
  const auto running = platform::Win32Processes().RunningExecutableNames();
  ASSERT_TRUE(running.has_value());
  for (const std::string& name : *running) {
    EXPECT_NE(name, "sldworks.exe");
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, WindowsBatch,
    ::testing::Values(Batch{"tessaro",
                            TESSARO_PATH,
                            "unfold",
                            {"bracket.igs", "cover.stp"},
                            {"bracket.SLDPRT", "cover.SLDPRT", "bracket_log.htm", "cover_log.htm",
                             "TessaroLog.htm"}},
                      Batch{"formiva",
                            FORMIVA_PATH,
                            "parametric",
                            {"shelf.xlsx", "tray.xlsx"},
                            {"shelf.SLDASM", "tray.SLDASM"}}),
    [](const ::testing::TestParamInfo<Batch>& param) { return param.param.name; });

}  // namespace
