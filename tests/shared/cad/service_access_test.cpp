/*
 * Checks the walk from a running CAD to a typed service: connector, application, add-in, hub,
 * service object, typed interface. The tests run the Obtain functions against the simulated CAD
 * and read its journal to see which steps were taken and where the walk stopped. A step that fails
 * must end the walk, hand its status to the caller and leave the service pointer empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "shared/cad/cad_ports.h"
#include "shared/cad/inprocess/in_process_cad.h"

namespace cad {
namespace {

using inprocess::Answer;
using inprocess::InProcessCad;
using ::testing::ElementsAre;

// Compares the complete journal, so an extra, missing or reordered step fails the test.
TEST(ServiceAccessTest, UnfoldServiceComesThroughTheWholeChain) {
  InProcessCad cad;
  std::shared_ptr<UnfoldBatchService> service;
  ASSERT_EQ(ObtainUnfoldBatchService(cad, service), kOk);
  ASSERT_TRUE(service);
  EXPECT_THAT(cad.Lines(),
              ElementsAre("CadConnector.GetRunningCad()",
                          "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\")",
                          "SheetMetalAddIn.QueryAddInHub()", "AddInHub.GetService(1)",
                          "AddInService.QueryUnfoldBatchService()"));
}

// Looks only at the hub's lines, because the kind number is what separates this walk from the one
// for kind 1.
TEST(ServiceAccessTest, ParametricServiceUsesKindThree) {
  InProcessCad cad;
  std::shared_ptr<ParametricService> service;
  ASSERT_EQ(ObtainParametricService(cad, service), kOk);
  ASSERT_TRUE(service);
  EXPECT_THAT(cad.Lines("AddInHub"), ElementsAre("AddInHub.GetService(3)"));
}

// One way to break the walk: break_it prepares a fresh CAD, and last_line is the journal line
// after which nothing more may be called.
struct BrokenChainCase {
  const char* name;
  std::function<void(InProcessCad&)> break_it;
  Status expected;
  const char* last_line;
};

TEST(ServiceAccessTest, AnyBrokenStepGivesNoServiceAndItsStatus) {
  const BrokenChainCase cases[] = {
      {"no CAD", [](InProcessCad& cad) { cad.SimulateNoCad(); }, kUnavailable,
       "CadConnector.GetRunningCad() -> 0x800401E3"},
      {"no add-in", [](InProcessCad& cad) { cad.SimulateNoAddIn(); }, kFail,
       "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\") -> 0x80004005"},
      {"add-in answers without an object",
       [](InProcessCad& cad) {
         // The final true makes the call succeed without giving an object. The journal line then
         // shows no status, yet the caller must receive kNoObject.
         cad.SetAnswer("CadApplication.GetAddIn", Answer{kOk, {}, true});
       },
       kNoObject, "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\")"},
      {"service kind 1 fails",
       [](InProcessCad& cad) { cad.SimulateServiceFailure(kUnfoldServiceKind); }, kInvalidArgument,
       "AddInHub.GetService(1) -> 0x80070057"},
      {"service answers S_FALSE",
       [](InProcessCad& cad) {
         // This status is 1, a success code in COM terms, but the walk goes on only with kOk; it
         // is passed on unchanged and no service is given.
         cad.SetAnswer("AddInHub.GetService", Answer{kOkFalse, {}, false});
       },
       kOkFalse, "AddInHub.GetService(1) -> 0x00000001"},
      {"no typed interface",
       [](InProcessCad& cad) {
         cad.FailAlways("AddInService.QueryUnfoldBatchService", kNoInterface);
       },
       kNoInterface, "AddInService.QueryUnfoldBatchService() -> 0x80004002"},
  };
  for (const BrokenChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so neither scripts nor journal lines carry over.
    InProcessCad cad;
    c.break_it(cad);
    std::shared_ptr<UnfoldBatchService> service;
    EXPECT_EQ(ObtainUnfoldBatchService(cad, service), c.expected);
    EXPECT_FALSE(service);
    ASSERT_FALSE(cad.Lines().empty());
    EXPECT_EQ(cad.Lines().back(), c.last_line);
  }
}

// The hub is all that is needed to advise a sink, so no service may be requested on the way.
TEST(ServiceAccessTest, HubAloneStopsBeforeTheServices) {
  InProcessCad cad;
  std::shared_ptr<AddInHub> hub;
  ASSERT_EQ(ObtainAddInHub(cad, hub), kOk);
  EXPECT_TRUE(hub);
  EXPECT_EQ(cad.Lines().back(), "SheetMetalAddIn.QueryAddInHub()");
}

}  // namespace
}  // namespace cad
