#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "shared/cad/cad_ports.h"
#include "tests/support/test_cad.h"

namespace cad {
namespace {

using Answer = test_support::CadAnswer;
using test_support::TestCad;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ServiceAccessTest, UnfoldServiceComesThroughTheWholeChain) {
  TestCad cad;
  std::shared_ptr<UnfoldBatchService> service;
  ASSERT_EQ(ObtainUnfoldBatchService(cad, service), kOk);
  ASSERT_TRUE(service);
  EXPECT_THAT(cad.Lines(),
              ElementsAre("CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\")",
                          "SheetMetalAddIn.QueryAddInHub()", "AddInHub.GetService(1)",
                          "AddInService.QueryUnfoldBatchService()"));
}

TEST(ServiceAccessTest, ParametricServiceUsesKindThree) {
  TestCad cad;
  std::shared_ptr<ParametricService> service;
  ASSERT_EQ(ObtainParametricService(cad, service), kOk);
  ASSERT_TRUE(service);
  EXPECT_THAT(cad.Lines("AddInHub"), ElementsAre("AddInHub.GetService(3)"));
}

struct BrokenChainCase {
  const char* name;
  std::function<void(TestCad&)> break_it;
  Status expected;
  const char* last_line;  // nullptr: no call reached a CAD
};

TEST(ServiceAccessTest, AnyBrokenStepGivesNoServiceAndItsStatus) {
  const BrokenChainCase cases[] = {
      {"no CAD", [](TestCad& cad) { cad.SimulateNoCad(); }, kUnavailable, nullptr},
      {"no add-in", [](TestCad& cad) { cad.SimulateNoAddIn(); }, kFail,
       "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\") -> 0x80004005"},
      {"add-in answers without an object",
       [](TestCad& cad) {
         cad.SetAnswer("CadApplication.GetAddIn", Answer{kOk, {}, true});
       },
       kNoObject, "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\")"},
      {"service kind 1 fails", [](TestCad& cad) { cad.SimulateServiceFailure(kUnfoldServiceKind); },
       kInvalidArgument, "AddInHub.GetService(1) -> 0x80070057"},
      {"service answers S_FALSE",
       [](TestCad& cad) {
         cad.SetAnswer("AddInHub.GetService", Answer{kOkFalse, {}, false});
       },
       kOkFalse, "AddInHub.GetService(1) -> 0x00000001"},
      {"no typed interface",
       [](TestCad& cad) { cad.FailAlways("AddInService.QueryUnfoldBatchService", kNoInterface); },
       kNoInterface, "AddInService.QueryUnfoldBatchService() -> 0x80004002"},
  };
  for (const BrokenChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestCad cad;
    c.break_it(cad);
    std::shared_ptr<UnfoldBatchService> service;
    EXPECT_EQ(ObtainUnfoldBatchService(cad, service), c.expected);
    EXPECT_FALSE(service);
    if (c.last_line == nullptr) {
      EXPECT_THAT(cad.Lines(), IsEmpty());
      EXPECT_EQ(cad.CallCount("CadConnector.GetRunningCad"), 1);
      continue;
    }
    ASSERT_FALSE(cad.Lines().empty());
    EXPECT_EQ(cad.Lines().back(), c.last_line);
  }
}

TEST(ServiceAccessTest, HubAloneStopsBeforeTheServices) {
  TestCad cad;
  std::shared_ptr<AddInHub> hub;
  ASSERT_EQ(ObtainAddInHub(cad, hub), kOk);
  EXPECT_TRUE(hub);
  EXPECT_EQ(cad.Lines().back(), "SheetMetalAddIn.QueryAddInHub()");
}

}  // namespace
}  // namespace cad
