// The main window with the real runner and the real encoder: files made by the encoder are
// probed, listed and converted in every family, stopped, and survive a runner that dies.
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "live_window_support.h"
#include "main/output_profile.h"

namespace {

using namespace gui_testing;
using quorbit::OutputFamily;
using quorbit::TForm1;
using testing_support::FileExists;
using testing_support::MakeFlv;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WaitUntil;
using testing_support::WriteWholeFile;
using Rows = std::vector<std::vector<std::string>>;

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_symlink(QUORBIT_APP_DIR "norcel", app.File("norcel"));
    InstallEncoderPackage(app.path());
    form = std::make_unique<TForm1>(&dialogs, &runner, app.path());
    form->show();
    // The encoder is unpacked shortly after the first showing.
    ASSERT_TRUE(WaitFor([&] { return !form->Timer1->isActive(); }));
    ASSERT_TRUE(FileExists(form->encoderPath));
    form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
    form->suiopenwhendoneCheckBox->setChecked(false);
  }

  void TearDown() override {
    if (form && form->isConverting()) form->suiconvertButtonClick();
    EXPECT_TRUE(WaitUntil([&] { return Ours().empty(); }))
        << "a runner or an encoder outlived the test";
  }

  // An encoder that reads its input at its natural pace, so a conversion lasts as long as
  // the clip does.
  void UsePacedEncoder() {
    WriteWholeFile(form->encoderPath,
                   std::string("#!/bin/sh\nexec \"") + QUORBIT_FFMPEG + "\" -re \"$@\"\n");
    chmod(form->encoderPath.c_str(), 0755);
  }

  // Processes started for this test: runners and encoders.
  static std::vector<pid_t> Ours() { return ProcessesOfThisSystemFolder(); }

  std::string Media(const std::string& name, double seconds, bool withAudio = true,
                    const std::string& size = "160x120") {
    const std::string path = media.File(name);
    EXPECT_TRUE(MakeFlv(path, seconds, withAudio, size)) << path;
    return path;
  }

  // Adds the files through the dialog and waits until every probe has reported.
  void Add(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& f : files) list << QString::fromStdString(f);
    dialogs.fileChoices.push_back(list);
    QTest::mouseClick(form->suiaddButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] {
      return !form->isProbing() &&
             form->hiddenRows().size() == size_t(form->suiListView1->topLevelItemCount());
    }));
  }

  // Presses Convert and waits for the end message; returns the bar's position and maximum
  // as they were when the message was shown.
  std::pair<int, int> Convert() {
    std::pair<int, int> bar{-1, -1};
    const size_t before = dialogs.messages.size();
    dialogs.onMessage = [&] {
      bar = {form->suiProgressBar1->position(), form->suiProgressBar1->maximum()};
    };
    QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
    EXPECT_TRUE(
        WaitFor([&] { return dialogs.messages.size() > before; }, std::chrono::seconds(120)));
    dialogs.onMessage = nullptr;
    return bar;
  }

  // Every status text a row showed, in order, without repeats.
  void RecordStatuses() {
    QObject::connect(form->suiListView1, &QTreeWidget::itemChanged,
                     [this](QTreeWidgetItem* item, int column) {
                       if (column != 2) return;
                       auto& seen = statuses[form->suiListView1->indexOfTopLevelItem(item)];
                       const std::string text = item->text(2).toStdString();
                       if (seen.empty() || seen.back() != text) seen.push_back(text);
                     });
  }

  testing_support::PrivateSystemFolder system;
  TempDir app, media, out;
  FakeDialogs dialogs;
  HookedRunnerLink runner{app.path() + "/"};  // counts the jobs
  std::unique_ptr<TForm1> form;
  std::map<int, std::vector<std::string>> statuses;
};

TEST_F(EndToEnd, ProbeListsGoodFilesAndRefusesTheRest) {
  const std::string a = Media("a.flv", 2);
  const std::string junk = media.File("not media.flv");
  WriteWholeFile(junk, "this is a text file, not a video\n");
  const std::string b = Media("b with blanks.flv", 59.9);
  const std::string shortClip = Media("short.flv", 0.5);
  // An FLV with sound and no picture: no thumbnail can be taken.
  const std::string sound = media.File("sound.flv");
  const std::string makeSound = std::string("\"") + QUORBIT_FFMPEG +
                                "\" -nostdin -v error -y -f lavfi -i sine=duration=3 -c:a mp3 "
                                "-ar 22050 \"" +
                                sound + "\"";
  ASSERT_EQ(std::system(makeSound.c_str()), 0);
  const std::string quoted = media.File("say \"cheese\".flv");
  WriteWholeFile(quoted, ReadWholeFile(a));

  Add({a, junk, b, shortClip, sound, quoted});
  // Sound only: listed with its duration, its picture size unknown.
  EXPECT_EQ(
      VisibleRows(*form),
      (Rows{{a, "00:00:02", "Ready"}, {b, "00:00:59", "Ready"}, {sound, "00:00:03", "Ready"}}));
  ASSERT_EQ(form->hiddenRows().size(), 3u);
  EXPECT_EQ(form->hiddenRows()[0].width, 160);
  EXPECT_EQ(form->hiddenRows()[0].height, 120);
  EXPECT_EQ(form->hiddenRows()[2].width, 0);
  std::vector<std::string> texts;
  for (const Message& m : dialogs.messages) {
    EXPECT_EQ(m.caption, "Warning");
    texts.push_back(m.text.toStdString());
  }
  // The quoted path is refused at once; the others fail as their probes report.
  EXPECT_EQ(texts, (std::vector<std::string>{"Failed to load: " + quoted, "Failed to load: " + junk,
                                             "Failed to load: " + shortClip}));
  // Each probe's failure says why, in plain words with the encoder's own where it gave any.
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[1].details.toStdString(),
            "the source is not a video the encoder can read, or it is damaged (encoder: " + junk +
                ": Invalid data found when processing input)");
  EXPECT_EQ(dialogs.messages[2].details, "the source lasts less than one second");
  EXPECT_EQ(runner.jobs, 5);
}

TEST_F(EndToEnd, ClearDuringAProbeLeavesBothListsEmpty) {
  const std::string a = Media("a.flv", 2);
  dialogs.fileChoices.push_back({QString::fromStdString(a)});
  QTest::mouseClick(form->suiaddButton, Qt::LeftButton);
  ASSERT_TRUE(form->isProbing());
  QTest::mouseClick(form->suiclearButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !form->isProbing(); }));
  EXPECT_TRUE(VisibleRows(*form).empty());
  EXPECT_TRUE(form->hiddenRows().empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(EndToEnd, EveryFamilyConvertsWithItsDefaultProfile) {
  RecordStatuses();
  const std::string a = Media("first.flv", 4), b = Media("second one.flv", 2);
  Add({a, b});
  struct Family {
    skin::SkinRadioButton* radio;
    const char* extension;
  } families[] = {{form->suiaviRadioButton, ".avi"},
                  {form->suimpegRadioButton, ".mpg"},
                  {form->suiwmvRadioButton, ".wmv"},
                  {form->suimp3RadioButton, ".mp3"}};
  for (const Family& f : families) {
    SCOPED_TRACE(f.extension);
    statuses.clear();
    f.radio->click();
    const auto [position, maximum] = Convert();
    EXPECT_EQ(dialogs.messages.back().text, "All Flv files have been converted!");
    EXPECT_EQ(dialogs.messages.back().caption, "Message");
    EXPECT_EQ(maximum, 6);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(form->suiProgressBar1->position(), 0);
    EXPECT_EQ(form->suiconvertButton->text(), "Convert FLV files");
    EXPECT_TRUE(form->suiaddButton->isEnabled());
    for (int row = 0; row < 2; ++row) {
      const std::vector<std::string>& seen = statuses[row];
      ASSERT_GE(seen.size(), 2u) << "row " << row;
      EXPECT_EQ(seen.back(), "Done") << "row " << row;
      for (size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i].back(), '%') << "row " << row << ": " << seen[i];
    }
    for (const char* stem : {"first", "second one"}) {
      const std::string output = out.File(std::string(stem) + f.extension);
      EXPECT_GT(std::filesystem::file_size(output), 1000u) << output;
    }
  }
  EXPECT_EQ(runner.jobs, 2 + 4 * 2);
}

TEST_F(EndToEnd, ExistingOutputsAreOverwrittenOrSkipped) {
  RecordStatuses();
  const std::string a = Media("a.flv", 2);
  Add({a, a});  // the same file twice: listed and converted twice
  ASSERT_EQ(VisibleRows(*form).size(), 2u);
  form->suimp3RadioButton->click();
  const std::string output = out.File("a.mp3");
  WriteWholeFile(output, "an old file");

  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Overwritten");
  EXPECT_EQ(VisibleRows(*form)[1][2], "Overwritten");
  EXPECT_NE(ReadWholeFile(output).substr(0, 11), "an old file");
  EXPECT_GT(std::filesystem::file_size(output), 1000u);

  // A second batch converts every row again.
  const int jobsBefore = runner.jobs;
  Convert();
  EXPECT_EQ(runner.jobs, jobsBefore + 2);
  EXPECT_EQ(VisibleRows(*form)[0][2], "Overwritten");

  // Overwrite off: nothing to do, and no runner is started.
  form->suioverwriteCheckBox->setChecked(false);
  const auto [position, maximum] = Convert();
  EXPECT_EQ(runner.jobs, jobsBefore + 2);
  EXPECT_EQ(VisibleRows(*form)[0][2], "Skipped");
  EXPECT_EQ(VisibleRows(*form)[1][2], "Skipped");
  EXPECT_EQ(position, maximum);
  EXPECT_EQ(dialogs.messages.back().text, "All Flv files have been converted!");
  EXPECT_EQ(form->suiProgressBar1->position(), 0);
}

// The codecs that refuse odd frame sizes convert a 321x241 source kept at its "Original"
// size, and the Xvid entry converts at all.
TEST_F(EndToEnd, OddSizedSourceAndXvidConvert) {
  const std::string odd = Media("odd.flv", 1.5, true, "321x241");
  Add({odd});
  ASSERT_EQ(VisibleRows(*form).size(), 1u);
  form->suioverwriteCheckBox->setChecked(true);
  const struct {
    const char* name;
    OutputFamily family;
    std::string codec;
    std::string output;
  } cases[] = {
      {"WMV V8", OutputFamily::kWmv, "Windows Media Video V8", "odd.wmv"},
      {"WMV V7", OutputFamily::kWmv, "Windows Media Video V7", "odd.wmv"},
      {"AVI H.264", OutputFamily::kAvi, "H264/AVC (Advanced Video Coding)", "odd.avi"},
      {"AVI Xvid", OutputFamily::kAvi, "XviD MPEG-4 Codec", "odd.avi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.family == OutputFamily::kWmv) {
      form->profiles.wmvProfile.videoCodec = c.codec;
      form->suiwmvRadioButton->click();
    } else {
      form->profiles.aviProfile.videoCodec = c.codec;
      form->suiaviRadioButton->click();
    }
    std::filesystem::remove(out.File(c.output));
    Convert();
    EXPECT_EQ(dialogs.messages.back().text, "All Flv files have been converted!");
    EXPECT_EQ(VisibleRows(*form)[0][2], "Done");
    EXPECT_GT(std::filesystem::file_size(out.File(c.output)), 0u);
  }
}

TEST_F(EndToEnd, AnEncoderFailureIsCountedInTheEndMessage) {
  const std::string a = Media("a.flv", 2), b = Media("b.flv", 2);
  Add({a, b});
  // A bit rate the encoder cannot read fails every run.
  form->profiles.aviProfile.videoBitrate = "junk";
  form->suiaviRadioButton->click();
  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Failed");
  EXPECT_EQ(VisibleRows(*form)[1][2], "Failed");
  EXPECT_EQ(dialogs.messages.back().text, "2 of 2 Flv files could not be converted!");
  EXPECT_EQ(dialogs.messages.back().caption, "Warning");
}

TEST_F(EndToEnd, StopEndsTheRunAndLeavesTheRowAtItsLastPercentage) {
  const std::string a = Media("long.flv", 20);
  Add({a});
  UsePacedEncoder();
  form->suimp3RadioButton->click();
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] {
    const std::string status = VisibleRows(*form)[0][2];
    return status != "Ready" && status != "0%";
  }));
  ASSERT_FALSE(Ours().empty());
  // The window goes on answering while the runner stops its encoder: an event posted right
  // after Stop runs while the stop is under way, and the batch is over only once the runner
  // has answered, its encoder ended.
  bool encoderGoneAtTheEnd = false;
  QObject::connect(&form->queue(), &quorbit::JobQueue::batchStopped, form.get(), [&] {
    encoderGoneAtTheEnd = testing_support::ProcessesRunning(form->encoderPath).empty();
  });
  const auto pressed = std::chrono::steady_clock::now();
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  const std::string atStop = VisibleRows(*form)[0][2];
  EXPECT_EQ(atStop.back(), '%');
  EXPECT_EQ(form->suiconvertButton->text(), "Stopping...");
  std::optional<std::chrono::steady_clock::duration> answeredAfter;
  QTimer::singleShot(0, form.get(), [&] {
    if (form->isConverting()) answeredAfter = std::chrono::steady_clock::now() - pressed;
  });
  ASSERT_TRUE(WaitFor([&] { return !form->isConverting(); }, std::chrono::seconds(10)));
  ASSERT_TRUE(answeredAfter) << "the window's thread waited for the stop";
  std::cout << "a posted event ran "
            << std::chrono::duration_cast<std::chrono::microseconds>(*answeredAfter).count()
            << " us after Stop; the stop took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - pressed)
                   .count()
            << " ms\n";
  EXPECT_TRUE(encoderGoneAtTheEnd) << "the batch was over before the encoder had stopped";
  EXPECT_EQ(form->suiconvertButton->text(), "Convert FLV files");
  EXPECT_TRUE(form->suiaddButton->isEnabled());
  EXPECT_TRUE(form->suiOutputDirectoryEdit->isEnabled());
  EXPECT_EQ(form->suiProgressBar1->position(), 0);
  EXPECT_TRUE(WaitUntil([&] { return Ours().empty(); }, std::chrono::seconds(5)))
      << "the runner and its encoder end after a stop";
  // Late reports of the stopped runner change nothing; a further stop request finds no runner.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(VisibleRows(*form)[0][2], atStop);
  EXPECT_FALSE(runner.BeginStop({}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form->close());
}

TEST_F(EndToEnd, AKilledRunnerFailsItsRowAndTheBatchGoesOn) {
  const std::string a = Media("a.flv", 20), b = Media("b.flv", 2);
  Add({a, b});
  UsePacedEncoder();
  form->suimp3RadioButton->click();
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return VisibleRows(*form)[0][2].back() == '%'; }));
  // The conversion's runner: the one with the encoder under it. A probe's runner may still
  // be ending beside it.
  pid_t norcel = 0;
  for (pid_t pid : Ours()) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (exe.filename() == "norcel" && !testing_support::ChildrenOf(pid).empty()) norcel = pid;
  }
  ASSERT_GT(norcel, 0);
  ASSERT_EQ(kill(norcel, SIGKILL), 0);
  EXPECT_TRUE(
      WaitFor([&] { return VisibleRows(*form)[0][2] == "Failed"; }, std::chrono::seconds(2)));
  ASSERT_TRUE(WaitFor([&] { return !dialogs.messages.empty(); }, std::chrono::seconds(60)));
  EXPECT_EQ(VisibleRows(*form)[1][2], "Done");
  EXPECT_EQ(dialogs.messages.back().text, "1 of 2 Flv files could not be converted!");
  EXPECT_EQ(dialogs.messages.back().details.toStdString(),
            a + ": the runner ended without a report");
}

// A failure says why, on its row and in the end message, and leaves nothing at the output's
// name: the next batch converts it again, overwrite off or not. A file with sound only is
// listed and converts to MP3.
TEST_F(EndToEnd, FailureReasonsAndNoOutputLeftBehind) {
  const std::string picture = Media("picture.flv", 2, false);
  const std::string sound = media.File("sound.flv");
  const std::string makeSound = std::string("\"") + QUORBIT_FFMPEG +
                                "\" -nostdin -v error -y -f lavfi -i sine=duration=2 -c:a mp3 "
                                "-ar 22050 \"" +
                                sound + "\"";
  ASSERT_EQ(std::system(makeSound.c_str()), 0);
  Add({picture, sound});
  ASSERT_EQ(VisibleRows(*form).size(), 2u);
  form->suimp3RadioButton->click();
  form->suioverwriteCheckBox->setChecked(false);
  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Failed");
  EXPECT_EQ(VisibleRows(*form)[1][2], "Done");
  const std::string reason =
      "the source has no sound, so there is nothing to put in an MP3 (encoder: Output file #0 "
      "does not contain any stream)";
  EXPECT_EQ(form->suiListView1->topLevelItem(0)->toolTip(0).toStdString(), reason);
  EXPECT_EQ(dialogs.messages.back().text, "1 of 2 Flv files could not be converted!");
  EXPECT_EQ(dialogs.messages.back().details.toStdString(), picture + ": " + reason);
  EXPECT_FALSE(FileExists(out.File("picture.mp3")));
  EXPECT_GT(std::filesystem::file_size(out.File("sound.mp3")), 0u);

  // Now as AVI, the failed file's output absent, so converted anew rather than "Skipped".
  form->suiaviRadioButton->click();
  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Done");
  EXPECT_EQ(dialogs.messages.back().text, "All Flv files have been converted!");
}

// A stopped conversion's half-written file stays, but the next batch does not take it for a
// result: with overwrite off it converts it again.
TEST_F(EndToEnd, StoppedOutputIsConvertedAgainWithOverwriteOff) {
  const std::string a = Media("a.flv", 20);
  Add({a});
  UsePacedEncoder();
  form->suimp3RadioButton->click();
  form->suioverwriteCheckBox->setChecked(false);
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return VisibleRows(*form)[0][2].back() == '%'; }));
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !form->isConverting(); }));
  // What was written is kept under the partial name; the output's own name stays free.
  ASSERT_FALSE(FileExists(out.File("a.mp3")));
  const auto partial = std::filesystem::file_size(out.File("a.partial.mp3"));
  WriteWholeFile(form->encoderPath, ReadWholeFile(QUORBIT_FFMPEG));  // full speed again
  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Done");
  EXPECT_EQ(dialogs.messages.back().text, "All Flv files have been converted!");
  EXPECT_GT(std::filesystem::file_size(out.File("a.mp3")), partial);
  EXPECT_EQ(std::filesystem::file_size(out.File("a.partial.mp3")), partial);
  // Converted whole, it is an output like any other: skipped the next time.
  Convert();
  EXPECT_EQ(VisibleRows(*form)[0][2], "Skipped");
}

// A link someone planted at the output's name is neither followed nor removed: the row
// fails and says why, and the file it points at is untouched.
TEST_F(EndToEnd, LinkPlantedAtTheOutputIsNotFollowed) {
  const std::string a = Media("a.flv", 1);
  Add({a});
  WriteWholeFile(media.File("precious.txt"), "the user's own words");
  ASSERT_EQ(symlink(media.File("precious.txt").c_str(), out.File("a.mp3").c_str()), 0);
  form->suimp3RadioButton->click();
  for (bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite ? "overwrite on" : "overwrite off");
    form->suioverwriteCheckBox->setChecked(overwrite);
    Convert();
    EXPECT_EQ(VisibleRows(*form)[0][2], "Failed");
    EXPECT_EQ(form->suiListView1->topLevelItem(0)->toolTip(0).toStdString(),
              "a symbolic link stands at the output file's name " + out.File("a.mp3"));
    EXPECT_EQ(ReadWholeFile(media.File("precious.txt")), "the user's own words");
    EXPECT_EQ(runner.jobs, 1) << "no conversion was started";
  }
}

}  // namespace
