/*
 * Gives a collected file's date text through the shared date formatter.
 */
#include "unfold/engine/cfolder_disp.h"

#include "platform/date_text.h"

std::string FolderDispDateText(const platform::LocalTime& time) {
  return platform::FormatDateText(time);
}
