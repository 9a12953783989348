#pragma once

// Ids of Tessaro's string table that the engine shows or reads.
namespace marlevo_messages {

// "Please input it correctly."
inline constexpr int kInputIncorrect = 115;
// "There is no material table."
inline constexpr int kNoMaterialTable = 118;
// "Material.txt was not able to be made for the system folder. "
inline constexpr int kMaterialTableNotMade = 128;
// The header keyword of a material table ("FILENAME" in English).
inline constexpr int kMaterialHeaderKeyword = 130;
// "The Material.txt with a different format exists. "
inline constexpr int kMaterialFormatDiffers = 131;
// "Please reboot Tessaro.Because Korvane doesn't run."
inline constexpr int kCadNotRunning = 164;

}  // namespace marlevo_messages
