/*
 * Provides the COM object that the tests put in place of a CAD. A caller asks GetIDsOfNames for
 * the id of a name and passes that id to Invoke, which records the call, turns the arguments into
 * first-to-last order and lets the test's handler answer. Ids are positions in the list of names
 * plus one, so that list may grow but must not be reordered. The object counts its own references
 * and deletes itself at zero, so it has to live on the heap, and Make is the way to create it.
 */
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "shared/cad/com/com_ref.h"

namespace cad::com {

// A dispatch object written for the tests: it knows the names it is given (any name when it is
// given none), records every call with its arguments in the order the caller meant them (first
// argument first) and answers through the test's handler.
class FakeDispatch final : public IDispatch {
 public:
  struct Invocation {
    std::string name;
    WORD flags = 0;
    std::vector<VARIANT> arguments;  // shallow copies, first argument first
    bool wants_result = false;
  };
  // Answers a call: arguments first argument first, as they are in the caller's memory (so the
  // handler can write through references).
  using Handler = std::function<HRESULT(const std::string& name, std::vector<VARIANT*>& arguments,
                                        VARIANT* result, EXCEPINFO* exception)>;

  static ComRef<FakeDispatch> Make(std::vector<std::string> names, Handler handler) {
    // The object starts with a count of one, and Adopt takes over that reference instead of adding
    // another.
    return ComRef<FakeDispatch>::Adopt(new FakeDispatch(std::move(names), std::move(handler)));
  }
  static ComRef<IDispatch> AsDispatch(const ComRef<FakeDispatch>& fake) {
    // The test keeps its own reference beside this one, so it can still read the recorded calls
    // after the channel has taken the interface.
    return ComRef<IDispatch>::Share(fake.Get());
  }

  const std::vector<Invocation>& Calls() const { return calls_; }
  const std::vector<std::string>& NamesAskedFor() const { return asked_; }
  ULONG References() const { return references_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the members are gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    // Reporting no type information leaves callers with binding by name.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    // One name at a time: named arguments, which would come as further names, are not supported.
    if (count != 1) {
      return E_INVALIDARG;
    }
    const std::string name = Narrow(names[0]);
    // Recorded before the search, so refused and repeated lookups count too. That is how the tests
    // see whether a caller kept the id.
    asked_.push_back(name);
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) {
        // Ids start at 1 because 0 is Automation's id for the default member. With the names
        // GetProcessId and SetWorkFolder the ids are 1 and 2.
        ids[0] = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    }
    if (!accepts_any_) {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    // An unlisted name is added at the end, so ids given out earlier stay valid and asking again
    // finds the same id.
    names_.push_back(name);
    ids[0] = static_cast<DISPID>(names_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
    if (id < 1 || static_cast<std::size_t>(id) > names_.size()) {
      return DISP_E_MEMBERNOTFOUND;
    }
    Invocation call;
    call.name = names_[static_cast<std::size_t>(id) - 1];
    call.flags = flags;
    call.wants_result = result != nullptr;
    std::vector<VARIANT*> arguments;
    // DISPPARAMS holds the arguments last to first. With three arguments the loop reads rgvarg[2],
    // rgvarg[1] and rgvarg[0], which gives the caller's order.
    for (UINT i = parameters->cArgs; i > 0; --i) {
      call.arguments.push_back(parameters->rgvarg[i - 1]);
      arguments.push_back(&parameters->rgvarg[i - 1]);
    }
    // Stored before the handler runs, so calls that it fails are recorded as well. Calls with an
    // unknown id returned above and are not.
    calls_.push_back(call);
    return handler_(call.name, arguments, result, exception);
  }

 private:
  FakeDispatch(std::vector<std::string> names, Handler handler)
      : names_(std::move(names)), accepts_any_(names_.empty()), handler_(std::move(handler)) {}

  static std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text != 0; ++text) {
      // Keeps the low byte of each character, which is enough for ASCII method names.
      out += static_cast<char>(*text);
    }
    return out;
  }

  std::atomic<ULONG> references_{1};
  std::vector<std::string> names_;
  // Fixed at construction, since the list of names fills up later. It is initialised from names_
  // and therefore has to be declared after it.
  bool accepts_any_;
  Handler handler_;
  std::vector<Invocation> calls_;
  std::vector<std::string> asked_;
};

}  // namespace cad::com
