#pragma once

#include <cstdint>
#include <span>

#include "unfold/engine/engine_options.h"

// The keys of a folder's "Parameter.ini", each listed once: how it is read into the window and
// written from it. The order is the order a new file is written in.
enum class ParameterKind {
  kTargetPath,      // the folder of the file, written for form's sake
  kSwitch,          // a check box: "1" or "0"; only these two texts change it
  kText,            // a field's text as it stands
  kExistingFolder,  // a folder that must exist, else the field is emptied
  kPropertyName,    // empty loads as "Material Name"
  kFixedName,       // an invalid name loads as "SPC"
  kFilletSize,      // a number above 1e-8, shown trimmed
  kDirection,       // a number above 1e-8 that differs from the fillet size
  kPositiveNumber,  // a number above 1e-8
  kSuffix,          // a text without the characters a file name cannot hold
  kMinutes,         // the repeat interval: a number above 0
  kMaterialOrder,   // the codes of the material rows in list order
  kMaterialOnOff,   // one digit per material code
  kFrontFaceOrder,  // the codes of the front-face rows in list order
  kFrontFaceOnOff,  // one digit per front-face code
  kFaceColour,      // the face colour as a decimal number
  kTargetMode,      // the Target Option: 0 all, 1 exclude, 2 include
  kTargetValue,     // the names of the Target Option; missing loads as empty
};

struct ParameterKey {
  const char* section;
  const char* key;
  ParameterKind kind;
  int control_id;  // the control it is read into and written from; 0 when none
};

inline constexpr const char* kPathSection = "Path";
inline constexpr const char* kSettingSection = "Setting";
inline constexpr const char* kTargetSection = "Target";
inline constexpr const char* kOptionsSection = "Options";

// Every key of the sections "Path", "Setting" and "Target", in writing order.
std::span<const ParameterKey> ParameterKeys();

// The keys of the section "Options": each is a switch or a limit of EngineOptions. Only the
// file sets them.
struct OptionKey {
  const char* key;
  bool EngineOptions::*flag;
  std::int32_t EngineOptions::*limit;
};

std::span<const OptionKey> OptionKeys();
