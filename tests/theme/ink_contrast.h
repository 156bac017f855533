// Measures how well drawn text (or a glyph) stands out from what lies under it, on pictures
// of real widgets: the contrast ratio of the web's accessibility guidelines, computed here on
// its own so that the tests do not grade the controls with the controls' own arithmetic.
//
// Thresholds the tests use: 4.5:1 for text (normal size), 3:1 for glyphs and other graphical
// marks, as those guidelines ask.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>

namespace ink {

constexpr double kText = 4.5;
constexpr double kGlyph = 3.0;

inline double Luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

inline double Ratio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measure {
  int pixels = 0;       // ink pixels found
  double contrast = 0;  // see InkContrast
};

// The ink of `shot` inside `region`: every pixel that differs at all from the ground under it,
// whatever the colours (a faint text is ink too, and must fail). Anti-aliasing blends the
// edges of every stroke into the ground, so most ink pixels contrast less than the stroke
// itself; what the eye reads is the strokes' cores. The measure is therefore the contrast
// that the best sixth of the ink pixels reaches (the 5/6 quantile): low when the whole text
// is faint, as high as the text colour allows when it is not.
inline Measure InkContrast(const QImage& shot, const QRect& region,
                           const std::function<QColor(int x, int y)>& ground) {
  std::vector<double> ratios;
  const QRect r = region.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = shot.pixelColor(x, y), g = ground(x, y);
      if (c.rgb() == g.rgb()) continue;
      ratios.push_back(Ratio(c, g));
    }
  }
  Measure m;
  m.pixels = static_cast<int>(ratios.size());
  if (ratios.empty()) return m;
  std::sort(ratios.begin(), ratios.end());
  m.contrast = ratios[std::min(ratios.size() - 1, ratios.size() * 5 / 6)];
  return m;
}

// The same, with the ground taken from a picture of the same widget drawn without its text.
inline Measure InkContrast(const QImage& shot, const QImage& blank, const QRect& region) {
  return InkContrast(shot, region, [&blank](int x, int y) { return blank.pixelColor(x, y); });
}

// Pixels whose colour differs clearly (by more than `threshold` summed over the channels)
// between two pictures of the same size.
inline int ClearlyDifferentPixels(const QImage& a, const QImage& b, int threshold = 60) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
              std::abs(p.blue() - q.blue()) >
          threshold)
        ++n;
    }
  }
  return n;
}

}  // namespace ink
