#include "shared/cad/com/com_event_sink.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/cad/com/com_channel.h"
#include "shared/cad/wire/remote_cad_objects.h"
#include "tests/shared/cad/com/fake_event_hub.h"

namespace cad::com {
namespace {

// What reached the program's side.
struct RecordingEvents final : AddInEvents {
  Status OnAnotherTessaro(VariantBool flag, const Variant& arguments) override {
    tessaro.push_back({flag, arguments});
    return kOk;
  }
  Status OnAnotherFormiva() override {
    ++formiva;
    return kOk;
  }

  struct Tessaro {
    VariantBool flag;
    Variant arguments;
  };
  std::vector<Tessaro> tessaro;
  int formiva = 0;
};

VARIANT Bool(bool value) {
  VARIANT made;
  VariantInit(&made);
  made.vt = VT_BOOL;
  made.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return made;
}

VARIANT Text(const wchar_t* text) {
  VARIANT made;
  VariantInit(&made);
  made.vt = VT_BSTR;
  made.bstrVal = SysAllocString(text);
  return made;
}

VARIANT Int(LONG value) {
  VARIANT made;
  VariantInit(&made);
  made.vt = VT_I4;
  made.lVal = value;
  return made;
}

// The VARIANTs a test hands to the sink, cleared when it is done.
class Values {
 public:
  Values() = default;
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;
  ~Values() {
    for (VARIANT& value : held_) {
      VariantClear(&value);
    }
  }
  // An array of variants holding the items (taken over).
  VARIANT& Array(std::vector<VARIANT> items) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
    for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) {
      SafeArrayPutElement(array, &i, &items[static_cast<std::size_t>(i)]);
      VariantClear(&items[static_cast<std::size_t>(i)]);
    }
    VARIANT& made = held_.emplace_back();
    VariantInit(&made);
    made.vt = VT_ARRAY | VT_VARIANT;
    made.parray = array;
    return made;
  }
  VARIANT Reference(VARIANT& value) {
    VARIANT made;
    VariantInit(&made);
    made.vt = VT_BYREF | VT_VARIANT;
    made.pvarVal = &value;
    return made;
  }

 private:
  // Stable places: references point into them.
  std::vector<VARIANT> held_ = std::vector<VARIANT>();
};

class ComEvents : public testing::Test {
 protected:
  ComEvents()
      : hub_(FakeEventHub::Make(AddInEventsInterfaceId())),
        channel_(std::make_shared<ComChannel>(ComRef<IDispatch>::Share(hub_.Get()))),
        remote_hub_(channel_, std::string(wire::kApplicationPath)),
        events_(std::make_shared<RecordingEvents>()) {}

  ComRef<FakeEventHub> hub_;
  std::shared_ptr<ComChannel> channel_;
  wire::RemoteAddInHub remote_hub_;
  std::shared_ptr<RecordingEvents> events_;
};

TEST_F(ComEvents, TheSinkIsAdvisedOnTheHubsPointOfTheEventInterfaceAndTakesTheUnfoldEvent) {
  std::uint32_t cookie = 0;
  ASSERT_EQ(remote_hub_.Advise(events_, cookie), kOk);
  ASSERT_EQ(hub_->Sinks().size(), 1u);
  EXPECT_EQ(hub_->Sinks().begin()->first, cookie);
  ASSERT_EQ(hub_->PointsAskedFor().size(), 1u);
  EXPECT_TRUE(IsEqualIID(hub_->PointsAskedFor()[0], AddInEventsInterfaceId()));

  // The files of another start, as the add-in hands them: a variant by reference holding an
  // array, whose elements that are not texts the program skips.
  Values values;
  VARIANT& files = values.Array({Text(L"C:\\in\\a.x_t"), Int(3), Text(L"C:\\in\\b.x_t")});
  EXPECT_EQ(hub_->Raise({Bool(true), values.Reference(files)}), S_OK);
  EXPECT_EQ(hub_->Raise({Bool(false), values.Reference(values.Array({}))}), S_OK);

  ASSERT_EQ(events_->tessaro.size(), 2u);
  EXPECT_TRUE(events_->tessaro[0].flag.IsTrue());
  EXPECT_EQ(TextsOf(events_->tessaro[0].arguments),
            (std::vector<std::string>{"C:\\in\\a.x_t", "C:\\in\\b.x_t"}));
  EXPECT_FALSE(events_->tessaro[1].flag.IsTrue());
  EXPECT_TRUE(TextsOf(events_->tessaro[1].arguments).empty());
  EXPECT_EQ(events_->formiva, 0);
}

TEST_F(ComEvents, TheEventWithoutArgumentsIsTheParametricOne) {
  std::uint32_t cookie = 0;
  ASSERT_EQ(remote_hub_.Advise(events_, cookie), kOk);
  EXPECT_EQ(hub_->Raise({}), S_OK);
  EXPECT_EQ(events_->formiva, 1);
  EXPECT_TRUE(events_->tessaro.empty());
}

TEST_F(ComEvents, UnadviseEndsTheConnectionAndTheSinkDeliversNothingMore) {
  std::uint32_t cookie = 0;
  ASSERT_EQ(remote_hub_.Advise(events_, cookie), kOk);
  // An add-in that still holds the sink after the connection ended.
  const ComRef<IDispatch> kept = hub_->Sinks().begin()->second;
  ASSERT_EQ(remote_hub_.Unadvise(cookie), kOk);
  EXPECT_TRUE(hub_->Sinks().empty());
  EXPECT_EQ(FakeEventHub::RaiseOn(kept.Get(), {}), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(events_->formiva, 0);
  // A second end of the same connection is the hub's failure, passed on.
  EXPECT_EQ(remote_hub_.Unadvise(cookie), static_cast<Status>(CONNECT_E_NOCONNECTION));
}

TEST(ComEventsWithoutContainer, AHubThatIsNoContainerRefusesTheSinkAndServesNothing) {
  auto hub = FakeEventHub::Make(AddInEventsInterfaceId(), false);
  wire::RemoteAddInHub remote_hub(std::make_shared<ComChannel>(ComRef<IDispatch>::Share(hub.Get())),
                                  std::string(wire::kApplicationPath));
  std::uint32_t cookie = 7;
  EXPECT_EQ(remote_hub.Advise(std::make_shared<RecordingEvents>(), cookie), kNoInterface);
  EXPECT_EQ(cookie, 7u);
}

TEST(ComEventsOfAnotherInterface, AHubWithoutThePointOfTheEventInterfaceRefusesTheSink) {
  constexpr IID kOther = {0x1b2c3d4e, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
  auto hub = FakeEventHub::Make(kOther);
  wire::RemoteAddInHub remote_hub(std::make_shared<ComChannel>(ComRef<IDispatch>::Share(hub.Get())),
                                  std::string(wire::kApplicationPath));
  std::uint32_t cookie = 0;
  EXPECT_EQ(remote_hub.Advise(std::make_shared<RecordingEvents>(), cookie),
            static_cast<Status>(CONNECT_E_NOCONNECTION));
  EXPECT_TRUE(hub->Sinks().empty());
}

TEST(ComEventSink, AnswersDispatchIdOneForEachEventNameInAnyCaseAndNoOtherName) {
  struct Case {
    const wchar_t* name;
    HRESULT answer;
    DISPID id;
  };
  const Case cases[] = {
      {L"OnAnotherTessaro", S_OK, 1},
      {L"OnAnotherFormiva", S_OK, 1},
      {L"onanothertessaro", S_OK, 1},
      {L"OnAnother", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"OnAnotherFormivaX", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"GetTessaroRunning", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
      {L"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
  };
  auto sink = ComEventSink::Make(std::make_shared<RecordingEvents>());
  for (const Case& row : cases) {
    LPOLESTR name = const_cast<LPOLESTR>(row.name);
    DISPID id = 99;
    EXPECT_EQ(sink->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), row.answer)
        << static_cast<int>(row.answer);
    EXPECT_EQ(id, row.id);
  }
}

TEST(ComEventSink, RefusesCallsOfTheWrongShapeWithoutDeliveringThem) {
  auto events = std::make_shared<RecordingEvents>();
  auto sink = ComEventSink::Make(events);
  Values values;
  struct Case {
    const char* what;
    std::vector<VARIANT> arguments;
    HRESULT answer;
  };
  std::vector<Case> cases;
  cases.push_back({"one argument", {Bool(true)}, DISP_E_BADPARAMCOUNT});
  cases.push_back({"three arguments", {Bool(true), Int(1), Int(2)}, DISP_E_BADPARAMCOUNT});
  cases.push_back({"a text as the flag",
                   {Text(L"yes"), values.Reference(values.Array({}))},
                   DISP_E_TYPEMISMATCH});
  cases.push_back({"a number as the files", {Bool(true), Int(4)}, DISP_E_TYPEMISMATCH});
  for (Case& row : cases) {
    EXPECT_EQ(FakeEventHub::RaiseOn(sink.Get(), row.arguments), row.answer) << row.what;
    for (VARIANT& argument : row.arguments) {
      VariantClear(&argument);
    }
  }
  // Another dispatch id is no member.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(sink->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr,
                         nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_TRUE(events->tessaro.empty());
  EXPECT_EQ(events->formiva, 0);
}

TEST(ComEventSink, IsTheEventInterfaceAndADispatchObject) {
  auto sink = ComEventSink::Make(std::make_shared<RecordingEvents>());
  for (const IID* id : {&IID_IUnknown, &IID_IDispatch, &AddInEventsInterfaceId()}) {
    ComRef<IUnknown> answered;
    EXPECT_EQ(sink->QueryInterface(*id, reinterpret_cast<void**>(answered.Receive())), S_OK);
    EXPECT_NE(answered.Get(), nullptr);
  }
  ComRef<IUnknown> none;
  EXPECT_EQ(sink->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(none.Receive())),
            E_NOINTERFACE);
}

}  // namespace
}  // namespace cad::com
