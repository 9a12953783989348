#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the programs and a CAD agree on, whatever carries the calls: every operation of the CAD
// and the add-in with its argument types, the objects that answer them and the service kinds.
// The proxies (remote_*.h) call by these rows, the stand-in CAD handles by them, and a
// transport (D-Bus, the loopback, COM later) carries them.
namespace cad::wire {

// Objects are named by paths: an operation that gives an object answers its path. The class id
// of the add-in, the service kinds and the statuses are those of shared/cad.
inline constexpr std::string_view kApplicationPath = "/KorvaneBaseCAD/Application";
inline constexpr std::string_view kFramePath = "/KorvaneBaseCAD/Application/Frame";
inline constexpr std::string_view kAddInPath = "/KorvaneBaseCAD/AddIn";
inline constexpr std::string_view kUnfoldServicePath = "/KorvaneBaseCAD/AddIn/UnfoldBatchService";
inline constexpr std::string_view kParametricServicePath =
    "/KorvaneBaseCAD/AddIn/ParametricService";

// Argument and result types, one letter each:
//   B automation boolean (int16 -1 or 0; any other value is kept as it came)
//   n int16   i int32   u uint32   t uint64 (window handle)   d double
//   T text that may be null   A array of variants   o object (its path)
// Inside an array of variants: text, null text, int16, int32, uint32, uint64, double,
// boolean, array, an empty variant and a null value.
struct OperationSpec {
  std::string_view port;      // "CadApplication", "UnfoldBatchService", ...
  std::string_view method;    // "SetWorkFolder"
  std::string_view inputs;    // letters as above
  std::string_view outputs;   // out values after the int32 status
  bool long_running = false;  // real work: gets the long call timeout
};

// Work that may take minutes in a real CAD is marked long-running.
inline constexpr OperationSpec kOperations[] = {
    {"CadApplication", "IsReady", "", "B"},
    {"CadApplication", "GetProcessId", "", "u"},
    {"CadApplication", "GetLanguage", "", "T"},
    {"CadApplication", "GetAddIn", "T", "o"},
    {"CadApplication", "GetFrame", "", "o"},
    {"CadApplication", "GetVisible", "", "B"},
    {"CadApplication", "SetVisible", "B", ""},
    {"CadApplication", "SetShowState", "B", ""},
    {"CadApplication", "Close", "", "", true},
    {"CadApplication", "RunMacro", "TTTi", "iB", true},

    {"CadFrame", "GetWindowHandle", "", "t"},
    {"CadFrame", "SetHiddenState", "B", ""},

    {"SheetMetalAddIn", "QueryAddInHub", "", "o"},

    // Advise takes where the program serves its sink: the peer's name and the object's path.
    {"AddInHub", "GetService", "i", "o"},
    {"AddInHub", "Advise", "TT", "u"},
    {"AddInHub", "Unadvise", "u", ""},

    // On both service objects; the other kind answers a failure.
    {"AddInService", "QueryUnfoldBatchService", "", "o"},
    {"AddInService", "QueryParametricService", "", "o"},

    {"UnfoldBatchService", "GetTessaroRunning", "", "B"},
    {"UnfoldBatchService", "SetTessaroRunning", "B", ""},
    {"UnfoldBatchService", "GetTessaroBusy", "", "B"},
    {"UnfoldBatchService", "SetTessaroBusy", "B", ""},
    {"UnfoldBatchService", "GetFormivaRunning", "", "B"},
    {"UnfoldBatchService", "SetStartedWithArguments", "B", ""},
    {"UnfoldBatchService", "SetArguments", "A", ""},
    {"UnfoldBatchService", "GetHelpLanguage", "", "T"},
    {"UnfoldBatchService", "SetBackground", "B", ""},
    {"UnfoldBatchService", "SetOperatorRun", "B", ""},
    {"UnfoldBatchService", "SetTimingMacros", "A", ""},
    {"UnfoldBatchService", "SetWorkFolder", "T", ""},
    {"UnfoldBatchService", "SetFileNameAsPartName", "B", ""},
    {"UnfoldBatchService", "SetSaveFolder", "T", ""},
    {"UnfoldBatchService", "SetDefineAttributes", "B", ""},
    {"UnfoldBatchService", "SetStopWhenNoMaterial", "B", ""},
    {"UnfoldBatchService", "SetAnalyzeThickness", "B", ""},
    {"UnfoldBatchService", "SetMaterialNameSources", "ATTT", ""},
    {"UnfoldBatchService", "SetFrontFaceSearches", "AudddBB", ""},
    {"UnfoldBatchService", "SetDeleteOriginals", "B", ""},
    {"UnfoldBatchService", "SetKeepLog", "B", ""},
    {"UnfoldBatchService", "SetKeepImportsOnError", "B", ""},
    {"UnfoldBatchService", "SetUnfoldOptions", "BBBT", ""},
    {"UnfoldBatchService", "SetStartTime", "T", ""},
    {"UnfoldBatchService", "ResetEntry", "", ""},
    {"UnfoldBatchService", "BeginBatch", "iBB", ""},
    {"UnfoldBatchService", "EndBatch", "", "", true},
    {"UnfoldBatchService", "SetFileEntry", "A", ""},
    {"UnfoldBatchService", "SetLastEntry", "B", ""},
    {"UnfoldBatchService", "CommitEntry", "iTi", "", true},
    {"UnfoldBatchService", "SetNoFileImport", "B", ""},
    {"UnfoldBatchService", "GetLogFolder", "", "T"},
    {"UnfoldBatchService", "IsMaterialNameValid", "T", "B"},
    {"UnfoldBatchService", "GetTargetFolder", "", "T"},
    {"UnfoldBatchService", "SetTargetFolder", "T", ""},
    {"UnfoldBatchService", "GetFolderHistory", "n", "T"},
    {"UnfoldBatchService", "SetFolderHistory", "nT", ""},
    {"UnfoldBatchService", "SetOwnerWindow", "i", ""},
    {"UnfoldBatchService", "ShowParameterDialog", "", "", true},
    {"UnfoldBatchService", "GetConfigurationCount", "T", "i"},
    {"UnfoldBatchService", "GetConfigurationName", "n", "T"},

    {"ParametricService", "SetFormivaRunning", "B", ""},
    {"ParametricService", "GetFormivaRunning", "", "B"},
    {"ParametricService", "SetFormivaBusy", "B", ""},
    {"ParametricService", "GetFormivaBusy", "", "B"},
    {"ParametricService", "GetTessaroRunning", "", "B"},
    {"ParametricService", "IsReady", "", "B"},
    {"ParametricService", "GetHelpLanguage", "", "T"},
    {"ParametricService", "SetBackground", "B", ""},
    {"ParametricService", "SetOperatorRun", "B", ""},
    {"ParametricService", "SetTargetFolder", "T", ""},
    {"ParametricService", "SetFixModelFolder", "B", ""},
    {"ParametricService", "SetModelFolder", "T", ""},
    {"ParametricService", "SetFixSaveFolder", "B", ""},
    {"ParametricService", "SetSaveFolder", "T", ""},
    {"ParametricService", "SetCreateUnfoldDrawing", "B", ""},
    {"ParametricService", "SetLargeAssemblyMode", "B", ""},
    {"ParametricService", "SetDeleteExcelFiles", "B", ""},
    {"ParametricService", "SetKeepExcelOnError", "B", ""},
    {"ParametricService", "AddWorkbook", "T", ""},
    {"ParametricService", "SetMacroNames", "iA", ""},
    {"ParametricService", "SetMacroPaths", "iA", ""},
    {"ParametricService", "CommitEntry", "", ""},
    {"ParametricService", "Execute", "", "", true},
    {"ParametricService", "GetResultText", "T", "T"},
    {"ParametricService", "GetResultCaption", "", "T"},
    {"ParametricService", "GetUnfoldDrawingHidden", "", "i"},
    {"ParametricService", "GetFolderHistory", "n", "T"},
    {"ParametricService", "SetFolderHistory", "nT", ""},
    {"ParametricService", "GetTargetFolder", "", "T"},

    // The add-in calls these on a program's sink; they answer nothing.
    {"AddInEvents", "OnAnotherTessaro", "BA", ""},
    {"AddInEvents", "OnAnotherFormiva", "", ""},
};

// Every operation, in the order of kOperations.
constexpr std::span<const OperationSpec> Operations() {
  return kOperations;
}

// "Port.Method".
std::string OperationName(const OperationSpec& operation);

// Whether name is "Port.Method" of the operation.
constexpr bool Names(const OperationSpec& operation, std::string_view name) {
  return name.size() == operation.port.size() + 1 + operation.method.size() &&
         name.substr(0, operation.port.size()) == operation.port &&
         name[operation.port.size()] == '.' &&
         name.substr(operation.port.size() + 1) == operation.method;
}

// The row of "Port.Method" in kOperations, for the proxies and handlers that name their row: a
// name that is not in the table does not compile.
consteval std::size_t Row(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kOperations); ++i) {
    if (Names(kOperations[i], name)) {
      return i;
    }
  }
  throw "no such CAD operation";
}

const OperationSpec* FindOperation(std::string_view port, std::string_view method);
// The same by "Port.Method"; nothing for any other text.
const OperationSpec* FindOperation(std::string_view name);

// Ports whose methods answer with an int32 status first; the event sink
// (AddInEvents) answers with nothing.
constexpr bool AnswersWithStatus(std::string_view port) {
  return port != "AddInEvents";
}

// The object of a port; AddInService lives on both service objects and gives "".
std::string_view ObjectPathOf(std::string_view port);

}  // namespace cad::wire
