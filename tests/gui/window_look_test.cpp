// The real windows as a user sees them: labels that read under a dark and a light theme, the
// list's column widths and header font, every settings list showing its entries whole or
// elided, and moving the windows by the title bar, the panel and the groups where no window
// manager moves them.
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "ink_contrast.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"
#include "theme_writer.h"

namespace {

using namespace gui_testing;
namespace tw = theme_writer;

class Windows : public ::testing::Test {
 protected:
  Windows() { InstallEncoderPackage(app_.path()); }

  // Puts the windows' theme file beside the program.
  void WriteTheme(const tw::ThemeLook& look) {
    testing_support::WriteWholeFile(app_.File("OneOrange.ssk"), tw::Theme(tw::LookEntries(look)));
  }

  testing_support::PrivateSystemFolder system_;
  testing_support::TempDir app_;
  FakeDialogs dialogs_;
  FakeRunner runner_;
};

// Every plain caption of both windows, with the window it is on.
std::vector<QLabel*> Captions(QWidget* window) {
  std::vector<QLabel*> labels;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    // The title bar's own caption stands on the title bar, not on the form.
    if (label->objectName().startsWith("title") || label->text().isEmpty()) continue;
    labels.push_back(label);
  }
  return labels;
}

TEST_F(Windows, EveryCaptionReadsOnTheFormOfADarkAndALightTheme) {
  for (const tw::ThemeLook* look : {&tw::kDarkLook, &tw::kLightLook}) {
    WriteTheme(*look);
    quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
    quorbit::TsettingForm settings(&form.profiles, &dialogs_, form.appFolder);
    quorbit::ConnectSettingsDialog(&form, &settings);
    ASSERT_TRUE(form.suiFileTheme1->Ready());
    form.show();
    settings.FormShow();
    QCoreApplication::processEvents();
    const QColor ground{QRgb(look->form)};
    for (skin::SkinFrame* window :
         {static_cast<skin::SkinFrame*>(&form), static_cast<skin::SkinFrame*>(&settings)}) {
      const QImage shot = window->grab().toImage();
      const std::vector<QLabel*> labels = Captions(window);
      EXPECT_GE(labels.size(), window == &form ? 5u : 9u);
      for (QLabel* label : labels) {
        const QRect where(label->mapTo(window, QPoint(0, 0)), label->size());
        const ink::Measure m = ink::InkContrast(shot, where, [&](int, int) { return ground; });
        EXPECT_GT(m.pixels, 20) << label->objectName().toStdString();
        EXPECT_GE(m.contrast, ink::kText)
            << (look == &tw::kDarkLook ? "dark" : "light") << " theme, "
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
      }
    }
  }
}

// The ink's bounding box inside region: where the pixels differ from the region's top-left.
QRect InkBox(const QImage& image, const QRect& region) {
  const QColor ground = image.pixelColor(region.topLeft());
  QRect box;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (ink::Ratio(image.pixelColor(x, y), ground) > 1.5) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(Windows, TheListHasItsThreeColumnWidthsAndAHeaderInTheRowsFont) {
  quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
  form.show();
  QCoreApplication::processEvents();
  QHeaderView* header = form.suiListView1->header();
  EXPECT_EQ(header->sectionSize(0), 280);
  EXPECT_EQ(header->sectionSize(1), 90);
  EXPECT_EQ(header->sectionSize(2), 80) << "the last column keeps its width";

  // The same words in the header and in a row take the same room.
  auto* row = new QTreeWidgetItem(QStringList{"FLV File", "Duration", "Status"});
  form.suiListView1->addTopLevelItem(row);
  QCoreApplication::processEvents();
  const QImage list = form.suiListView1->grab().toImage();
  const QPoint headerAt = header->mapTo(form.suiListView1, QPoint(0, 0));
  const QRect rowRect = form.suiListView1->visualItemRect(row).translated(
      form.suiListView1->viewport()->mapTo(form.suiListView1, QPoint(0, 0)));
  for (int column = 0; column < 3; ++column) {
    const QRect headerCell(headerAt.x() + header->sectionViewportPosition(column) + 2,
                           headerAt.y() + 1, header->sectionSize(column) - 6, header->height() - 3);
    const QRect rowCell(rowRect.left() + header->sectionViewportPosition(column) + 1, rowRect.top(),
                        header->sectionSize(column) - 6, rowRect.height());
    const QRect a = InkBox(list, headerCell), b = InkBox(list, rowCell);
    ASSERT_FALSE(a.isEmpty() || b.isEmpty()) << column;
    EXPECT_NEAR(a.width(), b.width(), 1) << "column " << column;
    EXPECT_NEAR(a.height(), b.height(), 1) << "column " << column;
  }
}

TEST_F(Windows, EverySettingsListShowsEachEntryWholeOrEndingInAnEllipsis) {
  quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs_, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  int elided = 0;
  for (QRadioButton* family : {settings.suiaviRadioButton, settings.suimpegRadioButton,
                               settings.suiwmvRadioButton, settings.suimp3RadioButton}) {
    family->setChecked(true);
    settings.LoadFamilyControls();
    for (skin::SkinComboBox* list : settings.findChildren<skin::SkinComboBox*>()) {
      const QFontMetrics metrics(list->font());
      for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        const QString entry = list->itemText(i), shown = list->displayedText();
        SCOPED_TRACE(list->objectName().toStdString() + ": " + entry.toStdString());
        // Whole, or a whole-letter prefix of the entry closed by the ellipsis.
        if (shown != entry) {
          ++elided;
          ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
          EXPECT_TRUE(entry.startsWith(shown.chopped(1))) << shown.toStdString();
        }
        EXPECT_LE(metrics.horizontalAdvance(shown), list->textArea().width());
      }
      // The drop-down list shows every entry whole.
      list->showPopup();
      QAbstractItemView* view = list->view();
      for (int i = 0; i < list->count(); ++i)
        EXPECT_LE(QFontMetrics(view->font()).horizontalAdvance(list->itemText(i)),
                  view->viewport()->width())
            << list->itemText(i).toStdString() << " view " << view->width() << " min "
            << view->minimumWidth();
      list->hidePopup();
    }
  }
  EXPECT_GT(elided, 0) << "the long compressor names do not fit 161 pixels";
}

// Presses the mouse at `from` inside the window, drags it by `by` in steps and releases it,
// as the window system delivers it; returns how far the window went.
QPoint Drag(QWidget* window, QWidget* on, QPoint from, QPoint by) {
  QWindow* handle = window->windowHandle();
  const QPoint start = window->pos();
  const QPoint local = on->mapTo(window, from);
  const QPoint global = window->mapToGlobal(local);
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, local);
  for (int step = 1; step <= 4; ++step) {
    // The window may have moved under the mouse: aim at the same place on the screen.
    const QPoint target = global + by * step / 4;
    QTest::mouseMove(handle, target - window->mapToGlobal(QPoint(0, 0)));
  }
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier,
                      global + by - window->mapToGlobal(QPoint(0, 0)));
  QCoreApplication::processEvents();
  return window->pos() - start;
}

TEST_F(Windows, MoveByTitleBarPanelAndGroupsWithoutAWindowManagerThatMovesThem) {
  // On the offscreen platform no one honours a request to move a window, as with a window
  // manager that does not support it: the windows have to follow the mouse themselves.
  quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs_, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  form.move(100, 100);
  form.show();
  ASSERT_TRUE(WaitFor([&] { return form.windowHandle() && form.isVisible(); }));
  ASSERT_FALSE(form.windowHandle()->startSystemMove());

  // Short of the drag distance a press is a click, and the window stays put.
  const QPoint shortOf(QApplication::startDragDistance() - 1, 0);
  EXPECT_EQ(Drag(&form, form.titleBar(), QPoint(300, 12), shortOf), QPoint(0, 0));
  EXPECT_EQ(Drag(&form, form.Panel1, QPoint(690, 20), shortOf), QPoint(0, 0));
  EXPECT_EQ(Drag(&form, form.titleBar(), QPoint(300, 12), QPoint(40, 25)), QPoint(40, 25));
  EXPECT_EQ(Drag(&form, form.Panel1, QPoint(690, 20), QPoint(-30, 15)), QPoint(-30, 15));
  // A press on a control is the control's, not a move.
  EXPECT_EQ(Drag(&form, form.suiaddButton, QPoint(10, 10), QPoint(50, 50)), QPoint(0, 0));
  // After the release the window stays where it was left.
  const QPoint left = form.pos();
  QTest::mouseMove(form.windowHandle(), QPoint(600, 400));
  EXPECT_EQ(form.pos(), left);

  settings.move(150, 150);
  settings.show();
  ASSERT_TRUE(WaitFor([&] { return settings.windowHandle() && settings.isVisible(); }));
  EXPECT_EQ(Drag(&settings, settings.Panel1, QPoint(10, 380), QPoint(20, -10)), QPoint(20, -10));
  for (skin::SkinGroupBox* group :
       {settings.suiGroupBox1, settings.suiGroupBox2, settings.suiGroupBox3})
    EXPECT_EQ(Drag(&settings, group, QPoint(400, 6), QPoint(-12, 8)), QPoint(-12, 8))
        << group->objectName().toStdString();
  settings.hide();
}

}  // namespace
