#include "shared/cad/com/com_cad_lookup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "shared/cad/cad_application.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/com_cad_connector.h"
#include "tests/shared/cad/com/fake_dispatch.h"

namespace cad::com {
namespace {

// A class id of no real class, for registering the test's object as an active object.
constexpr CLSID kTestClass = {
    0x5d3f1a70, 0x2b4c, 0x4e9a, {0x9f, 0x11, 0x6a, 0x0c, 0x3e, 0x52, 0x7b, 0xd4}};

// A CAD written in the test: it is ready.
ComRef<FakeDispatch> MakeReadyCad() {
  // The answer goes out through the first argument, a boolean reference in the caller's memory,
  // and not through the result VARIANT.
  return FakeDispatch::Make(
      {"IsReady"}, [](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
        *arguments[0]->pboolVal = VARIANT_TRUE;
        return S_OK;
      });
}

class ComCadLookup : public testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED rather than S_OK, because a thread already in such an apartment gets S_FALSE,
    // which also has to be balanced by CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  // Runs after the test body's locals are destroyed, so their COM references are released while
  // the apartment still exists.
  void TearDown() override { CoUninitialize(); }
};

TEST_F(ComCadLookup, FindsACadStartedByAProgramUnderItsProcessItemInTheRunningObjectTable) {
  constexpr std::uint32_t kProcessId = 51234;
  auto cad = MakeReadyCad();
  ComRef<IRunningObjectTable> table;
  ASSERT_EQ(GetRunningObjectTable(0, table.Receive()), S_OK);
  // Both sides take the name from the same function, so the test does not fix its form. Widening
  // it character by character holds for ASCII names.
  const std::string item = RunningObjectItemName(kProcessId);
  const std::wstring wide_item(item.begin(), item.end());
  ComRef<IMoniker> moniker;
  ASSERT_EQ(CreateItemMoniker(L"", wide_item.c_str(), moniker.Receive()), S_OK);
  DWORD registration = 0;
  // The flag makes the table hold a strong reference until Revoke. SUCCEEDED also accepts the
  // success code for a moniker that is registered already.
  ASSERT_TRUE(SUCCEEDED(
      table->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, cad.Get(), moniker.Get(), &registration)));

  ComCadConnector connector;
  std::shared_ptr<CadApplication> application;
  ASSERT_EQ(connector.GetCadByProcessId(kProcessId, application), kOk);
  ASSERT_NE(application, nullptr);
  VariantBool ready;
  EXPECT_EQ(application->IsReady(ready), kOk);
  EXPECT_TRUE(ready.IsTrue());
  // The pointer still holds the CAD found above, so this also shows that a failed lookup (51235,
  // which has no item) clears it.
  EXPECT_EQ(connector.GetCadByProcessId(kProcessId + 1, application), kUnavailable);
  EXPECT_EQ(application, nullptr);

  // The fake stays alive through the local reference, so the failure that follows comes from the
  // missing table entry and not from a dead object.
  table->Revoke(registration);
  EXPECT_EQ(connector.GetCadByProcessId(kProcessId, application), kUnavailable);
}

TEST_F(ComCadLookup, FindsTheActiveObjectOfAClassAndNothingOnceItIsRevoked) {
  auto cad = MakeReadyCad();
  ComRef<IDispatch> found;
  EXPECT_EQ(ActiveObjectOfClass(kTestClass, found), kUnavailable);
  DWORD registration = 0;
  ASSERT_EQ(RegisterActiveObject(cad.Get(), kTestClass, ACTIVEOBJECT_STRONG, &registration), S_OK);
  ASSERT_EQ(ActiveObjectOfClass(kTestClass, found), kOk);
  EXPECT_TRUE(found);
  // Given up before the revocation, so the last check sees what the failing lookup itself leaves
  // behind.
  found.Reset();
  RevokeActiveObject(registration, nullptr);
  EXPECT_EQ(ActiveObjectOfClass(kTestClass, found), kUnavailable);
  EXPECT_FALSE(found);
}

TEST_F(ComCadLookup, AProgIdThatNoClassIsRegisteredForGivesClassNotRegistered) {
  ComCadIdentity identity;
  identity.prog_id = "NoSuchMaker.NoSuchCad.Application";
  ComCadConnector connector(identity);
  EXPECT_EQ(connector.ResolveCadClass(), kClassNotRegistered);
  std::shared_ptr<CadApplication> application;
  EXPECT_EQ(connector.GetRunningCad(application), kClassNotRegistered);
  EXPECT_EQ(application, nullptr);
}

struct IdentityCase {
  const char* what;
  const char* config;
  const char* prog_id;
  const char* add_in_class_id;
};

TEST(ComCadIdentity, ComesFromTheCadSectionWithTodaysValuesAsDefaults) {
  const IdentityCase cases[] = {
      {"no configuration", "", "KorvaneBaseCAD.Application",
       "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}"},
      {"both set", "[Cad]\nProgId=Other.Application\nAddInClassId={1}\n", "Other.Application",
       "{1}"},
      {"empty values keep the defaults", "[Cad]\nProgId=\nAddInClassId=\n",
       "KorvaneBaseCAD.Application", "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}"},
      {"another section does not count", "[Product]\nProgId=Other.Application\n",
       "KorvaneBaseCAD.Application", "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}"},
  };
  for (const auto& item : cases) {
    const ComCadIdentity identity = ComCadIdentityOf(platform::ParseProductConfig(item.config));
    EXPECT_EQ(identity.prog_id, item.prog_id) << item.what;
    EXPECT_EQ(identity.add_in_class_id, item.add_in_class_id) << item.what;
  }
  EXPECT_EQ(LoadComCadIdentity("Z:\\no\\such\\product.ini").prog_id, kCadProgId);
}

}  // namespace
}  // namespace cad::com
