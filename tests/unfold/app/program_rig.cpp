#include "tests/unfold/app/program_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace app_e2e {
namespace {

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

RunResult ProgramRig::Run(const std::string& executable, const std::vector<std::string>& arguments,
                          std::chrono::seconds bound) {
  RunResult result;
  const std::optional<platform::ProcessId> id =
      processes_.Start(executable, arguments, platform::ShowState::kNormal);
  if (!id) {
    ADD_FAILURE() << "could not start " << executable;
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < deadline) {
    result.exit_code = ZombieExitCode(*id);
    if (result.exit_code) {
      result.ended = true;
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  if (!result.ended) {
    processes_.End(*id);
    if (const std::optional<std::uint32_t> cad = ReportedCadId(Journal())) {
      processes_.End(*cad);
    }
  }
  // Collects the ended child.
  processes_.IsRunning(*id);
  return result;
}

std::vector<cadsim::JournalEntry> ProgramRig::Journal() const {
  return cadsim::ReadJournalFile(temp_.PathOf("journal.jsonl"));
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

}  // namespace app_e2e
