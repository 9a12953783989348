#include "tests/unfold/app/program_rig.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "shared/cad/cad_application.h"
#include "shared/cad/dbus/dbus_cad_connector.h"
#include "shared/cad/status.h"
#include "tests/support/journal_normal_form.h"
#include "tests/support/session_bus.h"

namespace app_e2e {
namespace {

// Every program test talks over D-Bus: a private session bus when none was given, or every
// test skipped with the reason.
[[maybe_unused]] ::testing::Environment* const kSessionBus =
    ::testing::AddGlobalTestEnvironment(new test_support::SessionBusEnvironment);

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kPoll{50};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fields of /proc/<pid>/stat after the command name; empty once the process has gone.
std::vector<std::string> StatFields(platform::ProcessId id) {
  const std::string stat = ReadText("/proc/" + std::to_string(id) + "/stat");
  const std::size_t name_end = stat.rfind(')');
  std::vector<std::string> fields;
  if (name_end == std::string::npos) {
    return fields;
  }
  std::istringstream rest(stat.substr(name_end + 1));
  std::string field;
  while (rest >> field) {
    fields.push_back(field);
  }
  return fields;
}

// A child that has ended stays a zombie until it is collected; while it is, the kernel shows
// its wait status as the last field of its stat line. Read there, so that the exit code is
// known without a process call of our own.
constexpr std::size_t kStateField = 0;
constexpr std::size_t kExitCodeField = 49;

std::optional<int> ZombieExitCode(platform::ProcessId id) {
  const std::vector<std::string> fields = StatFields(id);
  if (fields.size() <= kExitCodeField || fields[kStateField] != "Z") {
    return std::nullopt;
  }
  const int status = std::stoi(fields[kExitCodeField]);
  // A normal end keeps the code in the second byte; an end by a signal is shown as 128 + it.
  return (status & 0x7f) == 0 ? (status >> 8) & 0xff : 128 + (status & 0x7f);
}

std::optional<std::uint32_t> ReportedCadId(const std::vector<cadsim::JournalEntry>& journal) {
  for (const cadsim::JournalEntry& entry : journal) {
    if (entry.op == "CadApplication.GetProcessId" && entry.status == "0") {
      // The out values are "[<pid>]".
      return static_cast<std::uint32_t>(std::stoul(entry.out.substr(1)));
    }
  }
  return std::nullopt;
}

}  // namespace

ProgramRig::ProgramRig(const std::string& target, const std::string& scenario) {
  product_ = temp_.MakeFolder("product");
  temp_.MakeFolder("product/settings");
  temp_.MakeFolder("product/sldwx");
  // The program itself under the CAD's name: the programs find a CAD they started by its id.
  fs::create_symlink(CADSIM_PATH, temp_.PathOf("product/sldwx/sldworks"));
  fs::copy(fs::path(TF_SAMPLES_DIR) / "product" / "UserMacros", temp_.PathOf("product/UserMacros"),
           fs::copy_options::recursive);
  job_ = temp_.MakeFolder("job");
  fs::copy(fs::path(TF_SAMPLES_DIR) / "targets" / target, job_, fs::copy_options::recursive);

  std::string config = ReadText(std::string(TF_SAMPLES_DIR) + "/product/product.ini.template");
  for (std::size_t at = config.find("@PRODUCT@"); at != std::string::npos;
       at = config.find("@PRODUCT@", at)) {
    config.replace(at, 9, product_);
  }
  const std::string config_path = temp_.WriteFile("product.ini", config);
  const std::string scenario_path = temp_.WriteFile("scenario.txt", scenario);
  // The programs and the CAD they start inherit this process's environment.
  ::setenv("TESSARO_PRODUCT_CONFIG", config_path.c_str(), 1);
  ::setenv("CADSIM_JOURNAL", temp_.PathOf("journal.jsonl").c_str(), 1);
  ::setenv("CADSIM_SCENARIO", scenario_path.c_str(), 1);
  ::unsetenv("CADSIM_SETTINGS_FOLDER");
}

ProgramRig::~ProgramRig() {
  if (cad_ != 0) {
    processes_.End(cad_);
  }
  // A CAD a killed program had started outlives it.
  if (const std::optional<std::uint32_t> cad = ReportedCadId(Journal())) {
    if (!CadGone()) {
      ::kill(static_cast<pid_t>(*cad), SIGKILL);
    }
  }
  ::unsetenv("TESSARO_PRODUCT_CONFIG");
  ::unsetenv("CADSIM_JOURNAL");
  ::unsetenv("CADSIM_SCENARIO");
}

std::string ProgramRig::JobFile(const std::string& name) const {
  return job_ + "/" + name;
}

bool ProgramRig::Exists(const std::string& path) const {
  return fs::exists(path);
}

std::vector<std::string> ProgramRig::JobFiles() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(job_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

platform::ProcessId ProgramRig::Start(const std::string& executable,
                                      const std::vector<std::string>& arguments) {
  ++runs_;
  const std::string out = temp_.PathOf("run" + std::to_string(runs_) + ".out");
  const std::string err = temp_.PathOf("run" + std::to_string(runs_) + ".err");
  const int run = runs_;
  // The program inherits this process's stdout and stderr: pointed at files for the start.
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = ::dup(1);
  const int saved_err = ::dup(2);
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ::dup2(out_fd, 1);
  ::dup2(err_fd, 2);
  const std::optional<platform::ProcessId> id =
      processes_.Start(executable, arguments, platform::ShowState::kNormal);
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  for (const int fd : {saved_out, saved_err, out_fd, err_fd}) {
    ::close(fd);
  }
  if (!id) {
    ADD_FAILURE() << "could not start " << executable;
    return 0;
  }
  // Another program may be started before this one is waited for.
  run_of_process_[*id] = run;
  return *id;
}

RunResult ProgramRig::Wait(platform::ProcessId id, std::chrono::seconds bound) {
  RunResult result;
  if (id == 0) {
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    result.exit_code = ZombieExitCode(id);
    if (result.exit_code) {
      result.ended = true;
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (!result.ended) {
    processes_.End(id);
    if (const std::optional<std::uint32_t> cad = ReportedCadId(Journal())) {
      processes_.End(*cad);
    }
  }
  // Collects the ended child.
  processes_.IsRunning(id);
  const std::string run = std::to_string(run_of_process_[id]);
  result.out = ReadText(temp_.PathOf("run" + run + ".out"));
  result.err = ReadText(temp_.PathOf("run" + run + ".err"));
  return result;
}

RunResult ProgramRig::Run(const std::string& executable, const std::vector<std::string>& arguments,
                          std::chrono::seconds bound) {
  return Wait(Start(executable, arguments), bound);
}

bool ProgramRig::StartCad(std::chrono::seconds bound) {
  const std::optional<platform::ProcessId> id =
      processes_.Start(CADSIM_PATH, {}, platform::ShowState::kNormal);
  if (!id) {
    return false;
  }
  cad_ = *id;
  // Up once it owns the CAD's name on the bus, as a program looking for a running CAD sees it.
  cad::dbus::DbusCadConnector connector([](std::function<void()> /*call*/) {});
  const auto deadline = std::chrono::steady_clock::now() + bound;
  std::shared_ptr<cad::CadApplication> found;
  while (!cad::IsOk(connector.GetRunningCad(found)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPoll);
  }
  return processes_.IsRunning(cad_);
}

bool ProgramRig::WaitForCall(const std::string& op, std::size_t count,
                             std::chrono::seconds bound) const {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  do {
    std::size_t seen = 0;
    for (const cadsim::JournalEntry& entry : Journal()) {
      seen += entry.op == op ? 1 : 0;
    }
    if (seen >= count) {
      return true;
    }
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::size_t ProgramRig::CountCalls(const std::string& op, const std::string& args) const {
  std::size_t count = 0;
  for (const cadsim::JournalEntry& entry : Journal()) {
    count += entry.op == op && entry.args == args ? 1 : 0;
  }
  return count;
}

void ProgramRig::AppendProductConfig(const std::string& text) {
  std::ofstream(temp_.PathOf("product.ini"), std::ios::app) << "\n" << text;
}

std::map<std::string, std::string> ProgramRig::SettingsFiles() const {
  std::map<std::string, std::string> files;
  const fs::path root(temp_.Path());
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string relative = fs::relative(entry.path(), root).string();
    if (extension == ".ini" && relative != "product.ini") {
      files[relative] = ReadText(entry.path().string());
    }
  }
  return files;
}

std::vector<std::string> ProgramRig::TemporaryFilesLeft() const {
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(temp_.Path())) {
    if (entry.path().extension() == ".tmp") {
      left.push_back(entry.path().string());
    }
  }
  return left;
}

platform::ProcessId ProgramRig::StartedCad() const {
  return ReportedCadId(Journal()).value_or(0);
}

std::string ProgramRig::TempPath(const std::string& name) const {
  return temp_.PathOf(name);
}

std::vector<cadsim::JournalEntry> ProgramRig::Journal() const {
  return cadsim::ReadJournalFile(temp_.PathOf("journal.jsonl"));
}

std::vector<std::string> ProgramRig::JournalNormalForm() const {
  return test_support::JournalNormalForm(ReadText(temp_.PathOf("journal.jsonl")), {job_, product_});
}

std::vector<std::string> ProgramRig::Operations() const {
  std::vector<std::string> operations;
  for (const cadsim::JournalEntry& entry : Journal()) {
    operations.push_back(entry.op);
  }
  return operations;
}

bool ProgramRig::CadGone() const {
  const std::optional<std::uint32_t> cad = ReportedCadId(Journal());
  if (!cad) {
    return true;
  }
  // Gone, or ended and waiting to be collected by the program that started it (now gone too).
  const std::vector<std::string> fields = StatFields(*cad);
  return fields.empty() || fields[kStateField] == "Z";
}

std::size_t FindOperation(const std::vector<std::string>& operations, const std::string& op,
                          std::size_t from) {
  for (std::size_t at = from; at < operations.size(); ++at) {
    if (operations[at] == op) {
      return at;
    }
  }
  return operations.size();
}

}  // namespace app_e2e
