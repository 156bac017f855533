// Saves pictures of the windows for reviewing the look. The main window mid-batch in DeepBlue
// goes to build/screenshots/main-window.png and in a generated theme to main-window-theme.png.
// For review of every look, build/screenshots/review/ gets, for each of the five built-in
// looks and a dark and a light generated theme, the main window idle, the main window in a
// batch of two equal files halfway through (the bar at 50%), and the settings dialog. Run on a
// screen of scale 2 (QT_SCALE_FACTOR=2: CTest's Screenshot.ReviewAtScaleTwo) the review takes
// one look, in review/DeepBlue-scale-2/, and checks that what the windows draw as pixmaps is
// drawn for that scale.
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"
#include "ink_contrast.h"
#include "main/command_line.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"
#include "theme_writer.h"

namespace {

using namespace gui_testing;
namespace tw = theme_writer;

void Save(const QImage& shot, const std::string& relative) {
  const std::filesystem::path path = std::filesystem::path(QUORBIT_SCREENSHOT_DIR) / relative;
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(shot.save(QString::fromStdString(path.string()))) << path;
  EXPECT_EQ(QImage(QString::fromStdString(path.string())).size(), shot.size()) << path;
}

// Lists files as if probed, each with its duration in seconds.
void AddProbed(quorbit::TForm1& form, FakeDialogs& dialogs, FakeRunner& runner,
               const std::vector<std::pair<const char*, int>>& files) {
  for (auto [file, seconds] : files) {
    dialogs.fileChoices.push_back({QString::fromStdString("/videos/") + file});
    form.suiaddButtonClick();
    WriteJpeg(form.thumbPath, 160, 120);
    runner.Report(common::JOB_ENDED, seconds);
  }
}

// The window mid-batch, saved under `name` in the screenshot folder.
QImage MidBatchShot(const testing_support::TempDir& app, const std::string& name) {
  testing_support::TempDir out;
  FakeDialogs dialogs;
  FakeRunner runner;
  InstallEncoderPackage(app.path());
  quorbit::TForm1 form(&dialogs, &runner, app.path());
  form.show();
  QCoreApplication::processEvents();
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  AddProbed(form, dialogs, runner,
            {{"holiday.flv", 95}, {"lecture part 1.flv", 3725}, {"clip.flv", 12}});
  form.suiconvertButtonClick();
  runner.Report(common::JOB_PROGRESS, 40);
  EXPECT_EQ(form.suiProgressBar1->caption(), "1%");

  const QImage shot = form.grab().toImage();
  EXPECT_EQ(shot.size(), QSize(712, 527));
  Save(shot, name);
  return shot;
}

TEST(Screenshot, MainWindowMidBatchInDeepBlueAndInAGeneratedTheme) {
  testing_support::PrivateSystemFolder system;
  testing_support::TempDir plainApp, themedApp;
  const QImage deepBlue = MidBatchShot(plainApp, "main-window.png");
  testing_support::WriteWholeFile(themedApp.File("OneOrange.ssk"),
                                  theme_writer::Theme(theme_writer::OrangeEntries()));
  const QImage themed = MidBatchShot(themedApp, "main-window-theme.png");
  // The title bar and the form take the theme's colours.
  EXPECT_EQ(themed.pixelColor(400, 12), QColor(QRgb(theme_writer::kOrangeTitle)));
  EXPECT_NE(deepBlue.pixelColor(400, 12), themed.pixelColor(400, 12));
  EXPECT_EQ(themed.pixelColor(8, 520), QColor(QRgb(theme_writer::kOrangeForm)));
}

// A look to review: a built-in style, or a generated theme beside the program.
struct ReviewLook {
  const char* folder;
  skin::TsuiUIStyle style;
  const tw::ThemeLook* theme;
};

// The window's pixmaps on a screen of ratio `ratio`: the title bar's emblem and a row's
// picture hold that many pixels per point, so that they are not stretched.
void ExpectPixmapsDrawnFor(qreal ratio, quorbit::TForm1& form) {
  auto* emblem = form.titleBar()->findChild<QLabel*>("titleIcon");
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->pixmap().devicePixelRatio(), ratio);
  EXPECT_EQ(emblem->pixmap().size(), QSize(16, 16) * ratio);
  EXPECT_EQ(emblem->pixmap().deviceIndependentSize(), QSizeF(16, 16));
  // A probe's picture of 640 by 480 shows at 160 by 120 points, in 160 * ratio by 120 * ratio
  // of its own pixels.
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QTreeWidgetItem row(QStringList{"x.flv"});
  form.suiListView1->setRowThumbnail(&row, picture);
  const QImage kept = form.suiListView1->rowThumbnail(&row);
  EXPECT_EQ(kept.size(), QSize(160, 120) * ratio);
  EXPECT_EQ(kept.deviceIndependentSize(), QSizeF(160, 120));
}

TEST(Screenshot, EveryWindowInEveryLookForReview) {
  const qreal ratio = qApp->devicePixelRatio();
  std::vector<ReviewLook> looks = {
      {"MacOS", skin::TsuiUIStyle::MacOS, nullptr},
      {"WinXP", skin::TsuiUIStyle::WinXP, nullptr},
      {"DeepBlue", skin::TsuiUIStyle::DeepBlue, nullptr},
      {"Protein", skin::TsuiUIStyle::Protein, nullptr},
      {"BlueGlass", skin::TsuiUIStyle::BlueGlass, nullptr},
      {"dark-theme", skin::TsuiUIStyle::FromThemeFile, &tw::kDarkLook},
      {"light-theme", skin::TsuiUIStyle::FromThemeFile, &tw::kLightLook},
  };
  if (ratio != 1) looks = {{"DeepBlue-scale-2", skin::TsuiUIStyle::DeepBlue, nullptr}};
  for (const ReviewLook& look : looks) {
    SCOPED_TRACE(look.folder);
    testing_support::PrivateSystemFolder system;
    testing_support::TempDir app, out;
    if (look.theme)
      testing_support::WriteWholeFile(app.File("OneOrange.ssk"),
                                      tw::Theme(tw::LookEntries(*look.theme)));
    InstallEncoderPackage(app.path());
    FakeDialogs dialogs;
    FakeRunner runner;
    quorbit::TForm1 form(&dialogs, &runner, app.path());
    quorbit::TsettingForm settings(&form.profiles, &dialogs, form.appFolder);
    quorbit::ConnectSettingsDialog(&form, &settings);
    if (look.theme) {
      ASSERT_TRUE(form.suiFileTheme1->Ready());
    } else {
      skin::UseStyle(&form, look.style);
      skin::UseStyle(&settings, look.style);
    }
    form.show();
    QCoreApplication::processEvents();
    form.suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
    const std::string folder = std::string("review/") + look.folder + "/";
    const QImage idle = form.grab().toImage();
    EXPECT_EQ(idle.size(), QSize(712, 527) * ratio);
    Save(idle, folder + "main-idle.png");
    ExpectPixmapsDrawnFor(ratio, form);

    // Two files of one length: after the first the bar stands at exactly 50%.
    AddProbed(form, dialogs, runner, {{"first clip.flv", 60}, {"second clip.flv", 60}});
    form.suiconvertButtonClick();
    const std::string firstOutput =
        quorbit::OutputPathFor(form.SelectedFamily(), out.path() + "/", "/videos/first clip.flv");
    testing_support::WriteWholeFile(firstOutput, "encoded");
    runner.Report(common::JOB_ENDED, 60);
    runner.Report(common::JOB_PROGRESS, 0);
    ASSERT_EQ(form.suiProgressBar1->caption(), "50%");
    Save(form.grab().toImage(), folder + "main-batch-50.png");

    // The real bar's caption at 50% reads on both sides of the filling's edge.
    skin::SkinProgressBar* bar = form.suiProgressBar1;
    const QImage withCaption = bar->grab().toImage();
    bar->setShowCaption(false);
    const QImage blank = bar->grab().toImage();
    bar->setShowCaption(true);
    // In the pictures' own pixels.
    const int width = withCaption.width(), height = withCaption.height(), edge = width / 2;
    for (const QRect& side : {QRect(0, 0, edge, height), QRect(edge, 0, width - edge, height)}) {
      const ink::Measure m = ink::InkContrast(withCaption, blank, side);
      EXPECT_GT(m.pixels, 10);
      EXPECT_GE(m.contrast, ink::kText) << "caption left of x=" << side.right();
    }

    form.hide();
    settings.show();
    QCoreApplication::processEvents();
    Save(settings.grab().toImage(), folder + "settings.png");
    settings.hide();
    // Let the batch go without a runner behind it.
    runner.Report(common::JOB_ENDED, 60);
  }
}

}  // namespace
