// The engine's way to the add-in's parametric service: obtaining it, message 304 and the small
// requests of the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/message_boxes.h"
#include "framework/resource_context.h"
#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_control_ids.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/service_access.h"

namespace {

// The add-in keeps ten history entries; index 0 is the current target folder.
constexpr std::int16_t kHistorySize = 10;

}  // namespace

// Success needs both a good status and a non-null service. The caller's pointer is cleared before
// the attempt and again on failure, so an earlier service is not left in it. Because failure takes
// the lost-add-in path, even a small read such as the result caption can end the program. That
// path does not set addin_lost_; Lost does.
bool CFormivaOpe::GetParametricService(std::shared_ptr<cad::ParametricService>& service) {
  service.reset();
  if (cad::IsOk(cad::ObtainParametricService(ports_.cad, service)) && service) {
    return true;
  }
  service.reset();
  TakeLostAddInPath();
  return false;
}

void CFormivaOpe::TakeLostAddInPath() {
  if (message_304_allowed_) {
    // Cleared first, so that a timer handled while the box is open cannot show it again.
    message_304_allowed_ = false;
    ShowMessage304();
  }
  // Reached also when the message is suppressed, so each failed attempt asks for the end again.
  if (ports_.end_program) {
    ports_.end_program();
  }
}

// A failure that is not a loss returns false and is left to the caller.
bool CFormivaOpe::Lost(cad::Status status) {
  if (!cad::IsLost(status)) {
    return false;
  }
  if (!addin_lost_) {
    // Set before the message box opens, so that a lost status met meanwhile does not enter the
    // path a second time.
    addin_lost_ = true;
    TakeLostAddInPath();
  }
  return true;
}

void CFormivaOpe::ShowMessage304() {
  std::string text;
  {
    // The override ends with this block, before the box opens, so lookups made while the box is up
    // do not run under it.
    const framework::CTemporaryResourceOverride scope(ports_.resources);
    text = ports_.resources.LoadStringOrEmpty(formiva_strings::kAddInNotRunning);
  }
  ports_.message_boxes.Show(text, formiva_strings::kMessageCaption,
                            framework::kMbOk | framework::kMbIconError, nullptr);
}

// Entries are appended without clearing the vector. Indexes that fail or hold an empty text are
// left out, so a position in the vector need not match the history index.
bool CFormivaOpe::ReadFolderHistory(std::vector<std::string>& entries) {
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  // The history is stored at indexes 0 to 9, the most recent folder at 0.
  for (std::int16_t index = 0; index < kHistorySize; ++index) {
    cad::BStr folder;
    if (cad::IsOk(service->GetFolderHistory(index, folder)) && !folder.Text().empty()) {
      entries.push_back(folder.Text());
    }
  }
  return true;
}

bool CFormivaOpe::StoreFolderHistory(const std::vector<std::string>& entries) {
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  // Empty entries are dropped and the rest move up: "", "A", "B" is stored as A at 0 and B at 1.
  // Of twelve non-empty entries the first ten are kept.
  std::vector<std::string> stored;
  for (const std::string& entry : entries) {
    if (!entry.empty() && stored.size() < static_cast<std::size_t>(kHistorySize)) {
      stored.push_back(entry);
    }
  }
  // Pads with empty texts up to ten, so that the loop below also overwrites old entries beyond the
  // new ones.
  stored.resize(static_cast<std::size_t>(kHistorySize));
  for (std::int16_t index = 0; index < kHistorySize; ++index) {
    service->SetFolderHistory(index, cad::BStr(stored[static_cast<std::size_t>(index)]));
  }
  return true;
}

// False means only that the service could not be had; a failed request still returns true, with
// the folder empty.
bool CFormivaOpe::ReadLastTargetFolder(std::string& folder) {
  folder.clear();
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  cad::BStr text;
  if (cad::IsOk(service->GetTargetFolder(text))) {
    folder = text.Text();
  }
  return true;
}

bool CFormivaOpe::ReadResultCaption(std::string& caption) {
  caption.clear();
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  cad::BStr text;
  if (cad::IsOk(service->GetResultCaption(text))) {
    caption = text.Text();
  }
  return true;
}

bool CFormivaOpe::ReadUnfoldDrawingHidden(bool& hidden) {
  hidden = false;
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  std::int32_t answer = 0;
  // A failed call or an answer other than 1, such as 2, leaves the drawing option visible.
  hidden = cad::IsOk(service->GetUnfoldDrawingHidden(answer)) && answer == 1;
  return true;
}

bool CFormivaOpe::ReadGeneralResultText(std::string& text) {
  text.clear();
  std::shared_ptr<cad::ParametricService> service;
  if (!GetParametricService(service)) {
    return false;
  }
  cad::BStr answer;
  // The null text in place of a name asks for the general result.
  if (cad::IsOk(service->GetResultText(cad::BStr::Null(), answer))) {
    text = answer.Text();
  }
  return true;
}
