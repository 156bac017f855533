// The settings dialog on the real main window: layout, what each family shows, the presets and
// the size fields' follow rule, closing with OK, Cancel and the close button, and "Advanced...".
#include <QAbstractItemView>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui_support.h"
#include "main/command_line.h"
#include "main/settings_form.h"
#include "main/window_wiring.h"

namespace {

using namespace gui_testing;
using quorbit::DefaultProfiles;
using quorbit::OptionEntries;
using quorbit::OptionList;
using quorbit::OutputFamily;
using quorbit::OutputProfiles;
using quorbit::TForm1;
using quorbit::TsettingForm;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

// Also records who owns each message.
class OwnerRecordingDialogs : public FakeDialogs {
 public:
  // Records the owner before passing the message on. DialogMessages reads owners[i] beside
  // dialogs.messages[i], so it treats the two vectors as parallel, one entry per message.
  void ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                   Icon icon) override {
    owners.push_back(owner);
    FakeDialogs::ShowMessage(owner, text, caption, icon);
  }
  std::vector<QWidget*> owners;
};

// Indexed by static_cast<int>(OutputFamily), so the order must match the radios arrays below: AVI
// 0, MPEG 1, WMV 2, MP3 3.
const char* const kFamilyNames[] = {"AVI", "MPEG", "WMV", "MP3"};

class SettingsDialog : public ::testing::Test {
 protected:
  // Every test starts from a fresh main window and dialog. The scenario tests call Create again
  // for each case.
  SettingsDialog() { Create(); }

  // The old dialog goes first: it was built on &form->profiles, so it must not outlive the form
  // replaced below. Messages and owners are cleared together to keep their indexes paired.
  void Create() {
    dialog.reset();
    dialogs.messages.clear();
    dialogs.owners.clear();
    // The package is installed before the form is built, because the form is given app.path() when
    // it is constructed.
    InstallEncoderPackage(app.path());
    form = std::make_unique<TForm1>(&dialogs, &runner, app.path());
    dialog = std::make_unique<TsettingForm>(&form->profiles, &dialogs, form->appFolder);
    // After this, form->showSettingsDialog is set. TheMainWindowForgetsADialogThatIsGone checks
    // that it clears once the dialog is destroyed.
    quorbit::ConnectSettingsDialog(form.get(), dialog.get());
  }

  // Checks the family in the main window as its user would.
  void MainFamily(OutputFamily family) {
    // Ordered like kFamilyNames, so static_cast<int>(family) picks the matching radio; for
    // example, OutputFamily::kMp3 gives index 3.
    QRadioButton* radios[] = {form->suiaviRadioButton, form->suimpegRadioButton,
                              form->suiwmvRadioButton, form->suimp3RadioButton};
    // click() rather than setChecked, so handlers connected to the click run as they would for a
    // real press.
    radios[static_cast<int>(family)]->click();
  }
  // Shows the dialog without a modal loop, as "Advanced..." would.
  void Open() {
    // The dialog is shown without ShowModal, so the test keeps control and can drive the controls
    // between steps.
    dialog->show();
    QCoreApplication::processEvents();
  }

  // The user's pick from a drop-down list: open it, move to the entry, press Enter. False
  // when the user could not pick it (list disabled, or no such entry).
  bool Pick(QComboBox* box, const QString& entry) {
    // An entry that is missing (index -1) or a disabled list returns false before the popup is
    // touched. The scenario's pick lambda then reports the failure with the entry's name.
    const int index = box->findText(entry);
    if (!box->isEnabled() || index < 0) return false;
    box->showPopup();
    QAbstractItemView* view = box->view();
    // Setting the view's current index only highlights the row; the Return key below is what
    // commits it, as a keyboard user would.
    view->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Both the new index and the closed popup are required, so a pick that Return did not apply
    // also counts as failed.
    return box->currentIndex() == index && !view->isVisible();
  }
  // Replaces a field's text by typing, key by key.
  void Type(skin::SkinSpinEdit* field, const QString& text) {
    // Select-all then Backspace leaves the field empty, so the typed text replaces the old value
    // rather than adding to it. Stopping after Backspace is how "an empty height" is produced.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // keyClicks sends one key per character, so whatever reacts to edits sees each prefix; typing
    // "352" passes through "3" and "35" first.
    QTest::keyClicks(field, text);
  }
  void PickRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton); }
  // Then the event loop goes on, and shows the box OK may have queued.
  void ClickOk() {
    QTest::mouseClick(dialog->suiButton1, Qt::LeftButton);
    // Without delivering posted events, a refused OK's warning would not be recorded yet, and the
    // warnings count in the closing scenarios would read 0.
    QCoreApplication::sendPostedEvents();
  }
  void ClickCancel() { QTest::mouseClick(dialog->suiButton2, Qt::LeftButton); }
  void ClickTitleClose() {
    // Found by object name. LayoutCaptionsTabOrderAndLists checks that this same button is the
    // only visible one of the three title buttons.
    QTest::mouseClick(dialog->findChild<QToolButton*>("closeButton"), Qt::LeftButton);
  }

  // The nine controls as shown: "[entry]" for each list, width x height for the fields.
  std::string Shown() const {
    // Seven lists in brackets, with the fields' raw texts between spaces, so "080" stays "080".
    // For example: "[MPEG1][1150 kbps][23.976 fps][352x240] 352x240 [224 kbps][44100 Hz][Stereo]".
    const TsettingForm& d = *dialog;
    auto list = [](const QComboBox* b) { return "[" + b->currentText().toStdString() + "]"; };
    return list(d.suivideocompressorComboBox) + list(d.suivideobitrateComboBox) +
           list(d.suivideoframerateComboBox) + list(d.suivideoframesizeComboBox) + " " +
           d.suiwidthSpinEdit->text().toStdString() + "x" +
           d.suiheightSpinEdit->text().toStdString() + " " + list(d.suiaudiobitrateComboBox) +
           list(d.suiaudiofrequencyComboBox) + list(d.suiaudiochannelComboBox);
  }
  // The controls that are disabled, by short name.
  std::string Locked() const {
    const TsettingForm& d = *dialog;
    // A fixed order, so results compare as plain strings such as kAllVideo. Names are joined by
    // single spaces, and the result is empty when every control is enabled.
    const std::pair<const QWidget*, const char*> controls[] = {
        {d.suivideocompressorComboBox, "compressor"},
        {d.suivideobitrateComboBox, "bitrate"},
        {d.suivideoframerateComboBox, "framerate"},
        {d.suivideoframesizeComboBox, "framesize"},
        {d.suiwidthSpinEdit, "width"},
        {d.suiheightSpinEdit, "height"},
        {d.suiaudiobitrateComboBox, "audio"},
        {d.suiaudiofrequencyComboBox, "frequency"},
        {d.suiaudiochannelComboBox, "channels"}};
    std::string locked;
    for (const auto& [w, name] : controls) {
      if (w->isEnabled()) continue;
      if (!locked.empty()) locked += " ";
      locked += name;
    }
    return locked;
  }
  // The messages the dialog itself showed.
  std::vector<Message> DialogMessages() const {
    std::vector<Message> mine;
    for (size_t i = 0; i < dialogs.messages.size(); ++i) {
      // Keeps only the messages whose recorded owner is this dialog. Messages owned by the main
      // window or by no owner are left out.
      if (dialogs.owners[i] == dialog.get()) mine.push_back(dialogs.messages[i]);
    }
    return mine;
  }

  PrivateSystemFolder system;
  TempDir app;
  OwnerRecordingDialogs dialogs;
  FakeRunner runner;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TsettingForm> dialog;
};

// The five video controls that a preset locks. The compressor stays enabled so another compressor
// can still be picked; MP3 additionally locks the compressor.
const char kAllVideo[] = "bitrate framerate framesize width height";

TEST_F(SettingsDialog, LayoutCaptionsTabOrderAndLists) {
  // The form is moved off its default place, so that centring the dialog on it proves something.
  form->move(120, 80);
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Output Format Settings");
  EXPECT_EQ(dialog->size(), QSize(715, 425));
  EXPECT_EQ(dialog->geometry().center(), form->geometry().center());
  EXPECT_TRUE(dialog->findChild<QToolButton*>("closeButton")->isVisible());
  EXPECT_FALSE(dialog->findChild<QToolButton*>("minimizeButton")->isVisible());
  EXPECT_FALSE(dialog->findChild<QToolButton*>("systemMenuButton")->isVisible());
  // The panel fills the dialog's 715 by 425 apart from a 25-pixel strip at the top: 25 + 400 =
  // 425.
  EXPECT_EQ(dialog->Panel1->mapTo(dialog.get(), QPoint(0, 0)), QPoint(0, 25));
  EXPECT_EQ(dialog->Panel1->size(), QSize(715, 400));
  EXPECT_EQ(dialog->Panel1->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(dialog->font().family(), "MS Sans Serif");
  EXPECT_EQ(dialog->font().pointSize(), 8);

  // A width of 0 means the width is not checked; the radios below use this.
  struct Control {
    const char* name;
    const char* parent;
    QPoint place;
    int width;
    const char* caption;  // its own text, or the label beside it
  };
  const Control controls[] = {
      {"suiGroupBox1", "Panel1", {24, 16}, 649, "Output Format"},
      {"suiaviRadioButton", "suiGroupBox1", {24, 26}, 0, "AVI"},
      {"suimpegRadioButton", "suiGroupBox1", {80, 26}, 0, "MPEG"},
      {"suiwmvRadioButton", "suiGroupBox1", {152, 26}, 0, "WMV"},
      {"suimp3RadioButton", "suiGroupBox1", {216, 26}, 0, "MP3"},
      {"suiGroupBox2", "Panel1", {24, 99}, 649, "Video Options"},
      {"suivideocompressorComboBox", "suiGroupBox2", {104, 32}, 161, "Compressor:"},
      {"suivideobitrateComboBox", "suiGroupBox2", {336, 31}, 105, "Bitrate:"},
      {"suivideoframerateComboBox", "suiGroupBox2", {520, 31}, 105, "Framerate:"},
      {"suivideoframesizeComboBox", "suiGroupBox2", {104, 67}, 161, "Frame Size:"},
      {"suiwidthSpinEdit", "suiGroupBox2", {336, 64}, 105, "Width:"},
      {"suiheightSpinEdit", "suiGroupBox2", {520, 64}, 105, "Height:"},
      {"suiGroupBox3", "Panel1", {24, 224}, 649, "Audio Options"},
      {"suiaudiobitrateComboBox", "suiGroupBox3", {104, 32}, 145, "Bitrate:"},
      {"suiaudiofrequencyComboBox", "suiGroupBox3", {336, 32}, 105, "Frequency:"},
      {"suiaudiochannelComboBox", "suiGroupBox3", {520, 32}, 105, "Channels:"},
      {"suiButton1", "Panel1", {452, 336}, 97, "OK"},
      {"suiButton2", "Panel1", {560, 336}, 97, "Cancel"},
  };
  // Three kinds of control are checked: a group box by its title, a button by its own text, and
  // any other control by the label whose buddy it is.
  for (const Control& c : controls) {
    QWidget* w = dialog->findChild<QWidget*>(c.name);
    ASSERT_TRUE(w) << c.name;
    EXPECT_EQ(w->parentWidget()->objectName(), c.parent) << c.name;
    EXPECT_EQ(w->pos(), c.place) << c.name;
    if (c.width) {
      EXPECT_EQ(w->width(), c.width) << c.name;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      EXPECT_EQ(group->title(), c.caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_EQ(button->text(), c.caption) << c.name;
      EXPECT_GE(button->width(), button->sizeHint().width()) << c.name << " shows its caption";
    } else {
      // The label stands left of its control, in the same row, clear of the control before.
      QLabel* label = nullptr;
      // If several labels name the same buddy, the last one found wins.
      for (QLabel* l : w->parentWidget()->findChildren<QLabel*>())
        if (l->buddy() == w) label = l;
      ASSERT_TRUE(label) << c.name;
      EXPECT_EQ(label->text(), c.caption) << c.name;
      EXPECT_LT(label->geometry().right(), w->x()) << c.name;
      EXPECT_EQ(label->geometry().center().y(), w->geometry().center().y()) << c.name;
      EXPECT_GE(label->width(), label->sizeHint().width()) << c.name;
      // Only direct children of the same group are compared, and other labels are skipped, so only
      // overlaps between a label and a control are reported.
      for (QWidget* other :
           w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == label || qobject_cast<QLabel*>(other)) continue;
        EXPECT_FALSE(label->geometry().intersects(other->geometry()))
            << c.name << "'s label covers " << other->objectName().toStdString();
      }
    }
  }
  // Heights are checked apart from the table above, where only the width is given.
  EXPECT_EQ(dialog->suiGroupBox1->height(), 73);
  EXPECT_EQ(dialog->suiGroupBox2->height(), 118);
  EXPECT_EQ(dialog->suiGroupBox3->height(), 81);
  EXPECT_TRUE(dialog->suiButton1->font().bold());
  EXPECT_FALSE(dialog->suiButton2->font().bold());

  const QStringList expectedOrder = {"suiaviRadioButton",
                                     "suimpegRadioButton",
                                     "suiwmvRadioButton",
                                     "suimp3RadioButton",
                                     "suivideobitrateComboBox",
                                     "suivideoframerateComboBox",
                                     "suivideoframesizeComboBox",
                                     "suiwidthSpinEdit",
                                     "suiheightSpinEdit",
                                     "suivideocompressorComboBox",
                                     "suiaudiobitrateComboBox",
                                     "suiaudiofrequencyComboBox",
                                     "suiaudiochannelComboBox",
                                     "suiButton1",
                                     "suiButton2"};
  QStringList order;
  QWidget* w = dialog->suiaviRadioButton;
  // The focus chain is circular, so the walk starts at the AVI radio and stops once it has as many
  // names as expected. Comparing joined strings prints both orders on a mismatch.
  while (order.size() < expectedOrder.size()) {
    // Only the checked radio of the group is a tab stop; the chain holds all four.
    if (w->focusPolicy() != Qt::NoFocus) order << w->objectName();
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(order.join(" ").toStdString(), expectedOrder.join(" ").toStdString());

  for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
    EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
    // The channels list shows at most 8 rows; every other list shows 20.
    EXPECT_EQ(box->maxVisibleItems(), box == dialog->suiaudiochannelComboBox ? 8 : 20)
        << box->objectName().toStdString();
  }
}

TEST_F(SettingsDialog, EachFamilyLoadsItsOwnLists) {
  Open();
  QRadioButton* radios[] = {dialog->suiaviRadioButton, dialog->suimpegRadioButton,
                            dialog->suiwmvRadioButton, dialog->suimp3RadioButton};
  const std::pair<OptionList, QComboBox*> lists[] = {
      {OptionList::kCompressor, dialog->suivideocompressorComboBox},
      {OptionList::kVideoBitrate, dialog->suivideobitrateComboBox},
      {OptionList::kFrameRate, dialog->suivideoframerateComboBox},
      {OptionList::kFrameSize, dialog->suivideoframesizeComboBox},
      {OptionList::kAudioBitrate, dialog->suiaudiobitrateComboBox},
      {OptionList::kSampleRate, dialog->suiaudiofrequencyComboBox},
      {OptionList::kChannels, dialog->suiaudiochannelComboBox}};
  // MP3 first and AVI last, so that every family follows another one.
  for (int f : {3, 1, 2, 0}) {
    // Picked with the mouse inside the dialog, so the dialog's own family switch reloads the
    // lists.
    PickRadio(radios[f]);
    EXPECT_EQ(dialog->CheckedFamily(), static_cast<OutputFamily>(f));
    for (const auto& [list, box] : lists) {
      std::vector<std::string> shown;
      for (int i = 0; i < box->count(); ++i) shown.push_back(box->itemText(i).toStdString());
      // Each list's full contents, in order, must equal OptionEntries for that family and list.
      EXPECT_EQ(shown, OptionEntries(static_cast<OutputFamily>(f), list))
          << kFamilyNames[f] << " " << box->objectName().toStdString();
    }
  }
}

// What the dialog shows after opening and the user's steps, closed with Cancel afterwards.
TEST_F(SettingsDialog, ShowsStoredValuesPresetsAndTheFollowRule) {
  struct Scenario {
    const char* name;
    OutputFamily mainFamily;
    // Null keeps the defaults. Likewise, null steps only open the dialog.
    std::function<void(OutputProfiles&)> stored;  // changes to the defaults before opening
    std::function<void()> steps;
    const char* shown;
    const char* locked;
  };
  auto pick = [&](auto member, const char* entry) {
    // member is a pointer to a TsettingForm combo-box member, such as compressor or frameSize
    // below.
    EXPECT_TRUE(Pick(dialog.get()->*member, entry)) << entry;
  };
  auto type = [&](const char* width, const char* height) {
    Type(dialog->suiwidthSpinEdit, width);
    Type(dialog->suiheightSpinEdit, height);
  };
  const auto compressor = &TsettingForm::suivideocompressorComboBox;
  const auto frameSize = &TsettingForm::suivideoframesizeComboBox;
  const std::vector<Scenario> scenarios = {
      {"WMV right after start", OutputFamily::kWmv, nullptr, nullptr,
       "[Windows Media Video V8][500 kbps][Original][Original] 0x0 [192 kbps][22050 Hz][Stereo]",
       ""},
      {"MPEG right after start", OutputFamily::kMpeg, nullptr, nullptr,
       "[MPEG1][1150 kbps][23.976 fps][352x240] 352x240 [224 kbps][44100 Hz][Stereo]", ""},
      {"MP3: the video lists say so and are locked", OutputFamily::kMp3, nullptr, nullptr,
       "[Not available][Not available][Not available][Not available] 0x0 "
       "[320 kbps][44100 Hz][Stereo]",
       "compressor bitrate framerate framesize width height"},
      {"VCD - PAL forces and locks its values", OutputFamily::kMpeg, nullptr,
       [&] { pick(compressor, "VCD - PAL"); },
       "[VCD - PAL][1150 kbps][25 fps][352x288] 352x288 [224 kbps][44100 Hz][Stereo]", kAllVideo},
      {"MPEG2 after VCD - PAL unlocks and keeps the values", OutputFamily::kMpeg, nullptr,
       [&] {
         // The second pick shows that leaving a preset unlocks the controls but keeps the values
         // it forced: 25 fps and 352x288.
         pick(compressor, "VCD - PAL");
         pick(compressor, "MPEG2");
       },
       "[MPEG2][1150 kbps][25 fps][352x288] 352x288 [224 kbps][44100 Hz][Stereo]", ""},
      {"SVCD - PAL", OutputFamily::kMpeg, nullptr, [&] { pick(compressor, "SVCD - PAL"); },
       "[SVCD - PAL][2376 kbps][25 fps][Custom...] 480x576 [224 kbps][44100 Hz][Stereo]",
       kAllVideo},
      {"SVCD - NTSC forces the PAL values", OutputFamily::kMpeg, nullptr,
       [&] { pick(compressor, "SVCD - NTSC"); },
       "[SVCD - NTSC][2376 kbps][25 fps][Custom...] 480x576 [224 kbps][44100 Hz][Stereo]",
       kAllVideo},
      {"DVD - NTSC Widescreen", OutputFamily::kMpeg, nullptr,
       [&] { pick(compressor, "DVD - NTSC Widescreen"); },
       "[DVD - NTSC Widescreen][4000 kbps][29.97 fps][720x480] 720x480 [224 kbps][44100 Hz]"
       "[Stereo]",
       kAllVideo},
      {"a stored preset opens locked", OutputFamily::kMpeg,
       [](OutputProfiles& p) {
         // Nine fields in the same order as Shown: compressor, video bitrate, frame rate, frame
         // size, width, height, audio bitrate, frequency, channels. Stored numbers are bare; the
         // lists add the units, so "4000" shows as "4000 kbps".
         p.mpegProfile = {
             "DVD - PAL Standard", "4000", "25", "720x576", "720", "576", "224", "44100", "Stereo"};
       },
       nullptr,
       "[DVD - PAL Standard][4000 kbps][25 fps][720x576] 720x576 [224 kbps][44100 Hz][Stereo]",
       kAllVideo},
      {"the dialog's own selection of a preset applies nothing", OutputFamily::kMpeg,
       [](OutputProfiles& p) {
         // A stored "VCD - PAL" with 500, 24 and 320x240 opens showing those values, not the
         // preset's 1150, 25 and 352x288. Loading only locks; it forces nothing.
         p.mpegProfile = {"VCD - PAL", "500", "24",    "320x240", "320",
                          "240",       "224", "44100", "Stereo"};
       },
       nullptr, "[VCD - PAL][500 kbps][24 fps][320x240] 320x240 [224 kbps][44100 Hz][Stereo]",
       kAllVideo},
      {"a compressor picked outside MPEG locks nothing", OutputFamily::kAvi, nullptr,
       [&] { pick(compressor, "Full Uncompressed"); },
       "[Full Uncompressed][500 kbps][Original][Original] 0x0 [128 kbps][44100 Hz][Stereo]", ""},
      {"typed 352 and 288", OutputFamily::kAvi, nullptr, [&] { type("352", "288"); },
       "[MS MPEG-4 Video Codec V2][500 kbps][Original][352x288] 352x288 [128 kbps][44100 Hz]"
       "[Stereo]",
       ""},
      {"typed 400 and 300", OutputFamily::kAvi, nullptr, [&] { type("400", "300"); },
       "[MS MPEG-4 Video Codec V2][500 kbps][Original][Custom...] 400x300 [128 kbps][44100 Hz]"
       "[Stereo]",
       ""},
      {"typed 0 and 0", OutputFamily::kMpeg, nullptr, [&] { type("0", "0"); },
       "[MPEG1][1150 kbps][23.976 fps][Original] 0x0 [224 kbps][44100 Hz][Stereo]", ""},
      {"typed texts are compared as texts", OutputFamily::kAvi, nullptr, [&] { type("080", "60"); },
       "[MS MPEG-4 Video Codec V2][500 kbps][Original][Custom...] 080x60 [128 kbps][44100 Hz]"
       "[Stereo]",
       ""},
      {"picked 176x144 fills the fields", OutputFamily::kAvi, nullptr,
       [&] { pick(frameSize, "176x144"); },
       "[MS MPEG-4 Video Codec V2][500 kbps][Original][176x144] 176x144 [128 kbps][44100 Hz]"
       "[Stereo]",
       ""},
      {"picked Custom... changes neither field", OutputFamily::kMpeg, nullptr,
       [&] { pick(frameSize, "Custom..."); },
       "[MPEG1][1150 kbps][23.976 fps][Custom...] 352x240 [224 kbps][44100 Hz][Stereo]", ""},
      {"picked Original empties the size", OutputFamily::kMpeg, nullptr,
       [&] { pick(frameSize, "Original"); },
       "[MPEG1][1150 kbps][23.976 fps][Original] 0x0 [224 kbps][44100 Hz][Stereo]", ""},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // A fresh form and dialog for each case. The stored profile and the main window's family are
    // set before Open, so the dialog reads them when it opens.
    Create();
    if (s.stored) s.stored(form->profiles);
    MainFamily(s.mainFamily);
    Open();
    if (s.steps) s.steps();
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(Locked(), s.locked);
    // Cancel hides the dialog, so the next Create replaces a dialog that is no longer showing.
    ClickCancel();
    EXPECT_FALSE(dialog->isVisible());
  }
}

TEST_F(SettingsDialog, PickingOriginalPassesThroughCustom) {
  MainFamily(OutputFamily::kMpeg);
  Open();
  QStringList selections;
  // The recorded texts show every frame-size change that the follow rule causes, not only the
  // final one.
  QObject::connect(dialog->suivideoframesizeComboBox, &QComboBox::currentIndexChanged,
                   [&] { selections << dialog->suivideoframesizeComboBox->currentText(); });
  ASSERT_TRUE(Pick(dialog->suivideoframesizeComboBox, "Original"));
  // The pick, then "0x240", then "0x0".
  EXPECT_EQ(selections, QStringList({"Original", "Custom...", "Original"}));
  EXPECT_EQ(Shown(), "[MPEG1][1150 kbps][23.976 fps][Original] 0x0 [224 kbps][44100 Hz][Stereo]");
}

// Closing: with OK (accepted or refused), Cancel, or the title bar's close button.
TEST_F(SettingsDialog, ClosingStoresOnlyWithOkAndOnlyTheCheckedFamily) {
  enum class Ending { kOk, kCancel, kTitleClose };
  struct Scenario {
    const char* name;
    OutputFamily mainFamily;
    std::function<void(OutputProfiles&)> stored;  // changes to the defaults before opening
    std::function<void()> steps;
    Ending ending;
    // Counts only the dialog's messages. Every message must be the dialog's, as checked after
    // closing.
    int warnings;    // messages "width and height" shown, all together
    bool staysOpen;  // the last OK was refused
    OutputFamily familyAfter;
    std::function<void(OutputProfiles&)> change;  // what closing changed in the records
  };
  auto pick = [&](auto member, const char* entry) {
    EXPECT_TRUE(Pick(dialog.get()->*member, entry)) << entry;
  };
  auto type = [&](const char* width, const char* height) {
    Type(dialog->suiwidthSpinEdit, width);
    Type(dialog->suiheightSpinEdit, height);
  };
  using D = TsettingForm;
  const std::vector<Scenario> scenarios = {
      {"Custom... 9 x 200 is refused, then 10 x 10 is stored", OutputFamily::kAvi, nullptr,
       [&] {
         // Custom... keeps the default AVI fields, 0x0. Then 9 is below the minimum of 10, so this
         // first OK is refused with one warning.
         pick(&D::suivideoframesizeComboBox, "Custom...");
         type("9", "200");
         ClickOk();
         EXPECT_TRUE(dialog->isVisible());
         EXPECT_EQ(Shown(),
                   "[MS MPEG-4 Video Codec V2][500 kbps][Original][Custom...] 9x200 "
                   "[128 kbps][44100 Hz][Stereo]")
             << "a refused OK leaves everything as the user left it";
         // The second OK, the scenario's ending, accepts 10 by 10. That matches the 10 minimum, so
         // one warning in total.
         type("10", "10");
       },
       Ending::kOk, 1, false, OutputFamily::kAvi,
       [](OutputProfiles& p) {
         // The fields are stored as their texts, with frame size "Custom...".
         p.aviProfile.frameSize = "Custom...";
         p.aviProfile.frameWidth = "10";
         p.aviProfile.frameHeight = "10";
       }},
      {"Custom... 200 x 9 is refused", OutputFamily::kWmv, nullptr, [&] { type("200", "9"); },
       Ending::kOk, 1, true, OutputFamily::kWmv, nullptr},
      {"a negative width is refused", OutputFamily::kAvi, nullptr, [&] { type("-50", "200"); },
       Ending::kOk, 1, true, OutputFamily::kAvi, nullptr},
      {"an empty height is refused", OutputFamily::kMpeg, nullptr,
       [&] {
         // 320x240 first fills a valid width, so only the emptied height can cause the refusal.
         pick(&D::suivideoframesizeComboBox, "320x240");
         dialog->suiheightSpinEdit->selectAll();
         QTest::keyClick(dialog->suiheightSpinEdit, Qt::Key_Backspace);
       },
       Ending::kOk, 1, true, OutputFamily::kMpeg, nullptr},
      {"MP3 never warns and changes only its three fields", OutputFamily::kAvi, nullptr,
       [&] {
         // Switching to MP3 inside the dialog: OK then stores only mp3Profile's three audio fields
         // and moves the main window to MP3, with no size warning.
         PickRadio(dialog->suimp3RadioButton);
         pick(&D::suiaudiobitrateComboBox, "128 kbps");
         pick(&D::suiaudiofrequencyComboBox, "22050 Hz");
         pick(&D::suiaudiochannelComboBox, "Mono");
       },
       Ending::kOk, 0, false, OutputFamily::kMp3,
       [](OutputProfiles& p) {
         p.mp3Profile.audioBitrate = "128";
         p.mp3Profile.sampleRate = "22050";
         p.mp3Profile.channels = "Mono";
       }},
      {"OK with MPEG while the main window had AVI", OutputFamily::kAvi, nullptr,
       [&] { PickRadio(dialog->suimpegRadioButton); }, Ending::kOk, 0, false, OutputFamily::kMpeg,
       nullptr},
      {"SVCD - NTSC is stored with the PAL values", OutputFamily::kMpeg, nullptr,
       [&] { pick(&D::suivideocompressorComboBox, "SVCD - NTSC"); }, Ending::kOk, 0, false,
       OutputFamily::kMpeg,
       [](OutputProfiles& p) {
         // The NTSC preset is stored with 25 fps and 480x576, as shown in the display scenario.
         p.mpegProfile = {"SVCD - NTSC", "2376", "25",    "Custom...", "480",
                          "576",         "224",  "44100", "Stereo"};
       }},
      {"MPEG2 keeps what VCD - PAL forced", OutputFamily::kMpeg, nullptr,
       [&] {
         pick(&D::suivideocompressorComboBox, "VCD - PAL");
         pick(&D::suivideocompressorComboBox, "MPEG2");
         pick(&D::suivideoframerateComboBox, "29.97 fps");
       },
       Ending::kOk, 0, false, OutputFamily::kMpeg,
       [](OutputProfiles& p) {
         p.mpegProfile = {"MPEG2", "1150", "29.97", "352x288", "352",
                          "288",   "224",  "44100", "Stereo"};
       }},
      {"every WMV choice goes into wmvProfile alone", OutputFamily::kWmv, nullptr,
       [&] {
         pick(&D::suivideocompressorComboBox, "Windows Media Video V7");
         pick(&D::suivideobitrateComboBox, "750 kbps");
         pick(&D::suivideoframerateComboBox, "15 fps");
         pick(&D::suivideoframesizeComboBox, "176x144");
         pick(&D::suiaudiobitrateComboBox, "64 kbps");
         pick(&D::suiaudiofrequencyComboBox, "8000 Hz");
         pick(&D::suiaudiochannelComboBox, "Mono");
       },
       Ending::kOk, 0, false, OutputFamily::kWmv,
       [](OutputProfiles& p) {
         p.wmvProfile = {
             "Windows Media Video V7", "750", "15", "176x144", "176", "144", "64", "8000", "Mono"};
       }},
      {"switching families discards unconfirmed changes", OutputFamily::kAvi, nullptr,
       [&] {
         pick(&D::suivideobitrateComboBox, "900 kbps");
         type("400", "300");
         pick(&D::suiaudiochannelComboBox, "Mono");
         // Leaving AVI and coming back reloads aviProfile, so the 900 kbps, the 400x300 size and
         // Mono are all dropped before OK.
         PickRadio(dialog->suimpegRadioButton);
         PickRadio(dialog->suiaviRadioButton);
         EXPECT_EQ(Shown(),
                   "[MS MPEG-4 Video Codec V2][500 kbps][Original][Original] 0x0 "
                   "[128 kbps][44100 Hz][Stereo]");
       },
       Ending::kOk, 0, false, OutputFamily::kAvi, nullptr},
      {"values matching no entry are kept", OutputFamily::kAvi,
       [](OutputProfiles& p) {
         // Values that appear in no list leave those boxes at index -1. OK must still keep "640"
         // and "Quad", since expected changes only the audio bitrate.
         p.aviProfile.videoBitrate = "640";
         p.aviProfile.channels = "Quad";
       },
       [&] {
         EXPECT_EQ(dialog->suivideobitrateComboBox->currentIndex(), -1);
         EXPECT_EQ(dialog->suiaudiochannelComboBox->currentIndex(), -1);
         pick(&D::suiaudiobitrateComboBox, "96 kbps");
       },
       Ending::kOk, 0, false, OutputFamily::kAvi,
       [](OutputProfiles& p) { p.aviProfile.audioBitrate = "96"; }},
      {"Cancel changes nothing", OutputFamily::kAvi, nullptr,
       [&] {
         pick(&D::suivideobitrateComboBox, "900 kbps");
         // The family switch is discarded too: the main window stays on AVI.
         PickRadio(dialog->suiwmvRadioButton);
         pick(&D::suiaudiochannelComboBox, "Mono");
       },
       Ending::kCancel, 0, false, OutputFamily::kAvi, nullptr},
      {"the close button changes nothing, not even with a bad size", OutputFamily::kMpeg, nullptr,
       [&] {
         pick(&D::suivideocompressorComboBox, "MPEG2");
         // 5x5 would be refused by OK, but the close button ends the dialog without checking the
         // size or warning.
         type("5", "5");
         PickRadio(dialog->suiaviRadioButton);
         type("5", "5");
       },
       Ending::kTitleClose, 0, false, OutputFamily::kMpeg, nullptr},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Create();
    if (s.stored) s.stored(form->profiles);
    // Expected is the stored state before any steps, plus the scenario's change. Null change means
    // closing must store nothing.
    OutputProfiles expected = form->profiles;
    if (s.change) s.change(expected);
    MainFamily(s.mainFamily);
    // Taken before opening, so that Cancel and the close button can be shown to leave the summary
    // untouched.
    const QString summaryBefore = form->formatLabel->text();
    Open();
    if (s.steps) s.steps();
    switch (s.ending) {
      case Ending::kOk:
        ClickOk();
        break;
      case Ending::kCancel:
        ClickCancel();
        break;
      case Ending::kTitleClose:
        ClickTitleClose();
        break;
    }
    const std::vector<Message> messages = DialogMessages();
    // Any message not owned by the dialog would make these sizes differ.
    EXPECT_EQ(dialogs.messages.size(), messages.size()) << "every message is the dialog's";
    EXPECT_EQ(static_cast<int>(messages.size()), s.warnings);
    for (const Message& m : messages) {
      EXPECT_EQ(m.text, "The video width and height should not be less than 10.");
      EXPECT_EQ(m.caption, "Warning");
      EXPECT_EQ(m.icon, quorbit::Dialogs::Icon::None);
    }
    EXPECT_EQ(dialog->isVisible(), s.staysOpen);
    // After a refused OK, nothing is stored and the family is unchanged. Cancel must still close
    // the dialog, and the next case starts fresh.
    if (s.staysOpen) {
      // Nothing reached the main window; the dialog is still usable and Cancel ends it.
      for (OutputFamily f : quorbit::kOutputFamilies)
        EXPECT_EQ(form->profiles.For(f), expected.For(f)) << kFamilyNames[static_cast<int>(f)];
      EXPECT_EQ(form->SelectedFamily(), s.mainFamily);
      ClickCancel();
      EXPECT_FALSE(dialog->isVisible());
      continue;
    }
    for (OutputFamily f : quorbit::kOutputFamilies) {
      EXPECT_EQ(form->profiles.For(f), expected.For(f)) << kFamilyNames[static_cast<int>(f)];
    }
    EXPECT_EQ(form->SelectedFamily(), s.familyAfter);
    // The label must match FormatSummary of the stored profile for the family in use after
    // closing.
    const std::string summary =
        quorbit::FormatSummary(s.familyAfter, form->profiles.For(s.familyAfter));
    EXPECT_EQ(form->formatLabel->text().toStdString(), summary);
    if (s.ending != Ending::kOk) {
      EXPECT_EQ(form->formatLabel->text(), summaryBefore);
    }
  }
}

// Return and Escape elsewhere in the dialog: keyboard_access_test.cpp.
TEST_F(SettingsDialog, AFocusedButtonTakesReturnAndSpace) {
  Open();
  // Enter on the focused Cancel button presses it.
  QTest::keyClick(dialog->suiButton2, Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
  // Space on the focused OK button presses it and stores.
  form->profiles.aviProfile.audioBitrate = "not listed";
  Open();
  Pick(dialog->suiaudiobitrateComboBox, "56 kbps");
  QTest::keyClick(dialog->suiButton1, Qt::Key_Space);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(form->profiles.aviProfile.audioBitrate, "56");
}

TEST_F(SettingsDialog, AdvancedHidesTheMainWindowWhileTheDialogIsModal) {
  form->show();
  QCoreApplication::processEvents();
  bool ranInside = false;
  // Played from inside the modal loop; a watchdog ends the loop should the dialog not close.
  QTimer::singleShot(0, dialog.get(), [&] {
    ranInside = true;
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // This AVI pick is dropped by the switch to MPEG. The MPEG defaults then show, and 1500 is
    // picked again for MPEG.
    EXPECT_TRUE(Pick(dialog->suivideobitrateComboBox, "1500 kbps"));
    PickRadio(dialog->suimpegRadioButton);
    EXPECT_EQ(Shown(),
              "[MPEG1][1150 kbps][23.976 fps][352x240] 352x240 [224 kbps][44100 Hz][Stereo]");
    EXPECT_TRUE(Pick(dialog->suivideobitrateComboBox, "1500 kbps"));
    ClickOk();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, dialog.get(), [&] { dialog->hide(); });
  watchdog.start(20000);
  // Blocks until the modal loop ends.
  QTest::mouseClick(form->suiadvancedButton, Qt::LeftButton);
  // An active watchdog means its timeout never fired, so OK closed the dialog, not the watchdog.
  ASSERT_TRUE(watchdog.isActive()) << "the dialog did not close";
  EXPECT_TRUE(ranInside);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->suimpegRadioButton->isChecked());
  EXPECT_EQ(form->profiles.mpegProfile.videoBitrate, "1500");
  // AVI still at its defaults proves that the 1500 picked under AVI was never stored.
  EXPECT_EQ(form->profiles.aviProfile, quorbit::DefaultProfile(OutputFamily::kAvi));
  EXPECT_EQ(form->formatLabel->text(),
            "MPEG1, video 1500 kbps, 23.976 fps, 352x240, audio 224 kbps, 44100 Hz, Stereo");

  // The same dialog opens again on the stored values; the close button ends it as Cancel.
  QTimer::singleShot(0, dialog.get(), [&] {
    EXPECT_EQ(Shown(),
              "[MPEG1][1500 kbps][23.976 fps][352x240] 352x240 [224 kbps][44100 Hz][Stereo]");
    EXPECT_TRUE(Pick(dialog->suivideobitrateComboBox, "100 kbps"));
    ClickTitleClose();
  });
  // ShowModal is called directly this time, and the same watchdog still guards this loop. The
  // close button yields kCancel, so 100 kbps is not stored.
  EXPECT_EQ(dialog->ShowModal(), TsettingForm::ModalResult::kCancel);
  EXPECT_EQ(form->profiles.mpegProfile.videoBitrate, "1500");
  // The watchdog is stopped once the second loop has ended.
  watchdog.stop();
}

TEST_F(SettingsDialog, TheMainWindowForgetsADialogThatIsGone) {
  // Read as a bool: set while the dialog exists.
  ASSERT_TRUE(form->showSettingsDialog);
  dialog.reset();
  EXPECT_FALSE(form->showSettingsDialog);
  // With the dialog gone, Advanced opens nothing, and the main window must not be left hidden.
  QTest::mouseClick(form->suiadvancedButton, Qt::LeftButton);  // shows the main window again
  EXPECT_TRUE(form->isVisible());
}

}  // namespace
