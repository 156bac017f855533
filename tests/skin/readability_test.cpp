// Every caption readable and every state visible, in each of the five built-in looks and in
// themes the tests generate (dark, light, orange): measured on pictures of the real controls
// as contrast ratios between the drawn text and what lies under it (see ink_contrast.h).
#include <chrono>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ink_contrast.h"
#include "skin/skin_controls.h"
#include "skin/skin_frame.h"
#include "skin/skin_progress_bar.h"
#include "skin/skin_theme.h"
#include "test_support.h"
#include "theme_writer.h"

namespace {

namespace tw = theme_writer;
using skin::TsuiUIStyle;

// One look to test in: a built-in style, or a theme file written by the theme writer.
struct Look {
  std::string name;
  TsuiUIStyle style;
  skin::TsuiFileTheme* theme;  // set for FromThemeFile

  void Apply(QWidget* widget) const {
    if (theme)
      skin::UseThemeFile(widget, theme);
    else
      skin::UseStyle(widget, style);
  }
};

// The five built-in looks and three generated themes, each theme loaded from its own file.
class Looks {
 public:
  Looks() {
    looks_ = {{"MacOS", TsuiUIStyle::MacOS, nullptr},
              {"WinXP", TsuiUIStyle::WinXP, nullptr},
              {"DeepBlue", TsuiUIStyle::DeepBlue, nullptr},
              {"Protein", TsuiUIStyle::Protein, nullptr},
              {"BlueGlass", TsuiUIStyle::BlueGlass, nullptr}};
    const std::pair<const char*, std::vector<tw::Entry>> themes[] = {
        {"dark theme", tw::LookEntries(tw::kDarkLook)},
        {"light theme", tw::LookEntries(tw::kLightLook)},
        {"orange theme", tw::OrangeEntries()}};
    for (const auto& [name, entries] : themes) {
      const std::string file = dir_.File(testing_support::AsTestName(name) + ".ssk");
      testing_support::WriteWholeFile(file, tw::Theme(entries));
      auto* theme = new skin::TsuiFileTheme(&owner_);
      theme->SetThemeFile(QString::fromStdString(file));
      EXPECT_TRUE(theme->Ready()) << name;
      looks_.push_back({name, TsuiUIStyle::FromThemeFile, theme});
    }
  }
  const std::vector<Look>& all() const { return looks_; }

 private:
  testing_support::TempDir dir_;
  QWidget owner_;
  std::vector<Look> looks_;
};

// The windows' text font: 8 points.
QFont TextFont() {
  QFont f("MS Sans Serif");
  f.setPointSize(8);
  return f;
}

bool GiveFocus(QWidget* w) {
  w->window()->show();
  w->window()->activateWindow();
  w->setFocus(Qt::TabFocusReason);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!w->hasFocus() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w->window()->activateWindow();
    w->setFocus(Qt::TabFocusReason);
  }
  return w->hasFocus();
}

TEST(Readability, ProgressCaptionContrastsWithWhatLiesUnderItOnBothSidesOfTheEdge) {
  Looks looks;
  constexpr int kWidth = 417, kHeight = 18;  // the main window's bar
  for (const Look& look : looks.all()) {
    // 46-52% put the filling's edge through the caption; a batch of two equal files stands
    // at exactly 50% for the whole second file.
    for (int percent : {0, 46, 48, 50, 52, 100}) {
      SCOPED_TRACE(look.name + " at " + std::to_string(percent) + "%");
      skin::SkinProgressBar bar;
      bar.resize(kWidth, kHeight);
      bar.setFont(TextFont());
      look.Apply(&bar);
      bar.setMaximum(100);
      bar.setPosition(percent);
      const QImage shot = bar.grab().toImage();
      bar.setShowCaption(false);
      const QImage blank = bar.grab().toImage();
      // The filling runs inside a 2-pixel frame.
      const int edge = 2 + (kWidth - 4) * percent / 100;
      int inkPixels = 0;
      for (const QRect& side :
           {QRect(0, 0, edge, kHeight), QRect(edge, 0, kWidth - edge, kHeight)}) {
        const ink::Measure m = ink::InkContrast(shot, blank, side);
        inkPixels += m.pixels;
        if (m.pixels < 10) continue;  // a sliver of a letter's edge
        EXPECT_GE(m.contrast, ink::kText)
            << (side.left() == 0 ? "over the filling" : "over the track") << ", " << m.pixels
            << " ink pixels";
      }
      EXPECT_GT(inkPixels, 40) << "the caption is drawn";
    }
  }
}

TEST(Readability, TitleGlyphsAndCaptionContrastWithTheTitleBarInEveryState) {
  Looks looks;
  for (const Look& look : looks.all()) {
    skin::SkinFrame frame;
    frame.setWindowTitle("Vexlomar");
    frame.setClientSize(400, 120);
    look.Apply(&frame);
    frame.show();
    QCoreApplication::processEvents();
    for (const char* name : {"systemMenuButton", "minimizeButton", "closeButton"}) {
      auto* button = frame.findChild<QToolButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      const QRect g = button->geometry();  // the title bar sits at the frame's origin
      enum State { kNormal, kHover, kPressed };
      for (State state : {kNormal, kHover, kPressed}) {
        SCOPED_TRACE(look.name + " " + name + " state " + std::to_string(state));
        button->setAttribute(Qt::WA_UnderMouse, state == kHover);
        button->setDown(state == kPressed);
        const QImage shot = frame.grab().toImage();
        // Left of the glyph, inside any hover box: the ground in that row.
        const ink::Measure m = ink::InkContrast(shot, g.adjusted(4, 3, -3, -3), [&](int, int y) {
          return shot.pixelColor(g.left() + 2, y);
        });
        EXPECT_GT(m.pixels, 10) << "the glyph is drawn";
        EXPECT_GE(m.contrast, ink::kGlyph) << m.pixels << " ink pixels";
      }
      button->setAttribute(Qt::WA_UnderMouse, false);
      button->setDown(false);
    }
    auto* title = frame.findChild<QLabel*>("titleText");
    const QImage shot = frame.grab().toImage();
    const QRect t = title->geometry();
    const ink::Measure m =
        ink::InkContrast(shot, t, [&](int, int y) { return shot.pixelColor(t.right() - 1, y); });
    EXPECT_GT(m.pixels, 20) << look.name;
    EXPECT_GE(m.contrast, ink::kText) << look.name << " title caption";
  }
}

TEST(Readability, TitleGlyphsFollowAThemeLoadedLater) {
  // A frame drawn in DeepBlue gets a light theme: its glyphs turn dark with the title bar.
  testing_support::TempDir dir;
  const std::string file = dir.File("light.ssk");
  testing_support::WriteWholeFile(file, tw::Theme(tw::LookEntries(tw::kLightLook)));
  skin::SkinFrame frame;
  frame.setClientSize(300, 100);
  auto* theme = new skin::TsuiFileTheme(&frame);
  skin::UseThemeFile(&frame, theme);
  frame.show();
  QCoreApplication::processEvents();
  auto* close = frame.findChild<QToolButton*>("closeButton");
  const QRect g = close->geometry();
  auto glyphContrast = [&] {
    const QImage shot = frame.grab().toImage();
    return ink::InkContrast(shot, g.adjusted(4, 3, -3, -3),
                            [&](int, int y) { return shot.pixelColor(g.left() + 2, y); })
        .contrast;
  };
  EXPECT_GE(glyphContrast(), ink::kGlyph) << "DeepBlue";
  theme->SetThemeFile(QString::fromStdString(file));
  ASSERT_TRUE(theme->Ready());
  QCoreApplication::processEvents();
  EXPECT_GE(glyphContrast(), ink::kGlyph) << "after the light theme was loaded";
}

// A control in each of its states; every pair of states must look clearly different.
template <typename Control>
void ExpectDistinctStates(const Look& look, const char* kind) {
  // Radio buttons and check boxes stand on the form, as in the windows.
  skin::SkinPanel host;
  host.resize(200, 60);
  auto* control = new Control("Caption", &host);
  control->setGeometry(10, 10, 120, 25);
  control->setFont(TextFont());
  look.Apply(&host);
  host.show();
  QCoreApplication::processEvents();
  // Grabbed with the form behind it, as it is seen.
  auto shot = [&] { return host.grab(control->geometry()).toImage(); };
  // A window that becomes active hands its first control the focus.
  control->clearFocus();
  ASSERT_FALSE(control->hasFocus());
  std::vector<std::pair<const char*, QImage>> states;
  states.push_back({"normal", shot()});
  control->setAttribute(Qt::WA_UnderMouse, true);
  states.push_back({"hover", shot()});
  control->setDown(true);
  states.push_back({"pressed", shot()});
  control->setDown(false);
  control->setAttribute(Qt::WA_UnderMouse, false);
  ASSERT_TRUE(GiveFocus(control)) << kind;
  states.push_back({"focus", shot()});

  control->clearFocus();
  control->setEnabled(false);
  states.push_back({"disabled", shot()});
  for (size_t i = 0; i < states.size(); ++i) {
    for (size_t j = i + 1; j < states.size(); ++j) {
      EXPECT_GE(ink::ClearlyDifferentPixels(states[i].second, states[j].second), 8)
          << look.name << " " << kind << ": " << states[i].first << " and " << states[j].first
          << " look alike";
    }
  }
}

TEST(Readability, ButtonsRadioButtonsAndCheckBoxesShowEachStateTheirOwnWay) {
  Looks looks;
  for (const Look& look : looks.all()) {
    ExpectDistinctStates<skin::SkinButton>(look, "button");
    ExpectDistinctStates<skin::SkinRadioButton>(look, "radio button");
    ExpectDistinctStates<skin::SkinCheckBox>(look, "check box");
  }
}

TEST(Readability, ControlCaptionsContrastWithTheirFace) {
  Looks looks;
  for (const Look& look : looks.all()) {
    QWidget host;
    host.resize(300, 40);
    auto* panel = new skin::SkinPanel(&host);
    panel->setGeometry(host.rect());
    auto* button = new skin::SkinButton("Convert FLV files", panel);
    button->setGeometry(5, 5, 130, 25);
    auto* check = new skin::SkinCheckBox("Open output directory when done.", panel);
    check->setGeometry(140, 8, 155, 19);
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(check)})
      w->setFont(TextFont());
    look.Apply(&host);
    host.show();
    QCoreApplication::processEvents();
    // The button's face is a vertical gradient: the ground of a row is its colour at the
    // face's left end; the check box stands on the form.
    const QImage shot = host.grab().toImage();
    const QRect b = button->geometry().adjusted(8, 6, -8, -6);
    const ink::Measure onButton =
        ink::InkContrast(shot, b, [&](int, int y) { return shot.pixelColor(b.left() - 2, y); });
    EXPECT_GE(onButton.contrast, ink::kText) << look.name << " button caption";
    const QRect c = check->geometry().adjusted(18, 0, 0, 0);
    const ink::Measure onForm =
        ink::InkContrast(shot, c, [&](int, int) { return shot.pixelColor(c.right(), c.top()); });
    EXPECT_GE(onForm.contrast, ink::kText) << look.name << " check box caption";
  }
}

}  // namespace
