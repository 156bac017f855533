// What the batch shows when the encoder, the runner, the job file, the output folder or a
// source goes wrong: one row per fault, each through the main window with the real runner.
// The encoder is the real one, or a small script in its place that writes the output and
// hands over to the fake encoder. After every row no runner or encoder is left, no child is
// a zombie and no descriptor is left open. The probe queue has a table of its own (sources
// that block), and a termination signal ends a batch the orderly way.
//
// A folder that refuses files even to root (CI runs as root, whom permission bits do not
// stop) is made immutable (FS_IMMUTABLE_FL); a folder standing where the output file goes
// cannot be written over either.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/job_file.h"
#include "common/progress_message.h"
#include "common/reason_file.h"
#include "common/runner_control.h"
#include "common/text_codec.h"
#include "live_window_support.h"
#include "platform/folders.h"
#include "platform/profile_file.h"
#include "platform/window_messages.h"

namespace {

using namespace gui_testing;
using quorbit::TForm1;
using testing_support::FileExists;
using testing_support::MakeFlv;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

const std::string kFake = QUORBIT_TEST_BIN_DIR "fake_encoder";
const std::string kAllDone = "All Flv files have been converted!";
const std::string kNoFolder = "The output directory does not exists!";
std::string Failures(int failed, int of) {
  return std::to_string(failed) + " of " + std::to_string(of) +
         " Flv files could not be converted!";
}

// What stands at the encoder's place in the system folder.
enum class Encoder { kReal, kFake, kMissing, kNotExecutable, kFolder };
// What the output folder edit names.
enum class Output { kFolder, kMissingFolder, kFileAsFolder, kImmutableFolder, kFolderAtOutput };
// What happens once Convert has been pressed.
enum class During {
  kNothing,
  kKillRunner,           // SIGKILL to the runner once the encoder runs
  kStopBeforeJobIsRead,  // Stop as soon as the runner's window exists
  kBlockRunner,          // a live runner's window is open as the job starts, for seconds
  kStopWhileWaiting,     // Stop while the runner waits for another runner's window to go
  kRewriteJob,           // the job file is replaced before the runner reads it
  kRemoveOutputFolder,   // the output folder goes once the first row is done
  kRemoveFirstSource,    // the first source goes before Convert
  kStopFrozenRunner,     // Stop once the encoder runs and its runner has been SIGSTOPped
};

struct Situation {
  Encoder encoder = Encoder::kReal;
  std::vector<std::string> steps;  // the fake encoder's; "{dir}" is a private folder
  bool writesOutput = true;        // the script writes the output before the steps
  Output output = Output::kFolder;
  During during = During::kNothing;
  // kRewriteJob: the job file the runner reads; "{W}" and "{C}" stand for the values the
  // window wrote.
  std::string job;
  int sources = 1;

  Situation With(Output o) const {
    Situation s = *this;
    s.output = o;
    return s;
  }
  Situation With(During d) const {
    Situation s = *this;
    s.during = d;
    return s;
  }
  Situation Sources(int n) const {
    Situation s = *this;
    s.sources = n;
    return s;
  }
  Situation Job(const std::string& text) const {
    Situation s = With(During::kRewriteJob);
    s.job = text;
    return s;
  }
};

Situation Real() {
  return {};
}
Situation Placed(Encoder e) {
  Situation s;
  s.encoder = e;
  return s;
}
Situation Fake(std::vector<std::string> steps) {
  Situation s;
  s.encoder = Encoder::kFake;
  s.steps = std::move(steps);
  return s;
}
Situation FakeWithoutOutput(std::vector<std::string> steps) {
  Situation s = Fake(std::move(steps));
  s.writesOutput = false;
  return s;
}

struct Outcome {
  std::vector<std::string> statuses;  // as the list shows them once the batch is over
  std::string message;                // the one message shown by Convert ("" for none)
  bool encoderRuns = true;            // checked for the fake encoder only
};

struct Row {
  std::string name;
  Situation situation;
  Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.name;
}

// The outcome of a row whose fake encoder must not be started.
constexpr bool kNeverRuns = false;

const std::string kScrambledHuge(common::kMaxScrambledCommand + 2, 'B');

const std::vector<Row> kRows = {
    // The encoder.
    {"real encoder converts", Real(), {{"Done"}, kAllDone}},
    {"encoder missing", Placed(Encoder::kMissing), {{"Failed"}, Failures(1, 1)}},
    {"encoder not executable", Placed(Encoder::kNotExecutable), {{"Failed"}, Failures(1, 1)}},
    {"encoder is a folder", Placed(Encoder::kFolder), {{"Failed"}, Failures(1, 1)}},
    {"encoder crashes", Fake({"err:time=1.0\\r", "signal:SEGV"}), {{"Failed"}, Failures(1, 1)}},
    {"encoder exits 0", Fake({"err:time=1.0\\r", "exit:0"}), {{"Done"}, kAllDone}},
    {"encoder exits 0 without an output",
     FakeWithoutOutput({"exit:0"}),
     {{"Failed"}, Failures(1, 1)}},
    {"encoder exits 1", Fake({"exit:1"}), {{"Failed"}, Failures(1, 1)}},
    {"encoder exits 69", Fake({"exit:69"}), {{"Failed"}, Failures(1, 1)}},
    {"encoder exits 255", Fake({"exit:255"}), {{"Failed"}, Failures(1, 1)}},
    {"encoder killed by SIGKILL", Fake({"signal:KILL"}), {{"Failed"}, Failures(1, 1)}},
    {"encoder killed by SIGTERM", Fake({"signal:TERM"}), {{"Failed"}, Failures(1, 1)}},
    {"8 MiB of error output without a newline",
     Fake({"bigerr:8388608", "err:time=1.0\\r", "exit:0"}),
     {{"Done"}, kAllDone}},
    {"grandchild holds the pipes for a minute",
     Fake({"grandchild:60000:{dir}/grandchild", "err:time=1.0\\r", "exit:0"}),
     {{"Done"}, kAllDone}},
    {"encoder writes to its output",
     Fake({"out:hello", "sleep:60000"}),
     {{"Failed"}, Failures(1, 1)}},
    // The runner.
    {"runner killed mid-run",
     Fake({"sleep:60000"}).With(During::kKillRunner),
     {{"Failed"}, Failures(1, 1)}},
    // The runner waits its turn, however long, and the job runs; nothing is refused.
    {"job started while another runner is still working",
     Fake({"exit:0"}).With(During::kBlockRunner),
     {{"Done"}, kAllDone}},
    {"stop while the runner waits its turn",
     Fake({"exit:0"}).With(During::kStopWhileWaiting),
     {{"Ready"}, "", kNeverRuns}},
    {"stop within the first 220 ms",
     Fake({"exit:0"}).With(During::kStopBeforeJobIsRead),
     {{"Ready"}, "", kNeverRuns}},
    {"stop while the runner is frozen",
     Fake({"sleep:60000"}).With(During::kStopFrozenRunner),
     {{"Ready"}, ""}},
    // The job file.
    {"job file of garbage",
     Fake({"exit:0"}).Job(std::string("\x7f\xfe garbage ") + '\0' + "\x01[Command\nW\n=C\n\xff"),
     {{"Failed"}, Failures(1, 1), kNeverRuns}},
    {"job without C",
     Fake({"exit:0"}).Job("[Command]\nM=0\nW={W}\n"),
     {{"Failed"}, Failures(1, 1), kNeverRuns}},
    {"job without W",
     Fake({"exit:0"}).Job("[Command]\nM=0\nC={C}\n"),
     {{"Failed"}, Failures(1, 1), kNeverRuns}},
    {"job without M converts",
     Fake({"exit:0"}).Job("[Command]\nW={W}\nC={C}\n"),
     {{"Done"}, kAllDone}},
    {"job with a C too long",
     Fake({"exit:0"}).Job("[Command]\nM=0\nW={W}\nC=" + kScrambledHuge + "\n"),
     {{"Failed"}, Failures(1, 1), kNeverRuns}},
    {"job with a C of 8 MiB without a newline",
     Fake({"exit:0"}).Job("[Command]\nM=0\nW={W}\nC=" + std::string(8 << 20, 'B')),
     {{"Failed"}, Failures(1, 1), kNeverRuns}},
    // The output folder and the sources.
    {"output folder missing", Real().With(Output::kMissingFolder), {{"Ready"}, kNoFolder}},
    {"output folder is a file", Real().With(Output::kFileAsFolder), {{"Ready"}, kNoFolder}},
    {"output folder read-only",
     Real().With(Output::kImmutableFolder),
     {{"Failed"}, Failures(1, 1)}},
    {"a folder where the output goes",
     Real().With(Output::kFolderAtOutput),
     {{"Failed"}, Failures(1, 1)}},
    {"output folder removed during the batch",
     Real().Sources(2).With(During::kRemoveOutputFolder),
     {{"Done", "Failed"}, Failures(1, 2)}},
    {"source removed between probe and conversion",
     Real().Sources(2).With(During::kRemoveFirstSource),
     {{"Failed", "Done"}, Failures(1, 2)}},
};

// True while another process holds the lock on path (the runners' turn).
bool TurnIsTaken(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // lets go of the lock if it was ours for a moment
  return taken;
}

// Ended and reaped by its parent: no /proc entry is left. What this process started must
// come to this.
bool Reaped(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

// The state letter of /proc/<pid>/stat ('T' when stopped), or 0.
char StateOf(pid_t pid) {
  const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
}

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Makes a folder immutable for as long as the object lives: no file can be created in it,
// not even by root. False from set() when the file system or the process cannot do it.
class ImmutableFolder {
 public:
  bool set(const std::string& path) {
    set_ = Flag(path, true);
    if (set_) path_ = path;
    return set_;
  }
  ~ImmutableFolder() {
    if (set_) Flag(path_, false);
  }

 private:
  static bool Flag(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
  }

  std::string path_;
  bool set_ = false;
};

class BatchFaultTable : public ::testing::TestWithParam<Row> {};

TEST_P(BatchFaultTable, RowShowsTheTruthAndLeavesNothingBehind) {
  const Row& row = GetParam();
  const Situation& setup = row.situation;
  const std::vector<std::string> descriptorsBefore = SettledDescriptors();
  testing_support::PrivateSystemFolder system;
  TempDir media, out, dir;
  ImmutableFolder immutable;
  auto window = std::make_unique<LiveWindow>();
  TForm1& form = window->form();
  form.suimp3RadioButton->click();

  QStringList sources;
  for (int i = 0; i < setup.sources; ++i) {
    const std::string path = media.File(std::string(1, char('a' + i)) + ".flv");
    ASSERT_TRUE(MakeFlv(path, 2)) << path;
    sources << QString::fromStdString(path);
  }
  ASSERT_TRUE(window->Add(sources));
  ASSERT_EQ(form.suiListView1->topLevelItemCount(), setup.sources);
  ASSERT_TRUE(window->dialogs.messages.empty());

  // The encoder.
  const std::string marker = dir.File("encoder ran");
  switch (setup.encoder) {
    case Encoder::kReal:
      break;
    case Encoder::kMissing:
      ASSERT_TRUE(std::filesystem::remove(form.encoderPath));
      break;
    case Encoder::kFolder:
      ASSERT_TRUE(std::filesystem::remove(form.encoderPath));
      std::filesystem::create_directory(form.encoderPath);
      break;
    case Encoder::kFake:
    case Encoder::kNotExecutable: {
      std::string script = "#!/bin/sh\n";
      if (setup.writesOutput)
        script += "for last; do :; done\nprintf 'what the encoder wrote' > \"$last\"\n";
      script += "exec " + ShellQuoted(kFake) + " " + ShellQuoted("pidfile:" + marker);
      for (const std::string& step : setup.steps)
        script += " " + ShellQuoted(Replaced(step, "{dir}", dir.path()));
      WriteWholeFile(form.encoderPath, script + "\n");
      // Without any execute bit not even root may run it.
      chmod(form.encoderPath.c_str(), setup.encoder == Encoder::kFake ? 0755 : 0644);
      break;
    }
  }

  // The output folder.
  std::string folder = out.path();
  switch (setup.output) {
    case Output::kFolder:
      break;
    case Output::kMissingFolder:
      folder = out.File("missing");
      break;
    case Output::kFileAsFolder:
      folder = out.File("a file");
      WriteWholeFile(folder, "not a folder");
      break;
    case Output::kImmutableFolder:
      folder = out.File("locked");
      std::filesystem::create_directory(folder);
      if (!immutable.set(folder)) {
        // CI runs as root on a disk that can: there the row must not pass unseen.
        if (getenv("CI")) FAIL() << "cannot make a folder immutable here";
        GTEST_SKIP() << "this file system or process cannot make a folder immutable";
      }
      break;
    case Output::kFolderAtOutput:
      std::filesystem::create_directories(out.File("a.mp3/inside"));
      break;
  }
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(folder));

  // What happens during the batch.
  std::unique_ptr<platform::MessageWindow> blocker;
  if (setup.during == During::kBlockRunner || setup.during == During::kRewriteJob ||
      setup.during == During::kStopWhileWaiting) {
    blocker = platform::MessageWindow::Open(common::RunnerWindowTitle);
    ASSERT_TRUE(blocker);
  }
  if (setup.during == During::kRewriteJob) {
    // The runner is held at its single-instance check until the job has been replaced.
    window->link().afterStart = [&](bool probe) {
      if (probe) return;
      const std::string path = common::JobFilePath(platform::SystemFolder());
      const std::string w = platform::ReadProfileString("Command", "W", "", 64, path);
      const std::string c =
          platform::ReadProfileString("Command", "C", "", common::kMaxScrambledCommand + 2, path);
      ASSERT_FALSE(w.empty());
      ASSERT_FALSE(c.empty());
      WriteWholeFile(path, Replaced(Replaced(setup.job, "{W}", w), "{C}", c));
      blocker.reset();
    };
  }
  if (setup.during == During::kRemoveFirstSource) {
    ASSERT_TRUE(std::filesystem::remove(sources[0].toStdString()));
  }
  if (setup.during == During::kRemoveOutputFolder) {
    QObject::connect(form.suiListView1, &QTreeWidget::itemChanged,
                     [&](QTreeWidgetItem* item, int column) {
                       if (column == 2 && form.suiListView1->indexOfTopLevelItem(item) == 0 &&
                           item->text(2) == "Done")
                         std::filesystem::remove_all(folder);
                     });
  }

  const size_t messagesBefore = window->dialogs.messages.size();
  QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
  switch (setup.during) {
    case During::kKillRunner: {
      ASSERT_TRUE(WaitFor([&] { return FileExists(marker); }, std::chrono::seconds(20)));
      const pid_t runner = RunnerOf(std::stoi(ReadWholeFile(marker)));
      ASSERT_GT(runner, 0);
      ASSERT_EQ(kill(runner, SIGKILL), 0);
      break;
    }
    case During::kBlockRunner: {
      // The runner has taken its turn's lock and waits for the other window to go; it is
      // held there for 4 s, longer than a runner that gave up after a few seconds would wait.
      const std::string turn = platform::SystemFolder() + "norcel.lock";
      ASSERT_TRUE(WaitFor([&] { return TurnIsTaken(turn); }, std::chrono::seconds(20)));
      const auto waitingSince = std::chrono::steady_clock::now();
      WaitFor([] { return false; }, std::chrono::seconds(4));
      EXPECT_TRUE(form.isConverting());
      EXPECT_FALSE(FileExists(marker)) << "the encoder ran beside another runner";
      EXPECT_GE(std::chrono::steady_clock::now() - waitingSince, std::chrono::seconds(4));
      blocker.reset();
      break;
    }
    case During::kStopWhileWaiting: {
      const std::string turn = platform::SystemFolder() + "norcel.lock";
      ASSERT_TRUE(WaitFor([&] { return TurnIsTaken(turn); }, std::chrono::seconds(20)));
      QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
      EXPECT_TRUE(WaitFor([&] { return !form.isConverting(); }, std::chrono::seconds(10)));
      // The stop was for our runner only: the other runner's window heard nothing.
      std::vector<uint32_t> heard;
      blocker->Dispatch([&](const platform::WindowMessage& m) {
        if (m.message == common::ProgressMessage) heard.push_back(m.wParam);
        return 0;
      });
      EXPECT_TRUE(heard.empty());
      break;
    }
    case During::kStopBeforeJobIsRead: {
      ASSERT_TRUE(
          WaitFor([] { return platform::FindWindowByTitle(common::RunnerWindowTitle) != 0; },
                  std::chrono::seconds(10)));
      QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
      break;
    }
    case During::kStopFrozenRunner: {
      ASSERT_TRUE(WaitFor([&] { return FileExists(marker); }, std::chrono::seconds(20)));
      const pid_t encoder = std::stoi(ReadWholeFile(marker));
      const pid_t runner = RunnerOf(encoder);
      ASSERT_GT(runner, 0);
      ASSERT_EQ(kill(runner, SIGSTOP), 0);
      ASSERT_TRUE(WaitFor([&] { return StateOf(runner) == 'T'; }, std::chrono::seconds(10)));
      const auto pressed = std::chrono::steady_clock::now();
      QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
      // The window is not held: what is posted to it runs while the stop is under way.
      bool ranWhileStopping = false;
      QTimer::singleShot(0, &form, [&] { ranWhileStopping = form.isConverting(); });
      EXPECT_TRUE(WaitFor([&] { return ranWhileStopping; }, std::chrono::seconds(2)))
          << "the window's thread waited for the stop";
      EXPECT_EQ(form.suiconvertButton->text(), "Stopping...");
      // The batch is over at the deadline, the runner and the encoder ended; the margin is
      // for a loaded machine only.
      ASSERT_TRUE(WaitFor([&] { return !form.isConverting(); },
                          quorbit::ProcessRunnerLink::kStopDeadline + std::chrono::seconds(5)));
      EXPECT_GE(std::chrono::steady_clock::now() - pressed,
                quorbit::ProcessRunnerLink::kStopDeadline - std::chrono::seconds(1))
          << "the frozen runner answered";
      EXPECT_TRUE(Reaped(runner)) << "the runner is ended and reaped by the window";
      // The encoder is the runner's child, adopted by whoever reaps orphans once the runner
      // is gone; ended is all the window can make it.
      EXPECT_TRUE(
          WaitFor([&] { return testing_support::ProcessGone(encoder); }, std::chrono::seconds(10)))
          << "the encoder outlived its runner";
      break;
    }
    default:
      break;
  }
  ASSERT_TRUE(WaitFor([&] { return BatchOver(form); }, std::chrono::seconds(60)))
      << "the batch did not end";
  blocker.reset();

  // The outcome, as the window shows it.
  std::vector<std::string> statuses;
  for (const auto& visible : VisibleRows(form)) statuses.push_back(visible[2]);
  EXPECT_EQ(statuses, row.outcome.statuses);
  std::vector<std::string> shown;
  for (size_t i = messagesBefore; i < window->dialogs.messages.size(); ++i)
    shown.push_back(window->dialogs.messages[i].text.toStdString());
  EXPECT_EQ(shown, row.outcome.message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{row.outcome.message});
  EXPECT_EQ(form.suiconvertButton->text(), "Convert FLV files");
  EXPECT_TRUE(form.suiaddButton->isEnabled());
  if (setup.encoder == Encoder::kFake) {
    EXPECT_EQ(FileExists(marker), row.outcome.encoderRuns) << "whether the encoder ran";
  }

  ExpectNothingLeft(&window, descriptorsBefore, row.name);
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return testing_support::AsTestName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchFaultTable, ::testing::ValuesIn(kRows), RowName);

// ---- The probe queue: sources that block --------------------------------------------------

// One file the user adds: a clip of the given length, or (0) a FIFO nobody ever writes to,
// which holds the encoder in open() for good.
struct Source {
  std::string name;
  double seconds;
};
enum class Then { kWait, kClearWhileBlocked };

struct ProbeRow {
  std::string name;
  std::vector<Source> added;
  Then then;
  std::vector<Source> addedAfterClear;
  // As the list shows them at the end: "name duration".
  std::vector<std::string> listed;
  // The sources refused with "Failed to load: ", in order.
  std::vector<std::string> failed;
};

std::ostream& operator<<(std::ostream& out, const ProbeRow& row) {
  return out << row.name;
}

// Short enough for a table row, long enough for a real probe on a loaded machine.
constexpr std::chrono::seconds kTestProbeDeadline{6};

const std::vector<ProbeRow> kProbeRows = {
    {"FIFO fails at the deadline and the next file is listed",
     {{"x.flv", 0}, {"b.flv", 2}},
     Then::kWait,
     {},
     {"b.flv 00:00:02"},
     {"x.flv"}},
    {"FIFO between two files",
     {{"a.flv", 3}, {"x.flv", 0}, {"b.flv", 2}},
     Then::kWait,
     {},
     {"a.flv 00:00:03", "b.flv 00:00:02"},
     {"x.flv"}},
    {"Clear during a blocked probe, then a file",
     {{"x.flv", 0}},
     Then::kClearWhileBlocked,
     {{"b.flv", 3}},
     {"b.flv 00:00:03"},
     {}},
    {"Clear during a blocked probe with a file waiting, then a file",
     {{"x.flv", 0}, {"a.flv", 2}},
     Then::kClearWhileBlocked,
     {{"b.flv", 3}},
     {"b.flv 00:00:03"},
     {}},
};

// The encoder at work on path (a process of this system folder naming it, other than a
// runner), or 0.
pid_t EncoderOn(const std::string& path) {
  for (pid_t pid : ProcessesOfThisSystemFolder()) {
    std::string command = ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (!ec && exe.filename() != "norcel" && command.find(path) != std::string::npos) return pid;
  }
  return 0;
}

class ProbeFaultTable : public ::testing::TestWithParam<ProbeRow> {};

TEST_P(ProbeFaultTable, QueueGoesOnAndNothingOfAStoppedProbeIsApplied) {
  const ProbeRow& row = GetParam();
  const std::vector<std::string> descriptorsBefore = SettledDescriptors();
  testing_support::PrivateSystemFolder system;
  TempDir media;
  auto window = std::make_unique<LiveWindow>();
  TForm1& form = window->form();
  // Rows that clear keep the default: their probe must be stopped by Clear, not by a
  // deadline.
  if (row.then == Then::kWait) window->link().setProbeDeadline(kTestProbeDeadline);

  auto make = [&](const std::vector<Source>& sources) {
    QStringList list;
    for (const Source& source : sources) {
      const std::string path = media.File(source.name);
      if (source.seconds > 0)
        EXPECT_TRUE(MakeFlv(path, source.seconds)) << path;
      else
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
      list << QString::fromStdString(path);
    }
    return list;
  };
  const QStringList first = make(row.added);

  std::chrono::steady_clock::duration untilFailure{};
  const auto pressed = std::chrono::steady_clock::now();
  window->dialogs.onMessage = [&] {
    if (untilFailure == std::chrono::steady_clock::duration{})
      untilFailure = std::chrono::steady_clock::now() - pressed;
  };
  if (row.then == Then::kWait) {
    // Every probe ends: the blocked one at its deadline.
    ASSERT_TRUE(window->Add(first, kTestProbeDeadline + std::chrono::seconds(60)));
    EXPECT_GE(untilFailure, kTestProbeDeadline) << "a probe failed before its deadline";
  } else {
    window->dialogs.fileChoices.push_back(first);
    QTest::mouseClick(form.suiaddButton, Qt::LeftButton);
    const std::string fifo = first[0].toStdString();
    pid_t encoder = 0;
    ASSERT_TRUE(WaitFor([&] { return (encoder = EncoderOn(fifo)) != 0; }, std::chrono::seconds(20)))
        << "the probe of the FIFO never started its encoder";
    const pid_t runner = RunnerOf(encoder);
    ASSERT_GT(runner, 0);
    ASSERT_TRUE(form.isProbing());
    QTest::mouseClick(form.suiclearButton, Qt::LeftButton);
    EXPECT_FALSE(form.isProbing());
    EXPECT_EQ(form.suiListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return Reaped(runner); }, std::chrono::seconds(20)))
        << "the cleared probe's runner is left";
    EXPECT_TRUE(
        WaitFor([&] { return testing_support::ProcessGone(encoder); }, std::chrono::seconds(10)))
        << "the cleared probe's encoder is left";
    ASSERT_TRUE(window->Add(make(row.addedAfterClear)));
  }

  std::vector<std::string> listed;
  for (const auto& visible : VisibleRows(form)) {
    listed.push_back(std::filesystem::path(visible[0]).filename().string() + " " + visible[1]);
    EXPECT_EQ(visible[2], "Ready");
  }
  EXPECT_EQ(listed, row.listed);
  std::vector<std::string> shown, expected;
  for (const auto& message : window->dialogs.messages) shown.push_back(message.text.toStdString());
  for (const std::string& name : row.failed)
    expected.push_back("Failed to load: " + media.File(name));
  EXPECT_EQ(shown, expected);
  // A probe ended at its deadline says so, naming the deadline in force.
  for (const auto& message : window->dialogs.messages) {
    for (const Source& source : row.added) {
      if (source.seconds > 0 ||
          message.text.toStdString() != "Failed to load: " + media.File(source.name))
        continue;
      EXPECT_EQ(
          message.details.toStdString(),
          "the source did not answer for " + std::to_string(kTestProbeDeadline.count()) + " s");
    }
  }
  EXPECT_EQ(form.hiddenRows().size(), row.listed.size());
  ExpectNothingLeft(&window, descriptorsBefore, row.name);
}

INSTANTIATE_TEST_SUITE_P(Probe, ProbeFaultTable, ::testing::ValuesIn(kProbeRows),
                         [](const ::testing::TestParamInfo<ProbeRow>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// ---- The end of the program from outside --------------------------------------------------

// The ways the program is ended from outside, in this process in the middle of a batch: the
// shutdown path must end the event loop (exec() returns) rather than exit the process.
struct WayOut {
  std::string name;
  // 0: the loop is ended directly (exit(), which asks no window), and aboutToQuit is all the
  // window hears of it.
  int signal;
};

std::ostream& operator<<(std::ostream& out, const WayOut& row) {
  return out << row.name;
}

class ShutdownTable : public ::testing::TestWithParam<WayOut> {};

TEST_P(ShutdownTable, BatchIsStoppedEncoderRestoredAndFolderSaved) {
  const WayOut& row = GetParam();
  const std::vector<std::string> descriptorsBefore = SettledDescriptors();
  testing_support::PrivateSystemFolder system;
  TempDir media, out, dir;
  auto window = std::make_unique<LiveWindow>();
  TForm1& form = window->form();
  form.suimp3RadioButton->click();
  const std::string source = media.File("a.flv");
  ASSERT_TRUE(MakeFlv(source, 2));
  ASSERT_TRUE(window->Add({QString::fromStdString(source)}));
  ASSERT_EQ(form.suiListView1->topLevelItemCount(), 1);
  const std::string marker = dir.File("encoder ran");
  WriteWholeFile(form.encoderPath, "#!/bin/sh\nexec " + ShellQuoted(kFake) + " " +
                                       ShellQuoted("pidfile:" + marker) + " sleep:60000\n");
  chmod(form.encoderPath.c_str(), 0755);
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return FileExists(marker); }, std::chrono::seconds(20)));
  const pid_t encoder = std::stoi(ReadWholeFile(marker));
  const pid_t runner = RunnerOf(encoder);
  ASSERT_GT(runner, 0);
  ASSERT_TRUE(form.isConverting());

  EXPECT_TRUE(EndFromOutside(form, row.signal)) << "the event loop was not ended";
  EXPECT_TRUE(form.isShutDown());
  EXPECT_FALSE(form.isConverting());
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(window->dialogs.messages.empty()) << "no box is shown on the way out";
  // The runnable encoder (here the test's script) is replaced by the package bytes.
  EXPECT_EQ(ReadWholeFile(form.encoderPath), ReadWholeFile(window->app().File("norcel.dll")));
  EXPECT_EQ(platform::ReadProfileString("General", "Directory", "", 4096,
                                        window->app().File("options.ini")),
            out.path());
  EXPECT_TRUE(WaitFor([&] { return Reaped(runner); }, std::chrono::seconds(20)))
      << "the runner is left";
  EXPECT_TRUE(
      WaitFor([&] { return testing_support::ProcessGone(encoder); }, std::chrono::seconds(10)))
      << "the encoder is left";
  ExpectNothingLeft(&window, descriptorsBefore, row.name);
}

INSTANTIATE_TEST_SUITE_P(WayOut, ShutdownTable,
                         ::testing::Values(WayOut{"SIGTERM", SIGTERM}, WayOut{"SIGHUP", SIGHUP},
                                           WayOut{"SIGINT", SIGINT},
                                           WayOut{"the loop is ended", 0}),
                         [](const ::testing::TestParamInfo<WayOut>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// The built program itself, in a portable copy of its own: SIGTERM once it has unpacked its
// encoder makes it put the package back, save the output folder and exit normally.
TEST(OrderlyShutdown, TheProgramExitsInOrderOnSigterm) {
  testing_support::PrivateSystemFolder system;
  // A session bus of its own: without one Qt would start a bus for the program, which
  // outlives it.
  testing_support::PrivateSessionBus bus;
  ASSERT_TRUE(bus.started()) << bus.error();
  const std::string busAddress = "DBUS_SESSION_BUS_ADDRESS=" + bus.address();
  TempDir app;
  // A copy, not a link: the program's folder is where its executable really is.
  std::filesystem::copy_file(QUORBIT_APP_DIR "quorbit", app.File("quorbit"));
  std::filesystem::create_symlink(QUORBIT_APP_DIR "norcel", app.File("norcel"));
  InstallEncoderPackage(app.path());
  const std::string encoder = system.folder() + "norcel.dll";
  // Leak reports of the libraries under Qt, as the smoke test has them.
  const std::string suppressions =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "smoke" / "lsan.supp";
  const std::string lsan = "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0";
  // Everything the child needs is made before the fork: this process has threads.
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LSAN_OPTIONS=", 13) != 0 &&
        std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0)
      environment.push_back(*e);
  environment.push_back(const_cast<char*>(lsan.c_str()));
  environment.push_back(const_cast<char*>(busAddress.c_str()));
  environment.push_back(nullptr);
  const std::string program = app.File("quorbit");
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execve(program.c_str(), argv, environment.data());
    _exit(127);
  }
  // Unpacked and made runnable: the program is up and its event loop running.
  const bool unpacked = testing_support::WaitUntil(
      [&] { return access(encoder.c_str(), X_OK) == 0; }, std::chrono::seconds(60));
  EXPECT_TRUE(unpacked) << "the program did not unpack its encoder";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  const bool ended = testing_support::WaitUntil(
      [&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the program did not end on SIGTERM";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadWholeFile(encoder), ReadWholeFile(app.File("norcel.dll")));
  EXPECT_EQ(platform::ReadProfileString("General", "Directory", "", 4096, app.File("options.ini")),
            app.File("OutputVideos"));
  EXPECT_TRUE(testing_support::ProcessesRunning(encoder).empty()) << "the encoder outlived it";
  EXPECT_FALSE(testing_support::ProcessGone(bus.pid())) << "the program's bus is not its to end";
}

}  // namespace
