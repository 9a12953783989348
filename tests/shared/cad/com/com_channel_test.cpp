#include "shared/cad/com/com_channel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "shared/cad/cad_frame.h"
#include "shared/cad/wire/remote_cad_objects.h"
#include "tests/shared/cad/com/fake_dispatch.h"
#include "tests/shared/cad/com/wire_value_printing.h"

namespace cad::com {
namespace {

using wire::WireValue;
using wire::WireValues;

// The name must be a row of the operations table, since the found pointer is dereferenced
// directly.
const wire::OperationSpec& Operation(std::string_view name) {
  return *wire::FindOperation(name);
}

// Shows a null BSTR as a marker of its own, because Automation treats null and empty strings alike
// and the tests must tell them apart. The VARIANT must be a VT_BSTR; its type is not looked at
// here.
std::wstring TextOf(const VARIANT& value) {
  return value.bstrVal == nullptr ? L"<null>" : std::wstring(value.bstrVal);
}

HRESULT Succeed(const std::string&, std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*) {
  return S_OK;
}

TEST(ComChannel, CallsTheRowsMethodWithTheInputsInOrderAndTypedReferencesForTheOutValues) {
  // The row has four inputs, so the out values follow as arguments 4 and 5, and the handler writes
  // straight into the places the channel made for them.
  auto cad = FakeDispatch::Make(
      {"RunMacro"}, [](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
        *arguments[4]->plVal = 7;
        *arguments[5]->pboolVal = VARIANT_TRUE;
        return S_OK;
      });
  ComChannel channel(FakeDispatch::AsDispatch(cad));
  WireValues out;
  // The null second input has to arrive as a null BSTR and keep its position; dropping it would
  // move Main and the number forward by one.
  const WireValues in = {WireValue::Text("C:\\m\\a.swp"), WireValue::Null(),
                         WireValue::Text("Main"), WireValue::Int32(1)};
  ASSERT_EQ(channel.Call(wire::kApplicationPath, Operation("CadApplication.RunMacro"), in, out),
            kOk);

  EXPECT_EQ(cad->NamesAskedFor(), std::vector<std::string>{"RunMacro"});
  ASSERT_EQ(cad->Calls().size(), 1u);
  const auto& call = cad->Calls()[0];
  EXPECT_EQ(call.flags, DISPATCH_METHOD);
  ASSERT_EQ(call.arguments.size(), 6u);
  EXPECT_EQ(call.arguments[0].vt, VT_BSTR);
  EXPECT_EQ(TextOf(call.arguments[0]), L"C:\\m\\a.swp");
  EXPECT_EQ(TextOf(call.arguments[1]), L"<null>");
  EXPECT_EQ(TextOf(call.arguments[2]), L"Main");
  EXPECT_EQ(call.arguments[3].vt, VT_I4);
  EXPECT_EQ(call.arguments[3].lVal, 1);
  EXPECT_EQ(call.arguments[4].vt, VT_BYREF | VT_I4);
  EXPECT_EQ(call.arguments[5].vt, VT_BYREF | VT_BOOL);
  // A boolean comes back as its raw 16 bits: VARIANT_TRUE is -1, so the wire value is Int16(-1).
  EXPECT_EQ(out, (WireValues{WireValue::Int32(7), WireValue::Int16(-1)}));

  // The name is looked up once for the object.
  ASSERT_EQ(channel.Call(wire::kApplicationPath, Operation("CadApplication.RunMacro"), in, out),
            kOk);
  EXPECT_EQ(cad->NamesAskedFor().size(), 1u);
  EXPECT_EQ(cad->Calls().size(), 2u);
}

TEST(ComChannel, ArraysAndBooleansGoAsTheAutomationTypes) {
  auto service = FakeDispatch::Make({"SetFrontFaceSearches"}, Succeed);
  ComChannel channel(FakeDispatch::AsDispatch(service));
  WireValues out;
  // The last two inputs are Int16 on the wire like the list's elements, yet must arrive as
  // VT_BOOL: the type comes from the row's letter, not from the kind of the value.
  const WireValues in = {WireValue::List({WireValue::Int16(2), WireValue::Int16(1)}),
                         WireValue::UInt32(3),
                         WireValue::Double(0.5),
                         WireValue::Double(1.5),
                         WireValue::Double(2.5),
                         WireValue::Int16(-1),
                         WireValue::Int16(0)};
  ASSERT_EQ(channel.Call(wire::kApplicationPath,
                         Operation("UnfoldBatchService.SetFrontFaceSearches"), in, out),
            kOk);
  const auto& arguments = service->Calls().at(0).arguments;
  ASSERT_EQ(arguments.size(), 7u);
  // The list becomes an array of VARIANTs, whose elements can each have a type of their own, and
  // not an array of shorts.
  EXPECT_EQ(arguments[0].vt, VT_ARRAY | VT_VARIANT);
  EXPECT_EQ(arguments[1].vt, VT_UI4);
  EXPECT_EQ(arguments[4].vt, VT_R8);
  EXPECT_EQ(arguments[4].dblVal, 2.5);
  EXPECT_EQ(arguments[5].vt, VT_BOOL);
  EXPECT_EQ(arguments[5].boolVal, VARIANT_TRUE);
  EXPECT_EQ(arguments[6].boolVal, VARIANT_FALSE);
  EXPECT_TRUE(out.empty());
}

TEST(ComChannel, ObjectsAnOperationGivesAreReachedThroughThePathsItHandsOut) {
  // Two fakes stand for two COM objects. The CAD's handler hands out the frame, and a later call
  // on the path given for it must reach the frame's handler and not the CAD's.
  auto frame = FakeDispatch::Make(
      {"GetWindowHandle"},
      [](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
        *arguments[0]->pullVal = 0x30042;
        return S_OK;
      });
  // Captured by reference, so changing it later changes what the same handler answers.
  bool give_frame = true;
  auto cad = FakeDispatch::Make(
      {"GetFrame"},
      [&](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
        if (give_frame) {
          // An interface pointer written to an out place carries a reference that the receiver
          // releases, so one is added for the channel before the pointer is handed over.
          frame->AddRef();
          *arguments[0]->ppdispVal = frame.Get();
        }
        return S_OK;
      });
  auto channel = std::make_shared<ComChannel>(FakeDispatch::AsDispatch(cad));
  // The remote application works through the same channel, starting at the root path, so the test
  // covers the way from a typed method down to the dispatch call.
  auto application =
      std::make_shared<wire::RemoteCadApplication>(channel, std::string(wire::kApplicationPath));

  std::shared_ptr<CadFrame> cad_frame;
  ASSERT_EQ(application->GetFrame(cad_frame), kOk);
  ASSERT_NE(cad_frame, nullptr);
  WindowHandle window = platform::kNoWindow;
  ASSERT_EQ(cad_frame->GetWindowHandle(window), kOk);
  EXPECT_EQ(window, WindowHandle{0x30042});
  // Shows that the window handle came from a call on the frame object itself.
  EXPECT_EQ(frame->Calls().size(), 1u);

  // A call can succeed and give no object. The caller's pointer must then become null instead of
  // keeping the earlier frame.
  give_frame = false;
  ASSERT_EQ(application->GetFrame(cad_frame), kOk);
  EXPECT_EQ(cad_frame, nullptr);

  // The channel holds what it handed out until it goes, and no longer.
  EXPECT_EQ(frame->References(), 2u);
  // The application was built with the shared channel, so both owners have to go before the
  // channel does. The one reference left is the test's own.
  application.reset();
  channel.reset();
  EXPECT_EQ(frame->References(), 1u);
}

TEST(ComChannel, AnObjectThatGivesItsLastOutValueAsTheResultIsAskedAgainThatWay) {
  // This object declares its method with a return value. The first call, with a reference
  // argument, is refused for its count; the second passes no argument and a result VARIANT. That
  // makes two calls, but one name lookup, as the id is kept.
  auto cad = FakeDispatch::Make(
      {"GetLanguage"},
      [](const std::string&, std::vector<VARIANT*>& arguments, VARIANT* result, EXCEPINFO*) {
        if (!arguments.empty()) {
          return DISP_E_BADPARAMCOUNT;
        }
        result->vt = VT_BSTR;
        // The string belongs to whoever receives the result, so it is allocated and not freed
        // here.
        result->bstrVal = SysAllocString(L"deutsch");
        return S_OK;
      });
  ComChannel channel(FakeDispatch::AsDispatch(cad));
  WireValues out;
  ASSERT_EQ(channel.Call(wire::kApplicationPath, Operation("CadApplication.GetLanguage"), {}, out),
            kOk);
  EXPECT_EQ(out, WireValues{WireValue::Text("deutsch")});
  EXPECT_EQ(cad->Calls().size(), 2u);
  EXPECT_EQ(cad->NamesAskedFor().size(), 1u);
}

// One answer of the object and the status the caller must see. The recorded code is put into the
// exception record only when the call returns DISP_E_EXCEPTION.
struct FailureCase {
  const char* what;
  HRESULT invoked;
  SCODE recorded;  // the exception record's status for DISP_E_EXCEPTION
  Status expected;
};

TEST(ComChannel, TheObjectsFailuresBecomeTheProgramsStatusesAndADeadCadIsLost) {
  const FailureCase cases[] = {
      {"CAD gone", RPC_E_DISCONNECTED, 0, kDisconnected},
      {"server unavailable", HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), 0, kServerUnavailable},
      {"the method failed", E_FAIL, 0, kFail},
      {"the method's failure in a record", DISP_E_EXCEPTION, E_ACCESSDENIED,
       static_cast<Status>(E_ACCESSDENIED)},
      {"wrong type", DISP_E_TYPEMISMATCH, 0, kInvalidArgument},
      {"success with false keeps its out values", S_FALSE, 0, kOkFalse},
  };
  for (const auto& item : cases) {
    // The handler fills in its out value before it returns any of the codes, failures included. So
    // the size check below shows that the channel drops the out values of a failed call, while
    // S_FALSE, a success, keeps its one value.
    auto service = FakeDispatch::Make(
        {"GetHelpLanguage"}, [&item](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*,
                                     EXCEPINFO* exception) {
          *arguments[0]->pbstrVal = SysAllocString(L"en");
          if (item.invoked == DISP_E_EXCEPTION) {
            exception->scode = item.recorded;
          }
          return item.invoked;
        });
    ComChannel channel(FakeDispatch::AsDispatch(service));
    WireValues out;
    const Status status = channel.Call(wire::kApplicationPath,
                                       Operation("UnfoldBatchService.GetHelpLanguage"), {}, out);
    EXPECT_EQ(status, item.expected) << item.what;
    // A lost CAD is handled apart from an ordinary failure, so the class of the status is checked
    // as well as its value.
    EXPECT_EQ(IsLost(status), IsLost(item.expected)) << item.what;
    EXPECT_EQ(out.size(), Succeeded(item.expected) ? 1u : 0u) << item.what;
  }
}

TEST(ComChannel, RefusesUnknownNamesPathsWrongInputsAndOutValuesOfAnotherKind) {
  auto cad = FakeDispatch::Make(
      {"GetProcessId", "SetWorkFolder"},
      [](const std::string& name, std::vector<VARIANT*>& arguments, VARIANT* result, EXCEPINFO*) {
        if (name == "GetProcessId") {
          // Declared with the result as its return value, and that a text where a number
          // belongs.
          if (!arguments.empty()) {
            return DISP_E_BADPARAMCOUNT;
          }
          result->vt = VT_BSTR;
          result->bstrVal = SysAllocString(L"4242");
        }
        return S_OK;
      });
  // The small text limit separates the two folder inputs below: the long one has 11 bytes and is
  // refused, the short one has 3 and passes.
  ComChannel channel(FakeDispatch::AsDispatch(cad), ComLimits{.max_text_bytes = 4});
  WireValues out;
  // IsReady is not among the fake's names, so the name lookup fails and gives the status for
  // something not implemented.
  EXPECT_EQ(channel.Call(wire::kApplicationPath, Operation("CadApplication.IsReady"), {}, out),
            kNotImplemented);
  // The path is wrong although the method exists, so the missing object decides the status.
  EXPECT_EQ(channel.Call("/elsewhere", Operation("CadApplication.GetProcessId"), {}, out),
            kNoObject);
  // The row wants one input and gets none; the count is checked before anything is called.
  EXPECT_EQ(
      channel.Call(wire::kApplicationPath, Operation("UnfoldBatchService.SetWorkFolder"), {}, out),
      kInvalidArgument);
  EXPECT_EQ(channel.Call(wire::kApplicationPath, Operation("UnfoldBatchService.SetWorkFolder"),
                         {WireValue::Text("C:\\too long")}, out),
            kInvalidArgument);
  EXPECT_EQ(channel.Call(wire::kApplicationPath, Operation("UnfoldBatchService.SetWorkFolder"),
                         {WireValue::Text("C:\\")}, out),
            kOk);
  EXPECT_EQ(cad->Calls().size(), 1u) << "refused inputs never reach the object";
  // The count refusal leads to the result form, which gives a text. Its 4 bytes fit the limit, so
  // it is the kind that is refused: the digits are not parsed into a number.
  EXPECT_EQ(channel.Call(wire::kApplicationPath, Operation("CadApplication.GetProcessId"), {}, out),
            kInvalidArgument);
  EXPECT_TRUE(out.empty());
}

TEST(ComChannel, ServesEachEventSinkUnderAPathOfItsOwnAndNoMissingSink) {
  ComChannel channel(FakeDispatch::AsDispatch(FakeDispatch::Make({}, Succeed)));
  std::unique_ptr<wire::ServedSink> served;
  EXPECT_EQ(channel.ServeSink(nullptr, served), kInvalidArgument);
  EXPECT_EQ(served, nullptr);
  std::unique_ptr<wire::ServedSink> other;
  ASSERT_EQ(channel.ServeSink(std::make_shared<AddInEvents>(), served), kOk);
  ASSERT_EQ(channel.ServeSink(std::make_shared<AddInEvents>(), other), kOk);
  ASSERT_NE(served, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(served->Path(), other->Path());
}

}  // namespace
}  // namespace cad::com
