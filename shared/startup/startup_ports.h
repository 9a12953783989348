#pragma once

namespace cad {
class CadConnector;
}

namespace framework {
class MessageBoxes;
class MessageLoop;
class ResourceContext;
}  // namespace framework

namespace report {
class RunReport;
}

namespace platform {
class Ambrel;
class Clock;
class OtherWindows;
class Processes;
class Registry;
}  // namespace platform

namespace startup {

class ProgramService;
class StartupProgram;

// What start-up, exit and the CAD restart use from outside.
struct StartupPorts {
  cad::CadConnector& cad;
  platform::Processes& processes;
  platform::Registry& registry;
  const platform::Ambrel& ambrel;
  platform::Clock& clock;
  // Its quit message ends the program; pending messages are handled where a wait says so.
  framework::MessageLoop& loop;
  platform::OtherWindows& windows;
  framework::MessageBoxes& message_boxes;
  framework::ResourceContext& resources;
  // The program's windows.
  StartupProgram& program;
  // The add-in's registration flags as the program reaches them.
  ProgramService& service;
  // Where start-up failures without a message of their own and take-overs are told; null:
  // nowhere.
  report::RunReport* report = nullptr;
};

}  // namespace startup
