#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CMarlevoWindowPort;
class CMaterialTables;
struct EngineOptions;
class CProcessingLog;
class CUnfoldGateway;

namespace cad {
class UnfoldBatchService;
}

namespace platform {
class Clock;
class FileSystem;
class OtherWindows;
}  // namespace platform

// What a run uses besides the engine it works for.
struct RunPipelinePorts {
  CUnfoldGateway& gateway;
  CMaterialTables& material_tables;
  CProcessingLog& log;
  platform::FileSystem& file_system;
  // The CAD's main window is brought forward or sent back.
  platform::OtherWindows& windows;
  // The start time handed to the add-in.
  platform::Clock& clock;
  // When set, no further entry is handed over and the run counts as failed.
  const std::atomic<bool>* stop_requested = nullptr;
};

// What a run reads of the engine it works for: the job settings in its window, its options,
// and each requested file's own folder settings.
class CRunSettingsSource {
 public:
  virtual ~CRunSettingsSource() = default;
  // Null without a main window.
  virtual CMarlevoWindowPort* Window() const = 0;
  virtual const EngineOptions& Options() const = 0;
  // Loads the folder's "Parameter.ini" into the window (the product folder's when it has none).
  virtual bool LoadFolderParameters(const std::string& folder) = 0;
  virtual std::string ProductBaseFolder() const = 0;
};

// The hand-off of one run to the add-in's unfold service: the busy mark, the CAD window, the
// macros of every timing, the job settings of the engine's main window and the files one entry
// at a time, then the log folder and the run log. The busy mark is cleared, and an opened batch
// is ended, on every way out. Only the statuses of the steps that decide the result are tested.
class CRunPipeline {
 public:
  CRunPipeline(RunPipelinePorts ports, CRunSettingsSource& engine)
      : ports_(ports), engine_(engine) {}

  // One hand-off of the entries (paths and their configuration names, lists of equal length).
  // per_folder: each file goes with its own folder's settings and material table (requested
  // files); otherwise all go with the target folder's settings and the given table.
  bool RunBatch(const std::vector<std::string>& paths,
                const std::vector<std::string>& configurations, bool per_folder,
                const std::string& material_table_path);

  // The entries of a run over the target folder (the first entry of the folder history).
  bool RunFilesInTarget(const std::vector<std::string>& paths,
                        const std::vector<std::string>& configurations,
                        cad::UnfoldBatchService& service, const std::string& material_table_path);

  // The entries of a run over requested files, each after its folder's settings.
  bool RunFilesPerFolder(const std::vector<std::string>& paths,
                         const std::vector<std::string>& configurations,
                         cad::UnfoldBatchService& service);

  // The program is closing: the add-in call in progress has finished, no further one starts.
  bool StopRequested() const;

  // The job settings of the main window; false at the first step the add-in refuses.
  bool SendJobSettings(const std::string& material_table_path, cad::UnfoldBatchService& service);

 private:
  // The CAD window forward: restored when minimised, else raised without activation.
  void BringCadForward(bool background);
  bool HasFile(const std::string& path);
  // SetFileEntry, SetLastEntry and CommitEntry of one entry; false at the first refusal.
  bool HandOverEntry(cad::UnfoldBatchService& service, const std::string& path,
                     const std::string& configuration, bool last, const std::string& folder);

  RunPipelinePorts ports_;
  CRunSettingsSource& engine_;
};
