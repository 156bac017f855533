// The job queue without a window: sequences of the user's actions and the runner's reports,
// and the rows, jobs, boxes and state they lead to.
#include "main/job_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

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
  static int argc = 1;
  static char name[] = "job_queue_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// The quoted items of a command line, in order.
std::vector<std::string> Quoted(const std::string& command) {
  std::vector<std::string> items;
  for (size_t open = command.find('"'); open != std::string::npos;) {
    const size_t close = command.find('"', open + 1);
    items.push_back(command.substr(open + 1, close - open - 1));
    open = command.find('"', close + 1);
  }
  return items;
}

// Records the jobs; the test plays the runner.
class FakeLink : public quorbit::RunnerLink {
 public:
  void StartJob(bool probe, const std::string& command) override {
    const std::vector<std::string> items = Quoted(command);
    // The source follows the encoder; a conversion's output is the last item.
    jobs.push_back(std::string(probe ? "probe " : "convert ") + items.at(1));
    output = probe ? std::string() : items.back();
  }
  void Abandon() override { ++abandoned; }
  bool RequestStop() override {
    ++stops;
    return runnerWindow;
  }
  void Report(uint32_t code, int32_t value, const std::string& reason = {}) {
    emit report(code, value, reason);
  }
  void Gone(const std::string& reason) { emit runnerGone(reason); }

  std::vector<std::string> jobs;
  std::string output;  // of the conversion in flight
  int stops = 0, abandoned = 0;
  bool runnerWindow = true;
};

enum class Do {
  kAdd,        // text: a source path
  kListed,     // the probe in flight finds value seconds
  kEnd,        // JOB_ENDED value, with text as the runner's reason
  kConverted,  // the conversion in flight writes its output and ends well
  kProgress,   // JOB_PROGRESS value
  kGone,       // the runner ended without a report; text is why
  kConvert,    // Convert, overwrite on when value is 1
  kStop,       // Stop; value 0 when no runner window exists yet
  kClear,
  kRemove,    // listed row value
  kExisting,  // an output named text already stands in the output folder
};

struct Step {
  Do what;
  std::string text = {};
  int value = 0;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  State state;
  std::vector<std::string> rows;     // "path status [tooltip]"
  std::vector<std::string> jobs;     // "probe path" / "convert path", in order
  std::vector<std::string> notices;  // "text | details"
  std::string ended;                 // "failures of count", empty when no batch ended
  std::vector<std::string> bar;      // every position the bar was given, in order
};

class JobQueueTable : public ::testing::TestWithParam<Case> {};

TEST_P(JobQueueTable, ReportsLeadToTheirRowsJobsAndState) {
  App();
  const Case& c = GetParam();
  TempDir dir;
  FakeLink link;
  JobQueue queue(&link);
  queue.SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));

  std::vector<std::vector<std::string>> rows;  // path, status, tooltip
  std::vector<std::string> notices, bar;
  std::string ended;
  QObject::connect(&queue, &JobQueue::rowListed, [&](int row) {
    ASSERT_EQ(row, static_cast<int>(rows.size()));
    rows.push_back({queue.entries()[static_cast<size_t>(row)].filepath, "Ready", ""});
  });
  QObject::connect(&queue, &JobQueue::rowStatusChanged,
                   [&](int row, const QString& status, const QString& reason) {
                     rows.at(static_cast<size_t>(row))[1] = status.toStdString();
                     if (!reason.isEmpty())
                       rows.at(static_cast<size_t>(row))[2] = reason.toStdString();
                   });
  QObject::connect(&queue, &JobQueue::noticeRaised, [&](const quorbit::Notice& n) {
    notices.push_back(n.text.toStdString() + " | " + n.details.toStdString());
  });
  QObject::connect(&queue, &JobQueue::progressRangeChanged,
                   [&](int64_t maximum) { bar.push_back("of " + std::to_string(maximum)); });
  QObject::connect(&queue, &JobQueue::progressChanged,
                   [&](int64_t position) { bar.push_back(std::to_string(position)); });
  QObject::connect(&queue, &JobQueue::batchEnded, [&](const JobQueue::BatchEnd& end) {
    ended = std::to_string(end.failures) + " of " + std::to_string(end.count);
    for (const auto& [path, reason] : end.failureReasons) ended += ", " + path + ": " + reason;
  });

  for (const Step& step : c.steps) {
    switch (step.what) {
      case Do::kAdd:
        queue.Add({step.text});
        break;
      case Do::kListed:
        link.Report(common::JOB_ENDED, step.value);
        break;
      case Do::kEnd:
        link.Report(common::JOB_ENDED, step.value, step.text);
        break;
      case Do::kConverted:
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
        options.outputFolder = dir.path();
        options.overwrite = step.value == 1;
        const QString problem = queue.Start(options);
        if (!problem.isEmpty()) notices.push_back(problem.toStdString() + " | ");
        break;
      }
      case Do::kStop:
        link.runnerWindow = step.value != 0;
        queue.Stop();
        break;
      case Do::kClear:
        queue.Clear();
        rows.clear();
        break;
      case Do::kRemove:
        queue.Remove(step.value);
        rows.erase(rows.begin() + step.value);
        break;
      case Do::kExisting:
        testing_support::WriteWholeFile(dir.File(step.text), "earlier");
        break;
    }
  }
  std::vector<std::string> shown;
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

const Case kCases[] = {
    {"files are listed in order and the refused one goes with its reason",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kAdd, "/in/b.flv"},
      {Do::kAdd, "/in/c.flv"},
      {Do::kListed, "", 65},
      {Do::kEnd, "/in/b.flv: Invalid data found when processing input", 0},
      {Do::kListed, "", 3725}},
     State::kIdle,
     {"/in/a.flv Ready", "/in/c.flv Ready"},
     {"probe /in/a.flv", "probe /in/b.flv", "probe /in/c.flv"},
     {"Failed to load: /in/b.flv | /in/b.flv: Invalid data found when processing input"},
     "",
     {}},
    {"a name that would break out of its quotes is refused at once",
     {{Do::kAdd, "/in/say \"hi\".flv"}, {Do::kAdd, "/in/ok.flv"}},
     State::kProbing,
     {},
     {"probe /in/ok.flv"},
     {"Failed to load: /in/say \"hi\".flv | "},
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
    {"Clear during a probe drops its late result and the next Add probes afresh",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kAdd, "/in/b.flv"},
      {Do::kClear},
      {Do::kListed, "", 10},
      {Do::kAdd, "/in/c.flv"},
      {Do::kListed, "", 20}},
     State::kIdle,
     {"/in/c.flv Ready"},
     {"probe /in/a.flv", "probe /in/c.flv"},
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
    {"Stop between two runners is lost and the batch goes on",
     {{Do::kAdd, "/in/a.flv"},
      {Do::kListed, "", 10},
      {Do::kConvert, "", 1},
      {Do::kStop, "", 0},
      {Do::kConverted}},
     State::kIdle,
     {"/in/a.flv Done"},
     {"probe /in/a.flv", "convert /in/a.flv"},
     {},
     "0 of 1",
     {"of 10", "10"}},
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
     {"/in/a.flv Overwritten"},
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
    {"Remove takes the row out of both lists",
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

INSTANTIATE_TEST_SUITE_P(Sequences, JobQueueTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// A run of the program that ends under a conversion (killed, say: no end report, no stop)
// leaves its output known to the next run, which converts it again with overwrite off; a file
// the user put at that name since is theirs, and skipped.
TEST(JobQueue, AnOutputLeftUnfinishedByAnEarlierRunIsConvertedAgain) {
  App();
  TempDir dir;
  const std::string record = dir.File("unfinished.list");
  JobQueue::BatchOptions options;
  options.outputFolder = dir.path();
  options.overwrite = false;
  auto run = [&](FakeLink* link, JobQueue* queue) {
    queue->SetPaths(dir.File("encoder"), dir.File("thumb.jpg"));
    queue->SetUnfinishedRecord(record);
    queue->Add({"/in/a.flv"});
    link->Report(common::JOB_ENDED, 10);
    EXPECT_TRUE(queue->Start(options).isEmpty());
  };
  for (const bool replacedByTheUser : {false, true}) {
    SCOPED_TRACE(replacedByTheUser);
    std::filesystem::remove(dir.File("a.avi"));
    {
      FakeLink link;
      JobQueue queue(&link);
      run(&link, &queue);
      testing_support::WriteWholeFile(link.output, "half written");
    }  // gone without a word, as a killed program
    if (replacedByTheUser) {
      testing_support::WriteWholeFile(dir.File("mine"), "the user's own");
      std::filesystem::rename(dir.File("mine"), dir.File("a.avi"));
    }
    FakeLink link;
    JobQueue queue(&link);
    std::string status;
    QObject::connect(
        &queue, &JobQueue::rowStatusChanged,
        [&](int, const QString& text, const QString&) { status = text.toStdString(); });
    run(&link, &queue);
    if (replacedByTheUser) {
      EXPECT_EQ(status, "Skipped");
      EXPECT_EQ(testing_support::ReadWholeFile(dir.File("a.avi")), "the user's own");
    } else {
      ASSERT_EQ(link.jobs.size(), 2u);
      testing_support::WriteWholeFile(link.output, "converted");
      link.Report(common::JOB_ENDED, 0);
      EXPECT_EQ(status, "Overwritten");
    }
  }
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
  queue.Shutdown();
  EXPECT_EQ(queue.state(), State::kShutDown);
  EXPECT_EQ(link.stops, 1);
  EXPECT_EQ(link.abandoned, 1);
  EXPECT_EQ(stopped, 1);
  queue.Add({"/in/b.flv"});
  link.Report(common::JOB_ENDED, 0);
  EXPECT_TRUE(queue.Start(options).isEmpty());
  EXPECT_EQ(link.jobs, (std::vector<std::string>{"probe /in/a.flv", "convert /in/a.flv"}));
}

}  // namespace
