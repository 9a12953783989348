/*
 * Carries the program's requests to the CAD add-in's unfold service and controls the CAD's window
 * and restart. Service requests go through GetUnfoldBatchService, which ends the program on
 * failure and returns null, so each caller still tests the pointer and gives its own false or
 * empty answer. The window methods ask the connector for the running CAD directly, so a CAD that
 * is not running only makes them give up.
 */
#include "unfold/engine/unfold_gateway.h"

#include <limits>

#include "framework/message_loop.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/other_windows.h"
#include "platform/paths.h"
#include "shared/cad/bstr.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/service_access.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/variant_bool.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace {

constexpr int kFolderHistorySize = 10;
constexpr std::uint32_t kSendToBackPauseMs = 1000;
// Configuration indexes go over as 16-bit numbers, so no more names can be asked for.
constexpr std::int32_t kMaxConfigurations = std::numeric_limits<std::int16_t>::max() + 1;

}  // namespace

std::shared_ptr<cad::UnfoldBatchService> CUnfoldGateway::GetUnfoldBatchService() {
  std::shared_ptr<cad::UnfoldBatchService> service;
  if (cad::ObtainUnfoldBatchService(ports_.cad, service) == cad::kOk && service) {
    return service;
  }
  if (report_) {
    // Cleared before the message is shown, so a request made while it is open would not raise a
    // second one.
    report_ = false;
    ports_.program.ShowMessage(marlevo_strings::kCadNotRunning);
  }
  // Also reached when reporting is off: StopReporting silences the message, not the end of the
  // program.
  ports_.program.EndProgram();
  return nullptr;
}

bool CUnfoldGateway::GetCadWindow() {
  std::shared_ptr<cad::CadApplication> application;
  if (ports_.cad.GetRunningCad(application) != cad::kOk || !application) {
    return false;
  }
  std::shared_ptr<cad::CadFrame> frame;
  if (application->GetFrame(frame) != cad::kOk || !frame) {
    return false;
  }
  // True stands for a frame that was found; the status of the handle request is not tested. The
  // early returns above leave the handle kept before as it was.
  cad::WindowHandle window = platform::kNoWindow;
  frame->GetWindowHandle(window);
  cad_window_ = window;
  return true;
}

void CUnfoldGateway::SendCadToBack(int max_rounds) {
  std::shared_ptr<cad::CadApplication> application;
  if (ports_.cad.GetRunningCad(application) != cad::kOk || !application) {
    return;
  }
  // The limit is tested at the end of a round, so even max_rounds 0 gives one round. With 3, a CAD
  // that stays visible costs three pauses of 1000 ms.
  for (int round = 1;; ++round) {
    application->SetShowState(cad::kVariantFalse);
    application->SetVisible(cad::kVariantFalse);
    // Asked for anew in each round. Without a frame it stays kNoWindow, and the CAD's own visible
    // answer alone decides whether to stop.
    cad::WindowHandle window = platform::kNoWindow;
    std::shared_ptr<cad::CadFrame> frame;
    if (application->GetFrame(frame) == cad::kOk && frame) {
      frame->SetHiddenState(cad::kVariantTrue);
      frame->GetWindowHandle(window);
      if (window != platform::kNoWindow) {
        ports_.windows.SendToBottom(window);
      }
    }
    ports_.loop.PumpPendingMessages();
    ports_.clock.Sleep(kSendToBackPauseMs);
    cad::VariantBool visible = cad::kVariantFalse;
    application->GetVisible(visible);
    // Stop once the CAD says it is hidden (TRUE is -1) and its window, if any, is hidden too.
    if (!visible.IsTrue() && (window == platform::kNoWindow || !ports_.windows.IsVisible(window))) {
      return;
    }
    if (round >= max_rounds) {
      return;
    }
  }
}

// The relaunch is tried only after a successful shutdown. The kept handle is cleared in either
// case, so GetCadWindow must run again before CadWindow gives a window.
bool CUnfoldGateway::RestartCad(bool hidden) {
  // The window goes with the CAD that ends here; the next run finds the new CAD's own.
  cad_window_ = platform::kNoWindow;
  if (!ports_.program.ShutDownCad()) {
    return false;
  }
  return ports_.program.RelaunchCad(hidden);
}

void CUnfoldGateway::MarkTessaroBusy(bool busy) {
  if (const auto service = GetUnfoldBatchService()) {
    service->SetTessaroBusy(cad::VariantBool::From(busy));
  }
}

CUnfoldGateway::MaterialNameAnswer CUnfoldGateway::IsMaterialNameValid(const std::string& name) {
  MaterialNameAnswer answer;
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return answer;
  }
  // Set before the name is tested, so a failed request gives reached without valid, which callers
  // can tell from an add-in that was not reached.
  answer.reached = true;
  cad::VariantBool valid = cad::kVariantFalse;
  if (service->IsMaterialNameValid(cad::BStr(name), valid) == cad::kOk) {
    answer.valid = valid.IsTrue();
  }
  return answer;
}

std::optional<std::string> CUnfoldGateway::GetLastTargetFolder() {
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return std::nullopt;
  }
  cad::BStr folder;
  if (service->GetTargetFolder(folder) != cad::kOk) {
    return std::nullopt;
  }
  // An empty text is returned as a value; nullopt is kept for a failed request or an unreachable
  // service.
  return folder.Text();
}

bool CUnfoldGateway::StoreLastTargetFolder(const std::string& folder) {
  const auto service = GetUnfoldBatchService();
  return service && service->SetTargetFolder(cad::BStr(folder)) == cad::kOk;
}

std::vector<std::string> CUnfoldGateway::ReadFolderHistory() {
  std::vector<std::string> folders;
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return folders;
  }
  // Empty or failed entries are skipped without leaving a gap: if only entries 1 and 3 hold
  // folders, the result has two elements, and storing it again makes them entries 1 and 2.
  for (std::int16_t i = 1; i <= kFolderHistorySize; ++i) {
    cad::BStr folder;
    if (service->GetFolderHistory(i, folder) == cad::kOk && !folder.Text().empty()) {
      folders.push_back(folder.Text());
    }
  }
  return folders;
}

bool CUnfoldGateway::StoreFolderHistory(const std::vector<std::string>& folders) {
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return false;
  }
  // Indexes 1 to 10 are what the next start reads back.
  std::int16_t index = 1;
  // Of twelve folders the first ten are stored. With three, entries 4 to 10 are not written and
  // keep what the add-in holds.
  for (const std::string& folder : folders) {
    if (index > kFolderHistorySize) {
      break;
    }
    service->SetFolderHistory(index, cad::BStr(folder));
    ++index;
  }
  return true;
}

bool CUnfoldGateway::ShowAddInParameters(cad::WindowHandle owner) {
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return false;
  }
  // The owner goes over as a 32-bit number and has to be set before the dialog is shown.
  service->SetOwnerWindow(cad::Low32(owner));
  service->ShowParameterDialog();
  return true;
}

std::optional<std::string> CUnfoldGateway::ReadHelpLanguage() {
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return std::nullopt;
  }
  cad::BStr language;
  if (service->GetHelpLanguage(language) != cad::kOk) {
    return std::nullopt;
  }
  return language.Text();
}

bool CUnfoldGateway::IsTessaroRegistered() {
  const auto service = GetUnfoldBatchService();
  cad::VariantBool answer = cad::kVariantFalse;
  // The pointer is tested first, so nothing is asked of a null service. False can mean a no, a
  // failed request or an unreachable service.
  return service && service->GetTessaroRunning(answer) == cad::kOk && answer.IsTrue();
}

bool CUnfoldGateway::IsTessaroBusy() {
  const auto service = GetUnfoldBatchService();
  cad::VariantBool answer = cad::kVariantFalse;
  return service && service->GetTessaroBusy(answer) == cad::kOk && answer.IsTrue();
}

bool CUnfoldGateway::IsFormivaRegistered() {
  const auto service = GetUnfoldBatchService();
  cad::VariantBool answer = cad::kVariantFalse;
  return service && service->GetFormivaRunning(answer) == cad::kOk && answer.IsTrue();
}

void CUnfoldGateway::SetTessaroRegistered(bool registered) {
  if (const auto service = GetUnfoldBatchService()) {
    service->SetTessaroRunning(cad::VariantBool::From(registered));
  }
}

bool CUnfoldGateway::QueryConfigurations(std::vector<CFolderDisp>& records) {
  const auto service = GetUnfoldBatchService();
  if (!service) {
    return false;
  }
  for (CFolderDisp& record : records) {
    const std::string path = platform::JoinPath(record.folder, record.file_name);
    // A record whose file is gone stays in the list unchanged, and the result can still be true.
    if (!ports_.file_system.Exists(path)) {
      continue;
    }
    // The statuses are not tested: a part without configurations simply gives none.
    std::int32_t count = 0;
    service->GetConfigurationCount(cad::BStr(path), count);
    // A count of 40000 becomes 32768, so the last index is 32767, the largest 16-bit value, and
    // the cast below cannot wrap. A count of zero or less skips the loop.
    if (count > kMaxConfigurations) {
      count = kMaxConfigurations;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      cad::BStr name;
      service->GetConfigurationName(static_cast<std::int16_t>(i), name);
      // Names are added behind those already in the record, so a second call with the same records
      // would list them twice.
      record.configuration_names.push_back(name.Text());
    }
  }
  return true;
}
