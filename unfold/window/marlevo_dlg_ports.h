#pragma once

#include "framework/front_end_ports.h"
#include "unfold/engine/cmarlevo_ope.h"

namespace framework {
class HtmlHelp;
}

namespace report {
class RunReport;
}

// What a main window that runs batches uses beyond the settings ports: the engine's way to
// the CAD and the program, and the front end's boxes, pickers and modal dialogs, and help.
struct MarlevoDlgPorts {
  MarlevoOpeCadPorts cad;
  framework::FrontEndPorts front_end;
  framework::HtmlHelp& help;
  // Where the files of each run, their results and the skipped requests are told; null: nowhere.
  report::RunReport* report = nullptr;
};
