#pragma once

#include <string>

#include "unfold/engine/engine_options.h"

class CMarlevoWindowPort;

namespace platform {
class Ambrel;
class Collator;
class FileSystem;
class Profile;
}  // namespace platform

// What the engine uses from outside, handed in by whoever creates it.
struct MarlevoOpePorts {
  platform::Profile& profile;
  platform::FileSystem& file_system;
  const platform::Ambrel& ambrel;
  const platform::Collator& collator;
};

// Tessaro's engine: reads and writes the job settings between the main window's controls and
// the settings files, and holds the expert options of the folder's "Parameter.ini".
class CMarlevoOpe {
 public:
  // The window may be null ("no main window"): the operations that need it then report false.
  CMarlevoOpe(MarlevoOpePorts ports, CMarlevoWindowPort* window);
  CMarlevoOpe(const CMarlevoOpe&) = delete;
  CMarlevoOpe& operator=(const CMarlevoOpe&) = delete;

  // --- Job settings (cmarlevo_ope_settings.cpp) ---

  // Reads a "Parameter.ini" into the window's controls, then its options. Absent and invalid
  // values leave the controls as they are.
  bool LoadParameters(const std::string& path);

  // Writes the window's controls into the file and "0" for each option the file lacks.
  bool SaveParameters(const std::string& path);

  // Resets the options and reads them from the section "Options".
  void LoadOptions(const std::string& path);

  // Loads the folder's "Parameter.ini"; without one, the product base folder becomes the target
  // folder and its file is loaded when it has one.
  bool LoadFolderParameters(const std::string& folder);

  // --- Macro choices (cmarlevo_ope_macros.cpp) ---

  bool LoadMacroSettings(const std::string& path);
  bool SaveMacroSettings(const std::string& path);

  // "Tessaro.ini" in the product settings folder; empty when that folder is unknown.
  std::string GetProgramIniPath() const;

  // --- State ---

  const EngineOptions& Options() const { return options_; }
  std::string ProductBaseFolder() const;
  CMarlevoWindowPort* Window() const { return window_; }

 private:
  MarlevoOpePorts ports_;
  CMarlevoWindowPort* window_;
  EngineOptions options_;
};
