#pragma once

#include <span>
#include <string>

#include "parametric/engine/formiva_window_port.h"

// The keys of a folder's "ParametricParameter.ini", each listed once: how it is read into the
// window and written from it. The order is the order a new file is written in.
enum class ParametricParameterKind {
  kTargetPath,     // the target folder, written for form's sake and read for no use
  kFlag,           // a check box: only 0 and 1 change it
  kTimerMode,      // 0 fixed interval, 1 time of day
  kText,           // a field's text: read into the control, written from the exchanged value
  kListPosition,   // a drop-down list: read as a position ("00" when missing)
  kUnfoldDrawing,  // a check box that stays off while the second add-in is active
};

struct ParametricParameterKey {
  const char* section;
  const char* key;
  ParametricParameterKind kind;
  int control_id;
  // The exchanged value a text or list position is written from; null for the others.
  std::string FormivaExchangedValues::*value;
};

inline constexpr const char* kParametricPathSection = "Path";
inline constexpr const char* kParametricSettingSection = "Setting";

// Every key of the file, in writing order.
std::span<const ParametricParameterKey> ParametricParameterKeys();
