// The settings dialog at start-up: built once the main window has been drawn, or by the first
// "Advanced..." if that comes sooner, and opened by it either way; and the theme file that the
// windows of one start-up share.
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"
#include "skin/skin_theme.h"

namespace {

using namespace gui_testing;
using quorbit::TForm1;
using quorbit::TsettingForm;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

class SettingsDialogStart : public ::testing::Test {
 protected:
  SettingsDialogStart() {
    InstallEncoderPackage(app.path());
    form = std::make_unique<TForm1>(&dialogs, &runner, app.path());
    form->installEventFilter(&painted);
    quorbit::ConnectSettingsDialogAfterFirstPaint(form.get(), [this] {
      ++builds;
      paintedBeforeBuilt = painted.seen;
      dialog = std::make_unique<TsettingForm>(&form->profiles, &dialogs, form->appFolder);
      return dialog.get();
    });
  }
  ~SettingsDialogStart() override {
    dialog.reset();
    form.reset();
  }

  // Presses "Advanced..." and notes whether the dialog came up; the dialog is closed from
  // inside its modal loop (a watchdog hides it should that fail).
  bool AdvancedOpensTheDialog() {
    bool shown = false;
    QTimer::singleShot(0, form.get(), [&] {
      shown = dialog && dialog->isVisible();
      if (dialog) QTest::mouseClick(dialog->suiButton2, Qt::LeftButton);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, form.get(), [&] {
      if (dialog) dialog->hide();
    });
    watchdog.start(20000);
    form->suiadvancedButton->click();
    return shown && watchdog.isActive();
  }

  struct PaintSeen : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) seen = true;
      return false;
    }
    bool seen = false;
  };

  PrivateSystemFolder system;
  TempDir app;
  FakeDialogs dialogs;
  FakeRunner runner;
  PaintSeen painted;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TsettingForm> dialog;
  int builds = 0;
  bool paintedBeforeBuilt = false;
};

TEST_F(SettingsDialogStart, BuiltAfterTheFirstPaintThenOpenedByAdvanced) {
  QCoreApplication::processEvents();
  EXPECT_EQ(builds, 0) << "built before the window was shown";
  form->show();
  ASSERT_TRUE(WaitFor([&] { return builds > 0; })) << "not built after the first paint";
  EXPECT_TRUE(paintedBeforeBuilt);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(AdvancedOpensTheDialog());
  EXPECT_TRUE(AdvancedOpensTheDialog());
  EXPECT_EQ(builds, 1);
}

TEST_F(SettingsDialogStart, AdvancedBeforeTheFirstPaintBuildsItOnce) {
  EXPECT_TRUE(AdvancedOpensTheDialog());
  EXPECT_EQ(builds, 1);
  form->show();
  // The window's paint that follows builds nothing more.
  ASSERT_TRUE(WaitFor([&] { return painted.seen; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(AdvancedOpensTheDialog());
  EXPECT_EQ(builds, 1);
}

}  // namespace
