/*
 * Ties the engine, the settings key table and the window to the same controls by number. The
 * engine passes these ids through CFormivaWindowPort and the window looks its controls up by them,
 * so each must match the control's id in the dialog template.
 */
#pragma once

#include "parametric/engine/formiva_string_ids.h"

// The controls of Formiva's main window (dialog 8000) that the engine and the window name.
namespace formiva_ids {

inline constexpr int kDialog = 8000;

inline constexpr int kTargetFolder = 8010;  // combo box: target folder text and history
inline constexpr int kReferTarget = 8006;
inline constexpr int kWorkbookList = 8011;
inline constexpr int kAllOn = 8004;
inline constexpr int kAllOff = 8005;
inline constexpr int kSubFolder = 8014;
// Loading TimerMode always sets this and kTimeOfDayMode to opposite states.
inline constexpr int kFixedInterval = 8015;
inline constexpr int kTimeOfDayMode = 8016;
inline constexpr int kInterval = 8027;
inline constexpr int kIntervalSpin = 8028;
inline constexpr int kHour = 8024;
inline constexpr int kMinute = 8025;
inline constexpr int kStartTimer = 8017;
inline constexpr int kModelFolder = 8012;
inline constexpr int kModelFolderName = 8022;
inline constexpr int kReferModel = 8007;
inline constexpr int kSaveFolder = 8013;
inline constexpr int kSaveFolderName = 8023;
inline constexpr int kReferSave = 8008;
inline constexpr int kCreateUnfoldDrawing = 8018;
inline constexpr int kLargeAssemblyMode = 8019;
inline constexpr int kDeleteExcelFiles = 8020;
// Reaches the add-in only while kDeleteExcelFiles is checked too.
inline constexpr int kErrExcelRemain = 8021;
inline constexpr int kAddIns = 8034;
inline constexpr int kRunNow = 8003;
inline constexpr int kHelp = 8001;
inline constexpr int kClose = 8002;
inline constexpr int kProcessBackground = 8047;
inline constexpr int kTargetListDefaultCheck = 8048;

}  // namespace formiva_ids
