// The skinned controls: the progress bar's caption, the window frame and its title bar,
// the panel's mouse reports, and that each look actually paints.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

#include "skin/skin_controls.h"
#include "skin/skin_frame.h"
#include "skin/skin_progress_bar.h"

namespace {

TEST(SkinProgressBar, CaptionIsTheRoundedShareOfTheRange) {
  struct Case {
    int min, max, position;
    const char* caption;
  } cases[] = {
      {0, 100, 0, "0%"},
      {0, 100, 100, "100%"},
      {0, 400, 220, "55%"},
      {0, 3, 1, "33%"},
      {0, 3, 2, "67%"},
      {0, 8, 1, "13%"},  // 12.5 rounds up
      {10, 20, 15, "50%"},
      {0, 0, 0, "0%"},
      {0, 0, 5, "0%"},  // empty range
      {5, 5, 5, "0%"},
      {10, 0, 5, "0%"},
      {0, 100, 150, "150%"},
      {0, 100, -20, "-20%"},
      {0, 2147483647, 2147483647, "100%"},
  };
  for (const Case& c : cases) {
    skin::SkinProgressBar bar;
    // The maximum is set before the minimum, so in the 10..0 case the minimum goes in above a
    // maximum that is already set.
    bar.setMaximum(c.max);
    bar.setMinimum(c.min);
    bar.setPosition(c.position);
    // Each case builds a fresh bar. For example, 220 in 0..400 is 0.55 and shows as 55%, and 2 in
    // 0..3 is 66.7 and shows as 67%. A range whose maximum is not above its minimum shows 0% and
    // does not divide by zero. Positions outside the range are not clamped for the caption, and
    // the last case checks that a full int range does not overflow.
    EXPECT_EQ(bar.caption().toStdString(), c.caption)
        << c.min << ".." << c.max << " at " << c.position;
    // The bar keeps the position exactly as given, even outside the range or negative, so only the
    // caption and the fill interpret it.
    EXPECT_EQ(bar.position(), c.position) << "the position is kept as set";
  }
}

// The bar is 200 by 18 pixels, and pixels are sampled at mid-height, y 9. A pixel counts as filled
// when it is any colour other than the DeepBlue control colour, so this check depends on the
// default look being DeepBlue.
TEST(SkinProgressBar, FillGrowsWithThePosition) {
  skin::SkinProgressBar bar;
  bar.resize(200, 18);
  bar.setMaximum(100);
  auto filledAt = [&](int x) {
    // The bar is grabbed again on every call, so each sample reflects the position set just before
    // it.
    const QImage image = bar.grab().toImage();
    return image.pixelColor(x, 9) != skin::ColorsOf(skin::TsuiUIStyle::DeepBlue).control;
  };
  bar.setPosition(0);
  EXPECT_FALSE(filledAt(20));
  bar.setPosition(50);
  EXPECT_TRUE(filledAt(20));
  // At 50 of 100 the fill should reach about halfway, x 100, so x 20 is inside it and x 180 is
  // outside it.
  EXPECT_FALSE(filledAt(180));
  bar.setPosition(500);  // beyond the range: drawn full, not past the frame
  // With 500 of 100 the fill covers x 180 of the 200-pixel bar, yet the bar is not drawn beyond
  // its own width.
  EXPECT_TRUE(filledAt(180));
}

TEST(SkinFrame, TitleBarCarriesIconCaptionAndButtons) {
  skin::SkinFrame frame;
  frame.setWindowTitle("Some window");
  // The client size gives the whole frame's size, 400 by 300. The expected geometries below place
  // a 25-pixel title bar across the top and the client area under it, 275 high.
  frame.setClientSize(400, 300);
  frame.show();
  EXPECT_EQ(frame.size(), QSize(400, 300));
  // The frame is frameless, so the window manager adds no decoration, and the title bar, its icon
  // and its buttons are the frame's own child widgets, found by object name.
  EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
  QWidget* bar = frame.findChild<QWidget*>("titleBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 400, skin::SkinFrame::kTitleBarHeight));
  EXPECT_EQ(frame.clientArea()->geometry(), QRect(0, 25, 400, 275));
  auto* text = frame.findChild<QLabel*>("titleText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Some window");
  auto* icon = frame.findChild<QLabel*>("titleIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->pixmap().isNull());
  for (const char* name : {"systemMenuButton", "minimizeButton", "closeButton"}) {
    auto* b = frame.findChild<QToolButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->isVisible()) << name;
    // The buttons are placed inside the title bar's own rectangle, so none of them spills into the
    // client area.
    EXPECT_TRUE(bar->rect().contains(b->geometry())) << name;
  }
  // Clicking the close button hides the frame, and the test reads that as the frame no longer
  // being visible.
  frame.findChild<QToolButton*>("closeButton")->click();
  EXPECT_FALSE(frame.isVisible());
}

TEST(SkinFrame, CloseOnlyFrameShowsNoMenuOrMinimize) {
  // With kCloseOnly the menu and minimize buttons still exist as children but are hidden, so
  // findChild never returns null here.
  skin::SkinFrame frame(nullptr, skin::SkinFrame::TitleButtons::kCloseOnly);
  frame.setClientSize(300, 200);
  frame.show();
  EXPECT_FALSE(frame.findChild<QToolButton*>("systemMenuButton")->isVisible());
  EXPECT_FALSE(frame.findChild<QToolButton*>("minimizeButton")->isVisible());
  auto* close = frame.findChild<QToolButton*>("closeButton");
  EXPECT_TRUE(close->isVisible());
  // geometry().right() is the last pixel column, so the close button ends 4 pixels in from the
  // 300-pixel frame's right edge.
  EXPECT_EQ(close->geometry().right(), 300 - 4);
}

TEST(SkinPanel, ReportsEveryMouseButton) {
  skin::SkinPanel panel;
  panel.resize(100, 100);
  std::vector<Qt::MouseButton> seen;
  QObject::connect(&panel, &skin::SkinPanel::mouseDown,
                   [&](Qt::MouseButton b) { seen.push_back(b); });
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    // Each press is sent with sendEvent, which delivers it at once, so mouseDown fires before the
    // next press. The vector therefore records the buttons in the order they were pressed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), b, b,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &press);
  }
  EXPECT_EQ(seen,
            (std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}));
}

TEST(SkinControls, PaintInTheirLookAndGreyWhenDisabled) {
  const skin::StyleColors& c = skin::ColorsOf(skin::TsuiUIStyle::DeepBlue);
  skin::SkinPanel panel;
  panel.resize(50, 50);
  // An empty panel is filled entirely with the look's form colour, sampled here at its centre.
  EXPECT_EQ(panel.grab().toImage().pixelColor(25, 25), c.form);

  skin::SkinButton button("OK");
  button.resize(80, 25);
  const QImage enabled = button.grab().toImage();
  // A pixel 3 rows down from the top must not be the form colour, which shows that the button
  // paints its own face rather than leaving the background.
  EXPECT_NE(enabled.pixelColor(40, 3), c.form) << "the face is painted";
  button.setEnabled(false);
  // The whole image is compared, so any visible change caused by disabling the button is enough to
  // pass.
  EXPECT_NE(button.grab().toImage(), enabled) << "a disabled button looks different";

  skin::SkinCheckBox box("Check");
  box.resize(100, 19);
  box.setChecked(false);
  const QImage unchecked = box.grab().toImage();
  box.setChecked(true);
  EXPECT_NE(box.grab().toImage(), unchecked);
  // A click anywhere on the control toggles it, the caption included.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 9), QPointF(80, 9), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(80, 9), QPointF(80, 9), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&box, &press);
  QApplication::sendEvent(&box, &release);
  // The click lands at x 80, on the caption rather than the box, and a press followed by a release
  // toggles the checked box back to unchecked.
  EXPECT_FALSE(box.isChecked());

  skin::SkinFrame frame;
  frame.setClientSize(200, 100);
  // The title bar runs from the look's top colour to its bottom colour.
  const QImage title = frame.grab().toImage();
  // near sums the absolute differences of the red, green and blue channels and accepts totals
  // below 24. This allows for rounding in the gradient's end rows, y 0 and y 24 of the 25-pixel
  // bar, while the client area at y 60 must match the form colour exactly.
  auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           24;
  };
  EXPECT_TRUE(near(title.pixelColor(100, 0), c.titleTop));
  EXPECT_TRUE(near(title.pixelColor(100, 24), c.titleBottom));
  EXPECT_EQ(title.pixelColor(100, 60), c.form);
}

// Each control paints in its own look and repaints when it changes; told to draw from a
// theme file while none is loaded, it falls back to DeepBlue.
TEST(SkinControls, EachControlPaintsInItsOwnLook) {
  using skin::TsuiUIStyle;
  skin::SkinButton button("OK");
  button.resize(80, 25);
  // paintedIn restyles the same button and grabs it, so every image has the same size and caption
  // and differs only by look.
  auto paintedIn = [&](TsuiUIStyle style) {
    button.setUIStyle(style);
    return button.grab().toImage();
  };
  const QImage deepBlue = paintedIn(TsuiUIStyle::DeepBlue);
  std::vector<QImage> looks = {deepBlue};
  for (TsuiUIStyle style :
       {TsuiUIStyle::MacOS, TsuiUIStyle::WinXP, TsuiUIStyle::Protein, TsuiUIStyle::BlueGlass}) {
    SCOPED_TRACE(static_cast<int>(style));
    const QImage image = paintedIn(style);
    // Each new image is compared with every earlier one, so all five looks must be pairwise
    // distinct.
    for (const QImage& other : looks) EXPECT_NE(image, other);
    looks.push_back(image);
  }
  EXPECT_EQ(paintedIn(TsuiUIStyle::FromThemeFile), deepBlue);
  // Returning to DeepBlue reproduces the first image exactly, which shows that setUIStyle leaves
  // no trace of the looks set in between.
  EXPECT_EQ(paintedIn(TsuiUIStyle::DeepBlue), deepBlue);
}

}  // namespace
