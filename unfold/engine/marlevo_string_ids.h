#pragma once

// Ids of Tessaro's string table, in one place for the engine and the window.
namespace marlevo_strings {

// Texts of the window.
inline constexpr int kSelectFolder = 102;           // the folder picker's title
inline constexpr int kMaterialColumn = 105;         // "Search Material Name"
inline constexpr int kFrontFaceColumn = 106;        // "Search Base Front Face"
inline constexpr int kTitle = 123;                  // the window's title
inline constexpr int kDefaultFixedName = 135;       // "SPC"
inline constexpr int kDefaultUserExtensions = 136;  // the user extensions field
inline constexpr int kDefaultPropertyName = 137;    // the property name field
inline constexpr int kDefaultFilletSize = 138;      // the fillet size and depth fields
inline constexpr int kDefaultDirection = 139;       // the direction field
inline constexpr int kDefaultMinutes = 140;         // the repeat interval field

// Messages.
// "Please input it correctly."
inline constexpr int kInputIncorrect = 115;
// "There is no material table."
inline constexpr int kNoMaterialTable = 118;
// "It failed in the Batch process."
inline constexpr int kBatchFailed = 119;
// "Material.txt was not able to be made for the system folder. "
inline constexpr int kMaterialTableNotMade = 128;
// The header keyword of a material table ("FILENAME" in English).
inline constexpr int kMaterialHeaderKeyword = 130;
// "The Material.txt with a different format exists. "
inline constexpr int kMaterialFormatDiffers = 131;
inline constexpr int kFixedNameUnknown = 132;
inline constexpr int kFixedNameInvalid = 133;
inline constexpr int kFixedNameEmpty = 134;
inline constexpr int kTargetFolderMissing = 141;
inline constexpr int kSaveFolderMissing = 142;
inline constexpr int kPropertyNameEmpty = 143;
inline constexpr int kNotAFigure = 144;
inline constexpr int kFilletEqualsDirection = 145;
inline constexpr int kDirectionEqualsFillet = 146;
inline constexpr int kSuffixEmpty = 147;
inline constexpr int kSuffixForbidden = 148;
inline constexpr int kMinutesInvalid = 149;
inline constexpr int kTargetFolderReadOnly = 150;
// "Please reboot Tessaro.Because Korvane doesn't run."
inline constexpr int kCadNotRunning = 164;

}  // namespace marlevo_strings
