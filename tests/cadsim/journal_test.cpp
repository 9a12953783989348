/*
 * Checks that entries written through a Journal come back from ReadJournalFile with their fields
 * intact, and that ParseJournalLine turns away lines it cannot use. The file tests render
 * arguments with ToJson, write inside an inner block so the Journal is destroyed before the
 * reading starts, then compare the entries. The parser test passes single lines directly and needs
 * no file.
 */
#include "cadsim/journal.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace cadsim {
namespace {

using cad::wire::WireValue;

TEST(JournalTest, LinesReadBackAsWritten) {
  test_support::TempFolder folder;
  const std::string path = folder.PathOf("journal.jsonl");
  {
    Journal journal(path);
    JournalEntry call;
    call.op = "UnfoldBatchService.SetTimingMacros";
    // The quote, comma and brackets inside the text would mislead a reader that looked for the end
    // of the arguments by plain scanning. Null and a default-built WireValue must also stay apart:
    // they are written as null and {}.
    call.args = cad::wire::ToJson(cad::wire::WireValues{
        WireValue::List({WireValue::Text("a \"q\", [x]"), WireValue::Null(), WireValue{}})});
    call.status = "0";
    call.caller = ":1.5";
    journal.Write(call);
    JournalEntry exit;
    exit.op = "UnfoldBatchService.CommitEntry";
    exit.args = cad::wire::ToJson(
        cad::wire::WireValues{WireValue::Int32(3), WireValue::Text("C:\\t"), WireValue::Int32(0)});
    exit.fault = "exit";
    journal.Write(exit);
    JournalEntry event;
    event.op = "AddInEvents.OnAnotherTessaro";
    event.args =
        cad::wire::ToJson(cad::wire::WireValues{WireValue::Int16(-1), WireValue::List({})});
    event.status = "0";
    event.to = ":1.9";
    event.raised = true;
    journal.Write(event);
  }
  const auto entries = ReadJournalFile(path);
  ASSERT_EQ(entries.size(), 3u);
  // The test never sets seq; the entries are numbered from 1 in the order written, so the third
  // has 3.
  EXPECT_EQ(entries[0].seq, 1);
  EXPECT_EQ(entries[0].op, "UnfoldBatchService.SetTimingMacros");
  EXPECT_EQ(entries[0].args, R"([["a \"q\", [x]",null,{}]])");
  EXPECT_EQ(entries[0].status, "0");
  EXPECT_EQ(entries[0].caller, ":1.5");
  EXPECT_EQ(entries[1].args, R"([3,"C:\\t",0])");
  // No status was set for the exit entry, and it reads back as the text null, not as an empty
  // string.
  EXPECT_EQ(entries[1].status, "null");
  EXPECT_EQ(entries[1].fault, "exit");
  EXPECT_TRUE(entries[2].raised);
  EXPECT_EQ(entries[2].to, ":1.9");
  EXPECT_EQ(entries[2].seq, 3);
}

TEST(JournalTest, ControlCharactersComeBackAsWritten) {
  test_support::TempFolder folder;
  const std::string path = folder.PathOf("journal.jsonl");
  // The doubled backslash makes the tail six plain characters, which must not come back as one
  // control character.
  const std::string text = std::string("a\x01b\x1f c\\u0001");
  {
    Journal journal(path);
    JournalEntry call;
    call.op = "UnfoldBatchService.SetWorkFolder";
    call.args = cad::wire::ToJson(cad::wire::WireValues{WireValue::Text(text)});
    call.status = "0";
    call.caller = text;
    journal.Write(call);
  }
  const auto entries = ReadJournalFile(path);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].caller, text);
  // The caller is already decoded when read, but args stays JSON text and needs a parse before it
  // can be compared.
  const auto args = nlohmann::json::parse(entries[0].args);
  ASSERT_TRUE(args.is_array());
  EXPECT_EQ(args.at(0).get<std::string>(), text);
}

TEST(JournalTest, ForeignLinesAreSkipped) {
  // In turn: no JSON at all, valid JSON without an op, and an args array that breaks off after a
  // comma.
  EXPECT_FALSE(ParseJournalLine("not json"));
  EXPECT_FALSE(ParseJournalLine("{\"seq\":1}"));
  EXPECT_FALSE(ParseJournalLine("{\"op\":\"x\",\"args\":[1,}"));
}

}  // namespace
}  // namespace cadsim
