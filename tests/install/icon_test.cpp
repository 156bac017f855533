// The program icon installed for the desktop is the emblem the title bar draws: the PNGs
// rendered from packaging/icons/quorbit.svg are compared with skin::WindowEmblem in the
// default look, pixel by pixel over a background that shows both the white and the blue.
#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include "skin/skin_frame.h"
#include "skin/skin_style.h"

namespace {

// The picture laid over mid grey, so that a transparent pixel and a drawn one differ.
QImage OverGrey(const QImage& picture) {
  QImage out(picture.size(), QImage::Format_RGB32);
  out.fill(QColor(128, 128, 128));
  QPainter p(&out);
  p.drawImage(0, 0, picture);
  return out;
}

struct Difference {
  double mean = 0;  // average over every channel of every pixel, 0..255
  int over64 = 0;   // pixels with a channel more than 64 apart
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  long total = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor ca = a.pixelColor(x, y), cb = b.pixelColor(x, y);
      const int dr = std::abs(ca.red() - cb.red()), dg = std::abs(ca.green() - cb.green()),
                db = std::abs(ca.blue() - cb.blue());
      total += dr + dg + db;
      if (std::max({dr, dg, db}) > 64) ++d.over64;
    }
  }
  d.mean = double(total) / (3.0 * a.width() * a.height());
  return d;
}

QImage Emblem() {
  return OverGrey(skin::WindowEmblem(16, skin::ColorsOf(skin::TsuiUIStyle::DeepBlue)).toImage());
}

QImage InstalledIcon(int size) {
  return QImage(QString(QUORBIT_ICON_DIR) + QString("%1x%1/quorbit.png").arg(size));
}

TEST(ProgramIcon, SixteenPixelIconIsTheTitleBarEmblem) {
  const QImage icon = InstalledIcon(16);
  ASSERT_FALSE(icon.isNull()) << "no 16x16 icon under " << QUORBIT_ICON_DIR;
  ASSERT_EQ(icon.size(), QSize(16, 16));
  const Difference d = Compare(OverGrey(icon), Emblem());
  // Qt and librsvg smooth edges a little differently (the same picture: mean 3.5, no pixel
  // far apart); a missing pair of holes, play mark or outline, or another colour, moves
  // whole pixels far apart (mean 7.5 to 32, 8 to 114 pixels).
  EXPECT_LT(d.mean, 6.0);
  EXPECT_LE(d.over64, 3);
}

// Every size is the same picture: scaled down to 16 pixels it still matches the emblem.
// Resampling blurs the details (the 22-pixel icon comes back at mean 11), so this catches
// a size that shows another picture or colour, not a missing hole.
TEST(ProgramIcon, EverySizeShowsTheSamePicture) {
  for (int size : {22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = InstalledIcon(size);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(size, size));
    const QImage small = icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference d = Compare(OverGrey(small), Emblem());
    EXPECT_LT(d.mean, 16.0);
  }
}

}  // namespace
