/*
 * Derives a size field's number from the text of its control.
 */
#include "platform/c_readings.h"
#include "unfold/engine/marlevo_window_port.h"

double CMarlevoWindowPort::AcceptedNumber(int control_id) const {
  return platform::LeadingDouble(Text(control_id));
}
