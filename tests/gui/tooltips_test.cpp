// The two tooltips: a listed row shows the picture its probe made, and the progress bar
// shows, during a batch, the time spent and an estimate of the time left.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"

namespace {

using namespace gui_testing;
using namespace std::chrono_literals;

class Tooltips : public ::testing::Test {
 protected:
  Tooltips() {
    InstallEncoderPackage(app_.path());
    form_ = std::make_unique<quorbit::TForm1>(&dialogs_, &runner_, app_.path());
    form_->show();
    QCoreApplication::processEvents();
    form_->suiOutputDirectoryEdit->setText(QString::fromStdString(out_.path()));
  }

  // Lists a file whose probe left a picture of the given size and colour in thumb.jpg.
  void AddProbed(const char* name, QSize picture, QColor colour, int seconds) {
    dialogs_.fileChoices.push_back({QString("/videos/") + name});
    form_->suiaddButtonClick();
    QImage image(picture, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(form_->thumbPath), "JPG"));
    runner_.Report(common::JOB_ENDED, seconds);
  }

  // The mouse rests on the widget at pos.
  static void Rest(QWidget* widget, QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
  }

  testing_support::PrivateSystemFolder system_;
  testing_support::TempDir app_, out_;
  FakeDialogs dialogs_;
  FakeRunner runner_;
  std::unique_ptr<quorbit::TForm1> form_;
};

bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
             std::abs(a.blue() - b.blue()) <
         40;
}

TEST_F(Tooltips, ARowShowsItsOwnSmallPictureWhenTheMouseRestsOnIt) {
  AddProbed("wide.flv", QSize(640, 480), Qt::red, 95);
  AddProbed("tall.flv", QSize(200, 300), Qt::blue, 12);
  AddProbed("tiny.flv", QSize(48, 32), Qt::green, 7);
  skin::SkinListView* list = form_->suiListView1;
  ASSERT_EQ(list->topLevelItemCount(), 3);

  // Each row keeps the picture of its own probe, scaled to fit 160 by 120, never enlarged,
  // although every probe wrote the same thumb.jpg.
  const struct {
    QSize size;
    QColor colour;
  } expected[] = {{{160, 120}, Qt::red}, {{80, 120}, Qt::blue}, {{48, 32}, Qt::green}};
  // The pictures are made once the event loop runs again, after the next job has started.
  ASSERT_TRUE(WaitFor([&] {
    for (int row = 0; row < 3; ++row)
      if (list->rowThumbnail(list->topLevelItem(row)).isNull()) return false;
    return true;
  }));
  for (int row = 0; row < 3; ++row) {
    const QImage picture = list->rowThumbnail(list->topLevelItem(row));
    EXPECT_EQ(picture.size(), expected[row].size) << row;
    EXPECT_TRUE(Near(picture.pixelColor(picture.rect().center()), expected[row].colour)) << row;
  }

  QLabel* tip = list->thumbnailTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  auto centreOf = [&](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };
  Rest(list->viewport(), centreOf(0));
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->pixmap().size(), QSize(160, 120));
  EXPECT_TRUE(Near(tip->pixmap().toImage().pixelColor(80, 60), Qt::red));

  // Onto the next row: the picture goes; resting there shows that row's.
  QMouseEvent move(QEvent::MouseMove, centreOf(1), list->viewport()->mapToGlobal(centreOf(1)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
  EXPECT_FALSE(tip->isVisible());
  Rest(list->viewport(), centreOf(1));
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->pixmap().size(), QSize(80, 120));

  // A removed row takes its picture with it.
  list->setCurrentItem(list->topLevelItem(1));
  form_->suidelButtonClick();
  EXPECT_FALSE(tip->isVisible());
  // Below the rows there is nothing to show.
  Rest(list->viewport(), QPoint(20, list->viewport()->height() - 5));
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(Tooltips, TheProgressBarTellsTimeSpentAndAnEstimateOfTimeLeftDuringABatch) {
  auto now = std::chrono::steady_clock::time_point(1000h);
  form_->batchClock.setClock([&now] { return now; });
  AddProbed("first.flv", QSize(160, 120), Qt::gray, 100);
  AddProbed("second.flv", QSize(160, 120), Qt::gray, 100);
  skin::SkinProgressBar* bar = form_->suiProgressBar1;
  auto tipAfterRest = [&]() -> std::string {
    // Any tip from before goes first (Qt hides it on a short timer).
    QToolTip::hideText();
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
    Rest(bar, QPoint(20, 9));
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(tipAfterRest(), "") << "no batch, nothing to tell";

  form_->suiconvertButtonClick();
  ASSERT_TRUE(form_->isConverting());
  EXPECT_EQ(tipAfterRest(), "Time spent: 00:00:00\nTime left: estimating...");
  // 10 s of media in the first 10 s, then 40 s by 20 s: the pace is 2 media seconds a
  // second, and the 160 s still to do take about 80 s.
  now += 10s;
  runner_.Report(common::JOB_PROGRESS, 10);
  now += 10s;
  runner_.Report(common::JOB_PROGRESS, 40);
  EXPECT_EQ(tipAfterRest(), "Time spent: 00:00:20\nTime left: about 00:01:20");
  // The first file ends at 50 s: 100 of 200 done, so about as long again.
  now += 30s;
  runner_.Report(common::JOB_ENDED, 100);
  EXPECT_EQ(tipAfterRest(), "Time spent: 00:00:50\nTime left: about 00:00:50");

  // Stopped: nothing to tell any more.
  form_->suiconvertButtonClick();
  ASSERT_FALSE(form_->isConverting());
  EXPECT_EQ(tipAfterRest(), "");
}

}  // namespace
