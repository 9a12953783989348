// The timers of the main window on virtual time: the fixed-interval run, the time-of-day run,
// the 15-second list refresh and the command-line batch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/parametric/window/run_control_fixture.h"
#include "tests/support/virtual_clock.h"

namespace {

namespace ids = formiva_ids;
namespace timers = formiva_timers;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Milliseconds, the unit of the timers and of RunFor. The largest span used, two days, is
// 172,800,000 and fits in 32 bits.
constexpr std::uint32_t kMinute = 60'000;
constexpr std::uint32_t kHour = 60 * kMinute;
constexpr std::uint32_t kDay = 24 * kHour;

// A time in 2024, the virtual clock's year.
platform::LocalTime At(int month, int day, int hour, int minute, int second = 0) {
  return test_support::LocalTimeAt(2024, month, day, hour, minute, second);
}

// The year is left out, since At() gives every date the same one. The text is 14 characters, as in
// "01-10 08:31:10", well within the buffer.
std::string Text(const platform::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d:%02d", t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

class TimersTest : public RunControlFixture {
 protected:
  // Records the local time of every execution.
  void RecordExecutionTimes() {
    // The clock is read inside the call, so the text is the virtual time at which the run really
    // started. Without this hook run_times_ stays empty, so it must be set before the timer can
    // fire.
    cad_.OnCall("ParametricService.Execute", [this] { run_times_.push_back(Text(clock_.Now())); });
  }

  // Starts the time-of-day timer for hour:minute.
  void StartTimeOfDay(CFormivaDlg& window, int hour, int minute) {
    // The mode comes first because the hour and minute boxes are disabled in fixed-interval mode.
    // ChooseItem takes a row index, which here equals the value, as the rows count up from "00".
    ASSERT_TRUE(window.Click(ids::kTimeOfDayMode));
    ASSERT_TRUE(window.ChooseItem(ids::kHour, hour));
    ASSERT_TRUE(window.ChooseItem(ids::kMinute, minute));
    ASSERT_TRUE(window.Click(ids::kStartTimer));
    ASSERT_TRUE(window.IsChecked(ids::kStartTimer));
  }

  std::vector<std::string> run_times_;
};

TEST_F(TimersTest, TheFixedIntervalRunComesEveryPeriodAfterTheStart) {
  WriteSettings("job", "[Setting]\nTimerInterval=2\n");
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  EXPECT_TRUE(TimerArmed(*window, timers::kRunTimer));
  EXPECT_TRUE(TimerArmed(*window, timers::kRefreshTimer));
  EXPECT_FALSE(window->IsItemEnabled(ids::kRunNow));

  // The interval is in minutes, so 2 means 120,000 ms. Nothing runs at the start or at 119,999 ms;
  // the next millisecond brings the first run, and a further two minutes the second.
  loop_.RunFor(2 * kMinute - 1);
  EXPECT_EQ(Executions(), 0);
  loop_.RunFor(1);
  EXPECT_EQ(Executions(), 1);
  loop_.RunFor(2 * kMinute);
  EXPECT_EQ(Executions(), 2);
  EXPECT_FALSE(window->IsBusy());
  EXPECT_TRUE(window->IsVisible());
}

// The hook pumps messages from inside Execute, so timer events arrive while the run is still on
// the stack. They must neither start a second run nor rebuild the list.
TEST_F(TimersTest, NoTimerWorkHappensWhileATimedRunIsInProgress) {
  WriteSettings("job", "[Setting]\nTimerInterval=1\n");
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  bool busy_during_run = false;
  // -1 means the hook has not finished its check yet; from 0 on, later runs pass through it
  // without pumping again.
  int nested_runs = -1;
  std::vector<std::string> rows_after_pumping;
  cad_.OnCall("ParametricService.Execute", [&] {
    if (nested_runs >= 0) {
      return;
    }
    busy_during_run = window->IsBusy();
    // A message box during the run lets queued timer events through; a refresh event that
    // was already queued when the run began comes, too.
    temp_.WriteFile("job/late.xls", "x");
    // A zero delay makes the refresh event due at once. The ten minutes are ten times the run
    // interval, so a run timer still at work would also be due in the pump.
    window->SetTimer(timers::kRefreshTimer, 0);
    clock_.Advance(std::chrono::minutes(10));
    loop_.PumpPendingMessages();
    // The run in progress is already counted, so one is taken off: a count of 1 gives 0 nested
    // runs.
    nested_runs = Executions() - 1;
    rows_after_pumping = Column(*window, 0);
  });

  loop_.RunFor(kMinute);
  EXPECT_TRUE(busy_during_run);
  EXPECT_EQ(nested_runs, 0);
  // The file was written before the pump, so a refresh that did its work would have listed it. Its
  // absence shows that the event was ignored.
  EXPECT_THAT(rows_after_pumping, Not(Contains("late.xls")));
  // The list after the run shows it, and the timers go on.
  EXPECT_THAT(Column(*window, 0), Contains("late.xls"));
  EXPECT_FALSE(window->IsBusy());
  EXPECT_TRUE(TimerArmed(*window, timers::kRunTimer));
  EXPECT_TRUE(TimerArmed(*window, timers::kRefreshTimer));
}

TEST_F(TimersTest, TheRefreshKeepsTheUsersChecksEveryFifteenSeconds) {
  const auto window = OpenWindow();
  // Leaving the target box refreshes the list without the checks; the user does that first.
  ASSERT_TRUE(window->SetFocus(ids::kStartTimer));
  ASSERT_TRUE(window->SetRowCheck(ids::kWorkbookList, 0, true));
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  // The new workbook exists from the start but appears only with the tick at 15,000 ms. It comes
  // in unchecked, while a.xls keeps the user's check.
  temp_.WriteFile("job/c.xlsm", "x");
  loop_.RunFor(15'000 - 1);
  EXPECT_THAT(Column(*window, 0), ElementsAre("a.xls", "b.xlsx"));
  loop_.RunFor(1);
  EXPECT_THAT(Checks(*window), ElementsAre("a.xls+", "b.xlsx-", "c.xlsm-"));
}

// The same button starts and stops the timer, so the second click is the stop.
TEST_F(TimersTest, StoppingTheTimerStopsBothTimersAndEnablesTheControlsOfTheMode) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  for (const int id : {ids::kRunNow, ids::kFixedInterval, ids::kTimeOfDayMode, ids::kInterval,
                       ids::kIntervalSpin, ids::kHour, ids::kMinute}) {
    EXPECT_FALSE(window->IsItemEnabled(id)) << id;
  }
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  EXPECT_FALSE(TimerArmed(*window, timers::kRunTimer));
  EXPECT_FALSE(TimerArmed(*window, timers::kRefreshTimer));
  EXPECT_FALSE(window->IsBusy());
  for (const int id : {ids::kRunNow, ids::kFixedInterval, ids::kTimeOfDayMode, ids::kInterval,
                       ids::kIntervalSpin}) {
    EXPECT_TRUE(window->IsItemEnabled(id)) << id;
  }
  // The window is in fixed-interval mode, so stopping gives back only that mode's controls; hour
  // and minute belong to the other mode and stay disabled.
  EXPECT_FALSE(window->IsItemEnabled(ids::kHour));
  EXPECT_FALSE(window->IsItemEnabled(ids::kMinute));
  loop_.RunFor(kHour);
  EXPECT_EQ(Executions(), 0);
}

// The seconds of the start matter: the timer ticks every minute counted from it, so they reappear
// in first_run.
struct TimeOfDayCase {
  platform::LocalTime start;
  int hour;
  int minute;
  std::string first_run;
};

// Readable names for the test list.
void PrintTo(const TimeOfDayCase& c, std::ostream* out) {
  *out << c.hour << ':' << c.minute << " first at " << c.first_run;
}

// TimersTest is already a gtest fixture, so the parameters come in through the interface class;
// TestWithParam would bring a second Test base.
class TimeOfDayTest : public TimersTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TimeOfDayTest, RunsOnceAtTheFirstMinuteTickFromTheChosenTime) {
  // The clock is set before the window opens and the recorder before the timer starts, so the
  // target day and the recorded times both follow from the case.
  clock_.SetLocalTime(GetParam().start);
  const auto window = OpenWindow();
  RecordExecutionTimes();
  StartTimeOfDay(*window, GetParam().hour, GetParam().minute);
  // The loop stops at the first recorded run. Two days is only the limit, enough for a target that
  // falls on the next day.
  loop_.RunUntil([this] { return !run_times_.empty(); }, 2 * kDay);
  EXPECT_THAT(run_times_, ElementsAre(GetParam().first_run));
}

// Starting at 8:30:10, the first tick is 8:31:10, already past 8:30, so the run comes then.
// Starting at 8:31:00, the target is tomorrow, and the tick 1,439 minutes later falls exactly on
// 8:30:00.
INSTANTIATE_TEST_SUITE_P(Starts, TimeOfDayTest,
                         ::testing::Values(
                             // The chosen minute itself is still to come.
                             TimeOfDayCase{At(1, 10, 8, 30, 10), 8, 30, "01-10 08:31:10"},
                             // Just past it: the next day.
                             TimeOfDayCase{At(1, 10, 8, 31, 0), 8, 30, "01-11 08:30:00"},
                             // Over the end of the month.
                             TimeOfDayCase{At(1, 31, 9, 0, 0), 8, 0, "02-01 08:00:00"}));

TEST_F(TimersTest, TheTimeOfDayRunComesOnceADay) {
  clock_.SetLocalTime(At(3, 4, 7, 0, 30));
  const auto window = OpenWindow();
  RecordExecutionTimes();
  StartTimeOfDay(*window, 7, 2);
  // Ticks fall on second 30, so 7:01:30 is too early and 7:02:30 runs. The span ends at 7:03:30 on
  // the next day, one tick after the second run, and that tick adds no third one because the
  // target is already the 6th.
  loop_.RunFor(kDay + 3 * kMinute);
  EXPECT_THAT(run_times_, ElementsAre("03-04 07:02:30", "03-05 07:02:30"));
  EXPECT_EQ(window->TargetDate().day, 6);
  EXPECT_TRUE(TimerArmed(*window, timers::kRunTimer));
}

// Started at 9:00 for 8:00, the timer aims at 1 February. On waking on the 2nd, that target is
// overdue and runs; the next target, the 2nd, is past 8:00 too and runs as well. Only the 3rd lies
// ahead, so the runs stop there.
TEST_F(TimersTest, AfterAMissedDayTheTimeOfDayRunComesTwiceThenWaitsForTomorrow) {
  clock_.SetLocalTime(At(1, 31, 9, 0, 0));
  const auto window = OpenWindow();
  RecordExecutionTimes();
  StartTimeOfDay(*window, 8, 0);
  loop_.RunFor(kHour);
  EXPECT_TRUE(run_times_.empty());
  // The computer sleeps until 2 February, 10:00.
  clock_.SetLocalTime(At(2, 2, 10, 0, 0));
  loop_.RunFor(kMinute);
  EXPECT_THAT(run_times_, ElementsAre("02-02 10:01:00", "02-02 10:01:00"));
  EXPECT_EQ(window->TargetDate().month, 2);
  EXPECT_EQ(window->TargetDate().day, 3);
  loop_.RunFor(2 * kHour);
  EXPECT_EQ(run_times_.size(), 2u);
}

TEST_F(TimersTest, AnIntervalTextChangedToNothingDuringTheTimerKeepsTheLastInterval) {
  WriteSettings("job", "[Setting]\nTimerInterval=3\n");
  const auto window = OpenWindow();
  ASSERT_TRUE(window->Click(ids::kStartTimer));
  // A settings file chosen while the timer runs puts its text in.
  const std::string other = WriteSettings("other", "[Setting]\nTimerInterval=abc\n");
  // The text "abc" gives no number, so the interval of 3 from the start stays in force, and both
  // runs come three minutes apart.
  window->ChooseTargetFolder(other);
  loop_.RunFor(3 * kMinute);
  ASSERT_EQ(Executions(), 1);
  EXPECT_EQ(window->IntervalMinutes(), 3);
  loop_.RunFor(3 * kMinute);
  EXPECT_EQ(Executions(), 2);
}

TEST_F(TimersTest, TheCommandLineRunsItsWorkbooksOnceAndClosesTheProgram) {
  WriteSettings("job", "[Setting]\nLargeAssemblyMode=1\n");
  const std::string start =
      WriteSettings("start", "[Setting]\nProcessBackground=1\nModelFolder=1\n");
  // The start folder and the workbooks' folder set different options, so the calls to the add-in
  // show whose settings were used.
  cad_.Memory().parametric.target_folder = start;
  temp_.WriteFile("job/notes.txt", "x");
  temp_.WriteFile("job/C.XLSM", "x");
  temp_.MakeFolder("job/folder.xls");
  const auto window = std::make_unique<CFormivaDlg>(loop_, RecordedPorts());
  // The arguments go in before the window is created, because creation already arms the
  // command-line timer.
  window->SetCommandLineArguments({job_ + "/notes.txt", job_ + "/C.XLSM", job_ + "/missing.xls",
                                   job_ + "/folder.xls", job_ + "/b.xlsx"});
  ASSERT_TRUE(window->CreateMainWindow());
  EXPECT_TRUE(window->CommandLineMode());
  EXPECT_TRUE(TimerArmed(*window, timers::kCommandLineTimer));
  // Starts as true, so a false afterwards proves both that the hook ran and that the window was
  // hidden during the run.
  bool visible_during_run = true;
  cad_.OnCall("ParametricService.Execute", [&] { visible_during_run = window->IsVisible(); });
  // Drops the calls made while the window was being set up, so the checks below see only those of
  // the batch.
  cad_.ClearJournal();

  loop_.RunUntilIdle();
  EXPECT_FALSE(TimerArmed(*window, timers::kCommandLineTimer));
  EXPECT_EQ(Executions(), 1);
  EXPECT_FALSE(visible_during_run);
  const std::vector<std::string> lines = cad_.Lines("ParametricService");
  std::vector<std::string> added;
  for (const std::string& line : lines) {
    // With position 0, rfind finds the text only at the start of the line, so this is a prefix
    // test.
    if (line.rfind("ParametricService.AddWorkbook", 0) == 0) {
      added.push_back(line);
    }
  }
  // C.XLSM stands before b.xlsx, which is the order of the command line and not the sorted order
  // of the list. Each workbook gets its own CommitEntry, and a single Execute handles both.
  EXPECT_THAT(added, ElementsAre("ParametricService.AddWorkbook(\"" + job_ + "/C.XLSM\")",
                                 "ParametricService.AddWorkbook(\"" + job_ + "/b.xlsx\")"));
  EXPECT_EQ(cad_.CallCount("ParametricService.CommitEntry"), 2);
  EXPECT_THAT(lines, Contains("ParametricService.SetLargeAssemblyMode(TRUE)"));
  // The starting folder's options are not the workbook's.
  EXPECT_THAT(lines, Not(Contains("ParametricService.SetBackground(TRUE)")));
  EXPECT_THAT(lines, Not(Contains("ParametricService.SetFixModelFolder(TRUE)")));
  EXPECT_THAT(lines, Contains("ParametricService.SetFolderHistory(0, \"" + job_ + "\")"));
  EXPECT_THAT(log_, ElementsAre("InitializeHelp", "UninitializeHelp", "EndProgram"));
  EXPECT_TRUE(window->IsVisible());
}

// One name has a workbook extension but no file, the other has no extension at all. Nothing is
// left to run, yet the program still ends, exactly once.
TEST_F(TimersTest, ACommandLineWithoutWorkbooksJustCloses) {
  const auto window = OpenWindow({temp_.PathOf("nothing.xls"), "readme"});
  loop_.RunUntilIdle();
  EXPECT_EQ(Executions(), 0);
  EXPECT_EQ(end_program_calls_, 1);
}

// The counterpart of the two tests above: a window opened by hand must not close itself once the
// loop is idle.
TEST_F(TimersTest, WithoutACommandLineNoBatchTimerIsSet) {
  const auto window = OpenWindow();
  EXPECT_FALSE(window->CommandLineMode());
  EXPECT_FALSE(TimerArmed(*window, timers::kCommandLineTimer));
  loop_.RunUntilIdle();
  EXPECT_EQ(end_program_calls_, 0);
}

}  // namespace
