#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shared/cad/com/com_channel.h"
#include "shared/cad/wire/wire_protocol.h"
#include "tests/shared/cad/com/fake_dispatch.h"
#include "tests/shared/cad/com/wire_value_printing.h"

namespace cad::com {
namespace {

using wire::WireValue;

// A value of each input letter.
WireValue SampleOf(char letter) {
  // A boolean travels as Int16, with -1 for true. A letter without a sample gives an empty value,
  // so a row with an unknown input letter does not pass unnoticed.
  switch (letter) {
    case 'B':
      return WireValue::Int16(-1);
    case 'n':
      return WireValue::Int16(2);
    case 'i':
      return WireValue::Int32(3);
    case 'u':
      return WireValue::UInt32(4);
    case 't':
      return WireValue::UInt64(5);
    case 'd':
      return WireValue::Double(0.5);
    case 'T':
      return WireValue::Text("x");
    case 'A':
      return WireValue::List({WireValue::Text("y"), WireValue::Int16(1)});
    default:
      return WireValue{};
  }
}

// The automation type each letter travels as.
VARTYPE TypeOf(char letter) {
  // For an out value the test adds VT_BYREF to this type. The object letter appears here but has
  // no sample above, as objects are expected only as out values.
  switch (letter) {
    case 'B':
      return VT_BOOL;
    case 'n':
      return VT_I2;
    case 'i':
      return VT_I4;
    case 'u':
      return VT_UI4;
    case 't':
      return VT_UI8;
    case 'd':
      return VT_R8;
    case 'T':
      return VT_BSTR;
    case 'A':
      return static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT);
    case 'o':
      return VT_DISPATCH;
    default:
      return VT_EMPTY;
  }
}

// The hub's Advise and Unadvise rows are carried by its connection point of the event
// interface (see com_event_sink_test.cpp), not by name.
bool IsEventConnectionRow(const wire::OperationSpec& operation) {
  return &operation == &wire::kOperations[wire::Row("AddInHub.Advise")] ||
         &operation == &wire::kOperations[wire::Row("AddInHub.Unadvise")];
}

TEST(OperationsTable, TheEventConnectionRowsCallNoMethodByName) {
  for (const auto& operation : wire::Operations()) {
    if (!IsEventConnectionRow(operation)) {
      continue;
    }
    auto object = FakeDispatch::Make(
        {}, [](const std::string&, std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*) { return S_OK; });
    ComChannel channel(FakeDispatch::AsDispatch(object));
    wire::WireValues in;
    for (const char letter : operation.inputs) {
      in.push_back(SampleOf(letter));
    }
    wire::WireValues out;
    EXPECT_NE(channel.Call(wire::kApplicationPath, operation, in, out), kOk)
        << wire::OperationName(operation) << ": no sink served, no connection point";
    EXPECT_TRUE(object->NamesAskedFor().empty()) << wire::OperationName(operation);
    EXPECT_TRUE(object->Calls().empty()) << wire::OperationName(operation);
  }
}

TEST(OperationsTable, EveryOtherRowBecomesOneLateBoundCallWithItsTypes) {
  for (const auto& operation : wire::Operations()) {
    const std::string name = wire::OperationName(operation);
    if (IsEventConnectionRow(operation)) {
      continue;
    }
    IDispatch* self = nullptr;
    auto object = FakeDispatch::Make(
        {}, [&](const std::string&, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
          const std::size_t inputs = operation.inputs.size();
          if (arguments.size() != inputs + operation.outputs.size()) {
            return DISP_E_BADPARAMCOUNT;
          }
          for (std::size_t i = 0; i < operation.outputs.size(); ++i) {
            VARIANT& place = *arguments[inputs + i];
            if (operation.outputs[i] == 'o') {
              self->AddRef();
              *place.ppdispVal = self;
            } else if (operation.outputs[i] == 'T') {
              *place.pbstrVal = SysAllocString(L"out");
            }
          }
          return S_OK;
        });
    self = object.Get();
    ComChannel channel(FakeDispatch::AsDispatch(object));

    wire::WireValues in;
    for (const char letter : operation.inputs) {
      in.push_back(SampleOf(letter));
    }
    wire::WireValues out;
    ASSERT_EQ(channel.Call(wire::kApplicationPath, operation, in, out), kOk) << name;
    EXPECT_EQ(object->NamesAskedFor(), std::vector<std::string>{std::string(operation.method)})
        << name;
    ASSERT_EQ(object->Calls().size(), 1u) << name;
    const auto& arguments = object->Calls()[0].arguments;
    ASSERT_EQ(arguments.size(), operation.inputs.size() + operation.outputs.size()) << name;
    for (std::size_t i = 0; i < operation.inputs.size(); ++i) {
      EXPECT_EQ(arguments[i].vt, TypeOf(operation.inputs[i])) << name << " input " << i;
    }
    for (std::size_t i = 0; i < operation.outputs.size(); ++i) {
      EXPECT_EQ(arguments[operation.inputs.size() + i].vt, VT_BYREF | TypeOf(operation.outputs[i]))
          << name << " output " << i;
    }
    ASSERT_EQ(out.size(), operation.outputs.size()) << name;
    for (std::size_t i = 0; i < operation.outputs.size(); ++i) {
      if (operation.outputs[i] == 'o') {
        EXPECT_FALSE(out[i].AsText().empty()) << name << ": an object gives a path";
      } else if (operation.outputs[i] == 'T') {
        EXPECT_EQ(out[i], WireValue::Text("out")) << name;
      }
    }
  }
}

}  // namespace
}  // namespace cad::com
