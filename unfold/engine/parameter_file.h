#pragma once

#include <string>
#include <string_view>

// The job settings file that every target folder may carry.
inline constexpr const char* kParameterFileName = "Parameter.ini";

// The settings file of a folder.
std::string ParameterFilePath(std::string_view folder);
