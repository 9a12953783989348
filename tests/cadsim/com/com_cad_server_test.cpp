#include "cadsim/com/com_cad_server.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/com_cad_connector.h"
#include "shared/cad/com/com_channel.h"
#include "shared/cad/sheet_metal_addin.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/wire/remote_cad_objects.h"
#include "tests/cadsim/stand_in_reach.h"

namespace cadsim {
namespace {

constexpr std::uint32_t kProcessId = 4711;

std::vector<std::string> Calls(const std::vector<JournalEntry>& entries) {
  std::vector<std::string> lines;
  for (const JournalEntry& entry : entries) {
    lines.push_back(entry.op + entry.args + " -> " + entry.status);
  }
  return lines;
}

// The stand-in's application registered under the running-object item of its process id, as a
// CAD that a program started registers itself, and the programs' connector that finds it.
class ComStandIn : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    server_ = std::make_unique<ComCadServer>(Scenario{}, kProcessId);
    ASSERT_EQ(GetRunningObjectTable(0, table_.Receive()), S_OK);
    const std::string item = cad::RunningObjectItemName(kProcessId);
    const std::wstring wide_item(item.begin(), item.end());
    cad::com::ComRef<IMoniker> moniker;
    ASSERT_EQ(CreateItemMoniker(L"", wide_item.c_str(), moniker.Receive()), S_OK);
    const auto application = server_->Connect("program");
    ASSERT_TRUE(SUCCEEDED(table_->Register(0, application.Get(), moniker.Get(), &registration_)));
  }
  void TearDown() override {
    table_->Revoke(registration_);
    table_.Reset();
    server_.reset();
    CoUninitialize();
  }

  std::unique_ptr<ComCadServer> server_;
  cad::com::ComRef<IRunningObjectTable> table_;
  DWORD registration_ = 0;
};

TEST_F(ComStandIn, TheProgramsComChannelReachesTheModelAndItsJournal) {
  cad::com::ComCadConnector connector;
  std::shared_ptr<cad::CadApplication> cad;
  ASSERT_EQ(connector.GetCadByProcessId(kProcessId, cad), cad::kOk);
  std::uint32_t process_id = 0;
  EXPECT_EQ(cad->GetProcessId(process_id), cad::kOk);
  EXPECT_EQ(process_id, kProcessId);

  std::shared_ptr<cad::SheetMetalAddIn> add_in;
  ASSERT_EQ(cad->GetAddIn(cad::BStr(std::string(cad::kSheetMetalAddInClassId)), add_in), cad::kOk);
  std::shared_ptr<cad::AddInHub> hub;
  ASSERT_EQ(add_in->QueryAddInHub(hub), cad::kOk);
  std::shared_ptr<cad::AddInService> service;
  ASSERT_EQ(hub->GetService(cad::kUnfoldServiceKind, service), cad::kOk);
  std::shared_ptr<cad::UnfoldBatchService> unfold;
  ASSERT_EQ(service->QueryUnfoldBatchService(unfold), cad::kOk);
  ASSERT_NE(unfold, nullptr);
  EXPECT_EQ(unfold->SetWorkFolder("C:\\t"), cad::kOk);
  EXPECT_EQ(unfold->SetFolderHistory(2, "C:\\a"), cad::kOk);
  cad::BStr folder;
  EXPECT_EQ(unfold->GetFolderHistory(2, folder), cad::kOk);
  EXPECT_EQ(folder.Text(), "C:\\a");
  EXPECT_EQ(unfold->GetConfigurationName(0, folder), cad::kInvalidArgument);

  const std::string class_id = "\"" + std::string(cad::kSheetMetalAddInClassId) + "\"";
  EXPECT_EQ(
      Calls(server_->Entries()),
      (std::vector<std::string>{
          "CadApplication.GetProcessId[] -> 0",
          "CadApplication.GetAddIn[" + class_id + "] -> 0",
          "SheetMetalAddIn.QueryAddInHub[] -> 0",
          "AddInHub.GetService[1] -> 0",
          "AddInService.QueryUnfoldBatchService[] -> 0",
          "UnfoldBatchService.SetWorkFolder[\"C:\\\\t\"] -> 0",
          "UnfoldBatchService.SetFolderHistory[2,\"C:\\\\a\"] -> 0",
          "UnfoldBatchService.GetFolderHistory[2] -> 0",
          "UnfoldBatchService.GetConfigurationName[0] -> " + std::to_string(cad::kInvalidArgument),
      }));
}

TEST_F(ComStandIn, ACadThatEndedAnswersEveryHeldObjectAsLost) {
  cad::com::ComCadConnector connector;
  std::shared_ptr<cad::CadApplication> cad;
  ASSERT_EQ(connector.GetCadByProcessId(kProcessId, cad), cad::kOk);
  table_->Revoke(registration_);
  registration_ = 0;
  server_.reset();
  cad::VariantBool ready;
  const cad::Status status = cad->IsReady(ready);
  EXPECT_EQ(status, cad::kDisconnected);
  EXPECT_TRUE(cad::IsLost(status));
}

// A program of its own on the stand-in, through the programs' COM channel.
std::shared_ptr<cad::CadApplication> ProgramOn(ComCadServer& server, const std::string& caller) {
  return std::make_shared<cad::wire::RemoteCadApplication>(
      std::make_shared<cad::com::ComChannel>(server.Connect(caller)),
      std::string(cad::wire::kApplicationPath));
}

TEST(ComStandInEvents, TheRegisteredProgramHearsOfAFurtherOneThroughItsConnectionPointSink) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    ComCadServer server(Scenario{}, kProcessId);
    const auto first = ProgramOn(server, "first");
    const auto first_hub = HubOf(*first);
    ASSERT_NE(first_hub, nullptr);
    const auto first_unfold = UnfoldOf(*first_hub);
    ASSERT_NE(first_unfold, nullptr);
    ASSERT_EQ(first_unfold->SetTessaroRunning(cad::kVariantTrue), cad::kOk);
    const auto sink = std::make_shared<RecordingSink>();
    std::uint32_t cookie = 0;
    ASSERT_EQ(first_hub->Advise(sink, cookie), cad::kOk);

    const auto second = ProgramOn(server, "second");
    const auto second_hub = HubOf(*second);
    ASSERT_NE(second_hub, nullptr);
    const auto second_unfold = UnfoldOf(*second_hub);
    ASSERT_NE(second_unfold, nullptr);
    const cad::VariantArray arguments{cad::Variant::FromText("C:\\x"),
                                      cad::Variant::FromText("C:\\y")};
    EXPECT_EQ(second_unfold->SetArguments(arguments), cad::kOk);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"OnAnotherTessaro 0 2"});

    // Unadvised, it hears nothing more.
    EXPECT_EQ(first_hub->Unadvise(cookie), cad::kOk);
    EXPECT_EQ(second_unfold->SetArguments(arguments), cad::kOk);
    EXPECT_EQ(sink->heard.size(), 1u);
    EXPECT_EQ(first_hub->Unadvise(cookie), static_cast<cad::Status>(CONNECT_E_NOCONNECTION));
  }
  CoUninitialize();
}

TEST(ComStandInObject, AnswersOnlyTheMethodsOfThePortsAtItsPath) {
  ComCadServer server(Scenario{}, kProcessId);
  struct Case {
    const char* path;
    const wchar_t* name;
    HRESULT answer;
  };
  const Case cases[] = {
      {"/KorvaneBaseCAD/Application", L"IsReady", S_OK},
      {"/KorvaneBaseCAD/Application", L"getaddin", S_OK},
      {"/KorvaneBaseCAD/Application", L"SetWorkFolder", DISP_E_UNKNOWNNAME},
      {"/KorvaneBaseCAD/AddIn", L"QueryAddInHub", S_OK},
      {"/KorvaneBaseCAD/AddIn", L"Advise", S_OK},
      {"/KorvaneBaseCAD/AddIn/UnfoldBatchService", L"QueryParametricService", S_OK},
      {"/KorvaneBaseCAD/AddIn/ParametricService", L"Execute", S_OK},
      {"/KorvaneBaseCAD/AddIn/ParametricService", L"SetWorkFolder", DISP_E_UNKNOWNNAME},
      // The events are the programs' methods, not the CAD's.
      {"/KorvaneBaseCAD/AddIn", L"OnAnotherTessaro", DISP_E_UNKNOWNNAME},
  };
  for (const Case& row : cases) {
    const auto object = server.ObjectAt("program", row.path);
    LPOLESTR name = const_cast<LPOLESTR>(row.name);
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), row.answer)
        << row.path;
  }
}

}  // namespace
}  // namespace cadsim
