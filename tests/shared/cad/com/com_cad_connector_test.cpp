#include "shared/cad/com/com_cad_connector.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "shared/cad/cad_application.h"
#include "tests/shared/cad/com/fake_dispatch.h"
#include "tests/support/virtual_clock.h"

namespace cad::com {
namespace {

// Runs the steps on a thread of their own, which starts outside COM.
void OnFreshThread(const std::function<void()>& steps) {
  std::thread thread(steps);
  thread.join();
}

// What the thread's apartment is, found by asking for the multithreaded one (and leaving it
// again when that was granted).
enum class Apartment { kNone, kSingleThreaded, kOther };

Apartment ApartmentOfThisThread() {
  const HRESULT asked = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (asked == RPC_E_CHANGED_MODE) {
    return Apartment::kSingleThreaded;
  }
  if (SUCCEEDED(asked)) {
    CoUninitialize();
  }
  return asked == S_OK ? Apartment::kNone : Apartment::kOther;
}

TEST(ComCadConnector, PutsItsThreadIntoASingleThreadedApartmentWhileItLives) {
  OnFreshThread([] {
    {
      ComCadConnector connector;
      EXPECT_EQ(ApartmentOfThisThread(), Apartment::kSingleThreaded);
    }
    EXPECT_EQ(ApartmentOfThisThread(), Apartment::kNone);
  });
}

TEST(ComCadConnector, TheApartmentLastsAsLongAsAnObjectItGave) {
  OnFreshThread([] {
    std::shared_ptr<CadApplication> cad;
    {
      ComCadConnector connector;
      auto object = FakeDispatch::Make({}, [](const std::string&, std::vector<VARIANT*>&, VARIANT*,
                                              EXCEPINFO*) { return S_OK; });
      ComRef<IRunningObjectTable> table;
      ASSERT_EQ(GetRunningObjectTable(0, table.Receive()), S_OK);
      const std::string item = RunningObjectItemName(61234);
      const std::wstring wide_item(item.begin(), item.end());
      ComRef<IMoniker> moniker;
      ASSERT_EQ(CreateItemMoniker(L"", wide_item.c_str(), moniker.Receive()), S_OK);
      DWORD registration = 0;
      ASSERT_TRUE(SUCCEEDED(table->Register(0, object.Get(), moniker.Get(), &registration)));
      ASSERT_EQ(connector.GetCadByProcessId(61234, cad), kOk);
      table->Revoke(registration);
    }
    EXPECT_EQ(ApartmentOfThisThread(), Apartment::kSingleThreaded);
    cad.reset();
    EXPECT_EQ(ApartmentOfThisThread(), Apartment::kNone);
  });
}

TEST(ComCadConnector, AThreadInTheMultithreadedApartmentStaysThere) {
  OnFreshThread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      ComCadConnector connector;
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
  });
}

TEST(ComCadConnector, TakesTheNamesAndTheCallBoundsFromTheProductConfiguration) {
  test_support::VirtualClock clock;
  OnFreshThread([&clock] {
    const platform::ProductConfig config = platform::ParseProductConfig(
        "[Cad]\nProgId=Other.Application\nCallTimeout=3\nWorkCallTimeout=4\n");
    ComCadConnector connector(config, clock);
    EXPECT_EQ(connector.Identity().prog_id, "Other.Application");
    EXPECT_EQ(connector.Identity().add_in_class_id, kSheetMetalAddInClassId);
    EXPECT_EQ(connector.Bounds().call, std::chrono::seconds(3));
    EXPECT_EQ(connector.Bounds().work_call, std::chrono::seconds(4));
    EXPECT_EQ(connector.Bounds().clock, &clock);
    // A ProgID no class is registered for.
    EXPECT_EQ(connector.ResolveCadClass(), kClassNotRegistered);
  });
}

}  // namespace
}  // namespace cad::com
