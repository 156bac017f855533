// Measures how soon the main window paints a click while it lists files, and what the clicks
// and paints cost the listing, offscreen, with the real runner and encoder.
//
//   build/bench/probe_click_bench [files] [mean ms between clicks]   (default 200 files, 400)
//
// The files are added at once and probed one after another. Meanwhile a thread of the bench
// plays the user: at random moments it posts a click to the window's event loop, as input
// arriving from the display would be queued, alternately on a listed row (another one than
// the selected) and on an output family's radio button (one not checked). A click's latency
// runs from its posting to the start of the paint of the control it changed: time spent
// waiting for the event loop, in the click's handler, and in whatever holds the paint back.
//
// The listing ratio is the time from pressing Add to the last probe's end report, over its
// floor: for every file the runner's fixed wait before it reads its job plus the encoder's
// own probe run (timed_encoder's log), measured in the same run. A click painted later than a
// frame is listed with the processor time the window's thread had meanwhile: little of it means
// the thread waited for a processor rather than worked. The last line is the summary, for
// scripts.
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "bench_dialogs.h"
#include "bench_support.h"
#include "common/progress_message.h"
#include "common/text_codec.h"
#include "main/dialogs.h"
#include "main/main_window.h"
#include "main/runner_link.h"
#include "runner/runner_window.h"

namespace {

using bench::BenchDialogs;
using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::Percentile;
using bench::RunDirect;

constexpr double kFrameMs = 16;

// Notes when each probe's end report arrives, and when the window hands over the next job.
class TimedRunner : public quorbit::ProcessRunnerLink {
 public:
  explicit TimedRunner(const std::string& appFolder) : ProcessRunnerLink(appFolder) {
    connect(this, &RunnerLink::report, this, [this](uint32_t code, int32_t, const std::string&) {
      if (code == common::JOB_ENDED) ends.push_back(Clock::now());
    });
  }
  void StartJob(bool probe, const std::string& commandLine) override {
    const Clock::time_point asked = Clock::now();
    ProcessRunnerLink::StartJob(probe, commandLine);
    // From the end report before to the next runner started: the window's own part.
    if (!ends.empty()) handOvers.push_back(Ms(Clock::now() - ends.back()));
    starts.push_back(Ms(Clock::now() - asked));
  }
  std::vector<Clock::time_point> ends;
  std::vector<double> handOvers, starts;
};

void WaitFor(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(std::chrono::minutes(30), &loop, &QEventLoop::quit);
  check.start(20);
  if (!done()) loop.exec();
}

long long ThreadCpuNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Notes when the paint of the control a click changed begins. One click is outstanding at a
// time: the clicker waits for its paint (or gives it up) before the next.
class PaintWatch : public QObject {
 public:
  struct Click {
    const char* kind;
    double ms;      // < 0: never painted
    double busyMs;  // of which the window's thread ran (the rest it waited for a processor)
  };

  // postedCpuNs: the window thread's processor time when the click was posted.
  void Expect(QWidget* target, Clock::time_point posted, long long postedCpuNs, const char* kind) {
    target_ = target;
    posted_ = posted;
    postedCpuNs_ = postedCpuNs;
    kind_ = kind;
  }
  bool waiting() const { return target_ != nullptr; }
  void GiveUp() {
    if (target_) clicks.push_back({kind_, -1, -1});
    target_ = nullptr;
  }
  std::vector<Click> clicks;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == target_) {
      clicks.push_back({kind_, Ms(Clock::now() - posted_),
                        (ThreadCpuNs(CLOCK_THREAD_CPUTIME_ID) - postedCpuNs_) / 1e6});
      target_ = nullptr;
    }
    return false;
  }

 private:
  QWidget* target_ = nullptr;
  Clock::time_point posted_;
  long long postedCpuNs_ = 0;
  const char* kind_ = "";
};

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 200;
  const int meanGapMs = argc > 2 ? std::atoi(argv[2]) : 400;
  if (files < 2 || meanGapMs < 20) {
    std::fprintf(stderr, "usage: probe_click_bench [files >= 2] [mean ms between clicks >= 20]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/quorbit-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string app = dir + "/app/", media = dir + "/media/", out = dir + "/out/";
  for (const std::string& d : {app, media, out}) std::filesystem::create_directories(d);
  setenv("QUORBIT_SYSTEM_DIR", (dir + "/system").c_str(), 1);
  std::filesystem::create_symlink(std::string(QUORBIT_APP_DIR) + "norcel", app + "norcel");
  const std::string log = bench::SetUpEncoderLog(dir);
  try {
    common::ScrambleFile(QUORBIT_TIMED_ENCODER, app + "norcel.dll", common::UnpackSeed);
  } catch (const common::FileError& e) {
    std::fprintf(stderr, "cannot package the timed encoder: %s\n", e.what());
    return 1;
  }
  QApplication qapp(argc, argv);

  // One clip made, copied under every name: each probe reads a file of its own.
  const std::string first = media + "clip0.flv";
  const std::string make = "\"" + std::string(QUORBIT_FFMPEG) +
                           "\" -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=25:"
                           "duration=10 -f lavfi -i sine=duration=10 -c:v flv -c:a mp3 -ar "
                           "22050 -shortest -y \"" +
                           first + "\"";
  if (!RunDirect(make) || !std::filesystem::exists(first)) {
    std::fprintf(stderr, "cannot make a clip with %s\n", QUORBIT_FFMPEG);
    return 1;
  }
  BenchDialogs dialogs;
  dialogs.files << QString::fromStdString(first);
  for (int i = 1; i < files; ++i) {
    const std::string clip = media + "clip" + std::to_string(i) + ".flv";
    std::filesystem::copy_file(first, clip);
    dialogs.files << QString::fromStdString(clip);
  }

  TimedRunner runner(app);
  quorbit::TForm1 form(&dialogs, &runner, app);
  form.show();
  WaitFor([&] { return !form.Timer1->isActive(); });
  if (!dialogs.messages.isEmpty()) {
    std::fprintf(stderr, "start-up failed: %s\n", dialogs.messages.back().toStdString().c_str());
    return 1;
  }
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out));

  PaintWatch watch;
  QWidget* rows = form.suiListView1->viewport();
  rows->installEventFilter(&watch);
  skin::SkinRadioButton* const radios[] = {form.suiaviRadioButton, form.suimpegRadioButton,
                                           form.suiwmvRadioButton, form.suimp3RadioButton};
  for (QWidget* radio : radios) radio->installEventFilter(&watch);

  // Runs on the window's thread, as the posted click is taken from the queue.
  int clickCount = 0;
  auto click = [&](Clock::time_point posted, long long postedCpuNs) {
    if (watch.waiting()) watch.GiveUp();
    const bool onRow = clickCount++ % 2 == 0;
    if (onRow) {
      QTreeWidget* list = form.suiListView1;
      const int visible = list->viewport()->height() / std::max(1, list->sizeHintForRow(0));
      const int listed = list->topLevelItemCount();
      if (listed < 2) return;
      const int current = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
      int row = static_cast<int>(static_cast<unsigned>(clickCount) %
                                 static_cast<unsigned>(std::max(2, std::min(listed, visible))));
      if (row == current) row = (row + 1) % std::max(2, std::min(listed, visible));
      const QRect where = list->visualItemRect(list->topLevelItem(row));
      watch.Expect(rows, posted, postedCpuNs, "row");
      QTest::mouseClick(rows, Qt::LeftButton, {}, where.center());
    } else {
      QRadioButton* target = nullptr;
      for (int i = 0; i < 4 && !target; ++i) {
        QRadioButton* r = radios[(clickCount / 2 + i) % 4];
        if (!r->isChecked()) target = r;
      }
      watch.Expect(target, posted, postedCpuNs, "radio");
      QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
  };

  std::atomic<bool> listing{true};
  clockid_t windowCpu;
  if (pthread_getcpuclockid(pthread_self(), &windowCpu) != 0) return 1;
  std::thread clicker([&] {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(meanGapMs / 2, meanGapMs * 3 / 2);
    while (listing) {
      std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
      if (!listing) break;
      const Clock::time_point posted = Clock::now();
      const long long postedCpuNs = ThreadCpuNs(windowCpu);
      QMetaObject::invokeMethod(
          &form, [&click, posted, postedCpuNs] { click(posted, postedCpuNs); },
          Qt::QueuedConnection);
    }
  });

  const Clock::time_point pressed = Clock::now();
  form.suiaddButtonClick();
  WaitFor([&] {
    return !form.isProbing() &&
           (form.suiListView1->topLevelItemCount() == files || !dialogs.messages.isEmpty());
  });
  const Clock::time_point listed = runner.ends.empty() ? Clock::now() : runner.ends.back();
  listing = false;
  clicker.join();
  QCoreApplication::processEvents();  // the last posted click
  WaitFor([&] { return !watch.waiting(); });
  rows->removeEventFilter(&watch);
  for (QWidget* radio : radios) radio->removeEventFilter(&watch);

  if (form.suiListView1->topLevelItemCount() != files) {
    std::fprintf(stderr, "only %d of %d files listed\n", form.suiListView1->topLevelItemCount(),
                 files);
    return 1;
  }
  const std::vector<bench::EncoderRun> runs = bench::ReadEncoderRuns(log);
  if (runs.size() != runner.ends.size() || runs.size() != static_cast<size_t>(files)) {
    std::fprintf(stderr, "%zu encoder runs logged for %zu probe jobs\n", runs.size(),
                 runner.ends.size());
    return 1;
  }
  double encoderMs = 0;
  for (const bench::EncoderRun& run : runs) encoderMs += run.ms();
  const double floorMs = encoderMs + files * static_cast<double>(runner::RunnerWindow::kJobDelayMs);
  const double listingMs = Ms(listed - pressed);

  std::vector<double> all, rowMs, radioMs;
  int late = 0, lost = 0;
  for (const PaintWatch::Click& c : watch.clicks) {
    if (c.ms < 0) {
      ++lost;
      continue;
    }
    all.push_back(c.ms);
    (std::string(c.kind) == "row" ? rowMs : radioMs).push_back(c.ms);
    if (c.ms > kFrameMs) {
      ++late;
      std::printf(
          "late click on a %s: painted after %.2f ms, of which the window's thread ran "
          "%.2f ms\n",
          c.kind, c.ms, c.busyMs);
    }
  }
  const double worst = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  std::printf("clicks on rows:   %zu, click to paint median %.2f ms, p90 %.2f ms, worst %.2f ms\n",
              rowMs.size(), Median(rowMs), Percentile(rowMs, 90),
              rowMs.empty() ? 0 : *std::max_element(rowMs.begin(), rowMs.end()));
  std::printf("clicks on radios: %zu, click to paint median %.2f ms, p90 %.2f ms, worst %.2f ms\n",
              radioMs.size(), Median(radioMs), Percentile(radioMs, 90),
              radioMs.empty() ? 0 : *std::max_element(radioMs.begin(), radioMs.end()));
  std::printf(
      "listing: %.0f ms for %d files against a floor of %.0f ms (encoder runs %.0f ms + "
      "%d x %d ms); %.1f ms per file over %.1f\n",
      listingMs, files, floorMs, encoderMs, files, runner::RunnerWindow::kJobDelayMs,
      listingMs / files, floorMs / files);
  std::printf(
      "between jobs: end report to the next runner started median %.2f ms, p90 %.2f ms "
      "(starting the runner itself median %.2f ms); the rest of the overhead is the "
      "runner's and the encoder's start\n",
      Median(runner.handOvers), Percentile(runner.handOvers, 90), Median(runner.starts));
  std::printf(
      "probe_click_bench: %d files, %zu clicks painted: median %.2f ms, worst %.2f ms, %d over "
      "%.0f ms, %d not painted; listing ratio %.4f\n",
      files, all.size(), Median(all), worst, late, kFrameMs, lost, listingMs / floorMs);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
