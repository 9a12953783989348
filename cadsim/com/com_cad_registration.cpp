#include "cadsim/com/com_cad_registration.h"

#include <atomic>

#include "shared/cad/cad_identifiers.h"

namespace cadsim {

// {7C1E9B52-3D4A-4F0B-A8E2-5B6D1C9F0A31}
const CLSID kStandInClassId = {
    0x7c1e9b52, 0x3d4a, 0x4f0b, {0xa8, 0xe2, 0x5b, 0x6d, 0x1c, 0x9f, 0x0a, 0x31}};

namespace {

std::wstring TextOf(const CLSID& class_id) {
  wchar_t text[40] = {};
  StringFromGUID2(class_id, text, 40);
  return text;
}

bool SetDefaultValue(const std::wstring& key, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG written =
      RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return written == ERROR_SUCCESS;
}

// Hands each client that creates the class an application object of a caller of its own.
class ClassObject final : public IClassFactory {
 public:
  explicit ClassObject(ComCadServer& server) : server_(server) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) {
      return E_POINTER;
    }
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** out) override {
    if (out == nullptr) {
      return E_POINTER;
    }
    *out = nullptr;
    if (outer != nullptr) {
      return CLASS_E_NOAGGREGATION;
    }
    const auto application = server_.Connect("client " + std::to_string(++clients_));
    return application->QueryInterface(id, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL /*lock*/) override { return S_OK; }

 private:
  std::atomic<ULONG> references_{1};
  ComCadServer& server_;
  unsigned clients_ = 0;
};

}  // namespace

bool RegisterProgIdForCurrentUser(const std::wstring& prog_id, const CLSID& class_id,
                                  const std::wstring& server_command) {
  const std::wstring class_text = TextOf(class_id);
  const std::wstring classes = L"Software\\Classes\\";
  const std::wstring class_key = classes + L"CLSID\\" + class_text;
  return SetDefaultValue(classes + prog_id + L"\\CLSID", class_text) &&
         SetDefaultValue(class_key + L"\\ProgID", prog_id) &&
         SetDefaultValue(class_key + L"\\LocalServer32", server_command);
}

void UnregisterProgIdForCurrentUser(const std::wstring& prog_id, const CLSID& class_id) {
  const std::wstring classes = L"Software\\Classes\\";
  RegDeleteTreeW(HKEY_CURRENT_USER, (classes + prog_id).c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, (classes + L"CLSID\\" + TextOf(class_id)).c_str());
}

ComCadRegistration::ComCadRegistration(ComCadServer& server, const CLSID& class_id,
                                       std::uint32_t process_id) {
  const auto application = server.Connect("running");
  if (FAILED(RegisterActiveObject(application.Get(), class_id, ACTIVEOBJECT_STRONG, &active_))) {
    active_ = 0;
  }
  cad::com::ComRef<IMoniker> moniker;
  const std::string item = cad::RunningObjectItemName(process_id);
  const std::wstring wide_item(item.begin(), item.end());
  if (SUCCEEDED(GetRunningObjectTable(0, table_.Receive())) &&
      SUCCEEDED(CreateItemMoniker(L"", wide_item.c_str(), moniker.Receive())) &&
      FAILED(table_->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, application.Get(), moniker.Get(),
                              &item_))) {
    item_ = 0;
  }
  auto* factory = new ClassObject(server);
  if (FAILED(CoRegisterClassObject(class_id, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                   &class_object_))) {
    class_object_ = 0;
  }
  factory->Release();
}

ComCadRegistration::~ComCadRegistration() {
  if (class_object_ != 0) {
    CoRevokeClassObject(class_object_);
  }
  if (item_ != 0 && table_) {
    table_->Revoke(item_);
  }
  if (active_ != 0) {
    RevokeActiveObject(active_, nullptr);
  }
}

}  // namespace cadsim
