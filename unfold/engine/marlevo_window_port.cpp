/*
 * Supplies the port's shared readings, built on its own virtual methods.
 */
#include "unfold/engine/marlevo_window_port.h"

#include "platform/c_readings.h"

std::string CMarlevoWindowPort::TargetFolder() const {
  // Read once into a local, so the empty check and front() see the same list.
  const std::vector<std::string> history = FolderHistory();
  return history.empty() ? std::string() : history.front();
}

double CMarlevoWindowPort::AcceptedNumber(int control_id) const {
  return platform::LeadingDouble(Text(control_id));
}
