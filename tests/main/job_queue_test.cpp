// The job queue without a window: sequences of the user's actions and the runner's reports,
// and the rows, jobs, boxes and state they lead to.
#include "main/job_queue.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/progress_message.h"
#include "test_support.h"

namespace {

using quorbit::JobQueue;
using State = JobQueue::State;
using testing_support::TempDir;

// The event loop the queue's timers need; no display.
QCoreApplication& App() {
  // Keeps one application for the whole test program, made on the first call; each test calls this
  // before it builds a queue, so the queue's timers and signals have an event loop.
  // QCoreApplication holds on to argc and argv, so they are static and outlive it.
  static int argc = 1;
  static char name[] = "job_queue_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// The quoted items of a command line, in order.
std::vector<std::string> Quoted(const std::string& command) {
  // Pairs each double quote with the next one and keeps the text between them; text outside quotes
  // is dropped. For `"enc" -i "/in/a.flv" "out.avi"` it gives enc, /in/a.flv and out.avi.
  std::vector<std::string> items;
  for (size_t open = command.find('"'); open != std::string::npos;) {
    const size_t close = command.find('"', open + 1);
    items.push_back(command.substr(open + 1, close - open - 1));
    // Searches from just past the closing quote, so the closing quote is never taken as the next
    // opening one.
    open = command.find('"', close + 1);
  }
  return items;
}

// Records the jobs; the test plays the runner.
class FakeLink : public quorbit::RunnerLink {
 public:
  // Only writes down what the queue asked for; no process runs. The test then answers as the
  // runner would, through Report and Gone.
  void StartJob(bool probe, const std::string& command) override {
    const std::vector<std::string> items = Quoted(command);
    // The source follows the encoder; a conversion's output is the last item.
    jobs.push_back(std::string(probe ? "probe " : "convert ") + items.at(1));
    // A probe clears output, so kConverted writes only where a conversion was told to write; this
    // is the encoder's temporary, not the output's own name.
    output = probe ? std::string() : items.back();
  }
  void Abandon() override { ++abandoned; }
  // Answers at once unless holdStop: then the test answers through stopDone.
  bool BeginStop(std::function<void()> done) override {
    // Counts every request, also the ones answered false below, so the tests can check that a
    // second Stop asks nothing more.
    ++stops;
    // Returning false tells the queue that the stop could not be sent because the runner has no
    // window yet. The queue then either ends the batch with the job in flight or waits for
    // JOB_STARTED, as the cases below show.
    if (!runnerWindow) return false;
    // With holdStop the callback is kept and not called, so the queue stays Stopping until the
    // test calls stopDone.
    if (holdStop)
      stopDone = std::move(done);
    else if (done)
      done();
    return true;
  }
  // Emits the report signal the queue listens to, as if the runner had sent it. A probe's
  // JOB_ENDED carries the source's length in seconds as value.
  void Report(uint32_t code, int32_t value, const std::string& reason = {}) {
    emit report(code, value, reason);
  }
  // Emits runnerGone, as when the runner exits without a report or misses a deadline.
  void Gone(const std::string& reason) { emit runnerGone(reason); }

  std::vector<std::string> jobs;
  std::string output;  // of the conversion in flight
  // stops counts BeginStop calls and abandoned counts Abandon calls.
  int stops = 0, abandoned = 0;
  // Read by BeginStop; kStop and kWindow set it before they act.
  bool runnerWindow = true;
  bool holdStop = false;
  std::function<void()> stopDone;
};

// Each step is one action of the user or one report of the runner, run in order against one queue.
enum class Do {
  kAdd,        // text: a source path
  kListed,     // the probe in flight finds value seconds
  // A value of 0 with a reason fails the probe or conversion in flight, while JOB_ENCODER_FAILED
  // gives a failed conversion its reason.
  kEnd,        // JOB_ENDED value, with text as the runner's reason
  kConverted,  // the conversion in flight writes its output and ends well
  kProgress,   // JOB_PROGRESS value
  kGone,       // the runner ended without a report; text is why
  kConvert,    // Convert, overwrite on when value is 1, into the output folder named by text:
               // the test's folder when empty, none typed when "-", else a folder in the
               // test's folder, made first when the name ends in '/'
  kStop,       // Stop; value 0 when no runner window exists yet
  kClear,
  kRemove,    // listed row value
  // The file is written into the test's own folder, so it clashes only with a kConvert whose text
  // is empty.
  kExisting,  // an output named text already stands in the output folder
  kWindow,    // the runner's window appears: JOB_STARTED
};

// text and value default to empty and 0, so a step names only what it uses.
struct Step {
  Do what;
  std::string text = {};
  int value = 0;
};

// The last six fields are what the whole sequence must leave behind, all compared at the end of
// the test.
struct Case {
  const char* name;
  std::vector<Step> steps;
  State state;
  std::vector<std::string> rows;     // "path status [tooltip]"
  std::vector<std::string> jobs;     // "probe path" / "convert path", in order
  std::vector<std::string> notices;  // "text | details"
  std::string ended;                 // "failures of count", empty when no batch ended
  // For example, "of 30" then "5" means a batch of 30 seconds that was then given position 5.
  std::vector<std::string> bar;      // every position the bar was given, in order
};

class JobQueueTable : public ::testing::TestWithParam<Case> {};

TEST_P(JobQueueTable, ReportsLeadToTheirRowsJobsAndState) {
  // The application must exist before the queue is built, since the queue's timers need it.
  App();
  const Case& c = GetParam();
  TempDir dir;
  // Declared before the queue, so the link is destroyed after the queue that points at it.
  FakeLink link;
  JobQueue queue(&link);
  // The thumbnail's folder exists here; the test below with a missing folder shows what happens
  // otherwise.
  queue.SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));

  std::vector<std::vector<std::string>> rows;  // path, status, tooltip
  std::vector<std::string> notices, bar;
  std::string ended;
  // Rows must be listed in order: the new row's index has to equal the number of rows so far, so a
  // row listed out of order fails the test. The "Ready" status is set here by the test.
  QObject::connect(&queue, &JobQueue::rowListed, [&](int row) {
    ASSERT_EQ(row, static_cast<int>(rows.size()));
    rows.push_back({queue.entries()[static_cast<size_t>(row)].filepath, "Ready", ""});
  });
  QObject::connect(&queue, &JobQueue::rowRemoved, [&](int row) { rows.erase(rows.begin() + row); });
  QObject::connect(&queue, &JobQueue::rowsCleared, [&] { rows.clear(); });
  QObject::connect(&queue, &JobQueue::rowStatusChanged,
                   [&](int row, const QString& status, const QString& reason) {
                     rows.at(static_cast<size_t>(row))[1] = status.toStdString();
                     // An empty reason leaves the tooltip as it was, so a failure's reason stays
                     // shown after later status changes.
                     if (!reason.isEmpty())
                       rows.at(static_cast<size_t>(row))[2] = reason.toStdString();
                   });
  QObject::connect(&queue, &JobQueue::noticeRaised, [&](const quorbit::Notice& n) {
    notices.push_back(n.text.toStdString() + " | " + n.details.toStdString());
  });
  // The length the signal gives must match what the queue reports, and it opens the bar's record
  // as "of N".
  QObject::connect(&queue, &JobQueue::batchStarted, [&](int, int64_t seconds) {
    EXPECT_EQ(seconds, queue.batchSeconds());
    bar.push_back("of " + std::to_string(seconds));
  });
  QObject::connect(&queue, &JobQueue::progressChanged,
                   [&](int64_t position) { bar.push_back(std::to_string(position)); });
  // The record names the failures and the count, then each failed path with its reason, e.g. "1 of
  // 2, /in/a.flv: the encoder was ended by signal 9".
  QObject::connect(&queue, &JobQueue::batchEnded, [&](const JobQueue::BatchEnd& end) {
    ended = std::to_string(end.failures()) + " of " + std::to_string(end.count);
    for (const auto& [path, reason] : end.failureReasons) ended += ", " + path + ": " + reason;
  });

  for (const Step& step : c.steps) {
    switch (step.what) {
      case Do::kAdd:
        queue.Add({step.text});
        break;
      // A probe that ends with value 0 and no reason is refused with "the encoder found no
      // duration", as the first case shows.
      case Do::kListed:
        link.Report(common::JOB_ENDED, step.value);
        break;
      case Do::kEnd:
        link.Report(common::JOB_ENDED, step.value, step.text);
        break;
      case Do::kConverted:
        // Writes where the conversion in flight was told to write and then reports success; the
        // case of a run that ends well with no output shows that the queue checks this file.
        testing_support::WriteWholeFile(link.output, "converted");
        link.Report(common::JOB_ENDED, 0);
        break;
      case Do::kProgress:
        link.Report(common::JOB_PROGRESS, step.value);
        break;
      case Do::kGone:
        link.Gone(step.text);
        break;
      case Do::kConvert: {
        JobQueue::BatchOptions options;
        // Worked mapping: "" gives the test's folder, "-" gives no folder, "missing" gives a
        // folder that is never made, and "out/" gives a folder that is made first.
        options.outputFolder = step.text.empty()  ? dir.path()
                               : step.text == "-" ? std::string()
                                                  : dir.File(step.text);
        if (!step.text.empty() && step.text.back() == '/')
          std::filesystem::create_directories(options.outputFolder);
        options.overwrite = step.value == 1;
        // An empty text means the batch was accepted; any other text is kept as a notice with
        // empty details, e.g. "No flv file added! | ".
        const QString problem = queue.Start(options);
        if (!problem.isEmpty()) notices.push_back(problem.toStdString() + " | ");
        break;
      }
      case Do::kStop:
        // Set before Stop so that BeginStop answers false when value is 0.
        link.runnerWindow = step.value != 0;
        queue.Stop();
        break;
      case Do::kClear:
        queue.Clear();
        break;
      case Do::kRemove:
        queue.Remove(step.value);
        break;
      case Do::kExisting:
        testing_support::WriteWholeFile(dir.File(step.text), "earlier");
        break;
      case Do::kWindow:
        // The window appears and JOB_STARTED reaches the queue; a Stop held back until then is
        // sent now.
        link.runnerWindow = true;
        link.Report(common::JOB_STARTED, 0);
        break;
    }
  }
  std::vector<std::string> shown;
  // Shown as "path status" with " [tooltip]" added when a reason was given.
  for (const auto& row : rows)
    shown.push_back(row[0] + " " + row[1] + (row[2].empty() ? "" : " [" + row[2] + "]"));
  EXPECT_EQ(shown, c.rows);
  EXPECT_EQ(link.jobs, c.jobs);
  EXPECT_EQ(notices, c.notices);
  EXPECT_EQ(ended, c.ended);
  EXPECT_EQ(bar, c.bar);
  EXPECT_EQ(queue.state(), c.state);
  // The listed entries are the rows, in order; the rest wait.
  ASSERT_GE(queue.entries().size(), rows.size());
  EXPECT_EQ(queue.listedCount(), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(queue.entries()[i].filepath, rows[i][0]);
}

// Bar worked example from the late-progress case: a lasts 10 s and b 20 s, so the batch is "of
// 30". Progress 5 shows 5, and a's end moves the bar to 10. Progress 9 now belongs to b and shows
// 19, b's end shows 30, and progress 20 after the batch shows nothing. Percentages follow the same
// way: 3 of 10 seconds is "30%", 15 of 10 is "150%".
const Case kCases[] = {
    {"files are listed in order and the refused one goes with its reason",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kAdd, "/in/b.flv"},
      {Do::kAdd, "/in/c.flv"},
      {Do::kListed, "", 65},
      {Do::kEnd, "/in/b.flv: Invalid data found when processing input", 0},
      {Do::kListed, "", 3725},
      {Do::kAdd, "/in/d.flv"},
      {Do::kEnd, "", 0}},
     State::kIdle,
     {"/in/a.flv Ready", "/in/c.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "probe /in/c.flv", "probe /in/d.flv"},
     {"Failed to load: /in/b.flv | /in/b.flv: Invalid data found when processing input",
      "Failed to load: /in/d.flv | the encoder found no duration"},
     "",
     {}},
    {"a name that would break out of its quotes is refused at once",
     {{Do::kAdd, "/in/say \"hi\".flv"},
      {Do::kAdd, "/in/line\nbreak.flv"},
      {Do::kAdd, "/in/ok.flv"}},
     State::kProbing,
     {},
     {"probe /in/ok.flv"},
     {"Failed to load: /in/say \"hi\".flv | its name holds a double quote or a line break, which "
      "the encoder cannot be given; rename the file to add it",
      "Failed to load: /in/line\nbreak.flv | its name holds a double quote or a line break, "
      "which the encoder cannot be given; rename the file to add it"},
     "",
     {}},
    {"an end report with nothing in flight changes nothing",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kListed, "", 42},
      {Do::kProgress, "", 3}},
     State::kIdle,
     {"/in/a.flv Ready"},
     {"probe /in/a.flv"},
     {},
     "",
     {}},
    {"a probe past its deadline fails its file and the queue goes on",
     {{Do::kAdd, "/in/fifo.flv"},
      {Do::kAdd, "/in/a.flv"},
      {Do::kGone, "the source did not answer for 30 s"},
      {Do::kListed, "", 10}},
     State::kIdle,
     {"/in/a.flv Ready"},
     {"probe /in/fifo.flv", "probe /in/a.flv"},
     {"Failed to load: /in/fifo.flv | the source did not answer for 30 s"},
     "",
     {}},
    {"Clear during a probe drops every row and the late result; the next Add probes afresh",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 5},
      {Do::kAdd, "/in/b.flv"},
      {Do::kAdd, "/in/c.flv"},
      {Do::kClear},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/d.flv"},
      {Do::kListed, "", 20}},
     State::kIdle,
     {"/in/d.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "probe /in/d.flv"},
     {},
     "",
     {}},
    {"late progress after an end report goes to the next row, after the batch to nothing",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 20},
      {Do::kConvert, "", 1},
      {Do::kProgress, "", 5},
      {Do::kConverted},
      {Do::kProgress, "", 9},
      {Do::kConverted},
      {Do::kProgress, "", 20}},
     State::kIdle,
     {"/in/a.flv Done", "/in/b.flv Done"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv", "convert /in/b.flv"},
     {},
     "0 of 2",
     {"of 30", "5", "10", "19", "30"}},
    {"an end report that crosses a Stop starts nothing",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 1},
      {Do::kProgress, "", 3},
      {Do::kStop, "", 1},
      {Do::kConverted},
      {Do::kProgress, "", 4}},
     State::kIdle,
     {"/in/a.flv 30%", "/in/b.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv"},
     {},
     "",
     {"of 20", "3"}},
    {"a file added during the batch is probed once it is stopped",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 1},
      {Do::kAdd, "/in/c.flv"},
      {Do::kStop, "", 1},
      {Do::kListed, "", 5}},
     State::kIdle,
     {"/in/a.flv Ready", "/in/c.flv Ready"},
     {"probe /in/a.flv", "convert /in/a.flv", "probe /in/c.flv"},
     {},
     "",
     {"of 10"}},
    {"Stop before the runner's window exists ends the batch with the conversion in flight",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 20},
      {Do::kConvert, "", 1},
      {Do::kStop, "", 0},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Done", "/in/b.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv"},
     {},
     "",
     {"of 30"}},
    {"Stop before the runner's window exists is sent once the window appears",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 20},
      {Do::kConvert, "", 1},
      {Do::kStop, "", 0},
      {Do::kWindow},
      {Do::kProgress, "", 4}},
     State::kIdle,
     {"/in/a.flv Ready", "/in/b.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv"},
     {},
     "",
     {"of 30"}},
    {"a run of skipped files starts no runner",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 20},
      {Do::kAdd, "/in/c.flv"},
      {Do::kListed, "", 30},
      {Do::kExisting, "a.avi"},
      {Do::kExisting, "c.avi"},
      {Do::kConvert, "", 0},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Skipped", "/in/b.flv Done", "/in/c.flv Skipped"},
     {"probe /in/a.flv", "probe /in/b.flv", "probe /in/c.flv", "convert /in/b.flv"},
     {},
     "0 of 3",
     {"of 60", "10", "30", "60"}},
    {"a failure keeps its reason for the row and the end",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 10},
      {Do::kExisting, "b.avi"},
      {Do::kConvert, "", 1},
      {Do::kEnd, "the encoder was ended by signal 9", common::JOB_ENCODER_FAILED},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Failed [the encoder was ended by signal 9]", "/in/b.flv Overwritten"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv", "convert /in/b.flv"},
     {},
     "1 of 2, /in/a.flv: the encoder was ended by signal 9",
     {"of 20", "10", "20"}},
    {"a runner gone mid-conversion fails its row and the batch goes on",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 1},
      {Do::kGone, "the runner ended without a report"},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Failed [the runner ended without a report]", "/in/b.flv Done"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv", "convert /in/b.flv"},
     {},
     "1 of 2, /in/a.flv: the runner ended without a report",
     {"of 20", "10", "20"}},
    {"Convert during a probe waits for it; files waiting are not in the batch",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kAdd, "/in/c.flv"},
      {Do::kConvert, "", 1},
      {Do::kListed, "", 20},
      {Do::kConverted},
      {Do::kListed, "", 30}},
     State::kIdle,
     {"/in/a.flv Done", "/in/b.flv Ready", "/in/c.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/a.flv", "probe /in/c.flv"},
     {},
     "0 of 1",
     {"of 10", "10"}},
    {"a stopped output is converted again, not skipped",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 0},
      {Do::kStop, "", 1},
      {Do::kConvert, "", 0},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Done"},
     {"probe /in/a.flv", "convert /in/a.flv", "convert /in/a.flv"},
     {},
     "0 of 1",
     {"of 10", "of 10", "10"}},
    {"Convert refuses an empty list",
     {{Do::kConvert, "", 1}},
     State::kIdle,
     {},
     {},
     {"No flv file added! | "},
     "",
     {}},
    {"Convert refuses an output folder that is missing, not given, or would break its quotes",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "missing", 1},
      {Do::kConvert, "-", 1},
      {Do::kConvert, "q.mp3\" -f mp3 \"PROOF.txt/", 1},
      {Do::kConvert, "line\nbreak/", 1}},
     State::kIdle,
     {"/in/a.flv Ready"},
     {"probe /in/a.flv"},
     {"The output directory does not exists! | ", "The output directory does not exists! | ",
      "The name of the output directory cannot be used: it holds a double quote or a line "
      "break. | ",
      "The name of the output directory cannot be used: it holds a double quote or a line "
      "break. | "},
     "",
     {}},
    {"a run that ends well without an output fails",
     {{Do::kAdd, "/in/a.flv"}, {Do::kListed, "", 10}, {Do::kConvert, "", 1}, {Do::kEnd, "", 0}},
     State::kIdle,
     {"/in/a.flv Failed [the encoder wrote no output]"},
     {"probe /in/a.flv", "convert /in/a.flv"},
     {},
     "1 of 1, /in/a.flv: the encoder wrote no output",
     {"of 10", "10"}},
    {"Remove and Clear are refused during a batch; progress past the length is shown as is",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 1},
      {Do::kRemove, "", 0},
      {Do::kClear},
      {Do::kProgress, "", 15}},
     State::kConverting,
     {"/in/a.flv 150%"},
     {"probe /in/a.flv", "convert /in/a.flv"},
     {},
     "",
     {"of 10", "15"}},
    {"Remove takes the row out of the list and the batch",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/b.flv"},
      {Do::kListed, "", 20},
      {Do::kRemove, "", 0},
      {Do::kConvert, "", 1}},
     State::kConverting,
     {"/in/b.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "convert /in/b.flv"},
     {},
     "",
     {"of 20"}},
};

// Each case runs as its own test, named from its description.
INSTANTIATE_TEST_SUITE_P(Sequences, JobQueueTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// A probe whose picture file cannot be made fails with that reason, before any runner.
TEST(JobQueue, APictureFileThatCannotBeMadeFailsTheProbeWithWhy) {
  App();
  TempDir dir;
  FakeLink link;
  JobQueue queue(&link);
  // The thumbnail's folder does not exist, so the picture file cannot be made.
  const std::string thumb = dir.File("missing/thumb.jpg");
  queue.SetPaths(dir.File("encoder"), thumb);
  std::vector<quorbit::Notice> notices;
  QObject::connect(&queue, &JobQueue::noticeRaised,
                   [&](const quorbit::Notice& n) { notices.push_back(n); });
  queue.Add({"/in/a.flv"});
  // Pumps the event loop until a notice comes, since the failure may be reported from a queued
  // event rather than within Add.
  ASSERT_TRUE(testing_support::WaitUntil([&] {
    QCoreApplication::processEvents();
    return !notices.empty();
  }));
  EXPECT_EQ(notices[0].text.toStdString(), "Failed to load: /in/a.flv");
  EXPECT_EQ(notices[0].details.toStdString(),
            "the thumbnail " + thumb + " could not be made: No such file or directory");
  // The probe fails before anything reaches the runner.
  EXPECT_TRUE(link.jobs.empty());
  EXPECT_EQ(queue.state(), State::kIdle);
}

// Stop does not wait for the runner: the batch is Stopping, takes no second stop nor a new
// batch and shows no late report, until the runner has answered.
TEST(JobQueue, TheBatchIsStoppingUntilTheRunnerHasAnswered) {
  App();
  TempDir dir;
  FakeLink link;
  // The stop is held, so the queue stays Stopping until the test calls stopDone.
  link.holdStop = true;
  JobQueue queue(&link);
  queue.SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));
  std::vector<std::string> seen;
  QObject::connect(&queue, &JobQueue::batchStopping, [&] { seen.push_back("stopping"); });
  QObject::connect(&queue, &JobQueue::batchStopped, [&] { seen.push_back("stopped"); });
  QObject::connect(
      &queue, &JobQueue::rowStatusChanged,
      [&](int, const QString& status, const QString&) { seen.push_back(status.toStdString()); });
  queue.Add({"/in/a.flv"});
  // The probe reports a length of 10 s, so progress 2 below shows "20%".
  link.Report(common::JOB_ENDED, 10);
  JobQueue::BatchOptions options;
  options.outputFolder = dir.path();
  ASSERT_TRUE(queue.Start(options).isEmpty());
  link.Report(common::JOB_PROGRESS, 2);
  queue.Stop();
  EXPECT_EQ(queue.state(), State::kStopping);
  // A stopping batch still counts as converting.
  EXPECT_TRUE(queue.isConverting());
  // A second Stop while stopping must send nothing: stops stays 1.
  queue.Stop();
  // Start gives no problem text, yet no job starts: jobs holds only the probe and the first
  // conversion.
  EXPECT_TRUE(queue.Start(options).isEmpty());
  // A late progress report shows nothing, so seen gains no new status.
  link.Report(common::JOB_PROGRESS, 5);
  EXPECT_EQ(link.stops, 1);
  EXPECT_EQ(link.jobs.size(), 2u);
  EXPECT_EQ(seen, (std::vector<std::string>{"20%", "stopping"}));
  ASSERT_TRUE(link.stopDone);
  // The runner's answer ends the stop: the state is Idle and batchStopped is emitted.
  link.stopDone();
  EXPECT_EQ(queue.state(), State::kIdle);
  EXPECT_EQ(seen, (std::vector<std::string>{"20%", "stopping", "stopped"}));
}

// What the outputs' names hold through a stop, a failed overwrite and a record an earlier
// version left: the encoder writes a temporary, and an output's name only ever gets a whole
// file; a stop keeps what was written under the partial name.
TEST(JobQueue, AnOutputsNameOnlyEverHoldsAWholeFile) {
  App();
  TempDir dir;
  FakeLink link;
  JobQueue queue(&link);
  queue.SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));
  std::string status, reason;
  JobQueue::BatchEnd end;
  QObject::connect(&queue, &JobQueue::rowStatusChanged,
                   [&](int, const QString& text, const QString& why) {
                     status = text.toStdString();
                     reason = why.toStdString();
                   });
  QObject::connect(&queue, &JobQueue::batchEnded, [&](const JobQueue::BatchEnd& e) { end = e; });
  queue.Add({"/in/a.flv"});
  link.Report(common::JOB_ENDED, 10);
  std::filesystem::create_directory(dir.File("out"));
  const std::string output = dir.File("out/a.avi");
  // Each call starts a batch of a.flv into out, with or without overwrite.
  auto convert = [&](bool overwrite) {
    JobQueue::BatchOptions options;
    options.outputFolder = dir.File("out");
    options.overwrite = overwrite;
    EXPECT_TRUE(queue.Start(options).isEmpty());
  };

  // Stopped: the output's name stays free, what was written is kept beside it.
  convert(false);
  // The encoder is given a temporary name, never the output's own name.
  const std::string first = link.output;
  EXPECT_NE(first, output);
  testing_support::WriteWholeFile(first, "half written");
  link.Report(common::JOB_PROGRESS, 4);
  // Stop moves what was written to a.partial.avi and removes the temporary, leaving a.avi free.
  queue.Stop();
  EXPECT_FALSE(testing_support::FileExists(output));
  EXPECT_FALSE(testing_support::FileExists(first));
  EXPECT_EQ(testing_support::ReadWholeFile(dir.File("out/a.partial.avi")), "half written");

  // So overwrite off converts it again.
  convert(false);
  testing_support::WriteWholeFile(link.output, "converted");
  link.Report(common::JOB_ENDED, 0);
  EXPECT_EQ(status, "Done");
  EXPECT_EQ(testing_support::ReadWholeFile(output), "converted");

  // A failed overwrite leaves the output that was there.
  convert(true);
  testing_support::WriteWholeFile(link.output, "half of a new one");
  // The refused overwrite leaves the earlier a.avi as it was, and the batch counts one failure.
  link.Report(common::JOB_ENDED, common::JOB_REFUSED, "the disk is full");
  EXPECT_EQ(status, "Failed");
  EXPECT_EQ(testing_support::ReadWholeFile(output), "converted");
  EXPECT_EQ(end.failures(), 1);

  // An earlier version's record naming the output: with overwrite off it is neither removed
  // nor called converted.
  struct stat st {};
  // The record names the output by the device and inode of the file now at a.avi, then its path.
  ASSERT_EQ(stat(output.c_str(), &st), 0);
  const std::string record = dir.File("unfinished.list");
  testing_support::WriteWholeFile(record, std::to_string(st.st_dev) + " " +
                                              std::to_string(st.st_ino) + " 0 0 " + output + "\n");
  // Points the queue at the record, so the next batch reads it.
  queue.SetUnfinishedRecord(record);
  // With overwrite off, an output named in the record is skipped, not converted, and its source is
  // listed as unsure at the batch's end.
  convert(false);
  EXPECT_EQ(status, "Skipped");
  EXPECT_EQ(reason,
            "a file of this name exists and may be unfinished; tick overwrite to convert it again");
  EXPECT_EQ(end.converted(), 0);
  ASSERT_EQ(end.unsure.size(), 1u);
  EXPECT_EQ(end.unsure[0].first, "/in/a.flv");
  EXPECT_EQ(testing_support::ReadWholeFile(output), "converted");
  // Nothing of ours is left beside the outputs but the partial one.
  EXPECT_EQ(testing_support::FolderEntries(dir.File("out")),
            (std::vector<std::string>{"a.avi", "a.partial.avi"}));
}

// Shutdown stops the job in flight, and no job starts after it.
TEST(JobQueue, NothingStartsAfterShutdown) {
  App();
  TempDir dir;
  FakeLink link;
  JobQueue queue(&link);
  queue.SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));
  int stopped = 0;
  QObject::connect(&queue, &JobQueue::batchStopped, [&] { ++stopped; });
  queue.Add({"/in/a.flv"});
  link.Report(common::JOB_ENDED, 10);
  JobQueue::BatchOptions options;
  options.outputFolder = dir.path();
  EXPECT_TRUE(queue.Start(options).isEmpty());
  // Shutdown stops the conversion in flight: one stop is sent and batchStopped is emitted once.
  queue.Shutdown();
  EXPECT_EQ(queue.state(), State::kShutDown);
  EXPECT_EQ(link.stops, 1);
  EXPECT_EQ(stopped, 1);
  // An Add after shutdown is ignored: entries stay at one.
  queue.Add({"/in/b.flv"});
  EXPECT_EQ(queue.entries().size(), 1u);
  // A late end report and a new Start after shutdown start no job: jobs hold only the probe and
  // the first conversion.
  link.Report(common::JOB_ENDED, 0);
  EXPECT_TRUE(queue.Start(options).isEmpty());
  EXPECT_EQ(link.jobs, (std::vector<std::string>{"probe /in/a.flv", "convert /in/a.flv"}));
}

}  // namespace
