// The windows carry a theme component: every skinned control draws from "OneOrange.ssk"
// when it is found, and in DeepBlue when it is not.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "main/form_layout.h"
#include "main/load_form.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"
#include "theme_writer.h"

namespace {

using namespace gui_testing;
using skin::TsuiUIStyle;

// Every skinned control of the window (the window too) that does not draw from `theme`.
std::vector<std::string> NotOnTheme(QWidget* window, const skin::TsuiFileTheme* theme) {
  std::vector<std::string> off;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // findChildren leaves out the widget it is called on, so the window is added in front to have
  // its own style checked as well.
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    // Widgets that are not skin::Skinned, such as plain Qt helpers, give a null cast and are
    // passed over.
    auto* s = dynamic_cast<skin::Skinned*>(w);
    // A control counts as off theme when it has another style or draws from some other theme
    // component than the one given.
    if (s && (s->UIStyle() != TsuiUIStyle::FromThemeFile || s->FileTheme() != theme))
      off.push_back(w->objectName().toStdString());
  }
  return off;
}

class ThemedWindows : public ::testing::Test {
 protected:
  // app_ is already constructed here, since members are built before the constructor body runs, so
  // its path is usable.
  ThemedWindows() { InstallEncoderPackage(app_.path()); }

  testing_support::PrivateSystemFolder system_;
  testing_support::TempDir app_;
  FakeDialogs dialogs_;
  FakeRunner runner_;
};

// No OneOrange.ssk is written, so the theme component finds nothing and the controls fall back.
TEST_F(ThemedWindows, WithoutTheThemeFileTheWindowsDrawDeepBlueAndSayNothing) {
  quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs_, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  form.show();
  QCoreApplication::processEvents();
  for (skin::SkinFrame* window :
       {static_cast<skin::SkinFrame*>(&form), static_cast<skin::SkinFrame*>(&settings)}) {
    auto* theme = window->findChild<skin::TsuiFileTheme*>("suiFileTheme1");
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(theme->Ready());
    EXPECT_EQ(theme->ThemeFile(), "");
    // Even with no file, every control stays set to draw from the theme; only the resolved style
    // falls back.
    EXPECT_EQ(NotOnTheme(window, theme), std::vector<std::string>{});
    EXPECT_EQ(window->resolvedStyle(), TsuiUIStyle::DeepBlue);
  }
  // The fallback reaches child controls: a button's font colour matches the DeepBlue palette.
  EXPECT_EQ(form.suiconvertButton->colors().buttonFont,
            skin::ColorsOf(TsuiUIStyle::DeepBlue).buttonFont);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ThemedWindows, TheThemeBesideTheProgramIsFoundAndDrawn) {
  // No theme file is found from the working directory, so a theme that loads can only be the one
  // written beside the program.
  ASSERT_FALSE(QFileInfo::exists(quorbit::kThemeFile));
  const std::string file = app_.File("OneOrange.ssk");
  testing_support::WriteWholeFile(file, theme_writer::Theme(theme_writer::OrangeEntries()));
  quorbit::TForm1 form(&dialogs_, &runner_, app_.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs_, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  for (skin::SkinFrame* window :
       {static_cast<skin::SkinFrame*>(&form), static_cast<skin::SkinFrame*>(&settings)}) {
    auto* theme = window->findChild<skin::TsuiFileTheme*>("suiFileTheme1");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->Ready());
    EXPECT_EQ(theme->ThemeFile().toStdString(), file);
    EXPECT_EQ(NotOnTheme(window, theme), std::vector<std::string>{});
    EXPECT_EQ(window->colors().form, QColor(QRgb(theme_writer::kOrangeForm)));
  }
  // The progress bar resolves to the file's style, unlike the splash's bar below.
  EXPECT_EQ(form.suiProgressBar1->resolvedStyle(), TsuiUIStyle::FromThemeFile);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST(ThemedSplash, ItsBarKeepsItsOwnLook) {
  quorbit::TloadForm loadForm;
  auto* theme = loadForm.findChild<skin::TsuiFileTheme*>("suiFileTheme1");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(loadForm.UIStyle(), TsuiUIStyle::FromThemeFile);
  // The bar stays linked to the theme component but keeps the WinXP style, so its colours come
  // from the WinXP palette.
  EXPECT_EQ(loadForm.suiProgressBar1->UIStyle(), TsuiUIStyle::WinXP);
  EXPECT_EQ(loadForm.suiProgressBar1->FileTheme(), theme);
  EXPECT_EQ(loadForm.suiProgressBar1->colors().barBottom,
            skin::ColorsOf(TsuiUIStyle::WinXP).barBottom);
}

}  // namespace
