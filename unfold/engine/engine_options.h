#pragma once

#include <cstdint>

// The six expert options of the section "Options" of a "Parameter.ini"; only the file sets them.
struct EngineOptions {
  bool no_file_import_mode = false;
  bool no_html_display = false;
  bool no_chk_read_only_folder = false;
  // On until the section is first read.
  bool chk_size_iges = true;
  // 0 or less: no limit.
  std::int32_t batch_file_count_limit = 0;
  // 0 or less: never restart the CAD.
  std::int32_t batch_process_count_limit = 0;

  friend bool operator==(const EngineOptions&, const EngineOptions&) = default;
};
