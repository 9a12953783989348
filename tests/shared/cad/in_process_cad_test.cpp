/*
 * Drives a simulated CAD through the same ports a program would use and checks its statuses, out
 * values, journal and state. The helpers walk from the CAD to a service or application object; the
 * tests then call that object and compare the result with cad.Lines(), cad.AddIn() or cad.Cad().
 * Services and test share one InProcessCad, so a setter called through a port shows up in its
 * state, and state written directly by a test shapes later answers. Obtaining an object writes
 * journal lines too, which is why tests that compare the whole journal clear it after their setup.
 */
#include "shared/cad/inprocess/in_process_cad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/cad/cad_ports.h"

namespace cad::inprocess {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reports a failed lookup with EXPECT_EQ because gtest's fatal ASSERT macros need a function
// returning void. The caller may therefore get a null pointer and has to check it before use where
// a crash would hide the real failure.
std::shared_ptr<UnfoldBatchService> Unfold(InProcessCad& cad) {
  std::shared_ptr<UnfoldBatchService> service;
  EXPECT_EQ(ObtainUnfoldBatchService(cad, service), kOk);
  return service;
}

// Works like Unfold, but for the parametric object. Both kinds of service taken from one
// InProcessCad see the same add-in state, which the registration test relies on.
std::shared_ptr<ParametricService> Parametric(InProcessCad& cad) {
  std::shared_ptr<ParametricService> service;
  EXPECT_EQ(ObtainParametricService(cad, service), kOk);
  return service;
}

// Asks the connector directly and touches neither add-in nor hub, so it adds just one CadConnector
// line to the journal.
std::shared_ptr<CadApplication> Running(InProcessCad& cad) {
  std::shared_ptr<CadApplication> application;
  EXPECT_EQ(cad.GetRunningCad(application), kOk);
  return application;
}

// Records what the add-in's events delivered; may call the CAD back.
class RecordingSink : public AddInEvents {
 public:
  // Stores the event before running call_back, so calls made from there already find it recorded.
  // Flags accumulate over events, while files holds only the texts of the latest one.
  // OnAnotherFormiva is left to the base class, which answers that it is not implemented.
  Status OnAnotherTessaro(VariantBool flag, const Variant& arguments) override {
    flags.push_back(flag);
    files = TextsOf(arguments);
    if (call_back) {
      call_back();
    }
    return kOk;
  }

  std::vector<VariantBool> flags;
  std::vector<std::string> files;
  // Empty by default; the check before the call is needed because invoking an empty std::function
  // throws std::bad_function_call.
  std::function<void()> call_back;
};

// Replays a complete unfold hand-off and pins both the call order and how arguments are written:
// null text as null, empty text as "", 1.0 as 1, and flags as TRUE or FALSE.
TEST(InProcessCadTest, JournalHoldsAHandOffInOrderWithItsArguments) {
  InProcessCad cad;
  auto service = Unfold(cad);
  ASSERT_TRUE(service);
  // Drops the lines that obtaining the service produced, so the list below and the index into
  // Entries() start at the first hand-off call.
  cad.ClearJournal();

  EXPECT_EQ(service->SetTessaroBusy(kVariantTrue), kOk);
  EXPECT_EQ(service->SetWorkFolder("/jobs/a"), kOk);
  EXPECT_EQ(service->SetMaterialNameSources({0, 2}, "/jobs/a/Material.txt", BStr(), "SPCC"), kOk);
  EXPECT_EQ(service->SetFrontFaceSearches({3}, 255u, 0.5, 1.0, 2.25, kVariantTrue, kVariantFalse),
            kOk);
  EXPECT_EQ(service->ResetEntry(), kOk);
  EXPECT_EQ(service->BeginBatch(1, kVariantFalse, kVariantTrue), kOk);
  EXPECT_EQ(service->SetFileEntry(TextArray({"/jobs/a/p.igs", ""})), kOk);
  EXPECT_EQ(service->SetLastEntry(kVariantTrue), kOk);
  EXPECT_EQ(service->CommitEntry(3, "/jobs/a", 0), kOk);
  EXPECT_EQ(service->EndBatch(), kOk);
  BStr log_folder;
  EXPECT_EQ(service->GetLogFolder(log_folder), kOk);
  EXPECT_EQ(service->SetTessaroBusy(kVariantFalse), kOk);

  EXPECT_THAT(cad.Lines(),
              ElementsAre("UnfoldBatchService.SetTessaroBusy(TRUE)",
                          "UnfoldBatchService.SetWorkFolder(\"/jobs/a\")",
                          "UnfoldBatchService.SetMaterialNameSources([0, 2], "
                          "\"/jobs/a/Material.txt\", null, \"SPCC\")",
                          "UnfoldBatchService.SetFrontFaceSearches([3], 255, 0.5, 1, 2.25, TRUE, "
                          "FALSE)",
                          "UnfoldBatchService.ResetEntry()",
                          "UnfoldBatchService.BeginBatch(1, FALSE, TRUE)",
                          "UnfoldBatchService.SetFileEntry([\"/jobs/a/p.igs\", \"\"])",
                          "UnfoldBatchService.SetLastEntry(TRUE)",
                          "UnfoldBatchService.CommitEntry(3, \"/jobs/a\", 0)",
                          "UnfoldBatchService.EndBatch()", "UnfoldBatchService.GetLogFolder()",
                          "UnfoldBatchService.SetTessaroBusy(FALSE)"));
  // Without a log folder of its own the add-in logs into the work folder.
  EXPECT_EQ(log_folder, BStr("/jobs/a"));
  // Lines() shows only the inputs of a call; LineWithResults() adds the out values. Index 10 is
  // GetLogFolder, the eleventh call counted from SetTessaroBusy at 0.
  EXPECT_EQ(cad.Entries()[10].LineWithResults(),
            "UnfoldBatchService.GetLogFolder() => \"/jobs/a\"");
  // The last two members follow SetLastEntry and SetNoFileImport: this entry was marked as the
  // last and names a file, hence true and false.
  EXPECT_THAT(cad.AddIn().committed,
              ElementsAre(CommittedEntry{"/jobs/a/p.igs", "", "/jobs/a", true, false}));
  // LastSet takes the operation's full name and gives the arguments in journal notation, so the
  // text keeps its quotation marks.
  EXPECT_EQ(cad.LastSet("UnfoldBatchService.SetWorkFolder"),
            std::vector<std::string>{"\"/jobs/a\""});
}

// The number counts calls of that one operation from 1. With 2, "a" succeeds, "b" gets
// kDisconnected and "c" succeeds again, so this status alone does not end the CAD as VanishOnCall
// does.
TEST(InProcessCadTest, FailOnCallFailsOnlyThatCall) {
  InProcessCad cad;
  auto service = Unfold(cad);
  cad.FailOnCall("UnfoldBatchService.SetWorkFolder", 2, kDisconnected);
  EXPECT_EQ(service->SetWorkFolder("a"), kOk);
  EXPECT_EQ(service->SetWorkFolder("b"), kDisconnected);
  EXPECT_EQ(service->SetWorkFolder("c"), kOk);
  // A call that was made to fail still counts and still has its journal line, with the status
  // appended in hexadecimal.
  EXPECT_EQ(cad.CallCount("UnfoldBatchService.SetWorkFolder"), 3);
  EXPECT_EQ(cad.Lines("UnfoldBatchService")[1],
            "UnfoldBatchService.SetWorkFolder(\"b\") -> 0x80010108");
  // A failed setter leaves the state alone.
  EXPECT_EQ(cad.AddIn().work_folder, BStr("c"));
}

// Scripted answers take precedence over the state. Two queued FALSE answers are used up by the
// first two reads, so the third falls through to the state and gives TRUE; standing answers stay
// until ClearScript removes them.
TEST(InProcessCadTest, QueuedAnswersComeFirstThenTheStandingAnswerThenTheState) {
  InProcessCad cad;
  auto application = Running(cad);
  cad.QueueAnswers("CadApplication.IsReady", 2, Answer{kOk, {Variant::FromBool(kVariantFalse)}});
  VariantBool ready;
  std::vector<VariantBool> answers;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(application->IsReady(ready), kOk);
    answers.push_back(ready);
  }
  EXPECT_THAT(answers, ElementsAre(kVariantFalse, kVariantFalse, kVariantTrue));

  cad.FailAlways("CadApplication.GetLanguage");
  // Starts with a text so that the check for null proves the failing call reset the out value
  // rather than leaving it untouched.
  BStr language = "stale";
  EXPECT_EQ(application->GetLanguage(language), kFail);
  EXPECT_TRUE(language.IsNull());

  // A failure may still carry a value; callers must look at the status.
  cad.SetAnswer("CadApplication.GetVisible", Answer{kFail, {Variant::FromBool(kVariantTrue)}});
  VariantBool visible;
  EXPECT_EQ(application->GetVisible(visible), kFail);
  EXPECT_EQ(visible, kVariantTrue);

  // Removes the standing answers but not the state, so GetLanguage returns to its default text.
  cad.ClearScript();
  EXPECT_EQ(application->GetLanguage(language), kOk);
  EXPECT_EQ(language, BStr("english"));
}

// Pins what an unscripted CAD answers, since other tests build on these values. The out variables
// start with the opposite of the expected result where possible, such as TRUE before a FALSE or -1
// before a 0, so a call that wrote nothing would be noticed.
TEST(InProcessCadTest, DefaultsArePlausible) {
  InProcessCad cad;
  auto application = Running(cad);
  std::uint32_t process_id = 0;
  EXPECT_EQ(application->GetProcessId(process_id), kOk);
  EXPECT_EQ(process_id, 4242u);
  std::shared_ptr<CadFrame> frame;
  ASSERT_EQ(application->GetFrame(frame), kOk);
  WindowHandle window = platform::kNoWindow;
  EXPECT_EQ(frame->GetWindowHandle(window), kOk);
  EXPECT_NE(window, platform::kNoWindow);

  auto unfold = Unfold(cad);
  VariantBool flag = kVariantTrue;
  EXPECT_EQ(unfold->GetTessaroRunning(flag), kOk);
  EXPECT_EQ(flag, kVariantFalse);
  BStr text;
  EXPECT_EQ(unfold->GetTargetFolder(text), kOk);
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(unfold->GetFolderHistory(1, text), kOk);
  EXPECT_TRUE(text.IsNull());
  // With no list of valid names given, this name is accepted; the material test below shows how a
  // list narrows that.
  EXPECT_EQ(unfold->IsMaterialNameValid("SUS304", flag), kOk);
  EXPECT_EQ(flag, kVariantTrue);

  auto parametric = Parametric(cad);
  EXPECT_EQ(parametric->IsReady(flag), kOk);
  EXPECT_EQ(flag, kVariantTrue);
  std::int32_t hidden = -1;
  EXPECT_EQ(parametric->GetUnfoldDrawingHidden(hidden), kOk);
  EXPECT_EQ(hidden, 0);
  // An empty path gives an empty text, not null and not an error, unlike a path that was never
  // added as a workbook.
  EXPECT_EQ(parametric->GetResultText("", text), kOk);
  EXPECT_EQ(text, BStr(""));
}

// Sets a flag through one service and reads it through the other, in both directions, which works
// only if both use the same add-in state.
TEST(InProcessCadTest, RegistrationFlagsAreSharedByBothServicesAndKeptRaw) {
  InProcessCad cad;
  auto unfold = Unfold(cad);
  auto parametric = Parametric(cad);
  EXPECT_EQ(unfold->SetTessaroRunning(kVariantTrue), kOk);
  EXPECT_EQ(parametric->SetFormivaRunning(kVariantTrue), kOk);
  VariantBool flag;
  EXPECT_EQ(parametric->GetTessaroRunning(flag), kOk);
  EXPECT_TRUE(flag.IsTrue());
  EXPECT_EQ(unfold->GetFormivaRunning(flag), kOk);
  EXPECT_TRUE(flag.IsTrue());
  // A program that hands over 1 gets 1 back, which no caller counts as set.
  EXPECT_EQ(unfold->SetTessaroBusy(VariantBool(1)), kOk);
  // VariantBool keeps the number it was given. Only the raw value decides IsTrue(): kVariantTrue
  // is -1 on the wire, so 1 comes back as 1 and does not count as true.
  EXPECT_EQ(unfold->GetTessaroBusy(flag), kOk);
  EXPECT_EQ(flag.Raw(), 1);
  EXPECT_FALSE(flag.IsTrue());
}

// Follows a CAD that dies during CommitEntry: the dying call and later calls on held objects
// answer kDisconnected, while new lookups answer kUnavailable. Callers can thus tell a lost
// connection from a CAD that is not there.
TEST(InProcessCadTest, ACadThatVanishesMidRunDisconnectsEveryHeldObject) {
  InProcessCad cad;
  auto service = Unfold(cad);
  auto application = Running(cad);
  EXPECT_EQ(service->SetTessaroRunning(kVariantTrue), kOk);
  EXPECT_EQ(service->SetFolderHistory(1, "/jobs/old"), kOk);
  // Must be scripted before the call it names; the 1 picks the first CommitEntry, so BeginBatch
  // and SetFileEntry still succeed.
  cad.VanishOnCall("UnfoldBatchService.CommitEntry", 1);
  EXPECT_EQ(service->BeginBatch(1, kVariantFalse, kVariantTrue), kOk);
  EXPECT_EQ(service->SetFileEntry(TextArray({"p", ""})), kOk);
  EXPECT_EQ(service->CommitEntry(3, "/jobs", 0), kDisconnected);
  EXPECT_EQ(service->EndBatch(), kDisconnected);
  VariantBool ready;
  EXPECT_EQ(application->IsReady(ready), kDisconnected);
  EXPECT_FALSE(cad.IsCadRunning());

  std::shared_ptr<UnfoldBatchService> none;
  EXPECT_EQ(ObtainUnfoldBatchService(cad, none), kUnavailable);
  std::shared_ptr<CadApplication> by_id;
  EXPECT_EQ(cad.GetCadByProcessId(4242, by_id), kUnavailable);

  // A new CAD: old objects stay dead, the add-in forgot its flags but kept
  // the folder history.
  cad.LaunchCad(77);
  // The new CAD runs under 77, so the old id 4242 stays unknown even though a CAD is running
  // again.
  EXPECT_EQ(cad.GetCadByProcessId(4242, by_id), kUnavailable);
  ASSERT_EQ(cad.GetCadByProcessId(77, by_id), kOk);
  std::uint32_t process_id = 0;
  EXPECT_EQ(by_id->GetProcessId(process_id), kOk);
  EXPECT_EQ(process_id, 77u);
  // A service taken from the old CAD does not attach itself to the new one; it has to be obtained
  // afresh.
  EXPECT_EQ(service->SetTessaroBusy(kVariantFalse), kDisconnected);
  auto fresh = Unfold(cad);
  // Starts as TRUE because the flag had been set before the CAD vanished, and only a written FALSE
  // shows that it was forgotten.
  VariantBool running = kVariantTrue;
  EXPECT_EQ(fresh->GetTessaroRunning(running), kOk);
  EXPECT_EQ(running, kVariantFalse);
  BStr folder;
  EXPECT_EQ(fresh->GetFolderHistory(1, folder), kOk);
  EXPECT_EQ(folder, BStr("/jobs/old"));
  EXPECT_EQ(cad.Lines().back(), "UnfoldBatchService.GetFolderHistory(1)");
  // Counts connector lines from 0: two lookups by the helpers, the refused
  // ObtainUnfoldBatchService, then this first search for 4242. The journal shows the process id
  // inside the name that was looked up.
  EXPECT_EQ(cad.Lines("CadConnector")[3],
            "CadConnector.GetCadByProcessId(\"SolidWorks_PID_4242\") -> 0x800401E3");
}

// Close itself still answers kOk; the disconnection shows from the next call on the held object. A
// new lookup fails and leaves its pointer empty.
TEST(InProcessCadTest, CloseEndsTheCad) {
  InProcessCad cad;
  auto application = Running(cad);
  EXPECT_EQ(application->Close(), kOk);
  EXPECT_FALSE(cad.IsCadRunning());
  VariantBool visible;
  EXPECT_EQ(application->GetVisible(visible), kDisconnected);
  std::shared_ptr<CadApplication> again;
  EXPECT_EQ(cad.GetRunningCad(again), kUnavailable);
  EXPECT_FALSE(again);
}

// Visibility, show state and the frame's hidden state are separate values, so each is set and
// checked on its own; only visibility is read back through the port here.
TEST(InProcessCadTest, CadWindowCallsChangeItsState) {
  InProcessCad cad;
  auto application = Running(cad);
  std::shared_ptr<CadFrame> frame;
  ASSERT_EQ(application->GetFrame(frame), kOk);
  EXPECT_EQ(application->SetShowState(kVariantFalse), kOk);
  EXPECT_EQ(application->SetVisible(kVariantFalse), kOk);
  EXPECT_EQ(frame->SetHiddenState(kVariantTrue), kOk);
  VariantBool visible = kVariantTrue;
  EXPECT_EQ(application->GetVisible(visible), kOk);
  EXPECT_EQ(visible, kVariantFalse);
  EXPECT_EQ(cad.Cad().hidden_state, kVariantTrue);
  EXPECT_EQ(cad.Cad().show_state, kVariantFalse);

  cad.Cad().has_frame = false;
  // The pointer still holds the earlier frame, so the check after this call shows that a failure
  // clears it.
  EXPECT_EQ(application->GetFrame(frame), kFail);
  EXPECT_FALSE(frame);
}

// An unknown class id gives kFail and no object. The second half shows that an object fetched as
// the unfold kind refuses the parametric interface with kNoInterface instead of handing out a
// wrong type.
TEST(InProcessCadTest, AddInIsFoundOnlyByItsClassId) {
  InProcessCad cad;
  auto application = Running(cad);
  std::shared_ptr<SheetMetalAddIn> add_in;
  EXPECT_EQ(application->GetAddIn("{00000000-0000-0000-0000-000000000000}", add_in), kFail);
  EXPECT_FALSE(add_in);
  EXPECT_EQ(application->GetAddIn(std::string(kSheetMetalAddInClassId), add_in), kOk);
  EXPECT_TRUE(add_in);
  // Asking the unfold object for the parametric interface fails.
  std::shared_ptr<AddInHub> hub;
  ASSERT_EQ(add_in->QueryAddInHub(hub), kOk);
  std::shared_ptr<AddInService> object;
  ASSERT_EQ(hub->GetService(kUnfoldServiceKind, object), kOk);
  std::shared_ptr<ParametricService> wrong;
  EXPECT_EQ(object->QueryParametricService(wrong), kNoInterface);
  EXPECT_FALSE(wrong);
}

// The number returned by the raise functions counts the sinks reached, including one that answers
// with a failure status.
TEST(InProcessCadTest, EventsReachEveryAdvisedSinkUntilUnadvised) {
  InProcessCad cad;
  std::shared_ptr<AddInHub> hub;
  ASSERT_EQ(ObtainAddInHub(cad, hub), kOk);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), kOk);
  EXPECT_NE(cookie, 0u);
  cad.ClearJournal();

  // Mixes a number into the array: the journal shows both elements, but the sink's files hold only
  // the text.
  const Variant files = Variant::FromArray({Variant::FromText("/a.igs"), Variant::FromInt32(1)});
  EXPECT_EQ(cad.RaiseOnAnotherTessaro(kVariantTrue, files), 1);
  EXPECT_THAT(sink->flags, ElementsAre(kVariantTrue));
  EXPECT_THAT(sink->files, ElementsAre("/a.igs"));
  // The sink implements only its own program's method.
  EXPECT_EQ(cad.RaiseOnAnotherFormiva(), 1);
  // The sink does not override OnAnotherFormiva, so the base class answers and its status appears
  // in the journal line.
  EXPECT_THAT(cad.Lines(), ElementsAre("AddInEvents.OnAnotherTessaro(TRUE, [\"/a.igs\", 1])",
                                       "AddInEvents.OnAnotherFormiva() -> 0x80004001"));

  EXPECT_EQ(hub->Unadvise(cookie), kOk);
  // A cookie is good for one Unadvise; using it again gives kNoConnection, and no sink is left to
  // receive events.
  EXPECT_EQ(hub->Unadvise(cookie), kNoConnection);
  EXPECT_EQ(cad.AdvisedSinkCount(), 0);
  EXPECT_EQ(cad.RaiseOnAnotherFormiva(), 0);
}

// Nests three calls: SetArguments runs the hook, the hook raises the event, and the sink calls the
// service. The simulated CAD has to allow such re-entry, and a line is written before the calls it
// causes, so the journal reads from the outside in.
TEST(InProcessCadTest, ASinkAndAHookMayCallTheCadAgain) {
  InProcessCad cad;
  std::shared_ptr<AddInHub> hub;
  ASSERT_EQ(ObtainAddInHub(cad, hub), kOk);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), kOk);
  auto service = Unfold(cad);
  // The event's own calls follow its entry in the journal.
  sink->call_back = [&] { service->SetStartedWithArguments(kVariantTrue); };
  // The add-in raises the event when a further start hands over its files.
  cad.OnCall("UnfoldBatchService.SetArguments", [&] {
    // The hook runs after SetArguments has stored its value; otherwise the event would carry the
    // earlier arguments and not "/b.stp".
    cad.RaiseOnAnotherTessaro(kVariantTrue, Variant::FromArray(cad.AddIn().arguments));
  });
  cad.ClearJournal();
  EXPECT_EQ(service->SetArguments(TextArray({"/b.stp"})), kOk);
  EXPECT_THAT(cad.Lines(), ElementsAre("UnfoldBatchService.SetArguments([\"/b.stp\"])",
                                       "AddInEvents.OnAnotherTessaro(TRUE, [\"/b.stp\"])",
                                       "UnfoldBatchService.SetStartedWithArguments(TRUE)"));
  EXPECT_THAT(sink->files, ElementsAre("/b.stp"));
}

// SetFileEntry is accepted outside a batch, but CommitEntry fails there. An entry takes an array
// of two texts, so a single one is refused as an invalid argument.
TEST(InProcessCadTest, TheAddInTakesEntriesOnlyInsideABatch) {
  InProcessCad cad;
  auto service = Unfold(cad);
  EXPECT_EQ(service->SetFileEntry(TextArray({"p", ""})), kOk);
  EXPECT_EQ(service->CommitEntry(3, "/t", 0), kFail);
  EXPECT_EQ(service->SetFileEntry(TextArray({"only a path"})), kInvalidArgument);

  // The entry without a file.
  EXPECT_EQ(service->BeginBatch(1, kVariantFalse, kVariantTrue), kOk);
  EXPECT_EQ(service->SetLastEntry(kVariantTrue), kOk);
  EXPECT_EQ(service->SetNoFileImport(kVariantTrue), kOk);
  EXPECT_EQ(service->CommitEntry(3, "/t", 0), kOk);
  EXPECT_EQ(service->SetNoFileImport(kVariantFalse), kOk);
  // The path "p" set before the batch does not appear in the committed entry: both texts are
  // empty, and the final true comes from SetNoFileImport.
  EXPECT_THAT(cad.AddIn().committed, ElementsAre(CommittedEntry{"", "", "/t", true, true}));

  // A new run forgets the last one.
  EXPECT_EQ(service->SetTessaroBusy(kVariantTrue), kOk);
  EXPECT_THAT(cad.AddIn().committed, IsEmpty());
}

// GetConfigurationName has no path parameter and answers for the path last given to
// GetConfigurationCount. Its index starts at 0: of two names, 1 gives "Flat" and 2 is out of
// range, which also resets the text to null. An unknown path counts as 0 with success.
TEST(InProcessCadTest, ConfigurationNamesFollowTheLastCountedPath) {
  InProcessCad cad;
  cad.AddIn().configurations["/p.sldprt"] = {"Default", "Flat"};
  auto service = Unfold(cad);
  std::int32_t count = -1;
  EXPECT_EQ(service->GetConfigurationCount("/other.igs", count), kOk);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(service->GetConfigurationCount("/p.sldprt", count), kOk);
  EXPECT_EQ(count, 2);
  BStr name;
  EXPECT_EQ(service->GetConfigurationName(1, name), kOk);
  EXPECT_EQ(name, BStr("Flat"));
  EXPECT_EQ(service->GetConfigurationName(2, name), kInvalidArgument);
  EXPECT_TRUE(name.IsNull());
}

TEST(InProcessCadTest, MaterialNamesAndMacrosAnswerFromTheState) {
  InProcessCad cad;
  // Giving a list replaces the default acceptance; names are compared with their case, so "spcc"
  // is refused while the call still returns kOk.
  cad.AddIn().valid_material_names = std::set<std::string>{"SPCC"};
  cad.Cad().macros_answering_true = {"/macros/LuvenaAddin.swp"};
  auto service = Unfold(cad);
  VariantBool valid;
  EXPECT_EQ(service->IsMaterialNameValid("SPCC", valid), kOk);
  EXPECT_TRUE(valid.IsTrue());
  EXPECT_EQ(service->IsMaterialNameValid("spcc", valid), kOk);
  EXPECT_FALSE(valid.IsTrue());

  auto application = Running(cad);
  std::int32_t error = -1;
  VariantBool result;
  EXPECT_EQ(application->RunMacro("/macros/LuvenaAddin.swp", "LuvenaAddin1", "P", 0, error, result),
            kOk);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(result.IsTrue());
  // A macro that is not listed runs with kOk as well and differs only in its result flag, so the
  // status alone does not tell whether it answered true.
  EXPECT_EQ(application->RunMacro("/macros/Other.swp", "Other1", "P", 0, error, result), kOk);
  EXPECT_FALSE(result.IsTrue());
  EXPECT_EQ(cad.Lines().back(),
            "CadApplication.RunMacro(\"/macros/Other.swp\", \"Other1\", \"P\", 0)");
}

// Execute leaves a result text per workbook: "OK" unless the test put another text for that path
// into result_texts. Paths that were not added give kInvalidArgument and null.
TEST(InProcessCadTest, AParametricRunLeavesItsWorkbooksAndResults) {
  InProcessCad cad;
  cad.AddIn().result_texts["/w/bad.xls"] = "Not a workbook";
  auto service = Parametric(cad);
  EXPECT_EQ(service->SetFormivaBusy(kVariantTrue), kOk);
  EXPECT_EQ(service->SetTargetFolder("/w"), kOk);
  EXPECT_EQ(service->AddWorkbook("/w/a.xlsx"), kOk);
  EXPECT_EQ(service->AddWorkbook("/w/bad.xls"), kOk);
  // A count of 0 with an empty list is accepted, so a run without macros still goes through.
  EXPECT_EQ(service->SetMacroNames(0, {}), kOk);
  EXPECT_EQ(service->SetMacroPaths(0, {}), kOk);
  EXPECT_EQ(service->Execute(), kOk);
  BStr text;
  EXPECT_EQ(service->GetResultText("/w/a.xlsx", text), kOk);
  EXPECT_EQ(text, BStr("OK"));
  EXPECT_EQ(service->GetResultText("/w/bad.xls", text), kOk);
  EXPECT_EQ(text, BStr("Not a workbook"));
  EXPECT_EQ(service->GetResultText("/w/never.xlsx", text), kInvalidArgument);
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(cad.AddIn().executions, 1);
  EXPECT_THAT(cad.AddIn().workbooks, ElementsAre("/w/a.xlsx", "/w/bad.xls"));
  BStr target;
  EXPECT_EQ(service->GetTargetFolder(target), kOk);
  EXPECT_EQ(target, BStr("/w"));
}

// Operation names in a script are checked when it is written. Without that, "SetWorkfolder" for
// "SetWorkFolder" would match no call, and the test would pass or fail for the wrong reason.
TEST(InProcessCadTest, AMisspeltOperationFailsTheScript) {
  InProcessCad cad;
  EXPECT_THROW(cad.FailOnCall("UnfoldBatchService.SetWorkfolder", 1), std::invalid_argument);
  EXPECT_THROW(cad.QueueAnswer("Nothing.Here", Answer{}), std::invalid_argument);
  EXPECT_NO_THROW(cad.FailAlways("ParametricService.Execute"));
}

}  // namespace
}  // namespace cad::inprocess
