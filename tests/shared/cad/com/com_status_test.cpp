/*
 * Checks the two functions that turn COM results into the programs' statuses. StatusOfHresult maps
 * a plain HRESULT, and its table lists the codes that are translated and some that pass through
 * unchanged. StatusOfInvoke also takes the exception record of a dispatch call, which counts when
 * the result is DISP_E_EXCEPTION. IsLost then separates a CAD that is gone or does not answer from
 * one that answered with a failure.
 */
#include "shared/cad/com/com_status.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace cad::com {
namespace {

struct StatusCase {
  const char* what;
  HRESULT result;
  Status expected;
};

TEST(ComStatus, MapsEveryKindOfFailureToTheStatusTheProgramsTest) {
  const StatusCase cases[] = {
      {"success", S_OK, kOk},
      {"success with false", S_FALSE, kOkFalse},
      {"CAD's process died", RPC_E_DISCONNECTED, kDisconnected},
      {"server died", RPC_E_SERVER_DIED, kDisconnected},
      {"server died before the call", RPC_E_SERVER_DIED_DNE, kDisconnected},
      {"object no longer connected", CO_E_OBJNOTCONNECTED, kDisconnected},
      {"call failed", HRESULT_FROM_WIN32(RPC_S_CALL_FAILED), kDisconnected},
      {"server unavailable", HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), kServerUnavailable},
      {"server stopping", CO_E_SERVER_STOPPING, kServerUnavailable},
      {"call timed out", RPC_E_TIMEOUT, kTimeout},
      {"call cancelled", RPC_E_CALL_CANCELED, kTimeout},
      {"no such name", DISP_E_UNKNOWNNAME, kNotImplemented},
      {"no such member", DISP_E_MEMBERNOTFOUND, kNotImplemented},
      {"type mismatch", DISP_E_TYPEMISMATCH, kInvalidArgument},
      {"wrong argument count", DISP_E_BADPARAMCOUNT, kInvalidArgument},
      {"bad variant type", DISP_E_BADVARTYPE, kInvalidArgument},
      {"overflow", DISP_E_OVERFLOW, kInvalidArgument},
      {"exception without a record", DISP_E_EXCEPTION, kFail},
      {"plain failure", E_FAIL, kFail},
      {"a method's own failure passes unchanged", E_NOTIMPL, kNotImplemented},
      {"an unknown failure passes unchanged", static_cast<HRESULT>(0x80041234),
       static_cast<Status>(0x80041234)},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(StatusOfHresult(item.result), item.expected) << item.what;
  }
}

TEST(ComStatus, LostCadStatusesAreTheLostPath) {
  // A timeout counts as lost as well, although the process may still exist. The failures in the
  // second loop come from an object that did answer, so they must not count.
  for (const HRESULT result : {RPC_E_DISCONNECTED, HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE),
                               RPC_E_TIMEOUT, RPC_E_SERVER_DIED}) {
    EXPECT_TRUE(IsLost(StatusOfHresult(result))) << std::hex << result;
  }
  for (const HRESULT result : {E_FAIL, DISP_E_UNKNOWNNAME, DISP_E_TYPEMISMATCH}) {
    EXPECT_FALSE(IsLost(StatusOfHresult(result))) << std::hex << result;
  }
}

// Plays the callback by which a server puts off filling in its exception record until somebody
// reads it.
HRESULT FillLater(EXCEPINFO* exception) {
  exception->scode = RPC_E_DISCONNECTED;
  return S_OK;
}

TEST(ComStatus, AnExceptionRecordGivesTheStatusItCarries) {
  EXCEPINFO with_status{};
  with_status.scode = E_ACCESSDENIED;
  with_status.bstrDescription = SysAllocString(L"refused");
  EXPECT_EQ(StatusOfInvoke(DISP_E_EXCEPTION, with_status), static_cast<Status>(E_ACCESSDENIED));
  // The strings of an exception record belong to its receiver. The null shows that reading the
  // status also took care of the description, so it cannot be freed twice.
  EXPECT_EQ(with_status.bstrDescription, nullptr);

  // The status code is still zero here. The expected status can come only from running the
  // callback before the code is read.
  EXCEPINFO deferred{};
  deferred.pfnDeferredFillIn = FillLater;
  EXPECT_EQ(StatusOfInvoke(DISP_E_EXCEPTION, deferred), kDisconnected);

  // A server may give its own number in wCode in place of a status code. 1001 is not an HRESULT,
  // so the general failure stands for it.
  EXCEPINFO code_only{};
  code_only.wCode = 1001;
  EXPECT_EQ(StatusOfInvoke(DISP_E_EXCEPTION, code_only), kFail);

  // Any other result than an exception leaves the record out: its zero code must not hide the
  // disconnection.
  EXCEPINFO untouched{};
  EXPECT_EQ(StatusOfInvoke(RPC_E_DISCONNECTED, untouched), kDisconnected);
}

}  // namespace
}  // namespace cad::com
