#include "main/settings_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

#include "main/form_layout.h"
#include "main/local_path.h"
#include "main/ui_language.h"

namespace quorbit {

namespace {

constexpr int kClientWidth = 715, kClientHeight = 425;
constexpr int kControlHeight = 21, kButtonHeight = 25, kRadioHeight = 19;
constexpr int kLabelGap = 6;
// Below this a custom width or height is refused.
constexpr int kMinimumCustomSize = 10;

// A caption to the left of its control, in the same row, ending just before it. A screen
// reader names the control `spoken` (its caption, with the group's name where two captions
// are alike) and describes it by its group.
void LabelLeftOf(QWidget* control, const char* name, const QString& text, const QString& spoken) {
  control->setAccessibleName(spoken);
  if (auto* group = qobject_cast<QGroupBox*>(control->parentWidget()))
    control->setAccessibleDescription(group->title());
  auto* label = new skin::SkinLabel(text, control->parentWidget());
  label->setObjectName(name);
  label->setBuddy(control);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A press on a caption is a press on a control, not on the group behind it.
  label->setAttribute(Qt::WA_NoMousePropagation);
  const int width = label->sizeHint().width();
  label->setGeometry(control->x() - kLabelGap - width, control->y(), width, control->height());
}

// The field's number in decimal, without its sign.
std::string Magnitude(int number) {
  const unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                                  : static_cast<unsigned long long>(number);
  return std::to_string(magnitude);
}

}  // namespace

TsettingForm::TsettingForm(OutputProfiles* profiles, Dialogs* dialogs, const std::string& appFolder)
    : skin::SkinFrame(nullptr, skin::SkinFrame::TitleButtons::kCloseOnly),
      profiles_(profiles),
      dialogs_(dialogs),
      appFolder_(appFolder) {
  BuildControls();
}

TsettingForm::~TsettingForm() = default;

void TsettingForm::BuildControls() {
  setObjectName("settingForm");
  setWindowTitle(tr("Output Format Settings"));
  setDialog(true);
  setFont(ControlFont());
  setClientSize(kClientWidth, kClientHeight);

  Panel1 = Place(new skin::SkinPanel(clientArea()), "Panel1", 0, 0, kClientWidth,
                 kClientHeight - skin::SkinFrame::kTitleBarHeight);
  connect(Panel1, &skin::SkinPanel::mouseDown, this, &TsettingForm::Panel1MouseDown);

  suiGroupBox1 =
      Place(new skin::SkinGroupBox(tr("Output Format"), Panel1), "suiGroupBox1", 24, 16, 649, 73);
  connect(suiGroupBox1, &skin::SkinGroupBox::mouseDown, this, &TsettingForm::suiGroupBox1MouseDown);
  suiaviRadioButton = Place(new skin::SkinRadioButton(tr("AVI"), suiGroupBox1), "suiaviRadioButton",
                            24, 26, 37, kRadioHeight);
  suimpegRadioButton = Place(new skin::SkinRadioButton(tr("MPEG"), suiGroupBox1),
                             "suimpegRadioButton", 80, 26, 51, kRadioHeight);
  suiwmvRadioButton = Place(new skin::SkinRadioButton(tr("WMV"), suiGroupBox1), "suiwmvRadioButton",
                            152, 26, 47, kRadioHeight);
  suimp3RadioButton = Place(new skin::SkinRadioButton(tr("MP3"), suiGroupBox1), "suimp3RadioButton",
                            216, 26, 42, kRadioHeight);
  for (QWidget* radio : std::initializer_list<QWidget*>{suiaviRadioButton, suimpegRadioButton,
                                                        suiwmvRadioButton, suimp3RadioButton})
    radio->resize(std::max(radio->width(), radio->sizeHint().width()), radio->height());
  suiaviRadioButton->setChecked(true);

  suiGroupBox2 =
      Place(new skin::SkinGroupBox(tr("Video Options"), Panel1), "suiGroupBox2", 24, 99, 649, 118);
  connect(suiGroupBox2, &skin::SkinGroupBox::mouseDown, this, &TsettingForm::suiGroupBox2MouseDown);
  suivideocompressorComboBox = Place(new skin::SkinComboBox(suiGroupBox2),
                                     "suivideocompressorComboBox", 104, 32, 161, kControlHeight);
  suivideobitrateComboBox = Place(new skin::SkinComboBox(suiGroupBox2), "suivideobitrateComboBox",
                                  336, 31, 105, kControlHeight);
  suivideoframerateComboBox = Place(new skin::SkinComboBox(suiGroupBox2),
                                    "suivideoframerateComboBox", 520, 31, 105, kControlHeight);
  suivideoframesizeComboBox = Place(new skin::SkinComboBox(suiGroupBox2),
                                    "suivideoframesizeComboBox", 104, 67, 161, kControlHeight);
  suiwidthSpinEdit =
      Place(new skin::SkinSpinEdit(suiGroupBox2), "suiwidthSpinEdit", 336, 64, 105, kControlHeight);
  suiheightSpinEdit = Place(new skin::SkinSpinEdit(suiGroupBox2), "suiheightSpinEdit", 520, 64, 105,
                            kControlHeight);
  LabelLeftOf(suivideocompressorComboBox, "compressorLabel", tr("Compressor:"), tr("Compressor"));
  LabelLeftOf(suivideobitrateComboBox, "videobitrateLabel", tr("Bitrate:"), tr("Video Bitrate"));
  LabelLeftOf(suivideoframerateComboBox, "framerateLabel", tr("Framerate:"), tr("Framerate"));
  LabelLeftOf(suivideoframesizeComboBox, "framesizeLabel", tr("Frame Size:"), tr("Frame Size"));
  LabelLeftOf(suiwidthSpinEdit, "widthLabel", tr("Width:"), tr("Width"));
  LabelLeftOf(suiheightSpinEdit, "heightLabel", tr("Height:"), tr("Height"));

  suiGroupBox3 =
      Place(new skin::SkinGroupBox(tr("Audio Options"), Panel1), "suiGroupBox3", 24, 224, 649, 81);
  connect(suiGroupBox3, &skin::SkinGroupBox::mouseDown, this, &TsettingForm::suiGroupBox3MouseDown);
  suiaudiobitrateComboBox = Place(new skin::SkinComboBox(suiGroupBox3), "suiaudiobitrateComboBox",
                                  104, 32, 145, kControlHeight);
  suiaudiofrequencyComboBox = Place(new skin::SkinComboBox(suiGroupBox3),
                                    "suiaudiofrequencyComboBox", 336, 32, 105, kControlHeight);
  suiaudiochannelComboBox = Place(new skin::SkinComboBox(suiGroupBox3), "suiaudiochannelComboBox",
                                  520, 32, 105, kControlHeight);
  LabelLeftOf(suiaudiobitrateComboBox, "audiobitrateLabel", tr("Bitrate:"), tr("Audio Bitrate"));
  LabelLeftOf(suiaudiofrequencyComboBox, "frequencyLabel", tr("Frequency:"), tr("Frequency"));
  LabelLeftOf(suiaudiochannelComboBox, "channelLabel", tr("Channels:"), tr("Channels"));

  for (OptionList list : kOptionLists) ListFor(list)->setMaxVisibleItems(20);
  suiaudiochannelComboBox->setMaxVisibleItems(8);

  suiButton1 =
      Place(new skin::SkinButton(tr("OK"), Panel1), "suiButton1", 452, 336, 97, kButtonHeight);
  suiButton1->setFont(ControlFont(true));
  suiButton2 =
      Place(new skin::SkinButton(tr("Cancel"), Panel1), "suiButton2", 560, 336, 97, kButtonHeight);
  // OK is the default button: Return or Enter presses it wherever the focus is, except on a
  // button, which they press instead; Escape is Cancel (keyPressEvent).
  suiButton1->setAutoDefault(true);
  suiButton2->setAutoDefault(true);
  suiButton1->setDefault(true);
  // The size fields refuse Return on their own; in the dialog it goes to the default button.
  suiwidthSpinEdit->installEventFilter(this);
  suiheightSpinEdit->installEventFilter(this);

  QWidget* order[] = {suiaviRadioButton,
                      suimpegRadioButton,
                      suiwmvRadioButton,
                      suimp3RadioButton,
                      suivideobitrateComboBox,
                      suivideoframerateComboBox,
                      suivideoframesizeComboBox,
                      suiwidthSpinEdit,
                      suiheightSpinEdit,
                      suivideocompressorComboBox,
                      suiaudiobitrateComboBox,
                      suiaudiofrequencyComboBox,
                      suiaudiochannelComboBox,
                      suiButton1,
                      suiButton2};
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  // A radio runs its handler when it becomes checked, whether by the user or by the dialog.
  const std::pair<skin::SkinRadioButton*, void (TsettingForm::*)()> radios[] = {
      {suiaviRadioButton, &TsettingForm::suiaviRadioButtonClick},
      {suimpegRadioButton, &TsettingForm::suimpegRadioButtonClick},
      {suiwmvRadioButton, &TsettingForm::suiwmvRadioButtonClick},
      {suimp3RadioButton, &TsettingForm::suimp3RadioButtonClick},
  };
  for (const auto& [radio, handler] : radios) {
    connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
      if (checked) (this->*handler)();
    });
  }
  // Only the user's own pick runs a list's handler; the dialog's selections do not.
  connect(suivideocompressorComboBox, &QComboBox::activated, this,
          &TsettingForm::suivideocompressorComboBoxChange);
  connect(suivideoframesizeComboBox, &QComboBox::activated, this,
          &TsettingForm::suivideoframesizeComboBoxChange);
  connect(suiwidthSpinEdit, &QLineEdit::textChanged, this, &TsettingForm::suiwidthSpinEditChange);
  connect(suiheightSpinEdit, &QLineEdit::textChanged, this, &TsettingForm::suiheightSpinEditChange);
  connect(suiButton1, &QPushButton::clicked, this, [this] { CloseWith(ModalResult::kOk); });
  connect(suiButton2, &QPushButton::clicked, this, [this] { CloseWith(ModalResult::kCancel); });
  suiFileTheme1 = LoadTheme(this, appFolder_);
}

// ---- Showing and closing -----------------------------------------------------------------

TsettingForm::ModalResult TsettingForm::ShowModal() {
  // Already showing: a second modal loop over the same dialog would never be left cleanly.
  if (isVisible()) return ModalResult::kCancel;
  modalResult_ = ModalResult::kNone;
  closedWith_ = ModalResult::kCancel;
  setWindowModality(Qt::ApplicationModal);
  // Over a main window that stays shown, the dialog is that window's child: the desktop keeps
  // it above the window and places it there. Over a hidden one it stays a window of its own:
  // the desktop has no shown window of the program's to tie it to.
  winId();
  if (QWindow* own = windowHandle()) {
    QWidget* over = centreOver ? centreOver->window() : nullptr;
    own->setTransientParent(over && over->isVisible() ? over->windowHandle() : nullptr);
  }
  QEventLoop loop;
  connect(this, &TsettingForm::hidden, &loop, &QEventLoop::quit);
  show();
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  setWindowModality(Qt::NonModal);
  return closedWith_;
}

void TsettingForm::showEvent(QShowEvent* event) {
  skin::SkinFrame::showEvent(event);
  if (event->spontaneous()) return;
  if (centreOver) move(centreOver->geometry().center() - rect().center());
  FormShow();
}

void TsettingForm::hideEvent(QHideEvent* event) {
  skin::SkinFrame::hideEvent(event);
  if (!event->spontaneous()) emit hidden();
}

namespace {

bool IsEnterKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

void TsettingForm::keyPressEvent(QKeyEvent* event) {
  // Only the keys no control took reach the dialog.
  if (event->modifiers() & ~Qt::KeypadModifier) {
    skin::SkinFrame::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    suiButton2->click();
  } else if (IsEnterKey(event)) {
    if (suiButton1->isEnabled()) suiButton1->click();
  } else {
    skin::SkinFrame::keyPressEvent(event);
    return;
  }
  event->accept();
}

bool TsettingForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == suiwidthSpinEdit || watched == suiheightSpinEdit) &&
      event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event)) &&
      !(static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier)) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return skin::SkinFrame::eventFilter(watched, event);
}

void TsettingForm::CloseWith(ModalResult result) {
  modalResult_ = result;
  close();
}

void TsettingForm::closeEvent(QCloseEvent* event) {
  // The title bar's close button and every other way of closing leave no result.
  const ModalResult result = modalResult_;
  modalResult_ = ModalResult::kNone;
  if (!FormClose(result)) {
    event->ignore();
    return;
  }
  closedWith_ = result == ModalResult::kOk ? ModalResult::kOk : ModalResult::kCancel;
  event->accept();
}

void TsettingForm::FormShow() {
  skin::SkinRadioButton* const mine[] = {suiaviRadioButton, suimpegRadioButton, suiwmvRadioButton,
                                         suimp3RadioButton};
  const OutputFamily family = familyInUse ? familyInUse() : OutputFamily::kAvi;
  mine[static_cast<int>(family)]->setChecked(true);
  // The keyboard starts on the family in use.
  mine[static_cast<int>(family)]->setFocus(Qt::OtherFocusReason);
  // The radio may not have changed, and then no handler has loaded the controls.
  LoadFamilyControls();
}

bool TsettingForm::FormClose(ModalResult result) {
  if (result != ModalResult::kOk) return true;
  const OutputFamily family = CheckedFamily();
  if (family != OutputFamily::kMp3) {
    const int sizes = suivideoframesizeComboBox->count();
    const bool custom = sizes > 0 && suivideoframesizeComboBox->currentIndex() == sizes - 1;
    if (custom && (suiwidthSpinEdit->value() < kMinimumCustomSize ||
                   suiheightSpinEdit->value() < kMinimumCustomSize)) {
      const QString text = tr("The video width and height should not be less than 10.");
      if (showBox)
        showBox(text, tr("Warning"), Dialogs::Icon::None);
      else
        dialogs_->ShowMessage(this, text, tr("Warning"), Dialogs::Icon::None);
      return false;
    }
  }

  OutputProfile& record = profiles_->For(family);
  // A list left without a selection (its stored value matched no entry) keeps the old value.
  auto take = [this, &record](OptionList list, std::string OutputProfile::*field) {
    const skin::SkinComboBox* box = ListFor(list);
    if (box->currentIndex() >= 0)
      record.*field = StoredValue(list, Bytes(box->currentData().toString()));
  };
  if (family != OutputFamily::kMp3) {
    take(OptionList::kCompressor, &OutputProfile::videoCodec);
    take(OptionList::kVideoBitrate, &OutputProfile::videoBitrate);
    take(OptionList::kFrameRate, &OutputProfile::frameRate);
    take(OptionList::kFrameSize, &OutputProfile::frameSize);
    record.frameWidth = Magnitude(suiwidthSpinEdit->value());
    record.frameHeight = Magnitude(suiheightSpinEdit->value());
  }
  take(OptionList::kAudioBitrate, &OutputProfile::audioBitrate);
  take(OptionList::kSampleRate, &OutputProfile::sampleRate);
  take(OptionList::kChannels, &OutputProfile::channels);

  if (familyChosen) familyChosen(family);
  return true;
}

// ---- Loading a family --------------------------------------------------------------------

OutputFamily TsettingForm::CheckedFamily() const {
  if (suimpegRadioButton->isChecked()) return OutputFamily::kMpeg;
  if (suiwmvRadioButton->isChecked()) return OutputFamily::kWmv;
  if (suimp3RadioButton->isChecked()) return OutputFamily::kMp3;
  return OutputFamily::kAvi;
}

skin::SkinComboBox* TsettingForm::ListFor(OptionList list) const {
  switch (list) {
    case OptionList::kCompressor:
      return suivideocompressorComboBox;
    case OptionList::kVideoBitrate:
      return suivideobitrateComboBox;
    case OptionList::kFrameRate:
      return suivideoframerateComboBox;
    case OptionList::kFrameSize:
      return suivideoframesizeComboBox;
    case OptionList::kAudioBitrate:
      return suiaudiobitrateComboBox;
    case OptionList::kSampleRate:
      return suiaudiofrequencyComboBox;
    case OptionList::kChannels:
      break;
  }
  return suiaudiochannelComboBox;
}

void TsettingForm::Refill(OptionList list, OutputFamily family) {
  skin::SkinComboBox* box = ListFor(list);
  box->clear();
  // The list shows the user's words and keeps the entry itself, which is what is stored.
  for (const std::string& entry : OptionEntries(family, list))
    box->addItem(EntryText(entry), Text(entry));
  // Adding to an empty list selects its first entry; a refilled list starts with none.
  box->setCurrentIndex(-1);
}

void TsettingForm::Select(OptionList list, OutputFamily family, const std::string& value) {
  const std::optional<std::size_t> index = FindEntry(family, list, value);
  ListFor(list)->setCurrentIndex(index ? static_cast<int>(*index) : -1);
}

void TsettingForm::SetVideoChoicesEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           suivideobitrateComboBox, suivideoframerateComboBox, suivideoframesizeComboBox,
           suiwidthSpinEdit, suiheightSpinEdit})
    w->setEnabled(enabled);
}

void TsettingForm::LoadFamilyControls() {
  const OutputFamily family = CheckedFamily();
  const OutputProfile& profile = profiles_->For(family);

  if (family == OutputFamily::kMp3) {
    for (OptionList list :
         {OptionList::kAudioBitrate, OptionList::kSampleRate, OptionList::kChannels})
      Refill(list, family);
    // The video lists offer their single "Not available" entry.
    for (OptionList list : {OptionList::kCompressor, OptionList::kVideoBitrate,
                            OptionList::kFrameRate, OptionList::kFrameSize}) {
      Refill(list, family);
      ListFor(list)->setCurrentIndex(0);
      ListFor(list)->setEnabled(false);
    }
    suiwidthSpinEdit->setText("0");
    suiheightSpinEdit->setText("0");
    suiwidthSpinEdit->setEnabled(false);
    suiheightSpinEdit->setEnabled(false);
  } else {
    for (OptionList list : {OptionList::kVideoBitrate, OptionList::kFrameSize,
                            OptionList::kAudioBitrate, OptionList::kSampleRate,
                            OptionList::kChannels, OptionList::kCompressor, OptionList::kFrameRate})
      Refill(list, family);
    suivideocompressorComboBox->setEnabled(true);
    if (family != OutputFamily::kMpeg) SetVideoChoicesEnabled(true);
    Select(OptionList::kCompressor, family, profile.videoCodec);
    Select(OptionList::kVideoBitrate, family, profile.videoBitrate);
    Select(OptionList::kFrameRate, family, profile.frameRate);
    Select(OptionList::kFrameSize, family, profile.frameSize);
    // Each text change runs the follow rule, which settles the frame-size list.
    suiwidthSpinEdit->setText(Text(profile.frameWidth));
    suiheightSpinEdit->setText(Text(profile.frameHeight));
    if (family == OutputFamily::kMpeg)
      SetVideoChoicesEnabled(ChoicesOffered(family, profile.videoCodec).videoChoices);
  }
  Select(OptionList::kAudioBitrate, family, profile.audioBitrate);
  Select(OptionList::kSampleRate, family, profile.sampleRate);
  Select(OptionList::kChannels, family, profile.channels);
}

void TsettingForm::suiaviRadioButtonClick() {
  LoadFamilyControls();
}
void TsettingForm::suimpegRadioButtonClick() {
  LoadFamilyControls();
}
void TsettingForm::suiwmvRadioButtonClick() {
  LoadFamilyControls();
}
void TsettingForm::suimp3RadioButtonClick() {
  LoadFamilyControls();
}

// ---- The user's picks and the size fields ------------------------------------------------

void TsettingForm::suivideocompressorComboBoxChange() {
  if (!suimpegRadioButton->isChecked()) return;
  const MpegTargetPreset* preset =
      FindMpegTargetPreset(Bytes(suivideocompressorComboBox->currentData().toString()));
  if (!preset) {
    // A plain codec: whatever a preset forced stays in place, now editable.
    SetVideoChoicesEnabled(true);
    return;
  }
  SetVideoChoicesEnabled(false);
  Select(OptionList::kVideoBitrate, OutputFamily::kMpeg, FirstWord(preset->videoBitrateEntry));
  Select(OptionList::kFrameRate, OutputFamily::kMpeg, FirstWord(preset->frameRateEntry));
  Select(OptionList::kFrameSize, OutputFamily::kMpeg, FirstWord(preset->frameSizeEntry));
  suiwidthSpinEdit->setText(Text(preset->frameWidth));
  suiheightSpinEdit->setText(Text(preset->frameHeight));
}

void TsettingForm::suivideoframesizeComboBoxChange() {
  const QString entry = suivideoframesizeComboBox->currentData().toString();
  if (entry == kOriginal) {
    suiwidthSpinEdit->setText("0");
    suiheightSpinEdit->setText("0");
    return;
  }
  const int x = entry.indexOf('x');
  // "Custom..." keeps the fields as they are; so does anything that is not a size.
  if (entry == kCustomSize || x < 0) return;
  suiwidthSpinEdit->setText(entry.left(x));
  suiheightSpinEdit->setText(entry.mid(x + 1));
}

void TsettingForm::suiwidthSpinEditChange() {
  FollowSizeFields();
}
void TsettingForm::suiheightSpinEditChange() {
  FollowSizeFields();
}

void TsettingForm::FollowSizeFields() {
  // The texts as typed, not their numbers: "080" matches no entry.
  QString key = suiwidthSpinEdit->text() + "x" + suiheightSpinEdit->text();
  if (key == "0x0") key = kOriginal;
  skin::SkinComboBox* sizes = suivideoframesizeComboBox;
  int found = sizes->count() - 1;  // the last entry, "Custom..." (or "Not available")
  for (int i = 0; i < sizes->count(); ++i) {
    if (sizes->itemData(i).toString() == key) {
      found = i;
      break;
    }
  }
  sizes->setCurrentIndex(found);
}

// ---- Dragging ----------------------------------------------------------------------------

void TsettingForm::Panel1MouseDown(Qt::MouseButton) {
  BeginMove(Panel1->pressPosition());
}
void TsettingForm::suiGroupBox1MouseDown(Qt::MouseButton) {
  BeginMove(suiGroupBox1->pressPosition());
}
void TsettingForm::suiGroupBox2MouseDown(Qt::MouseButton) {
  BeginMove(suiGroupBox2->pressPosition());
}
void TsettingForm::suiGroupBox3MouseDown(Qt::MouseButton) {
  BeginMove(suiGroupBox3->pressPosition());
}

}  // namespace quorbit
