#include "skin/skin_style.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

namespace skin {

namespace {

// Each look: form, control, border, font, button font, title font, title gradient, button
// gradient, hover outline, highlight, bar gradient, disabled font.
struct Look {
  QRgb form, control, border, font, buttonFont, titleFont, titleTop, titleBottom, buttonTop,
      buttonBottom, buttonHover, highlight, barTop, barBottom, disabledFont;
};

constexpr Look kLooks[] = {
    // Every look keeps its text at 4.5:1 or more against what the text is drawn on, and its
    // progress filling light enough for black or dark enough for white over both ends.
    // MacOS: brushed silver with a graphite title and an aqua highlight.
    {0xeeeeee, 0xfbfbfb, 0x8c8c8c, 0x1e1e1e, 0x1e1e1e, 0x202020, 0xe4e4e4, 0xb4b4b4, 0xffffff,
     0xd8d8d8, 0x2a6acb, 0x2563c4, 0xb4d5fb, 0x5a95ea, 0xa0a0a0},
    // WinXP: a warm beige form under a royal blue title, a green bar.
    {0xece9d8, 0xffffff, 0x7f9db9, 0x000000, 0x000000, 0xffffff, 0x2f6fe0, 0x0a3fbf, 0xffffff,
     0xd6d0c0, 0xc06a00, 0x2b5fb5, 0x8fe38b, 0x2aa52a, 0xaca899},
    // DeepBlue.
    {0xffffff, 0xf7f9fe, 0x4a6fb0, 0x121f45, 0x0d245c, 0xffffff, 0x356cc4, 0x14367a, 0xf6f9ff,
     0xc4d6f3, 0x1f5cd6, 0x275fc8, 0x3468c8, 0x1d4fad, 0x9aa3b5},
    // Protein: leaf green over a pale mint form.
    {0xf1f8ef, 0xffffff, 0x5a9a4c, 0x1d3318, 0x1d3318, 0xffffff, 0x3a8229, 0x2f7a22, 0xfbfff9,
     0xcfe8c6, 0x347a25, 0x347a25, 0xa6e08f, 0x4f9c3c, 0x9fb09a},
    // BlueGlass: pale cyan glass with a teal title.
    {0xeaf6fb, 0xfdffff, 0x5aa6c4, 0x103544, 0x103544, 0xffffff, 0x23799c, 0x15607a, 0xffffff,
     0xbfe6f3, 0x176e92, 0x176e92, 0xa4e6f7, 0x2a93bd, 0x96adb6},
};

StyleColors ColorsOfLook(const Look& look) {
  StyleColors c;
  c.form = QColor(look.form);
  c.control = QColor(look.control);
  c.border = QColor(look.border);
  c.font = QColor(look.font);
  c.buttonFont = QColor(look.buttonFont);
  c.titleFont = QColor(look.titleFont);
  c.titleTop = QColor(look.titleTop);
  c.titleBottom = QColor(look.titleBottom);
  c.buttonTop = QColor(look.buttonTop);
  c.buttonBottom = QColor(look.buttonBottom);
  c.buttonHover = QColor(look.buttonHover);
  c.highlight = QColor(look.highlight);
  c.barTop = QColor(look.barTop);
  c.barBottom = QColor(look.barBottom);
  c.disabledFont = QColor(look.disabledFont);
  return c;
}

}  // namespace

const StyleColors& ColorsOf(TsuiUIStyle style) {
  static const StyleColors looks[] = {ColorsOfLook(kLooks[0]), ColorsOfLook(kLooks[1]),
                                      ColorsOfLook(kLooks[2]), ColorsOfLook(kLooks[3]),
                                      ColorsOfLook(kLooks[4])};
  switch (style) {
    case TsuiUIStyle::MacOS:
      return looks[0];
    case TsuiUIStyle::WinXP:
      return looks[1];
    case TsuiUIStyle::Protein:
      return looks[3];
    case TsuiUIStyle::BlueGlass:
      return looks[4];
    case TsuiUIStyle::FromThemeFile:
    case TsuiUIStyle::DeepBlue:
      break;
  }
  return looks[2];
}

double RelativeLuminance(const QColor& colour) {
  auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QList<QColor>& backgrounds, const QColor& preferred) {
  auto worst = [&backgrounds](const QColor& text) {
    double least = 21.0;
    for (const QColor& b : backgrounds) least = std::min(least, ContrastRatio(text, b));
    return least;
  };
  if (worst(preferred) >= kMinTextContrast) return preferred;
  const QColor black(Qt::black), white(Qt::white);
  const double onBlack = worst(black), onWhite = worst(white);
  // A preferred colour that is still the best choice there is stays, so a theme's own colour
  // is not traded for one that reads no better.
  if (worst(preferred) >= std::max(onBlack, onWhite)) return preferred;
  return onBlack >= onWhite ? black : white;
}

QList<QColor> ExtremeColours(const QImage& image) {
  if (image.isNull()) return {};
  QColor darkest, lightest;
  double low = 2.0, high = -1.0;
  // A theme bitmap is small; a large one is sampled on a grid.
  const int stepX = std::max(1, image.width() / 64), stepY = std::max(1, image.height() / 64);
  for (int y = 0; y < image.height(); y += stepY) {
    for (int x = 0; x < image.width(); x += stepX) {
      const QColor c = image.pixelColor(x, y);
      const double l = RelativeLuminance(c);
      if (l < low) low = l, darkest = c;
      if (l > high) high = l, lightest = c;
    }
  }
  return {darkest, lightest};
}

void UseStyle(QWidget* window, TsuiUIStyle style) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (auto* skinned = dynamic_cast<Skinned*>(widget)) skinned->setUIStyle(style);
  }
}

}  // namespace skin
