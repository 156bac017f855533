// What a keyboard user and a screen reader get from the two windows: every control's role and
// name as Qt's accessibility hands them on, the progress bar's and the size fields' values,
// the keys of the main window and of the settings dialog, and the keyboard focus drawn on the
// list and the link buttons in every look. The same through AT-SPI on a real display:
// tests/a11y/a11y.sh; keys only on a real display: tests/keyboard/keyboard.sh.
#include <filesystem>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"

namespace {

using namespace gui_testing;
using common::JOB_ENDED;
using quorbit::OutputFamily;
using quorbit::TForm1;
using quorbit::TsettingForm;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The window made active as a user's click would make it: the keys reach it.
void Activate(QWidget* window) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

class KeyboardAccess : public ::testing::Test {
 protected:
  KeyboardAccess() {
    InstallEncoderPackage(app.path());
    // Help pages beside the program, as a portable copy has them.
    std::filesystem::create_directories(app.File("help"));
    for (const char* page : {"index.html", "download.html"})
      testing_support::WriteWholeFile(app.File(std::string("help/") + page), "<html></html>");
    form = std::make_unique<TForm1>(&dialogs, &runner, app.path());
    dialog = std::make_unique<TsettingForm>(&form->profiles, &dialogs, form->appFolder);
    quorbit::ConnectSettingsDialog(form.get(), dialog.get());
  }

  // Lists files as if probed.
  void List(int count) {
    for (int i = 0; i < count; ++i) {
      dialogs.fileChoices.push_back({QString("/videos/clip%1.flv").arg(i)});
      form->suiaddButtonClick();
      WriteJpeg(form->thumbPath, 160, 120);
      runner.Report(JOB_ENDED, 30);
    }
    ASSERT_EQ(form->suiListView1->topLevelItemCount(), count);
  }

  PrivateSystemFolder system;
  TempDir app, out;
  FakeDialogs dialogs;
  FakeRunner runner;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TsettingForm> dialog;
};

// ---- Roles and names ---------------------------------------------------------------------

struct Expected {
  const char* what;
  QWidget* widget;
  QAccessible::Role role;
  QString name;
};

void ExpectRolesAndNames(const std::vector<Expected>& table) {
  for (const Expected& e : table) {
    SCOPED_TRACE(e.what);
    QAccessibleInterface* a = Accessible(e.widget);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), e.role);
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), e.name.toStdString());
  }
}

TEST_F(KeyboardAccess, EveryControlOfTheMainWindowHasItsRoleAndName) {
  Activate(form.get());
  QWidget* titleBar = form->titleBar();
  const std::vector<Expected> table = {
      {"window", form.get(), QAccessible::Window, "Vexlomar"},
      {"menu", titleBar->findChild<QWidget*>("systemMenuButton"), QAccessible::Button, "Menu"},
      {"minimize", titleBar->findChild<QWidget*>("minimizeButton"), QAccessible::Button,
       "Minimize"},
      {"close", titleBar->findChild<QWidget*>("closeButton"), QAccessible::Button, "Close"},
      {"first glyph", form->suiImageButton1, QAccessible::Button,
       "Select Flash FLV files for conversion"},
      {"second glyph", form->suiImageButton2, QAccessible::Button, "Output Options"},
      {"list", form->suiListView1, QAccessible::Tree, "Select Flash FLV files for conversion"},
      {"output folder", form->suiOutputDirectoryEdit, QAccessible::EditableText,
       "Output Directory"},
      {"convert", form->suiconvertButton, QAccessible::Button, "Convert FLV files"},
      {"bar", form->suiProgressBar1, QAccessible::ProgressBar, "Conversion Progress"},
      {"more", form->morefreeSpeedButton, QAccessible::Button, "More Download!"},
      {"help", form->helpSpeedButton, QAccessible::Button, "Online Help"},
  };
  ExpectRolesAndNames(table);

  // The list's columns by their headers.
  QAccessibleTableInterface* columns = Accessible(form->suiListView1)->tableInterface();
  ASSERT_NE(columns, nullptr);
  ASSERT_EQ(columns->columnCount(), 3);
  QStringList headers;
  for (int c = 0; c < 3; ++c) headers << columns->columnDescription(c);
  EXPECT_EQ(headers, QStringList({"FLV File", "Duration", "Status"}));

  // The link buttons take the focus and are pressed like the other buttons.
  for (QWidget* link : {static_cast<QWidget*>(form->morefreeSpeedButton),
                        static_cast<QWidget*>(form->helpSpeedButton)}) {
    SCOPED_TRACE(link->objectName().toStdString());
    QAccessibleInterface* a = Accessible(link);
    EXPECT_TRUE(a->state().focusable);
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(
        a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
}

TEST_F(KeyboardAccess, TheProgressBarTellsItsValueAndRangeThroughABatch) {
  Activate(form.get());
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  List(2);
  QAccessibleValueInterface* value = Accessible(form->suiProgressBar1)->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 0);
  EXPECT_EQ(value->minimumValue().toInt(), 0);

  form->suiconvertButtonClick();
  ASSERT_TRUE(form->isConverting());
  // Two files of 30 s: the range is the batch's 60 s; 15 s into the first is a quarter.
  runner.Report(common::JOB_PROGRESS, 15);
  EXPECT_EQ(value->maximumValue().toInt(), 60);
  EXPECT_EQ(value->currentValue().toInt(), form->suiProgressBar1->position());
  EXPECT_GT(value->currentValue().toInt(), 0);
  EXPECT_EQ(Accessible(form->suiProgressBar1)->text(QAccessible::Value), "25%");
  EXPECT_TRUE(Accessible(form->suiProgressBar1)->state().readOnly);
  runner.Report(JOB_ENDED, 30);
  runner.Report(JOB_ENDED, 30);
  EXPECT_TRUE(WaitFor([&] { return BatchOver(*form); }));
}

TEST_F(KeyboardAccess, TheSettingsDialogNamesEachListAndFieldByItsCaptionAndGroup) {
  Activate(dialog.get());
  const std::vector<Expected> table = {
      {"dialog", dialog.get(), QAccessible::Dialog, "Output Format Settings"},
      {"close", dialog->titleBar()->findChild<QWidget*>("closeButton"), QAccessible::Button,
       "Close"},
      {"compressor", dialog->suivideocompressorComboBox, QAccessible::ComboBox, "Compressor"},
      {"video bitrate", dialog->suivideobitrateComboBox, QAccessible::ComboBox, "Video Bitrate"},
      {"frame rate", dialog->suivideoframerateComboBox, QAccessible::ComboBox, "Framerate"},
      {"frame size", dialog->suivideoframesizeComboBox, QAccessible::ComboBox, "Frame Size"},
      {"width", dialog->suiwidthSpinEdit, QAccessible::SpinBox, "Width"},
      {"height", dialog->suiheightSpinEdit, QAccessible::SpinBox, "Height"},
      {"audio bitrate", dialog->suiaudiobitrateComboBox, QAccessible::ComboBox, "Audio Bitrate"},
      {"frequency", dialog->suiaudiofrequencyComboBox, QAccessible::ComboBox, "Frequency"},
      {"channels", dialog->suiaudiochannelComboBox, QAccessible::ComboBox, "Channels"},
      {"OK", dialog->suiButton1, QAccessible::Button, "OK"},
  };
  ExpectRolesAndNames(table);
  EXPECT_EQ(Accessible(dialog->suivideobitrateComboBox)->text(QAccessible::Description),
            "Video Options");
  EXPECT_EQ(Accessible(dialog->suiaudiobitrateComboBox)->text(QAccessible::Description),
            "Audio Options");
  // A list's value is its entry, its name stays.
  EXPECT_EQ(Accessible(dialog->suiaudiobitrateComboBox)->text(QAccessible::Value), "128 kbps");

  // The size fields are numbers a reader can set and read back.
  dialog->suiwidthSpinEdit->setText("320");
  QAccessibleValueInterface* width = Accessible(dialog->suiwidthSpinEdit)->valueInterface();
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->currentValue().toInt(), 320);
  EXPECT_EQ(Accessible(dialog->suiwidthSpinEdit)->text(QAccessible::Value), "320");
  width->setCurrentValue(176);
  EXPECT_EQ(dialog->suiwidthSpinEdit->text(), "176");
  EXPECT_EQ(width->minimumStepSize().toInt(), 1);
  dialog->hide();
}

// A screen reader may ask for a window while it is being built (its title set first): the
// dialog it then becomes is what it reads.
TEST(SkinFrameAccessible, ADialogReadsAsADialogHoweverEarlyItWasAskedFor) {
  skin::SkinFrame frame;
  frame.setWindowTitle("Some Settings");
  QAccessibleInterface* early = Accessible(&frame);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->role(), QAccessible::Window);
  frame.setDialog(true);
  EXPECT_EQ(Accessible(&frame)->role(), QAccessible::Dialog);
  EXPECT_EQ(Accessible(&frame)->text(QAccessible::Name), "Some Settings");
}

// ---- Keys of the main window -------------------------------------------------------------

TEST_F(KeyboardAccess, DeleteOnTheListRemovesTheSelectedRowButNotDuringABatch) {
  Activate(form.get());
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  List(3);
  skin::SkinListView* list = form->suiListView1;
  list->setFocus(Qt::TabFocusReason);
  list->setCurrentItem(list->topLevelItem(1));
  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(form->hiddenRows().size(), 2u);
  EXPECT_EQ(list->topLevelItem(1)->text(0), "/videos/clip2.flv");

  // Delete in the output folder field deletes a character, never a row.
  form->suiOutputDirectoryEdit->setFocus();
  form->suiOutputDirectoryEdit->setCursorPosition(0);
  const QString folder = form->suiOutputDirectoryEdit->text();
  QTest::keyClick(form->suiOutputDirectoryEdit, Qt::Key_Delete);
  EXPECT_EQ(form->suiOutputDirectoryEdit->text(), folder.mid(1));
  EXPECT_EQ(list->topLevelItemCount(), 2);
  form->suiOutputDirectoryEdit->setText(folder);

  form->suiconvertButtonClick();
  ASSERT_TRUE(form->isConverting());
  list->setFocus(Qt::TabFocusReason);
  list->setCurrentItem(list->topLevelItem(0));
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->topLevelItemCount(), 2) << "a running batch keeps its rows";
  runner.Report(JOB_ENDED, 30);
  runner.Report(JOB_ENDED, 30);
  EXPECT_TRUE(WaitFor([&] { return BatchOver(*form); }));
}

TEST_F(KeyboardAccess, CtrlOAddsF1OpensHelpAndTheLinkButtonsTakeReturnAndSpace) {
  Activate(form.get());
  dialogs.fileChoices.push_back({"/videos/keyed.flv"});
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs.lastTitle, "Add Source Video");
  EXPECT_TRUE(dialogs.fileChoices.empty());
  ASSERT_EQ(runner.jobs.size(), 1u) << "the chosen file is probed";

  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_EQ(dialogs.opened.size(), 1);
  EXPECT_TRUE(dialogs.opened.back().endsWith("/help/index.html"))
      << dialogs.opened.back().toStdString();

  const struct {
    skin::SkinLinkButton* link;
    Qt::Key key;
    const char* page;
  } presses[] = {
      {form->helpSpeedButton, Qt::Key_Return, "/help/index.html"},
      {form->helpSpeedButton, Qt::Key_Space, "/help/index.html"},
      {form->morefreeSpeedButton, Qt::Key_Return, "/help/download.html"},
      {form->morefreeSpeedButton, Qt::Key_Enter, "/help/download.html"},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.link->objectName().toStdString() + " " + std::to_string(press.key));
    const qsizetype before = dialogs.opened.size();
    press.link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(press.link->hasFocus());
    QTest::keyClick(press.link, press.key);
    ASSERT_EQ(dialogs.opened.size(), before + 1);
    EXPECT_TRUE(dialogs.opened.back().endsWith(press.page));
  }

  // Tab goes on from the last check box to the two links, in their order on the window.
  form->suiopenwhendoneCheckBox->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->suiopenwhendoneCheckBox, Qt::Key_Tab);
  EXPECT_TRUE(form->morefreeSpeedButton->hasFocus());
  QTest::keyClick(form->morefreeSpeedButton, Qt::Key_Tab);
  EXPECT_TRUE(form->helpSpeedButton->hasFocus());

  // During a batch Ctrl+O adds nothing, as the disabled Add button would not.
  WriteJpeg(form->thumbPath, 160, 120);
  runner.Report(JOB_ENDED, 30);
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  form->suiconvertButtonClick();
  ASSERT_TRUE(form->isConverting());
  dialogs.lastTitle.clear();
  dialogs.fileChoices.push_back({"/videos/late.flv"});
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.lastTitle.isEmpty());
  runner.Report(JOB_ENDED, 30);
  EXPECT_TRUE(WaitFor([&] { return BatchOver(*form); }));
}

// ---- Keys of the settings dialog ---------------------------------------------------------

TEST_F(KeyboardAccess, TheDialogOpensOnTheFamilyInUse) {
  QRadioButton* radios[] = {dialog->suiaviRadioButton, dialog->suimpegRadioButton,
                            dialog->suiwmvRadioButton, dialog->suimp3RadioButton};
  for (OutputFamily family :
       {OutputFamily::kMp3, OutputFamily::kWmv, OutputFamily::kMpeg, OutputFamily::kAvi}) {
    SCOPED_TRACE(static_cast<int>(family));
    form->SelectFamily(family);
    Activate(dialog.get());
    // The widget that takes the keys once the dialog is the active window.
    EXPECT_EQ(dialog->focusWidget(), radios[static_cast<int>(family)]);
    dialog->hide();
  }
}

TEST_F(KeyboardAccess, EscapeCancelsAndReturnOrEnterIsOkWhereverTheFocusIs) {
  enum class Outcome { kCancel, kOk };
  const struct {
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Outcome outcome;
  } cases[] = {
      {"suiaviRadioButton", Qt::Key_Escape, Qt::NoModifier, Outcome::kCancel},
      {"suiwidthSpinEdit", Qt::Key_Escape, Qt::NoModifier, Outcome::kCancel},
      {"suiaudiobitrateComboBox", Qt::Key_Escape, Qt::NoModifier, Outcome::kCancel},
      {"suiButton1", Qt::Key_Escape, Qt::NoModifier, Outcome::kCancel},
      {"suiaviRadioButton", Qt::Key_Return, Qt::NoModifier, Outcome::kOk},
      {"suiaudiobitrateComboBox", Qt::Key_Return, Qt::NoModifier, Outcome::kOk},
      {"suiwidthSpinEdit", Qt::Key_Return, Qt::NoModifier, Outcome::kOk},
      {"suiheightSpinEdit", Qt::Key_Enter, Qt::KeypadModifier, Outcome::kOk},
      {"suivideobitrateComboBox", Qt::Key_Enter, Qt::KeypadModifier, Outcome::kOk},
      // A focused button takes Return for itself.
      {"suiButton2", Qt::Key_Return, Qt::NoModifier, Outcome::kCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.key));
    form->profiles.aviProfile = quorbit::DefaultProfile(OutputFamily::kAvi);
    const bool shown = [&] {
      Activate(dialog.get());
      return !::testing::Test::HasFatalFailure();
    }();
    ASSERT_TRUE(shown);
    // A change the user made: OK keeps it, Cancel drops it.
    dialog->suiaudiobitrateComboBox->setCurrentText("56 kbps");
    QWidget* focus = dialog->findChild<QWidget*>(c.focus);
    ASSERT_NE(focus, nullptr);
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focus->hasFocus());
    QTest::keyClick(focus, c.key, c.modifiers);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->profiles.aviProfile.audioBitrate, c.outcome == Outcome::kOk ? "56" : "128");
    dialog->hide();
  }
}

// ---- The keyboard focus, drawn -----------------------------------------------------------

// How many pixels of the widget change when it takes the focus.
int PixelsTheFocusChanges(QWidget* widget) {
  widget->clearFocus();
  QCoreApplication::processEvents();
  const QImage without = widget->grab().toImage();
  widget->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget->hasFocus());
  const QImage with = widget->grab().toImage();
  widget->clearFocus();
  int changed = 0;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) changed += with.pixel(x, y) != without.pixel(x, y);
  return changed;
}

TEST_F(KeyboardAccess, TheListAndTheLinkButtonsShowTheFocusInEveryLook) {
  Activate(form.get());
  const skin::TsuiUIStyle looks[] = {skin::TsuiUIStyle::MacOS, skin::TsuiUIStyle::WinXP,
                                     skin::TsuiUIStyle::DeepBlue, skin::TsuiUIStyle::Protein,
                                     skin::TsuiUIStyle::BlueGlass};
  for (int rows : {0, 2}) {
    if (rows) List(rows);
    for (skin::TsuiUIStyle look : looks) {
      SCOPED_TRACE("look " + std::to_string(static_cast<int>(look)) + ", rows " +
                   std::to_string(rows));
      skin::UseStyle(form.get(), look);
      // A frame round the whole list: at least its four sides.
      const QSize list = form->suiListView1->size();
      EXPECT_GE(PixelsTheFocusChanges(form->suiListView1), 2 * (list.width() + list.height()));
      // A dotted rectangle round the caption (about 85 by 16 pixels).
      EXPECT_GE(PixelsTheFocusChanges(form->helpSpeedButton), 50);
    }
  }
}

}  // namespace
