#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/settings_reader.h"

namespace {

namespace fs = std::filesystem;

// A "Parameter.ini" of the programs' size and shape, in a folder of its own.
class SettingsFile {
 public:
  SettingsFile() {
    folder_ =
        fs::temp_directory_path() / ("bench-profile-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    path_ = (folder_ / "Parameter.ini").string();
    // Binary mode keeps each \r\n as written. The stream closes when the constructor ends, so the
    // file is complete before a benchmark opens it.
    std::ofstream out(path_, std::ios::binary);
    out << "[Path]\r\nTargetPath=/products/targets/line 4/2024\r\n\r\n[Setting]\r\n";
    for (int i = 0; i < kSettingKeys; ++i)
      out << SettingKey(i) << "=" << i % 2 << "\r\n";
    out << "\r\n[Target]\r\nTargetProcessContents=1\r\nTargetValue=plate\r\n\r\n[Options]\r\n"
           "NoFileImportMode=0\r\nNoHTMLDisplay=0\r\nNoChkReadOnlyFolder=0\r\nChkSizeIGES=0\r\n"
           "BatchFileCountLimit=-1\r\nBatchProcessCountLimit=0\r\n";
  }
  ~SettingsFile() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  // Shared by the constructor and the reading loops. Together with TargetPath, two [Target] keys
  // and six [Options] keys the file holds 1 + 35 + 2 + 6 = 44 keys.
  static constexpr int kSettingKeys = 35;
  static std::string SettingKey(int i) { return "SettingKey" + std::to_string(i); }
  const std::string& Path() const { return path_; }

 private:
  fs::path folder_;
  std::string path_;
};

// What a load of the settings does: 40 reads, texts and integers, one file.
void BM_ReadFortyKeys(benchmark::State& state) {
  const SettingsFile file;
  platform::IniProfile profile;
  for (auto _ : state) {
    benchmark::DoNotOptimize(profile.GetString(file.Path(), "Path", "TargetPath", "err", 260));
    for (int i = 0; i < SettingsFile::kSettingKeys; ++i) {
      // Even keys are read as integers and odd ones as text, which makes 18 integer and 17 text
      // reads. The stored values are 0 and 1, so either kind of read suits them.
      if (i % 2 == 0) {
        benchmark::DoNotOptimize(
            profile.GetInt(file.Path(), "Setting", SettingsFile::SettingKey(i), -2));
      } else {
        benchmark::DoNotOptimize(
            profile.GetString(file.Path(), "Setting", SettingsFile::SettingKey(i), "err", 260));
      }
    }
    benchmark::DoNotOptimize(profile.GetInt(file.Path(), "Target", "TargetProcessContents", -2));
    benchmark::DoNotOptimize(profile.GetString(file.Path(), "Target", "TargetValue", "err", 260));
    benchmark::DoNotOptimize(profile.GetInt(file.Path(), "Options", "NoHTMLDisplay", -2));
    benchmark::DoNotOptimize(profile.GetInt(file.Path(), "Options", "BatchFileCountLimit", -2));
  }
  // One path, 35 setting keys and the four reads after the loop make 40; adjust this when a read
  // is added.
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_ReadFortyKeys);

// A save writes every key of the file once.
void BM_WriteFortyKeys(benchmark::State& state) {
  const SettingsFile file;
  platform::IniProfile profile;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      // The modulus stays within the 35 existing keys, so i = 35 to 39 write keys 0 to 4 a second
      // time. After the first iteration the keys already hold "1", and later writes store an
      // unchanged value.
      benchmark::DoNotOptimize(profile.WriteString(
          file.Path(), "Setting", SettingsFile::SettingKey(i % SettingsFile::kSettingKeys), "1"));
    }
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_WriteFortyKeys);

// The 44 readings of a settings load through one reader, against one plain read of the file
// in the same iteration: the counter "x_one_read" is the ratio of the two. Argument 0: a file
// written just now, parsed at each load; 1: a file of the day before, as a folder's settings
// usually are, parsed once.
void BM_LoadFortyFourKeysAgainstOneRead(benchmark::State& state) {
  const SettingsFile file;
  if (state.range(0) == 1) {
    fs::last_write_time(file.Path(), fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  platform::IniProfile profile;
  using Clock = std::chrono::steady_clock;
  Clock::duration load_time{};
  Clock::duration read_time{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    {
      std::ifstream in(file.Path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      benchmark::DoNotOptimize(bytes.str());
    }
    const Clock::time_point read_done = Clock::now();
    {
      const platform::SettingsReader reader(profile, file.Path());
      benchmark::DoNotOptimize(reader.Text("Path", "TargetPath"));
      for (int i = 0; i < SettingsFile::kSettingKeys; ++i) {
        if (i % 2 == 0) {
          benchmark::DoNotOptimize(reader.Int("Setting", SettingsFile::SettingKey(i)));
        } else {
          benchmark::DoNotOptimize(reader.Text("Setting", SettingsFile::SettingKey(i)));
        }
      }
      benchmark::DoNotOptimize(reader.Int("Target", "TargetProcessContents"));
      benchmark::DoNotOptimize(reader.Text("Target", "TargetValue"));
      for (const char* key : {"NoFileImportMode", "NoHTMLDisplay", "NoChkReadOnlyFolder",
                              "ChkSizeIGES", "BatchFileCountLimit", "BatchProcessCountLimit"}) {
        benchmark::DoNotOptimize(reader.Int("Options", key));
      }
    }
    const Clock::time_point load_done = Clock::now();
    read_time += read_done - start;
    load_time += load_done - read_done;
  }
  state.counters["x_one_read"] = read_time.count() > 0 ? static_cast<double>(load_time.count()) /
                                                             static_cast<double>(read_time.count())
                                                       : 0.0;
  state.SetItemsProcessed(state.iterations() * 44);
}
BENCHMARK(BM_LoadFortyFourKeysAgainstOneRead)->Arg(0)->Arg(1);

// A command-line run loads the settings of a file's folder for each of its files: the reading
// of a file that stands as it was read, against a profile that parses it afresh each time
// (a new one per reading). The counter "x_parse" is the ratio of the two.
void BM_ReadAgainAnUnchangedFile(benchmark::State& state) {
  const SettingsFile file;
  // A file of the day before, as a folder's settings usually are.
  fs::last_write_time(file.Path(), fs::file_time_type::clock::now() - std::chrono::hours(24));
  platform::IniProfile profile;
  benchmark::DoNotOptimize(profile.Read(file.Path()));
  using Clock = std::chrono::steady_clock;
  Clock::duration again_time{};
  Clock::duration parse_time{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(profile.Read(file.Path())->GetInt("Options", "ChkSizeIGES", -2));
    const Clock::time_point again_done = Clock::now();
    platform::IniProfile fresh;
    benchmark::DoNotOptimize(fresh.Read(file.Path())->GetInt("Options", "ChkSizeIGES", -2));
    const Clock::time_point parse_done = Clock::now();
    again_time += again_done - start;
    parse_time += parse_done - again_done;
  }
  state.counters["again_ns"] =
      static_cast<double>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(again_time).count()) /
      static_cast<double>(state.iterations());
  state.counters["x_parse"] = again_time.count() > 0 ? static_cast<double>(parse_time.count()) /
                                                           static_cast<double>(again_time.count())
                                                     : 0.0;
}
BENCHMARK(BM_ReadAgainAnUnchangedFile);

}  // namespace
