// The looks a skinned control can draw in, and the colours each look paints with.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>

class QWidget;

namespace skin {

// The look of a skinned control. FromThemeFile draws from a loaded theme file; the others
// are built in.
enum class TsuiUIStyle {
  FromThemeFile = 0,
  MacOS = 1,
  WinXP = 2,
  DeepBlue = 3,
  Protein = 4,
  BlueGlass = 5
};

// What a look paints with.
struct StyleColors {
  QColor form;                     // window and panel background
  QColor control;                  // face of edits, lists and boxes
  QColor border;                   // outlines of every control
  QColor font;                     // text on the form and in controls
  QColor buttonFont;               // captions of buttons
  QColor titleFont;                // caption of the title bar
  QColor titleTop, titleBottom;    // title bar gradient
  QColor buttonTop, buttonBottom;  // button face gradient
  QColor buttonHover;              // outline of a button under the mouse or with focus
  QColor highlight;                // selection, checks, radio dots
  QColor barTop, barBottom;        // filled part of a progress bar
  QColor disabledFont;
};

// The colours of a built-in look; FromThemeFile gives DeepBlue's, the look a control falls
// back to while no theme is loaded.
const StyleColors& ColorsOf(TsuiUIStyle style);

class TsuiFileTheme;

// Contrast as the web's accessibility guidelines measure it: relative luminance of an sRGB
// colour (0 black .. 1 white), and the ratio (1..21) between two colours.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);
// What normal-sized text needs against what it is drawn on.
constexpr double kMinTextContrast = 4.5;
// The colour for text that may fall on any of `backgrounds`: `preferred` when it keeps
// kMinTextContrast against each of them, otherwise black or white, whichever keeps more.
QColor ReadableOn(const QList<QColor>& backgrounds, const QColor& preferred);
// The darkest and the lightest colour of an image (empty for a null image): what text drawn
// over it has to stand out from.
QList<QColor> ExtremeColours(const QImage& image);

// Sets every skinned control of the window, the window itself included, to a built-in look.
void UseStyle(QWidget* window, TsuiUIStyle style);

// Base of every skinned control: holds its look and its theme, and repaints when either
// changes.
class Skinned {
 public:
  virtual ~Skinned() = default;
  TsuiUIStyle UIStyle() const { return style_; }
  void setUIStyle(TsuiUIStyle style) {
    style_ = style;
    StyleChanged();
  }
  TsuiFileTheme* FileTheme() const;
  void setFileTheme(TsuiFileTheme* theme);
  // Draws from theme's file from now on (style FromThemeFile), restyled once.
  void useThemeFile(TsuiFileTheme* theme);

  // The look the control draws in now, and its colours.
  TsuiUIStyle resolvedStyle() const;
  const StyleColors& colors() const;
  // The theme's bitmap under key 0..33 while the control draws from the theme; else null.
  QImage themeBitmap(int key) const;

 protected:
  virtual void StyleChanged() = 0;

 private:
  TsuiUIStyle style_ = TsuiUIStyle::DeepBlue;
  QPointer<TsuiFileTheme> theme_;
};

}  // namespace skin
