/*
 * Holds the one table that both LoadParameters and SaveParameters walk, so a row added here is
 * read and written alike. The kind decides how a value is read, and the member pointer where a
 * written text comes from. Apart from the target path, a row with a null pointer is written as "1"
 * or "0" from its check box.
 */
#include "parametric/engine/parametric_parameter_keys.h"

#include "parametric/engine/formiva_control_ids.h"

namespace {

namespace ids = formiva_ids;
using Kind = ParametricParameterKind;
using Values = FormivaExchangedValues;

constexpr const char* kSetting = kParametricSettingSection;

// The key texts are matched against files already on disk, so a changed spelling,
// "ExcuteBatchUnfold" included, would leave stored values unread.
const ParametricParameterKey kKeys[] = {
    {kParametricPathSection, "TargetPath", Kind::kTargetPath, 0, nullptr},
    {kSetting, "SubFolder", Kind::kFlag, ids::kSubFolder, nullptr},
    {kSetting, "TimerMode", Kind::kTimerMode, ids::kTimeOfDayMode, nullptr},
    {kSetting, "TimerInterval", Kind::kText, ids::kInterval, &Values::interval},
    {kSetting, "TimerHour", Kind::kListPosition, ids::kHour, &Values::hour},
    {kSetting, "TimerMinute", Kind::kListPosition, ids::kMinute, &Values::minute},
    {kSetting, "ModelFolder", Kind::kFlag, ids::kModelFolder, nullptr},
    {kSetting, "ModelFolderName", Kind::kText, ids::kModelFolderName, &Values::model_folder},
    {kSetting, "SaveFolder", Kind::kFlag, ids::kSaveFolder, nullptr},
    {kSetting, "SaveFolderName", Kind::kText, ids::kSaveFolderName, &Values::save_folder},
    {kSetting, "ExcuteBatchUnfold", Kind::kUnfoldDrawing, ids::kCreateUnfoldDrawing, nullptr},
    {kSetting, "LargeAssemblyMode", Kind::kFlag, ids::kLargeAssemblyMode, nullptr},
    {kSetting, "DeleteExcelFiles", Kind::kFlag, ids::kDeleteExcelFiles, nullptr},
    {kSetting, "ErrExcelRemain", Kind::kFlag, ids::kErrExcelRemain, nullptr},
    {kSetting, "ProcessBackground", Kind::kFlag, ids::kProcessBackground, nullptr},
    {kSetting, "TargetListDefaultCheck", Kind::kFlag, ids::kTargetListDefaultCheck, nullptr},
};

}  // namespace

std::span<const ParametricParameterKey> ParametricParameterKeys() {
  return kKeys;
}
