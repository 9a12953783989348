#include "cadsim/com/com_cad_registration.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "shared/cad/cad_application.h"
#include "shared/cad/com/com_cad_connector.h"
#include "shared/cad/com/com_cad_lookup.h"

namespace cadsim {
namespace {

// A ProgID of the tests' own, so that no other test finds a CAD under the real one.
constexpr const wchar_t* kTestProgId = L"CadsimTest.Application";

class ComStandInRegistration : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override {
    UnregisterProgIdForCurrentUser(kTestProgId, kStandInClassId);
    CoUninitialize();
  }
};

// The per-user keys as Windows reads them through HKEY_CLASSES_ROOT. Wine 8 does not merge the
// user's classes into HKEY_CLASSES_ROOT, so the ProgID's class is read from the user's keys here
// and the running CAD is found by that class.
std::wstring DefaultValueOf(const std::wstring& key) {
  wchar_t value[200] = {};
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return L"<none>";
  }
  return value;
}

TEST_F(ComStandInRegistration, SelfRegistrationWritesTheProgIdAndTheClassUnderTheCurrentUser) {
  ASSERT_TRUE(RegisterProgIdForCurrentUser(kTestProgId, kStandInClassId, L"C:\\cadsim.exe"));
  const std::wstring class_text =
      DefaultValueOf(L"Software\\Classes\\CadsimTest.Application\\CLSID");
  CLSID read{};
  ASSERT_EQ(CLSIDFromString(class_text.c_str(), &read), S_OK);
  EXPECT_TRUE(IsEqualCLSID(read, kStandInClassId));
  const std::wstring class_key = L"Software\\Classes\\CLSID\\" + class_text;
  EXPECT_EQ(DefaultValueOf(class_key + L"\\ProgID"), kTestProgId);
  EXPECT_EQ(DefaultValueOf(class_key + L"\\LocalServer32"), L"C:\\cadsim.exe");

  UnregisterProgIdForCurrentUser(kTestProgId, kStandInClassId);
  EXPECT_EQ(DefaultValueOf(L"Software\\Classes\\CadsimTest.Application\\CLSID"), L"<none>");
  EXPECT_EQ(DefaultValueOf(class_key + L"\\ProgID"), L"<none>");
}

TEST_F(ComStandInRegistration, TheProgramsFindTheRunningStandInAsActiveObjectAndByProcessId) {
  constexpr std::uint32_t kProcessId = 5150;
  cad::com::ComCadConnector connector;
  std::shared_ptr<cad::CadApplication> cad;
  cad::com::ComRef<IDispatch> found;
  EXPECT_EQ(cad::com::ActiveObjectOfClass(kStandInClassId, found), cad::kUnavailable);
  {
    ComCadServer server(Scenario{}, kProcessId);
    ComCadRegistration registration(server, kStandInClassId, kProcessId);
    ASSERT_TRUE(registration.Complete());
    ASSERT_EQ(cad::com::ActiveObjectOfClass(kStandInClassId, found), cad::kOk);
    found.Reset();
    ASSERT_EQ(connector.GetCadByProcessId(kProcessId, cad), cad::kOk);
    std::uint32_t process_id = 0;
    EXPECT_EQ(cad->GetProcessId(process_id), cad::kOk);
    EXPECT_EQ(process_id, kProcessId);
    cad.reset();
  }
  // Revoked with the registration.
  EXPECT_EQ(cad::com::ActiveObjectOfClass(kStandInClassId, found), cad::kUnavailable);
  EXPECT_EQ(connector.GetCadByProcessId(kProcessId, cad), cad::kUnavailable);
}

TEST_F(ComStandInRegistration, TheClassObjectGivesEachClientAnApplication) {
  ComCadServer server(Scenario{}, 77);
  ComCadRegistration registration(server, kStandInClassId, 77);
  ASSERT_TRUE(registration.Complete());
  cad::com::ComRef<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(kStandInClassId, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(factory.Receive())),
            S_OK);
  cad::com::ComRef<IDispatch> application;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch,
                                    reinterpret_cast<void**>(application.Receive())),
            S_OK);
  EXPECT_NE(application.Get(), nullptr);
}

}  // namespace
}  // namespace cadsim
