#pragma once

// Ids of Formiva's string table, in one place for the engine and the window.
namespace formiva_strings {

inline constexpr int kAboutMenu = 101;
inline constexpr int kFileNameCaption = 102;
inline constexpr int kPathCaption = 103;
inline constexpr int kDateCaption = 104;
inline constexpr int kFolderPickerTitle = 107;
inline constexpr int kTargetFolderMissing = 301;
inline constexpr int kFolderMissing = 302;
inline constexpr int kIntervalInvalid = 303;
inline constexpr int kAddInNotRunning = 304;

// The caption of every message box of the main window and the engine.
inline constexpr const char* kMessageCaption = "Korvane";

}  // namespace formiva_strings
