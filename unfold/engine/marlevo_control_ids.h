/*
 * Gives the dialog's controls compile-time names, grouped by the part of the job they belong to.
 * The window port picks a control by its number alone, so a new id must not reuse a value from
 * this list. The numbers follow no order across or within the groups, so one id cannot be worked
 * out from another.
 */
#pragma once

// Control ids of the main window (dialog 102) that hold job settings or are switched with them.
// The engine reads and sets the settings through these ids, the window builds its controls
// from them.
namespace marlevo_ids {

inline constexpr int kDialog = 102;

inline constexpr int kTargetFolderLabel = 1000;
// The port reads this box in two ways: Text() gives the edit field as it stands, TargetFolder()
// the first entry of the history.
inline constexpr int kTargetFolder = 1054;  // combo box with edit field: text and history
inline constexpr int kReferTargetFolder = 1003;

// 1025 stands between 1009 and 1010 here, so a loop over a range of ids would not match this
// group.
inline constexpr int kFileTypeGroup = 1004;
inline constexpr int kIges = 1005;
inline constexpr int kStep = 1006;
inline constexpr int kAcis = 1007;
inline constexpr int kParasolid = 1008;
inline constexpr int kSolidWorksPart = 1009;
inline constexpr int kConfiguration = 1025;
inline constexpr int kSolidWorksAssem = 1010;
inline constexpr int kUserDefine = 1011;
inline constexpr int kUserDefineExt = 1012;

inline constexpr int kTargetList = 1058;
inline constexpr int kTargetOnOff = 1051;
inline constexpr int kNoBatch = 1061;
inline constexpr int kAllOn = 1026;
inline constexpr int kAllOff = 1027;
inline constexpr int kSubFolder = 1020;

// The port handles the three radio buttons of the target option as one TargetMode, not as single
// check states.
inline constexpr int kTargetAll = 1071;
inline constexpr int kTargetExclude = 1072;
inline constexpr int kTargetInclude = 1073;
inline constexpr int kTargetValue = 1064;

// The port keeps the minutes between timed runs apart from the text of their field, so setting
// that text alone does not set them.
inline constexpr int kRepeatLabel = 1001;
inline constexpr int kRepeatMinutesLabel = 1053;
inline constexpr int kTime = 1052;
inline constexpr int kStartTimer = 1057;

inline constexpr int kOptionsGroup = 1013;
inline constexpr int kSaveFolder = 1014;
inline constexpr int kSaveFolderName = 1017;
inline constexpr int kReferSaveFolder = 1018;
inline constexpr int kFilenameAsPartName = 1015;
inline constexpr int kSetMaterial = 1016;
inline constexpr int kOnceStop = 1033;

inline constexpr int kMaterialGroup = 1019;
// The port reaches the rows of the ordered lists by an OptionList value and not by the list's
// control id.
inline constexpr int kMaterialList = 1060;
inline constexpr int kMaterialTable = 1028;
inline constexpr int kPropertyNameLabel = 1030;
inline constexpr int kPropertyName = 1029;
inline constexpr int kFixedNameLabel = 1031;
inline constexpr int kFixedName = 1032;
inline constexpr int kMaterialUp = 1023;
inline constexpr int kMaterialDown = 1024;

inline constexpr int kFrontFaceGroup = 1021;
inline constexpr int kFrontFaceList = 1059;
inline constexpr int kFaceColorLabel = 1040;
inline constexpr int kFaceColorSwatch = 1063;
inline constexpr int kFaceColorSet = 1034;
inline constexpr int kFilletSizeLabel = 1036;
// For a size field the port's AcceptedNumber() is the value to calculate with; Text() may hold an
// entry that has not been accepted.
inline constexpr int kFilletSize = 1035;
inline constexpr int kDirectionLabel = 1037;
inline constexpr int kDirection = 1038;
inline constexpr int kTriangleDepthLabel = 1041;
inline constexpr int kTriangleDepth = 1039;
inline constexpr int kUnfoldByXYCoord = 1091;
inline constexpr int kFrontFaceUp = 1055;
inline constexpr int kFrontFaceDown = 1056;

inline constexpr int kGetThickness = 1022;
inline constexpr int kDeleteOriginalFiles = 1042;
inline constexpr int kErrImportRemain = 1090;
inline constexpr int kExcuteBatchUnfold = 1043;
inline constexpr int kIsAddNameBySuccess = 1045;
inline constexpr int kAddNameBySuccess = 1047;
inline constexpr int kNotOverwriteLog = 1089;
inline constexpr int kProcessBackground = 1092;
inline constexpr int kAddIns = 1067;

inline constexpr int kRunNow = 1050;
inline constexpr int kClose = 1049;
inline constexpr int kParameters = 1048;
inline constexpr int kHelp = 1046;

}  // namespace marlevo_ids
