// The main window with its runner played by the test: its layout, and its widgets and boxes
// following what the job queue says. The queue's own rules (which file is probed when, what
// a report does to a row, when Convert is refused) are its table's, in job_queue_test.
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"
#include "main/output_files.h"
#include "main/probe_text.h"
#include "main/single_instance.h"
#include "platform/profile_file.h"

namespace {

using namespace gui_testing;
using common::JOB_ENDED;
using common::JOB_PROGRESS;
using quorbit::Dialogs;
using quorbit::TForm1;
using testing_support::FileExists;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;
using Rows = std::vector<std::vector<std::string>>;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { Create(); }

  void Create() {
    form.reset();
    InstallEncoderPackage(app.path());
    form = std::make_unique<TForm1>(&dialogs, &runner, app.path());
  }
  void Show() {
    form->show();
    QCoreApplication::processEvents();
  }
  std::string Options() const { return app.File("options.ini"); }

  // Adds files through the dialog; then the event loop goes on and shows what was queued.
  void Add(const QStringList& files) {
    dialogs.fileChoices.push_back(files);
    QTest::mouseClick(form->suiaddButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
  }
  // Answers the probe in flight: a thumbnail and the duration.
  void ProbeOk(int seconds) {
    WriteJpeg(form->thumbPath, 160, 120);
    runner.Report(JOB_ENDED, seconds);
  }
  // Lists the files with the given durations.
  void List(const std::vector<std::pair<std::string, int>>& files) {
    for (const auto& [name, seconds] : files) {
      Add({QString::fromStdString(name)});
      ProbeOk(seconds);
    }
  }

  PrivateSystemFolder system;
  TempDir app, out;
  FakeDialogs dialogs;
  FakeRunner runner;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, LayoutCaptionsAndTabOrder) {
  Show();
  EXPECT_EQ(form->windowTitle(), "Vexlomar");
  EXPECT_EQ(form->size(), QSize(712, 527));
  EXPECT_EQ(form->Panel1->mapTo(form.get(), QPoint(0, 0)), QPoint(0, 25));
  EXPECT_EQ(form->Panel1->size(), QSize(712, 502));
  struct Control {
    const char* name;
    QRect geometry;
    const char* caption;
  };
  const Control controls[] = {
      {"suiListView1", {64, 64, 489, 137}, nullptr},
      {"suiaddButton", {568, 64, 105, 25}, "Add..."},
      {"suiOutputDirectoryEdit", {64, 280, 489, 19}, nullptr},
      {"suimp3RadioButton", {400, 312, 42, 19}, "MP3"},
      {"suiconvertButton", {64, 376, 177, 33}, "Convert FLV files"},
      {"suiProgressBar1", {256, 383, 417, 18}, nullptr},
      {"suioverwriteCheckBox",
       {64, 424, 312, 19},
       "When output file already exists, overwrite it . (uncheck to skip)"},
      {"helpSpeedButton", {544, 432, 129, 26}, "Online Help"},
  };
  for (const Control& c : controls) {
    QWidget* w = form->Panel1->findChild<QWidget*>(c.name);
    ASSERT_TRUE(w) << c.name;
    if (qobject_cast<QCheckBox*>(w)) {
      // Widened only as far as its caption needs.
      EXPECT_EQ(w->pos(), c.geometry.topLeft()) << c.name;
      EXPECT_EQ(w->height(), c.geometry.height()) << c.name;
      EXPECT_GE(w->width(), c.geometry.width()) << c.name;
      EXPECT_LE(w->width(), std::max(c.geometry.width(), w->sizeHint().width())) << c.name;
    } else {
      EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    if (c.caption) {
      EXPECT_EQ(w->property("text").toString(), c.caption) << c.name;
    }
  }
  EXPECT_TRUE(form->suiaviRadioButton->isChecked());
  EXPECT_TRUE(form->suioverwriteCheckBox->isChecked());
  EXPECT_TRUE(form->suiopenwhendoneCheckBox->isChecked());
  EXPECT_TRUE(form->suiconvertButton->font().bold());
  EXPECT_EQ(form->formatLabel->text(),
            "MS MPEG-4 Video Codec V2, video 500 kbps, audio 128 kbps, 44100 Hz, Stereo");
  EXPECT_EQ(form->suiProgressBar1->caption(), "0%");
  QStringList headers;
  for (int i = 0; i < 3; ++i) headers << form->suiListView1->headerItem()->text(i);
  EXPECT_EQ(headers, QStringList({"FLV File", "Duration", "Status"}));
  EXPECT_EQ(form->suiListView1->columnWidth(0), 280);

  const QStringList expectedOrder = {
      "suiImageButton1",        "suiListView1",      "suiaddButton",
      "suidelButton",           "suiclearButton",    "suiImageButton2",
      "suiOutputDirectoryEdit", "suibrowseButton",   "suiaviRadioButton",
      "suimpegRadioButton",     "suiwmvRadioButton", "suimp3RadioButton",
      "suiadvancedButton",      "suiconvertButton",  "suioverwriteCheckBox",
      "suiopenwhendoneCheckBox"};
  QStringList order;
  QWidget* w = form->suiImageButton1;
  for (int i = 0; i < expectedOrder.size(); ++i, w = w->nextInFocusChain()) {
    while (w->focusPolicy() == Qt::NoFocus && w != form->suiImageButton1) w = w->nextInFocusChain();
    order << w->objectName();
  }
  EXPECT_EQ(order, expectedOrder);
}

TEST_F(MainWindow, RadioButtonsShowTheirFamilysSummary) {
  Show();
  const std::pair<QWidget*, const char*> cases[] = {
      {form->suimpegRadioButton,
       "MPEG1, video 1150 kbps, 23.976 fps, 352x240, audio 224 kbps, 44100 Hz, Stereo"},
      {form->suiwmvRadioButton,
       "Windows Media Video V8, video 500 kbps, audio 192 kbps, 22050 Hz, Stereo"},
      {form->suimp3RadioButton, "MP3 Audio, 320 kbps, 44100 Hz, Stereo"},
      {form->suiaviRadioButton,
       "MS MPEG-4 Video Codec V2, video 500 kbps, audio 128 kbps, 44100 Hz, Stereo"},
  };
  for (const auto& [button, summary] : cases) {
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form->formatLabel->text(), summary);
  }
}

TEST_F(MainWindow, OutputFolderIsRememberedTrimmedAndFallsBackWhenEmptied) {
  // First start without options.ini: the default folder is made and shown.
  Show();
  const std::string fallback = app.File("OutputVideos");
  EXPECT_EQ(form->suiOutputDirectoryEdit->text().toStdString(), fallback);
  EXPECT_TRUE(std::filesystem::is_directory(fallback));
  EXPECT_TRUE(form->close());
  EXPECT_EQ(platform::ReadProfileString("General", "Directory", "?", 4096, Options()), fallback);

  // Typed with blanks: saved trimmed, shown as saved next time.
  Create();
  Show();
  form->suiOutputDirectoryEdit->setText("  " + QString::fromStdString(out.path()) + " \t");
  EXPECT_TRUE(form->close());
  EXPECT_EQ(platform::ReadProfileString("General", "Directory", "?", 4096, Options()), out.path());
  Create();
  Show();
  EXPECT_EQ(form->suiOutputDirectoryEdit->text().toStdString(), out.path());

  // Emptied: saved empty, and the next start falls back to the default.
  form->suiOutputDirectoryEdit->clear();
  EXPECT_TRUE(form->close());
  EXPECT_EQ(platform::ReadProfileString("General", "Directory", "?", 4096, Options()), "");
  Create();
  Show();
  EXPECT_EQ(form->suiOutputDirectoryEdit->text().toStdString(), fallback);

  // Showing again (as after the settings dialog) reads nothing again.
  form->suiOutputDirectoryEdit->setText("typed");
  form->hide();
  form->show();
  EXPECT_EQ(form->suiOutputDirectoryEdit->text(), "typed");
}

TEST_F(MainWindow, BrowseReplacesTheFolderOnlyWhenConfirmed) {
  Show();
  const QString before = form->suiOutputDirectoryEdit->text();
  QTest::mouseClick(form->suibrowseButton, Qt::LeftButton);
  EXPECT_EQ(dialogs.lastTitle, "Select ouput directory");
  EXPECT_EQ(form->suiOutputDirectoryEdit->text(), before);
  dialogs.folderChoice = QString::fromStdString(out.path());
  QTest::mouseClick(form->suibrowseButton, Qt::LeftButton);
  EXPECT_EQ(form->suiOutputDirectoryEdit->text().toStdString(), out.path());
}

// A probe's result becomes a row or a box: the list shows the file, its duration and
// "Ready"; a refused file's box names it, with why in its details.
TEST_F(MainWindow, ProbedFilesBecomeRowsAndRefusedOnesBoxes) {
  Show();
  Add({"/in/a.flv", "/in/b.flv", "/in/c.flv"});
  EXPECT_EQ(dialogs.lastTitle, "Add Source Video");
  EXPECT_EQ(dialogs.lastFilter, "Flash Video Files (*.flv)");
  ASSERT_EQ(runner.jobs.size(), 1u);
  EXPECT_TRUE(runner.jobs[0].probe);
  EXPECT_EQ(runner.jobs[0].command, "\"" + form->encoderPath +
                                        "\" -i \"/in/a.flv\" -y -f image2 -ss 1 -t 0.001 \"" +
                                        form->thumbPath + "\"");
  ProbeOk(65);
  runner.reason = "/in/b.flv: Invalid data found when processing input";
  runner.Report(JOB_ENDED, 0);
  ProbeOk(3725);
  EXPECT_EQ(VisibleRows(*form),
            (Rows{{"/in/a.flv", "00:01:05", "Ready"}, {"/in/c.flv", "01:02:05", "Ready"}}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Failed to load: /in/b.flv");
  EXPECT_EQ(dialogs.messages[0].caption, "Warning");
  EXPECT_EQ(dialogs.messages[0].details, "/in/b.flv: Invalid data found when processing input");
}

// A duration lists a file even without a thumbnail (a source with sound only), its size then
// unknown.
TEST_F(MainWindow, ProbeListsADurationWithOrWithoutAThumbnail) {
  Show();
  Add({"/in/a.flv"});
  runner.Report(JOB_ENDED, 10);  // no thumbnail written at all
  Add({"/in/b.flv"});
  testing_support::WriteWholeFile(form->thumbPath, "not a jpeg");
  runner.Report(JOB_ENDED, 20);
  Add({"/in/c.flv"});
  ProbeOk(30);
  EXPECT_EQ(VisibleRows(*form), (Rows{{"/in/a.flv", "00:00:10", "Ready"},
                                      {"/in/b.flv", "00:00:20", "Ready"},
                                      {"/in/c.flv", "00:00:30", "Ready"}}));
  ASSERT_EQ(form->hiddenRows().size(), 3u);
  EXPECT_EQ(form->hiddenRows()[0].width, 0);
  EXPECT_EQ(form->hiddenRows()[1].height, 0);
  EXPECT_EQ(form->hiddenRows()[2].width, 160);
  EXPECT_TRUE(dialogs.messages.empty());
}

// While the box of a refused file is open (its own event loop running), a later start hands
// over two more files: the refused file is not probed again, its box is shown once, and the
// new files are probed meanwhile.
TEST_F(MainWindow, AHandOverWhileAFailureBoxIsOpenProbesEachFileOnce) {
  Show();
  ASSERT_TRUE(WaitFor([&] { return access(form->encoderPath.c_str(), X_OK) == 0; }));
  Add({"/in/bad.flv"});
  dialogs.onMessage = [&] {
    dialogs.onMessage = nullptr;
    form->AddGivenFiles({"/in/g1.flv", "/in/g2.flv"});
    ProbeOk(10);
    ProbeOk(20);
  };
  runner.Report(JOB_ENDED, 0);  // bad.flv: no duration
  std::vector<std::string> probed;
  for (const auto& job : runner.jobs) {
    EXPECT_TRUE(job.probe);
    probed.push_back(job.command.substr(job.command.find("-i ")));
  }
  EXPECT_EQ(probed,
            (std::vector<std::string>{
                "-i \"/in/bad.flv\" -y -f image2 -ss 1 -t 0.001 \"" + form->thumbPath + "\"",
                "-i \"/in/g1.flv\" -y -f image2 -ss 1 -t 0.001 \"" + form->thumbPath + "\"",
                "-i \"/in/g2.flv\" -y -f image2 -ss 1 -t 0.001 \"" + form->thumbPath + "\""}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Failed to load: /in/bad.flv");
  EXPECT_EQ(VisibleRows(*form),
            (Rows{{"/in/g1.flv", "00:00:10", "Ready"}, {"/in/g2.flv", "00:00:20", "Ready"}}));
}

// Files given on the command line wait for the first showing to unpack the encoder, then go
// the way of the open dialog's; files dropped on the list follow, in order, whatever bytes
// their names hold.
TEST_F(MainWindow, GivenAndDroppedFilesAreProbedAndListedInOrder) {
  form->AddGivenFiles({"/in/first.flv", "/in/say \"hi\".flv", "/in/second.flv"});
  EXPECT_TRUE(runner.jobs.empty());
  form->show();
  ASSERT_TRUE(WaitFor([&] { return !runner.jobs.empty(); }));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Failed to load: /in/say \"hi\".flv");
  ProbeOk(10);
  ProbeOk(20);

  QMimeData data;
  data.setUrls({QUrl::fromEncoded("file:///in/dropped%20one.flv"),
                QUrl::fromEncoded("file:///in/caf%E9.flv")});
  QWidget* viewport = form->suiListView1->viewport();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drop);
  EXPECT_TRUE(drop.isAccepted());
  ProbeOk(30);
  ProbeOk(40);

  ASSERT_EQ(runner.jobs.size(), 4u);
  EXPECT_NE(runner.jobs[3].command.find("-i \"/in/caf\xE9.flv\""), std::string::npos);
  ASSERT_EQ(form->hiddenRows().size(), 4u);
  EXPECT_EQ(form->hiddenRows()[2].filepath, "/in/dropped one.flv");
  EXPECT_EQ(form->hiddenRows()[3].filepath, "/in/caf\xE9.flv");
  const Rows rows = VisibleRows(*form);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "/in/first.flv");
  EXPECT_EQ(rows[1][1], "00:00:20");
  EXPECT_EQ(rows[2][0], "/in/dropped one.flv");
  EXPECT_EQ(rows[3][1], "00:00:40");

  // Anything else is not taken, and nothing is taken while a batch runs.
  QMimeData web;
  web.setUrls({QUrl("https://example.invalid/a.flv")});
  QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &refused);
  EXPECT_FALSE(refused.isAccepted());
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(form->isConverting());
  QDropEvent during(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &during);
  EXPECT_FALSE(during.isAccepted());
  EXPECT_EQ(form->hiddenRows().size(), 4u);
}

TEST_F(MainWindow, AddCancelDeleteAndClear) {
  Show();
  Add({});  // cancelled
  EXPECT_TRUE(runner.jobs.empty());
  List({{"/in/a.flv", 10}, {"/in/a.flv", 10}, {"/in/c.flv", 30}});
  EXPECT_EQ(VisibleRows(*form).size(), 3u);  // the same file twice is listed twice

  QTest::mouseClick(form->suidelButton, Qt::LeftButton);  // nothing selected
  EXPECT_EQ(VisibleRows(*form).size(), 3u);
  form->suiListView1->setCurrentItem(form->suiListView1->topLevelItem(2));
  QTest::mouseClick(form->suidelButton, Qt::LeftButton);  // the last: selection moves up
  EXPECT_EQ(VisibleRows(*form).size(), 2u);
  EXPECT_EQ(form->suiListView1->currentItem(), form->suiListView1->topLevelItem(1));
  EXPECT_TRUE(form->suiListView1->currentItem()->isSelected());
  form->suiListView1->setCurrentItem(form->suiListView1->topLevelItem(0));
  QTest::mouseClick(form->suidelButton, Qt::LeftButton);  // the first: selection stays at 0
  EXPECT_EQ(form->suiListView1->currentItem(), form->suiListView1->topLevelItem(0));
  QTest::mouseClick(form->suidelButton, Qt::LeftButton);  // the only one: no selection
  EXPECT_TRUE(VisibleRows(*form).empty());
  EXPECT_TRUE(form->suiListView1->selectedItems().isEmpty());
  EXPECT_TRUE(form->hiddenRows().empty());

  // Clear empties the list, the files still waiting included.
  List({{"/in/x.flv", 10}});
  Add({"/in/y.flv"});
  QTest::mouseClick(form->suiclearButton, Qt::LeftButton);
  ProbeOk(10);
  EXPECT_TRUE(VisibleRows(*form).empty());
  EXPECT_TRUE(form->hiddenRows().empty());
}

// What Convert is refused for is the queue's; the window hands it the folder typed and shows
// the refusal in a Warning box.
TEST_F(MainWindow, ARefusedConvertShowsAWarning) {
  Show();
  List({{"/in/a.flv", 10}});
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.File("missing")));
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "The output directory does not exists!");
  EXPECT_EQ(dialogs.messages[0].caption, "Warning");
  EXPECT_FALSE(form->isConverting());
  EXPECT_EQ(form->suiconvertButton->text(), "Convert FLV files");
}

// A system or program folder that cannot safely carry jobs: one error box naming it at the
// first showing and again at Add; no job is started, nothing is unpacked or put back there.
TEST_F(MainWindow, UnsafeFoldersStartNoJob) {
  TempDir other;
  const std::string quoted = other.File("sys \"q\"");
  const std::string quotedApp = other.File("app \"q\"") + "/";
  std::filesystem::create_directories(quotedApp);
  InstallEncoderPackage(quotedApp);
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::string folder;  // the folder the box must name
    std::string appFolder;
    std::string why;
  };
  const std::string groupWritable = other.File("group");
  const Row rows[] = {
      {"system folder others can write",
       [&] {
         std::filesystem::create_directories(groupWritable);
         chmod(groupWritable.c_str(), 0770);
       },
       groupWritable, app.path(), "other users can write to it."},
      {"system folder with a quote in its name", [] {}, quoted, app.path(),
       "its name holds a double quote or a line break."},
      {"program folder with a quote in its name", [] {}, quotedApp, quotedApp,
       "its name holds a double quote or a line break."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    const bool systemAtFault = row.folder != row.appFolder;
    testing_support::ScopedEnv env("QUORBIT_SYSTEM_DIR",
                                   systemAtFault ? row.folder : system.folder());
    form.reset();
    dialogs.messages.clear();
    form = std::make_unique<TForm1>(&dialogs, &runner, row.appFolder);
    Show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string text = dialogs.messages[0].text.toStdString();
    EXPECT_NE(text.find(row.folder), std::string::npos) << text;
    EXPECT_NE(text.find(row.why), std::string::npos) << text;
    EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Error);
    Add({"/in/a.flv"});
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(form->hiddenRows().empty());
    EXPECT_TRUE(runner.jobs.empty());
    form->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(FileExists(form->encoderPath));
  }
}

// During a batch the inputs are locked, the button says Stop, the rows and the bar follow the
// reports (a failed row says why in its tooltip), and the end box tells how it went; then the
// output folder is opened and the window is the user's again.
TEST_F(MainWindow, ABatchShowsItsProgressAndEnd) {
  Show();
  List({{"/in/a.flv", 100}, {"/in/b.flv", 300}});
  // Typed with blanks around it and no final '/'.
  form->suiOutputDirectoryEdit->setText("  " + QString::fromStdString(out.path()) + " ");
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  EXPECT_TRUE(form->isConverting());
  EXPECT_EQ(form->suiconvertButton->text(), "Stop");
  EXPECT_TRUE(form->suiconvertButton->isEnabled());
  for (QWidget* input : std::initializer_list<QWidget*>{
           form->suiaddButton, form->suidelButton, form->suiclearButton,
           form->suiOutputDirectoryEdit, form->suibrowseButton, form->suiadvancedButton,
           form->suimp3RadioButton, form->suioverwriteCheckBox, form->suiopenwhendoneCheckBox})
    EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
  EXPECT_EQ(form->suiProgressBar1->maximum(), 400);
  ASSERT_FALSE(runner.jobs.back().probe);
  // The encoder writes a temporary of ours beside the output.
  const std::string written = quorbit::TemporaryOutputPath(out.File("a.avi"), getpid(), 1);
  EXPECT_NE(runner.jobs.back().command.find("\"" + written + "\""), std::string::npos);

  runner.Report(JOB_PROGRESS, 37);
  EXPECT_EQ(VisibleRows(*form)[0][2], "37%");
  EXPECT_EQ(form->suiProgressBar1->position(), 37);
  testing_support::WriteWholeFile(written, "new");
  runner.Report(JOB_ENDED, 0);
  EXPECT_EQ(VisibleRows(*form)[0][2], "Done");
  runner.Report(JOB_PROGRESS, 120);
  EXPECT_EQ(VisibleRows(*form)[1][2], "40%");
  EXPECT_EQ(form->suiProgressBar1->position(), 220);
  EXPECT_EQ(form->suiProgressBar1->caption(), "55%");
  runner.Report(JOB_ENDED, 0);  // ended well, but wrote nothing
  EXPECT_EQ(VisibleRows(*form)[1][2], "Failed");
  for (int column = 0; column < 3; ++column)
    EXPECT_EQ(form->suiListView1->topLevelItem(1)->toolTip(column), "the encoder wrote no output");

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "1 of 2 Flv files could not be converted!");
  EXPECT_EQ(dialogs.messages[0].details, "/in/b.flv: the encoder wrote no output");
  EXPECT_EQ(dialogs.messages[0].caption, "Warning");
  EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Warning);
  EXPECT_EQ(dialogs.opened, QStringList{QString::fromStdString("file://" + out.path() + "/")});
  EXPECT_FALSE(form->isConverting());
  EXPECT_EQ(form->suiconvertButton->text(), "Convert FLV files");
  EXPECT_EQ(form->suiProgressBar1->position(), 0);
  EXPECT_TRUE(form->suiaddButton->isEnabled());
  EXPECT_TRUE(form->suiopenwhendoneCheckBox->isEnabled());
}

TEST_F(MainWindow, SkippedOutputsStartNoRunner) {
  Show();
  List({{"/in/a.flv", 10}, {"/in/b.flv", 20}, {"/in/c.flv", 30}});
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path() + "/"));
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
    testing_support::WriteWholeFile(out.File(name), "x");
  QTest::mouseClick(form->suimp3RadioButton, Qt::LeftButton);
  form->suioverwriteCheckBox->setChecked(false);
  form->suiopenwhendoneCheckBox->setChecked(false);
  const size_t jobs = runner.jobs.size();
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  QCoreApplication::sendPostedEvents();  // the end box
  EXPECT_EQ(runner.jobs.size(), jobs);
  EXPECT_EQ(VisibleRows(*form), (Rows{{"/in/a.flv", "00:00:10", "Skipped"},
                                      {"/in/b.flv", "00:00:20", "Skipped"},
                                      {"/in/c.flv", "00:00:30", "Skipped"}}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "All Flv files have been converted!");
  EXPECT_EQ(dialogs.messages[0].caption, "Message");
  EXPECT_EQ(dialogs.messages[0].icon, Dialogs::Icon::Information);
  EXPECT_TRUE(dialogs.opened.isEmpty());
  EXPECT_EQ(form->suiProgressBar1->position(), 0);
}

// A batch started again before the last one's end box showed keeps its look when that box
// is closed.
TEST_F(MainWindow, ABatchStartedBeforeTheLastEndBoxShowedKeepsItsLook) {
  Show();
  List({{"/in/a.flv", 10}});
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  form->suiopenwhendoneCheckBox->setChecked(false);
  testing_support::WriteWholeFile(out.File("a.avi"), "x");
  form->suioverwriteCheckBox->setChecked(false);
  const size_t jobs = runner.jobs.size();
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);  // skipped: its end box waits
  EXPECT_TRUE(dialogs.messages.empty());
  form->suioverwriteCheckBox->setChecked(true);
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "All Flv files have been converted!");
  EXPECT_EQ(runner.jobs.size(), jobs + 1);
  EXPECT_TRUE(form->isConverting());
  EXPECT_EQ(form->suiconvertButton->text(), "Stop");
  EXPECT_FALSE(form->suiaddButton->isEnabled());
}

// Stop is a request: until the runner has answered, the button says so and takes no second
// click; then the window is the user's again, with no end box.
TEST_F(MainWindow, StopShowsItIsUnderWayUntilTheRunnerAnswers) {
  Show();
  List({{"/in/a.flv", 10}, {"/in/b.flv", 10}});
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  runner.Report(JOB_PROGRESS, 4);
  runner.runnerWindowExists = false;  // the request waits for a sign of the runner's window
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  EXPECT_TRUE(form->isConverting());
  EXPECT_EQ(form->suiconvertButton->text(), "Stopping...");
  EXPECT_FALSE(form->suiconvertButton->isEnabled());
  EXPECT_FALSE(form->suiaddButton->isEnabled());
  runner.runnerWindowExists = true;
  runner.Report(JOB_PROGRESS, 5);
  EXPECT_FALSE(form->isConverting());
  EXPECT_EQ(VisibleRows(*form)[0][2], "40%");
  EXPECT_EQ(form->suiconvertButton->text(), "Convert FLV files");
  EXPECT_TRUE(form->suiconvertButton->isEnabled());
  EXPECT_EQ(form->suiProgressBar1->position(), 0);
  EXPECT_TRUE(form->suiaddButton->isEnabled());
  EXPECT_TRUE(form->close());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(dialogs.messages.empty());
}

// One box at a time, whichever part of the window asks for it: a box asked for while another
// is open (its own event loop delivers what comes meanwhile) waits until that one is closed.
TEST_F(MainWindow, BoxesOpenOneAtATime) {
  Show();
  int open = 0, most = 0;
  dialogs.openerStarts = false;
  dialogs.onMessage = [&] {
    most = std::max(most, ++open);
    if (dialogs.messages.size() == 1) {
      // Convert on an empty list, and help without an opener.
      QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
      QTest::mouseClick(form->helpSpeedButton, Qt::LeftButton);
      QCoreApplication::processEvents();
    }
    --open;
  };
  Add({"/in/say \"hi\".flv"});
  ASSERT_TRUE(WaitFor([&] { return dialogs.messages.size() >= 3; }));
  EXPECT_EQ(most, 1);
  std::vector<std::string> texts;
  for (const auto& m : dialogs.messages) texts.push_back(m.text.left(24).toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"Failed to load: /in/say ", "No flv file added!",
                                             "The help pages could not"}));
}

TEST_F(MainWindow, CloseIsRefusedWhileConverting) {
  Show();
  List({{"/in/a.flv", 10}});
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  EXPECT_FALSE(form->close());
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Please stop converting before exit!");
  EXPECT_EQ(dialogs.messages[0].caption, "Warning");
  EXPECT_FALSE(FileExists(Options()));
}

// The link buttons and F1 open the help pages that ship with the program, by file:// URL
// through the desktop's opener; without pages or without an opener a box says where they are.
TEST_F(MainWindow, LinkButtonsOpenTheHelpPages) {
  Show();
  std::filesystem::create_directory(app.File("help"));
  testing_support::WriteWholeFile(app.File("help/index.html"), "<p>start</p>");
  testing_support::WriteWholeFile(app.File("help/download.html"), "<p>get it</p>");
  const QString start =
      QUrl::fromLocalFile(QString::fromStdString(app.File("help/index.html"))).toString();
  const QString download =
      QUrl::fromLocalFile(QString::fromStdString(app.File("help/download.html"))).toString();
  QTest::mouseClick(form->helpSpeedButton, Qt::LeftButton);
  QTest::mouseClick(form->morefreeSpeedButton, Qt::LeftButton);
  EXPECT_EQ(dialogs.opened, (QStringList{start, download}));
  EXPECT_TRUE(dialogs.messages.empty());

  dialogs.openerStarts = false;
  QTest::mouseClick(form->helpSpeedButton, Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, "Help");
  EXPECT_EQ(dialogs.messages[0].text.toStdString(),
            "The help pages could not be opened. They are in " + app.File("help/index.html") + ".");
}

}  // namespace
