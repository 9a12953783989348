/*
 * Gives the path of a folder's settings file by joining the fixed file name to it.
 */
#include "unfold/engine/parameter_file.h"

#include "platform/paths.h"

std::string ParameterFilePath(std::string_view folder) {
  return platform::JoinPath(folder, kParameterFileName);
}
