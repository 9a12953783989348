#pragma once

#include <string>
#include <vector>

#include "cadsim/journal.h"
#include "shared/cad/inprocess/journal.h"

namespace e2e {

// The calls two CADs received, in one form so that their sequences compare line by line:
// "Port.Method(arg, arg)" with the arguments as cad::ValueText renders them, followed by
// " -> <status>" when the status is not 0 (the in-process journal's own line).

// The in-process CAD's calls, without the connector's look-ups of the running CAD
// ("CadConnector.*"): on the bus that look-up asks the bus daemon who owns the CAD's name and
// never reaches the CAD process, so the stand-in has nothing to journal for it.
std::vector<std::string> CommonCalls(const std::vector<cad::inprocess::JournalEntry>& entries);

// The stand-in's calls, with their JSON arguments rendered as ValueText would have rendered the
// values the program passed: the wire types of the operation tell an automation boolean (-1/0
// as int16) from a number, and doubles are written in their shortest form again. Events the
// stand-in raised on a program are not calls it received and are left out. An entry whose
// arguments cannot be read gives a line that says so, so that a comparison shows it.
std::vector<std::string> CommonCalls(const std::vector<cadsim::JournalEntry>& entries);

}  // namespace e2e
