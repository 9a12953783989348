#pragma once

// How the name fragments of "TargetValue" filter the collected files; the values are the stored
// ones.
enum class TargetMode { kAll = 0, kExclude = 1, kInclude = 2 };
