/*
 * Holds two constant tables that tie key texts of the settings file to the places where their
 * values live. One links a section and key to a way of reading and a window control, the other
 * links an option key to a member of EngineOptions. Callers walk the tables through the two spans,
 * so a row is the one place where a key's text, kind and control meet.
 */
#include "unfold/engine/parameter_keys.h"

#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;
using Kind = ParameterKind;

// Key texts have to match those in existing files, so a spelling such as PropetyName must stay as
// it is, or values saved under it are no longer found. Two rows may share a control: MNOptOrder
// and MNOptOnOff both use kMaterialList, one for the row order and one for the on/off digits.
// TargetPath and FrontFaceColor have control 0, so their kind alone tells where the value belongs.
constexpr ParameterKey kParameterKeys[] = {
    {kPathSection, "TargetPath", Kind::kTargetPath, 0},
    {kSettingSection, "IGES", Kind::kSwitch, ids::kIges},
    {kSettingSection, "STEP", Kind::kSwitch, ids::kStep},
    {kSettingSection, "ACIS", Kind::kSwitch, ids::kAcis},
    {kSettingSection, "Parasolid", Kind::kSwitch, ids::kParasolid},
    {kSettingSection, "SolidWorksPart", Kind::kSwitch, ids::kSolidWorksPart},
    {kSettingSection, "Configuration", Kind::kSwitch, ids::kConfiguration},
    {kSettingSection, "SolidWorksAssem", Kind::kSwitch, ids::kSolidWorksAssem},
    {kSettingSection, "UserDefine", Kind::kSwitch, ids::kUserDefine},
    {kSettingSection, "UserDefineExt", Kind::kText, ids::kUserDefineExt},
    {kSettingSection, "SubFolder", Kind::kSwitch, ids::kSubFolder},
    {kSettingSection, "SaveFolder", Kind::kSwitch, ids::kSaveFolder},
    {kSettingSection, "SaveFolderName", Kind::kExistingFolder, ids::kSaveFolderName},
    {kSettingSection, "FilenameAsPartName", Kind::kSwitch, ids::kFilenameAsPartName},
    {kSettingSection, "SetMaterial", Kind::kSwitch, ids::kSetMaterial},
    {kSettingSection, "OnceStop", Kind::kSwitch, ids::kOnceStop},
    {kSettingSection, "MNOptOrder", Kind::kMaterialOrder, ids::kMaterialList},
    {kSettingSection, "MNOptOnOff", Kind::kMaterialOnOff, ids::kMaterialList},
    {kSettingSection, "PropetyName", Kind::kPropertyName, ids::kPropertyName},
    {kSettingSection, "FixName", Kind::kFixedName, ids::kFixedName},
    {kSettingSection, "FFOptOrder", Kind::kFrontFaceOrder, ids::kFrontFaceList},
    {kSettingSection, "FFOptOnOf", Kind::kFrontFaceOnOff, ids::kFrontFaceList},
    {kSettingSection, "FrontFaceColor", Kind::kFaceColour, 0},
    {kSettingSection, "FilletSize", Kind::kFilletSize, ids::kFilletSize},
    {kSettingSection, "DevelopDirection", Kind::kDirection, ids::kDirection},
    {kSettingSection, "DepthOfRightAngledTriangle", Kind::kPositiveNumber, ids::kTriangleDepth},
    {kSettingSection, "GetThickness", Kind::kSwitch, ids::kGetThickness},
    {kSettingSection, "DeleteOriginalFiles", Kind::kSwitch, ids::kDeleteOriginalFiles},
    {kSettingSection, "ErrImportRemain", Kind::kSwitch, ids::kErrImportRemain},
    {kSettingSection, "ExcuteBatchUnfold", Kind::kSwitch, ids::kExcuteBatchUnfold},
    {kSettingSection, "IsAddNameBySuccess", Kind::kSwitch, ids::kIsAddNameBySuccess},
    {kSettingSection, "AddNameBySuccess", Kind::kSuffix, ids::kAddNameBySuccess},
    {kSettingSection, "NotOverwriteLog", Kind::kSwitch, ids::kNotOverwriteLog},
    {kSettingSection, "Time", Kind::kMinutes, ids::kTime},
    {kSettingSection, "UnfoldByXYCoord", Kind::kSwitch, ids::kUnfoldByXYCoord},
    {kSettingSection, "ProcessBackground", Kind::kSwitch, ids::kProcessBackground},
    {kTargetSection, "TargetProcessContents", Kind::kTargetMode, ids::kTargetAll},
    {kTargetSection, "TargetValue", Kind::kTargetValue, ids::kTargetValue},
};

// Each row sets exactly one of the two member pointers, which is what tells a switch from a limit:
// NoHTMLDisplay has a flag, BatchFileCountLimit a limit. Test a pointer for null before applying
// it to an EngineOptions object.
constexpr OptionKey kOptionKeys[] = {
    {"NoFileImportMode", &EngineOptions::no_file_import_mode, nullptr},
    {"NoHTMLDisplay", &EngineOptions::no_html_display, nullptr},
    {"NoChkReadOnlyFolder", &EngineOptions::no_chk_read_only_folder, nullptr},
    {"ChkSizeIGES", &EngineOptions::chk_size_iges, nullptr},
    {"BatchFileCountLimit", nullptr, &EngineOptions::batch_file_count_limit},
    {"BatchProcessCountLimit", nullptr, &EngineOptions::batch_process_count_limit},
};

}  // namespace

// The span views the constant array, so nothing is copied and it stays valid until the program
// ends.
std::span<const ParameterKey> ParameterKeys() {
  return kParameterKeys;
}

std::span<const OptionKey> OptionKeys() {
  return kOptionKeys;
}
