/*
 * Holds the agreed vocabulary of the bus as data and small lookups: names, object paths and a
 * table of operations with their argument letters. A call is described by finding its row by port
 * and method, taking the port's interface name and path, and turning the row's letters into a
 * D-Bus signature. The same letters steer the reading and writing of values, so a changed row
 * changes the message format for both ends. Nothing here keeps state beyond the constant table.
 */
#include "shared/cad/dbus/wire_protocol.h"

namespace cad::dbus {

// The number follows letters and an underscore because an element of a well-known bus name may not
// begin with a digit. Process 4242 gives a name ending in "_PID_4242".
std::string CadBusNameForProcess(std::uint32_t process_id) {
  return "KorvaneBaseCAD.SolidWorks_PID_" + std::to_string(process_id);
}

// Every port but the event sink counts as answering, even an unknown one. Where this is true, the
// int32 status has to be taken from the reply before the outputs of the table row.
bool AnswersWithStatus(std::string_view port) {
  return port != "AddInEvents";
}

// The prefix also supplies the second element that a D-Bus interface name must have. The port is
// not checked against the table.
std::string InterfaceName(std::string_view port) {
  return "KorvaneBaseCAD." + std::string(port);
}

std::string_view ObjectPathOf(std::string_view port) {
  if (port == "CadApplication") {
    return kApplicationPath;
  }
  if (port == "CadFrame") {
    return kFramePath;
  }
  // Both ports are interfaces of one object, so the path alone does not tell them apart.
  if (port == "SheetMetalAddIn" || port == "AddInHub") {
    return kAddInPath;
  }
  if (port == "UnfoldBatchService") {
    return kUnfoldServicePath;
  }
  if (port == "ParametricService") {
    return kParametricServicePath;
  }
  // Also the result for AddInEvents, whose sinks have paths of their own, and for unknown ports. A
  // caller must get the path from elsewhere then, as an empty one is not a valid object path.
  return {};
}

// Built on the first call and kept until the program ends, so references and pointers to its rows
// stay valid. As an example of a row, RunMacro takes three texts and an int32 ("TTTi"), gives an
// int32 and an int16 after the status ("in"), and its last field marks it long-running. Rows
// without that field take the default, false.
const std::vector<OperationSpec>& Operations() {
  // Work that may take minutes in a real CAD is marked long-running.
  static const std::vector<OperationSpec> kOperations = {
      {"CadApplication", "IsReady", "", "n"},
      {"CadApplication", "GetProcessId", "", "u"},
      {"CadApplication", "GetLanguage", "", "T"},
      {"CadApplication", "GetAddIn", "T", "o"},
      {"CadApplication", "GetFrame", "", "o"},
      {"CadApplication", "GetVisible", "", "n"},
      {"CadApplication", "SetVisible", "n", ""},
      {"CadApplication", "SetShowState", "n", ""},
      {"CadApplication", "Close", "", "", true},
      {"CadApplication", "RunMacro", "TTTi", "in", true},

      {"CadFrame", "GetWindowHandle", "", "t"},
      {"CadFrame", "SetHiddenState", "n", ""},

      {"SheetMetalAddIn", "QueryAddInHub", "", "o"},

      {"AddInHub", "GetService", "i", "o"},
      {"AddInHub", "Advise", "TT", "u"},
      {"AddInHub", "Unadvise", "u", ""},

      // On both service objects; the other kind answers a failure.
      {"AddInService", "QueryUnfoldBatchService", "", "o"},
      {"AddInService", "QueryParametricService", "", "o"},

      {"UnfoldBatchService", "GetTessaroRunning", "", "n"},
      {"UnfoldBatchService", "SetTessaroRunning", "n", ""},
      {"UnfoldBatchService", "GetTessaroBusy", "", "n"},
      {"UnfoldBatchService", "SetTessaroBusy", "n", ""},
      {"UnfoldBatchService", "GetFormivaRunning", "", "n"},
      {"UnfoldBatchService", "SetStartedWithArguments", "n", ""},
      {"UnfoldBatchService", "SetArguments", "A", ""},
      {"UnfoldBatchService", "GetHelpLanguage", "", "T"},
      {"UnfoldBatchService", "SetBackground", "n", ""},
      {"UnfoldBatchService", "SetOperatorRun", "n", ""},
      {"UnfoldBatchService", "SetTimingMacros", "A", ""},
      {"UnfoldBatchService", "SetWorkFolder", "T", ""},
      {"UnfoldBatchService", "SetFileNameAsPartName", "n", ""},
      {"UnfoldBatchService", "SetSaveFolder", "T", ""},
      {"UnfoldBatchService", "SetDefineAttributes", "n", ""},
      {"UnfoldBatchService", "SetStopWhenNoMaterial", "n", ""},
      {"UnfoldBatchService", "SetAnalyzeThickness", "n", ""},
      {"UnfoldBatchService", "SetMaterialNameSources", "ATTT", ""},
      {"UnfoldBatchService", "SetFrontFaceSearches", "Audddnn", ""},
      {"UnfoldBatchService", "SetDeleteOriginals", "n", ""},
      {"UnfoldBatchService", "SetKeepLog", "n", ""},
      {"UnfoldBatchService", "SetKeepImportsOnError", "n", ""},
      {"UnfoldBatchService", "SetUnfoldOptions", "nnnT", ""},
      {"UnfoldBatchService", "SetStartTime", "T", ""},
      {"UnfoldBatchService", "ResetEntry", "", ""},
      {"UnfoldBatchService", "BeginBatch", "inn", ""},
      {"UnfoldBatchService", "EndBatch", "", "", true},
      {"UnfoldBatchService", "SetFileEntry", "A", ""},
      {"UnfoldBatchService", "SetLastEntry", "n", ""},
      {"UnfoldBatchService", "CommitEntry", "iTi", "", true},
      {"UnfoldBatchService", "SetNoFileImport", "n", ""},
      {"UnfoldBatchService", "GetLogFolder", "", "T"},
      {"UnfoldBatchService", "IsMaterialNameValid", "T", "n"},
      {"UnfoldBatchService", "GetTargetFolder", "", "T"},
      {"UnfoldBatchService", "SetTargetFolder", "T", ""},
      {"UnfoldBatchService", "GetFolderHistory", "n", "T"},
      {"UnfoldBatchService", "SetFolderHistory", "nT", ""},
      {"UnfoldBatchService", "SetOwnerWindow", "i", ""},
      {"UnfoldBatchService", "ShowParameterDialog", "", "", true},
      {"UnfoldBatchService", "GetConfigurationCount", "T", "i"},
      {"UnfoldBatchService", "GetConfigurationName", "n", "T"},

      {"ParametricService", "SetFormivaRunning", "n", ""},
      {"ParametricService", "GetFormivaRunning", "", "n"},
      {"ParametricService", "SetFormivaBusy", "n", ""},
      {"ParametricService", "GetFormivaBusy", "", "n"},
      {"ParametricService", "GetTessaroRunning", "", "n"},
      {"ParametricService", "IsReady", "", "n"},
      {"ParametricService", "GetHelpLanguage", "", "T"},
      {"ParametricService", "SetBackground", "n", ""},
      {"ParametricService", "SetOperatorRun", "n", ""},
      {"ParametricService", "SetTargetFolder", "T", ""},
      {"ParametricService", "SetFixModelFolder", "n", ""},
      {"ParametricService", "SetModelFolder", "T", ""},
      {"ParametricService", "SetFixSaveFolder", "n", ""},
      {"ParametricService", "SetSaveFolder", "T", ""},
      {"ParametricService", "SetCreateUnfoldDrawing", "n", ""},
      {"ParametricService", "SetLargeAssemblyMode", "n", ""},
      {"ParametricService", "SetDeleteExcelFiles", "n", ""},
      {"ParametricService", "SetKeepExcelOnError", "n", ""},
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

      {"AddInEvents", "OnAnotherTessaro", "nA", ""},
      {"AddInEvents", "OnAnotherFormiva", "", ""},
  };
  return kOperations;
}

// Both names must match exactly, because methods recur on several ports with different arguments:
// CommitEntry takes "iTi" on UnfoldBatchService and nothing on ParametricService. The search goes
// through the rows in order and the first match wins, so a second row with the same pair would
// never be found. Gives nullptr when there is none.
const OperationSpec* FindOperation(std::string_view port, std::string_view method) {
  for (const auto& operation : Operations()) {
    if (operation.port == port && operation.method == method) {
      return &operation;
    }
  }
  return nullptr;
}

// Expands the two letters that are not D-Bus codes and copies the others: "iTA" becomes "i(bs)av",
// and an empty list gives an empty signature.
std::string DbusSignature(std::string_view types) {
  std::string signature;
  for (const char type : types) {
    switch (type) {
      case 'T':
        // Must stay in step with the struct of flag and text that WriteValue writes and ReadValue
        // enters as "bs".
        signature += "(bs)";
        break;
      case 'A':
        signature += "av";
        break;
      default:
        // Unknown letters pass through unchecked here; WriteValue and ReadValue are the ones that
        // throw on them.
        signature += type;
    }
  }
  return signature;
}

}  // namespace cad::dbus
