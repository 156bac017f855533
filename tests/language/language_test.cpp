// The windows in every language: every text they and their boxes show goes through
// translation, the translations leave nothing in English, every caption fits its place in
// every look, and what is stored and run is the same in every language.
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"
#include "main/command_line.h"
#include "main/desktop_session.h"
#include "main/settings_form.h"
#include "main/ui_language.h"
#include "main/window_wiring.h"
#include "platform/files.h"
#include "skin/skin_controls.h"
#include "skin/skin_progress_bar.h"
#include "skin/skin_style.h"

namespace {

using namespace gui_testing;
using quorbit::OutputFamily;

constexpr QChar kPseudoOpen(0x27e6), kPseudoClose(0x27e7);

// One text as the user meets it: where it shows, and what it says.
struct Shown {
  std::string where;
  QString text;
};

// Texts that are numbers, sizes, durations or percentages only: nothing to translate.
bool IsNumbersOnly(const QString& text) {
  static const QRegularExpression numbers("^[\\d\\s.,:%x/()-]*$");
  return numbers.match(text).hasMatch();
}

// A name for a widget that is the same in every language: its object names up to the window,
// or its class and place among its siblings where it has none.
std::string WidgetPath(const QWidget* w) {
  std::string path;
  for (const QObject* o = w; o; o = o->parent()) {
    std::string name = o->objectName().toStdString();
    if (name.empty() && o->parent()) {
      const auto siblings = o->parent()->children();
      name = std::string(o->metaObject()->className()) + "#" +
             std::to_string(siblings.indexOf(const_cast<QObject*>(o)));
    }
    path = name + (path.empty() ? "" : "/" + path);
    if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
  }
  return path;
}

// Every text window and the widgets on it show, tell a screen reader or give as a tooltip.
void Walk(QWidget* window, std::vector<Shown>* out) {
  auto add = [out](const std::string& where, const QString& text) {
    if (!text.trimmed().isEmpty() && !IsNumbersOnly(text)) out->push_back({where, text});
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    const std::string at = WidgetPath(w);
    if (w->isWindow()) add(at + " title", w->windowTitle());
    add(at + " name", w->accessibleName());
    add(at + " description", w->accessibleDescription());
    add(at + " tooltip", w->toolTip());
    // Line edits hold the user's own text (a folder, a number), not the program's.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(at + " text", b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) add(at + " text", l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(at + " title", g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) add(at + " item " + std::to_string(i), c->itemText(i));
    if (auto* m = qobject_cast<QMenu*>(w))
      for (QAction* a : m->actions()) add(at + " action", a->text());
    if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      for (int c = 0; c < t->columnCount(); ++c)
        add(at + " head " + std::to_string(c), t->headerItem()->text(c));
      // The first two columns hold a file's name and length; the third is the program's.
      for (int r = 0; r < t->topLevelItemCount(); ++r) {
        const std::string row = at + " row " + std::to_string(r);
        add(row + " status", t->topLevelItem(r)->text(2));
        add(row + " tooltip", t->topLevelItem(r)->toolTip(2));
      }
    }
  }
}

// The progress bar's tooltip, as the mouse resting on it shows it.
QString ProgressTooltip(quorbit::TForm1& form) {
  skin::SkinProgressBar* bar = form.suiProgressBar1;
  const QPoint middle = bar->rect().center();
  QHelpEvent help(QEvent::ToolTip, middle, bar->mapToGlobal(middle));
  QApplication::sendEvent(bar, &help);
  const QString text = QToolTip::text();
  QToolTip::hideText();
  return text;
}

// The last quoted argument of a command line: where the encoder writes.
std::string LastQuoted(const std::string& command) {
  const size_t end = command.rfind('"');
  const size_t start = command.rfind('"', end - 1);
  return command.substr(start + 1, end - start - 1);
}

// Both windows through everything a user meets in them: the lists of every family, a file
// that cannot be added, one that cannot be read, a batch with a failure and a success (mid-
// batch tooltip, row statuses and reasons, the end box), the help box and the settings
// dialog's refusal. Returns every text shown, the boxes' among them.
std::vector<Shown> WalkBothWindows() {
  testing_support::PrivateSystemFolder system;
  testing_support::TempDir app, out;
  InstallEncoderPackage(app.path());
  FakeDialogs dialogs;
  FakeRunner runner;
  quorbit::TForm1 form(&dialogs, &runner, app.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  form.show();
  QCoreApplication::processEvents();
  std::vector<Shown> shown;

  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  form.suiconvertButtonClick();  // nothing listed
  dialogs.fileChoices.push_back({"/videos/quote\".flv"});
  form.suiaddButtonClick();
  dialogs.fileChoices.push_back({"/videos/empty.flv"});
  form.suiaddButtonClick();
  runner.Report(common::JOB_ENDED, 0);  // no duration
  shown.push_back({"file dialog title", dialogs.lastTitle});
  shown.push_back({"file dialog filter", dialogs.lastFilter});
  for (const char* name : {"bad.flv", "good.flv"}) {
    dialogs.fileChoices.push_back({QString("/videos/") + name});
    form.suiaddButtonClick();
    WriteJpeg(form.thumbPath, 160, 120);
    runner.Report(common::JOB_ENDED, 60);
  }
  form.suiconvertButtonClick();
  runner.Report(common::JOB_PROGRESS, 30);
  shown.push_back({"progress tooltip", ProgressTooltip(form)});
  Walk(&form, &shown);  // mid-batch: the Stop caption
  runner.Report(common::JOB_ENDED, common::JOB_ENCODER_FAILED);
  testing_support::WriteWholeFile(LastQuoted(runner.jobs.back().command), "encoded");
  runner.Report(common::JOB_ENDED, 0);
  EXPECT_TRUE(WaitFor([&] { return BatchOver(form); }));
  dialogs.openerStarts = false;
  form.helpSpeedButtonClick();
  QCoreApplication::processEvents();
  Walk(&form, &shown);

  for (QRadioButton* family : {settings.suimp3RadioButton, settings.suimpegRadioButton,
                               settings.suiwmvRadioButton, settings.suiaviRadioButton}) {
    settings.show();
    QCoreApplication::processEvents();
    family->click();
    Walk(&settings, &shown);
  }
  // A custom size below the smallest is refused with a box.
  settings.suivideoframesizeComboBox->setCurrentIndex(settings.suivideoframesizeComboBox->count() -
                                                      1);
  settings.suiwidthSpinEdit->setText("5");
  QTest::mouseClick(settings.suiButton1, Qt::LeftButton);
  QCoreApplication::processEvents();
  settings.hide();

  for (size_t i = 0; i < dialogs.messages.size(); ++i) {
    const Message& m = dialogs.messages[i];
    const std::string box = "box " + std::to_string(i);
    shown.push_back({box + " text", m.text});
    shown.push_back({box + " caption", m.caption});
    if (!m.details.isEmpty()) shown.push_back({box + " details", m.details});
  }
  return shown;
}

// Installs a language for the life of the object; English again after it.
class InLanguage {
 public:
  explicit InLanguage(const QString& language) {
    loaded = quorbit::InstallTranslations(qApp, language);
  }
  // The pseudo-translation the build made from the sources' texts.
  InLanguage() {
    quorbit::InstallTranslations(qApp, "en");
    pseudo_ = std::make_unique<QTranslator>();
    loaded = pseudo_->load(QStringLiteral(QUORBIT_PSEUDO_QM));
    if (loaded) QCoreApplication::installTranslator(pseudo_.get());
  }
  ~InLanguage() {
    if (pseudo_) QCoreApplication::removeTranslator(pseudo_.get());
    quorbit::InstallTranslations(qApp, "en");
  }
  bool loaded = false;

 private:
  std::unique_ptr<QTranslator> pseudo_;
};

TEST(Languages, UnderThePseudoTranslationEveryTextIsMarked) {
  InLanguage pseudo;
  ASSERT_TRUE(pseudo.loaded);
  const std::vector<Shown> shown = WalkBothWindows();
  ASSERT_GT(shown.size(), 100u);
  // Without its marked parts (a text marked whole, or pieces each marked, inside one
  // another) no letter is left.
  static const QRegularExpression marked(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  for (const Shown& s : shown) {
    QString rest = s.text, before;
    while (rest != before) {
      before = rest;
      rest.replace(marked, "#");
    }
    EXPECT_FALSE(rest.contains(letter)) << s.where << ": " << s.text.toStdString();
  }
}

// What may read the same in a translation as in English: names of formats, codecs and the
// program, units, and the few words the languages share with English.
bool MayStayEnglish(const QString& text) {
  static const std::set<QString> words = {"Vexlomar", "AVI",    "MPEG",    "WMV",     "MP3",
                                          "MPEG1",    "MPEG2",  "OK",      "Mono",    "Original",
                                          "Menu",     "Stereo", "Message", "Bitrate:"};
  static const QRegularExpression names(
      "^(S?VCD - (PAL|NTSC)|DVD - (PAL|NTSC) Standard|Windows Media Video V[78]|MS MPEG-4 Video "
      "Codec V2|"
      "H264/AVC \\(Advanced Video Coding\\)|[\\d.]+ (kbps|fps|Hz))$");
  return words.count(text) || names.match(text).hasMatch();
}

// A list entry shows its value with the unit in the user's language; anything else that ends
// in a unit's name is an entry of its own and stays as it is.
TEST(Languages, ListEntriesCarryTheirUnitIntoTheLanguage) {
  InLanguage in("ru");
  ASSERT_TRUE(in.loaded);
  const std::pair<const char*, const char*> cases[] = {
      {"128 kbps", "128 \u043a\u0431\u0438\u0442/\u0441"},
      {"23.976 fps", "23.976 \u043a\u0430\u0434\u0440/\u0441"},
      {"44100 Hz", "44100 \u0413\u0446"},
      {"1 28 kbps", "1 28 kbps"},
      {" kbps", " kbps"},
      {"128kbps", "128kbps"},
      {"128 kbpsx", "128 kbpsx"},
  };
  for (const auto& [entry, shown] : cases)
    EXPECT_EQ(quorbit::EntryText(entry).toStdString(), shown) << entry;
}

TEST(Languages, EachTranslationLeavesNoTextInEnglish) {
  const std::vector<Shown> english = WalkBothWindows();
  for (const QString& language : quorbit::TranslatedLanguages()) {
    SCOPED_TRACE(language.toStdString());
    InLanguage in(language);
    ASSERT_TRUE(in.loaded);
    const std::vector<Shown> shown = WalkBothWindows();
    ASSERT_EQ(shown.size(), english.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_EQ(shown[i].where, english[i].where);
      EXPECT_TRUE(shown[i].text != english[i].text || MayStayEnglish(shown[i].text))
          << shown[i].where << ": " << shown[i].text.toStdString();
    }
  }
}

// ---- Captions in their places ------------------------------------------------------------

// A caption that does not fit its control, or a control that covers a neighbour: one line
// each, empty when all fit.
std::vector<std::string> CaptionsThatDoNotFit(QWidget* window) {
  std::vector<std::string> faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    const QFontMetrics metrics(w->font());
    QString text;
    int room = 0;
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
      text = b->text();
      room = w->width() - 13 - 5;  // the indicator and the gap after it
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
      text = r->text();
      room = w->width() - 13 - 5;
    } else if (auto* p = qobject_cast<QPushButton*>(w)) {
      text = p->text();
      room = w->width() - (qobject_cast<skin::SkinLinkButton*>(w) ? 0 : 4);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->objectName() == "titleText") continue;  // the title bar elides its own
      text = l->text();
      room = w->width();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      text = g->title();
      room = w->width() - 16;
    } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      for (int c = 0; c < t->columnCount(); ++c) {
        const QFontMetrics head(t->header()->font());
        const int need = head.horizontalAdvance(t->headerItem()->text(c)) + 8;
        if (need > t->columnWidth(c))
          faults.push_back(WidgetPath(w) + " column " + std::to_string(c) + " needs " +
                           std::to_string(need) + " of " + std::to_string(t->columnWidth(c)));
      }
      continue;
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    const int need = metrics.horizontalAdvance(text);
    if (need > room)
      faults.push_back(WidgetPath(w) + " \"" + text.toStdString() + "\" needs " +
                       std::to_string(need) + " px of " + std::to_string(room));
    // Grown to its text, a control may not run into its neighbour.
    if (!w->parentWidget()->rect().contains(w->geometry()))
      faults.push_back(WidgetPath(w) + " runs out of its parent");
    for (QObject* o : w->parentWidget()->children()) {
      auto* other = qobject_cast<QWidget*>(o);
      if (!other || other == w || !other->isVisibleTo(window) || other->isWindow()) continue;
      if (other->geometry().intersects(w->geometry()))
        faults.push_back(WidgetPath(w) + " overlaps " + WidgetPath(other));
    }
  }
  return faults;
}

// Every character of text has a glyph in a font of the system: nothing is drawn as a box.
bool DrawnWithRealGlyphs(const QString& text) {
  static const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    const QFontMetrics metrics{QFont(family)};
    bool all = true;
    for (const uint c : text.toUcs4())
      if (c > 0x2e7f && !metrics.inFontUcs4(c)) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

const std::pair<const char*, skin::TsuiUIStyle> kLooks[] = {
    {"MacOS", skin::TsuiUIStyle::MacOS},
    {"WinXP", skin::TsuiUIStyle::WinXP},
    {"DeepBlue", skin::TsuiUIStyle::DeepBlue},
    {"Protein", skin::TsuiUIStyle::Protein},
    {"BlueGlass", skin::TsuiUIStyle::BlueGlass}};

// Both windows of one language in one look, shown; `use` gets them.
void WithWindows(skin::TsuiUIStyle style,
                 const std::function<void(quorbit::TForm1&, quorbit::TsettingForm&)>& use) {
  testing_support::PrivateSystemFolder system;
  testing_support::TempDir app;
  InstallEncoderPackage(app.path());
  FakeDialogs dialogs;
  FakeRunner runner;
  quorbit::TForm1 form(&dialogs, &runner, app.path());
  quorbit::TsettingForm settings(&form.profiles, &dialogs, form.appFolder);
  quorbit::ConnectSettingsDialog(&form, &settings);
  skin::UseStyle(&form, style);
  skin::UseStyle(&settings, style);
  form.show();
  settings.show();
  QCoreApplication::processEvents();
  use(form, settings);
}

TEST(Languages, EveryCaptionFitsItsPlaceInEveryLanguageAndLook) {
  QStringList languages = quorbit::TranslatedLanguages();
  languages.prepend("en");
  for (const QString& language : languages) {
    InLanguage in(language);
    ASSERT_TRUE(in.loaded);
    for (const auto& [look, style] : kLooks) {
      SCOPED_TRACE(language.toStdString() + " in " + look);
      WithWindows(style, [](quorbit::TForm1& form, quorbit::TsettingForm& settings) {
        for (QWidget* window : std::initializer_list<QWidget*>{&form, &settings})
          for (const std::string& fault : CaptionsThatDoNotFit(window)) ADD_FAILURE() << fault;
      });
    }
  }
}

TEST(Languages, ChineseAndJapaneseDrawRealGlyphs) {
  for (const QString& language : {QStringLiteral("zh_CN"), QStringLiteral("ja")}) {
    InLanguage in(language);
    ASSERT_TRUE(in.loaded);
    for (const Shown& s : WalkBothWindows())
      EXPECT_TRUE(DrawnWithRealGlyphs(s.text)) << language.toStdString() << " " << s.where;
  }
}

// The pictures to look at: both windows in each language, in the look of the screenshots.
TEST(Languages, ReviewPicturesOfBothWindowsInEachLanguage) {
  for (const QString& language : quorbit::TranslatedLanguages()) {
    InLanguage in(language);
    ASSERT_TRUE(in.loaded);
    WithWindows(
        skin::TsuiUIStyle::DeepBlue, [&](quorbit::TForm1& form, quorbit::TsettingForm& settings) {
          const std::filesystem::path folder = std::filesystem::path(QUORBIT_SCREENSHOT_DIR) /
                                               "review" / ("lang-" + language.toStdString());
          std::filesystem::create_directories(folder);
          for (auto [window, name] :
               {std::pair<QWidget*, const char*>{&form, "main.png"}, {&settings, "settings.png"}}) {
            const QString path = QString::fromStdString((folder / name).string());
            EXPECT_TRUE(window->grab().toImage().save(path)) << path.toStdString();
          }
        });
  }
}

// ---- Stored and run the same in every language -------------------------------------------

// The window closed with the settings dialog's lists picked by index in the language in use:
// the options file it leaves and the command lines of each family.
struct Outcome {
  quorbit::OutputProfiles profiles;
  std::string options;
  std::vector<std::string> commands;
};

// Opens the window on appFolder, makes its settings (start, or a pick in every list of every
// family at the same place whatever the entries read), confirms the dialog once more so that
// it reads back what it stores, and closes the window.
Outcome MakeAndClose(const std::string& appFolder, const std::string& outFolder,
                     const quorbit::OutputProfiles* start) {
  FakeDialogs dialogs;
  FakeRunner runner;
  auto form = std::make_unique<quorbit::TForm1>(&dialogs, &runner, appFolder);
  quorbit::TsettingForm settings(&form->profiles, &dialogs, form->appFolder);
  quorbit::ConnectSettingsDialog(form.get(), &settings);
  form->show();
  QCoreApplication::processEvents();
  form->suiOutputDirectoryEdit->setText(QString::fromStdString(outFolder));
  if (start) form->profiles = *start;
  for (QRadioButton* family : {settings.suiaviRadioButton, settings.suimpegRadioButton,
                               settings.suiwmvRadioButton, settings.suimp3RadioButton}) {
    settings.show();
    QCoreApplication::processEvents();
    family->click();
    if (!start) {
      for (QComboBox* list : settings.findChildren<QComboBox*>()) {
        if (!list->isEnabled() || list->count() < 2) continue;
        list->setCurrentIndex(list->count() / 2);
        emit list->activated(list->currentIndex());
      }
    }
    QTest::mouseClick(settings.suiButton1, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  Outcome outcome;
  outcome.profiles = form->profiles;
  for (OutputFamily family : quorbit::kOutputFamilies)
    outcome.commands.push_back(quorbit::BuildCommandLine(family, form->profiles.For(family), "/enc",
                                                         "/videos/a.flv", "/out/a.x", {320, 240}));
  form->close();
  form.reset();
  platform::ReadRegularFile(appFolder + "options.ini", 1 << 16, &outcome.options, nullptr);
  return outcome;
}

TEST(Languages, SettingsMadeInGermanReadAndRunTheSameInJapaneseAndEnglish) {
  testing_support::PrivateSystemFolder system;
  testing_support::TempDir app, out;
  InstallEncoderPackage(app.path());
  Outcome german, english;
  {
    InLanguage in("de");
    ASSERT_TRUE(in.loaded);
    german = MakeAndClose(app.path() + "/", out.path(), nullptr);
  }
  english = MakeAndClose(app.path() + "/", out.path(), nullptr);
  ASSERT_FALSE(german.options.empty());
  // The same picks store the same entries and run the same commands in either language.
  EXPECT_EQ(german.commands, english.commands);
  EXPECT_EQ(german.options, english.options);
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    InLanguage in(language);
    ASSERT_TRUE(in.loaded);
    const Outcome read = MakeAndClose(app.path() + "/", out.path(), &german.profiles);
    EXPECT_EQ(read.options, german.options);
    EXPECT_EQ(read.commands, german.commands);
    EXPECT_TRUE(read.profiles.For(OutputFamily::kMpeg) == german.profiles.For(OutputFamily::kMpeg));
  }
}

// ---- The desktop's language ---------------------------------------------------------------

TEST(Languages, TheDesktopsLanguageWithItsFallbacks) {
  struct Case {
    const char *language, *all, *messages, *lang, *expected;
  };
  const Case cases[] = {
      {"", "", "", "de_DE.UTF-8", "de"},
      {"", "", "", "de_AT.UTF-8", "de"},
      {"", "", "", "pt_BR.UTF-8", "pt_BR"},
      {"", "", "", "pt_PT.UTF-8", "pt_BR"},
      {"", "", "", "zh_CN.UTF-8", "zh_CN"},
      {"", "", "", "ja_JP.UTF-8", "ja"},
      {"", "", "", "sv_SE.UTF-8", "en"},
      {"", "", "", "C", "en"},
      {"", "", "", "", "en"},
      {"", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", "fr"},
      {"", "", "ru_RU.UTF-8", "de_DE.UTF-8", "ru"},
      {"sv:es:de", "", "", "en_US.UTF-8", "es"},
      {"en_GB:de", "", "", "de_DE.UTF-8", "en"},
      {"ja", "C", "", "", "en"},  // LANGUAGE counts only beside a locale of its own
  };
  // An empty value stands for a variable that is not set.
  auto value = [](const char* v) { return *v ? std::optional<std::string>(v) : std::nullopt; };
  for (const Case& c : cases) {
    testing_support::ScopedEnv language("LANGUAGE", value(c.language));
    testing_support::ScopedEnv all("LC_ALL", value(c.all));
    testing_support::ScopedEnv messages("LC_MESSAGES", value(c.messages));
    testing_support::ScopedEnv lang("LANG", value(c.lang));
    EXPECT_EQ(quorbit::DesktopLanguage().toStdString(), c.expected)
        << c.language << " " << c.all << " " << c.messages << " " << c.lang;
  }
}

TEST(Languages, CountsAndReasonsInTheUsersWords) {
  {
    InLanguage in("en");
    EXPECT_EQ(quorbit::DesktopSession::Summary(1, 0).toStdString(), "1 file converted");
    EXPECT_EQ(quorbit::DesktopSession::Summary(3, 0).toStdString(), "3 files converted");
    EXPECT_EQ(quorbit::ReasonText("the encoder made no progress for 1 minute").toStdString(),
              "the encoder made no progress for 1 minute");
    EXPECT_EQ(quorbit::ReasonText("the encoder made no progress for 90 seconds").toStdString(),
              "the encoder made no progress for 90 seconds");
  }
  InLanguage in("ru");
  EXPECT_EQ(quorbit::DesktopSession::Summary(1, 0).toStdString(), "1 файл преобразован");
  EXPECT_EQ(quorbit::DesktopSession::Summary(3, 0).toStdString(), "3 файла преобразовано");
  EXPECT_EQ(quorbit::DesktopSession::Summary(5, 0).toStdString(), "5 файлов преобразовано");
  EXPECT_EQ(quorbit::ReasonText("the encoder made no progress for 2 minutes").toStdString(),
            "кодировщик не продвигался 2 минуты");
  // The plain words are the program's; the encoder's own line stays as it said it.
  EXPECT_EQ(quorbit::ReasonText("the disk is full (encoder: av_interleaved: No space left)")
                .toStdString(),
            "диск заполнен (кодировщик: av_interleaved: No space left)");
  EXPECT_EQ(quorbit::ReasonText("Unknown encoder 'x'").toStdString(), "Unknown encoder 'x'");
}

// The boxes of a system folder that cannot be used and of a file that cannot be read, whose
// words come from below the window, are worded in the user's language; the system's own
// words in them stay as they were said.
TEST(Languages, ProblemsOfTheProgramsFilesInTheUsersWords) {
  InLanguage in("de");
  struct Case {
    const char *english, *german;
  };
  for (const Case& c : {
           Case{"The system folder /s cannot be used: it belongs to another user.",
                "Der Systemordner /s kann nicht verwendet werden: er gehört einem anderen "
                "Benutzer."},
           Case{"The system folder /s cannot be used: it cannot be created: Permission denied.",
                "Der Systemordner /s kann nicht verwendet werden: er kann nicht angelegt "
                "werden: Permission denied."},
           Case{"Cannot open file \"/a/norcel.dll\". It is not a regular file.",
                "Die Datei „/a/norcel.dll“ kann nicht geöffnet werden. Es ist keine gewöhnliche "
                "Datei."},
           Case{"Cannot create file \"/s/norcel.dll\". No space left on device",
                "Die Datei „/s/norcel.dll“ kann nicht angelegt werden. No space left on device"},
       })
    EXPECT_EQ(quorbit::ReasonText(c.english).toStdString(), c.german) << c.english;
}

}  // namespace
