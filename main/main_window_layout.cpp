// The main window's controls, where they stand, their names for a screen reader, its keys
// and their tooltips.
#include <QHeaderView>
#include <QImage>
#include <QPersistentModelIndex>
#include <QShortcut>
#include <QTimer>

#include "main/form_layout.h"
#include "main/jpeg_size.h"
#include "main/local_path.h"
#include "main/main_window.h"
#include "platform/files.h"

namespace quorbit {

namespace {

constexpr int kClientWidth = 712, kClientHeight = 527;

QFont HeadingFont() {
  QFont f("Tahoma");
  f.setPixelSize(16);
  f.setBold(true);
  return f;
}

QFont LinkFont() {
  QFont f("Tahoma");
  f.setPixelSize(13);
  f.setBold(true);
  f.setUnderline(true);
  return f;
}

// Labels size themselves to their text, and check boxes grow to show their whole caption
// when the font in use is wider than the one the layout was drawn with; the place stays.
void FitToText(QWidget* w) {
  w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
}

}  // namespace

void TForm1::BuildControls() {
  setObjectName("TForm1");
  setWindowTitle(tr("Vexlomar"));
  setClientSize(kClientWidth, kClientHeight);

  Panel1 = Place(new skin::SkinPanel(clientArea()), "Panel1", 0, 0, kClientWidth,
                 kClientHeight - skin::SkinFrame::kTitleBarHeight);
  connect(Panel1, &skin::SkinPanel::mouseDown, this, &TForm1::Panel1MouseDown);

  suiImageButton1 = Place(new skin::SkinImageButton(Panel1), "suiImageButton1", 24, 24, 32, 32);
  headingLabel = Place(new skin::SkinLabel(tr("Select Flash FLV files for conversion"), Panel1),
                       "headingLabel", 64, 32, 290, 19);
  headingLabel->setFont(HeadingFont());
  suiListView1 = Place(new skin::SkinListView(Panel1), "suiListView1", 64, 64, 489, 137);
  suiListView1->setColumnCount(3);
  suiListView1->setHeaderLabels({tr("FLV File"), tr("Duration"), tr("Status")});
  suiListView1->setColumnWidth(0, 280);
  suiListView1->setColumnWidth(1, 90);
  suiListView1->setColumnWidth(2, 80);
  // Files dropped from a file manager join the list as if chosen in the open dialog.
  suiListView1->setAcceptDrops(true);
  suiListView1->viewport()->installEventFilter(this);
  suiaddButton =
      Place(new skin::SkinButton(tr("Add..."), Panel1), "suiaddButton", 568, 64, 105, 25);
  suidelButton =
      Place(new skin::SkinButton(tr("Delete"), Panel1), "suidelButton", 568, 96, 105, 25);
  suiclearButton =
      Place(new skin::SkinButton(tr("Clear"), Panel1), "suiclearButton", 568, 128, 105, 25);

  suiImageButton2 = Place(new skin::SkinImageButton(Panel1), "suiImageButton2", 24, 216, 32, 32);
  outputOptionsLabel = Place(new skin::SkinLabel(tr("Output Options"), Panel1),
                             "outputOptionsLabel", 64, 224, 123, 19);
  outputOptionsLabel->setFont(HeadingFont());
  outputDirectoryLabel = Place(new skin::SkinLabel(tr("Output Directory:"), Panel1),
                               "outputDirectoryLabel", 64, 258, 80, 13);
  suiOutputDirectoryEdit =
      Place(new skin::SkinEdit(Panel1), "suiOutputDirectoryEdit", 64, 280, 489, 19);
  suibrowseButton =
      Place(new skin::SkinButton(tr("Browse..."), Panel1), "suibrowseButton", 568, 276, 105, 25);
  outputFormatLabel = Place(new skin::SkinLabel(tr("Output Format:"), Panel1), "outputFormatLabel",
                            64, 314, 70, 13);
  suiaviRadioButton =
      Place(new skin::SkinRadioButton(tr("AVI"), Panel1), "suiaviRadioButton", 168, 312, 37, 19);
  suimpegRadioButton =
      Place(new skin::SkinRadioButton(tr("MPEG"), Panel1), "suimpegRadioButton", 240, 312, 51, 19);
  suiwmvRadioButton =
      Place(new skin::SkinRadioButton(tr("WMV"), Panel1), "suiwmvRadioButton", 320, 312, 47, 19);
  suimp3RadioButton =
      Place(new skin::SkinRadioButton(tr("MP3"), Panel1), "suimp3RadioButton", 400, 312, 42, 19);
  suiaviRadioButton->setChecked(true);
  suiadvancedButton = Place(new skin::SkinButton(tr("Advanced..."), Panel1), "suiadvancedButton",
                            568, 309, 105, 25);
  formatLabel = Place(new skin::SkinLabel(QString(), Panel1), "formatLabel", 64, 340, 386, 13);
  suiconvertButton = Place(new skin::SkinButton(tr("Convert FLV files"), Panel1),
                           "suiconvertButton", 64, 376, 177, 33);
  suiProgressBar1 = Place(new skin::SkinProgressBar(Panel1), "suiProgressBar1", 256, 383, 417, 18);
  suiProgressBar1->setMinimum(0);
  suiProgressBar1->setMaximum(100);
  suiProgressBar1->setPosition(0);
  suioverwriteCheckBox =
      Place(new skin::SkinCheckBox(
                tr("When output file already exists, overwrite it . (uncheck to skip)"), Panel1),
            "suioverwriteCheckBox", 64, 424, 312, 19);
  suioverwriteCheckBox->setChecked(true);
  suiopenwhendoneCheckBox =
      Place(new skin::SkinCheckBox(tr("Open output directory when done."), Panel1),
            "suiopenwhendoneCheckBox", 64, 448, 181, 19);
  suiopenwhendoneCheckBox->setChecked(true);
  morefreeSpeedButton = Place(new skin::SkinLinkButton(tr("More Download!"), Panel1),
                              "morefreeSpeedButton", 408, 432, 129, 26);
  helpSpeedButton = Place(new skin::SkinLinkButton(tr("Online Help"), Panel1), "helpSpeedButton",
                          544, 432, 129, 26);

  for (QWidget* w : std::initializer_list<QWidget*>{
           suiaddButton, suidelButton, suiclearButton, suibrowseButton, suiadvancedButton,
           suiaviRadioButton, suimpegRadioButton, suiwmvRadioButton, suimp3RadioButton,
           suioverwriteCheckBox, suiopenwhendoneCheckBox, suiOutputDirectoryEdit,
           outputDirectoryLabel, outputFormatLabel, formatLabel, suiListView1})
    w->setFont(ControlFont());
  suiconvertButton->setFont(ControlFont(true));
  morefreeSpeedButton->setFont(LinkFont());
  helpSpeedButton->setFont(LinkFont());
  for (QWidget* w : std::initializer_list<QWidget*>{headingLabel, outputOptionsLabel,
                                                    outputDirectoryLabel, outputFormatLabel,
                                                    suioverwriteCheckBox, suiopenwhendoneCheckBox})
    FitToText(w);

  // The link buttons follow the check boxes.
  QWidget* order[] = {
      suiImageButton1,     suiListView1,       suiaddButton,           suidelButton,
      suiclearButton,      suiImageButton2,    suiOutputDirectoryEdit, suibrowseButton,
      suiaviRadioButton,   suimpegRadioButton, suiwmvRadioButton,      suimp3RadioButton,
      suiadvancedButton,   suiconvertButton,   suioverwriteCheckBox,   suiopenwhendoneCheckBox,
      morefreeSpeedButton, helpSpeedButton};
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);

  // What a screen reader says of the controls that show no caption of their own. The section
  // glyphs stand for their headings; the list and the field are named after theirs.
  suiImageButton1->setAccessibleName(headingLabel->text());
  suiImageButton2->setAccessibleName(outputOptionsLabel->text());
  suiListView1->setAccessibleName(headingLabel->text());
  suiOutputDirectoryEdit->setAccessibleName(tr("Output Directory"));
  outputDirectoryLabel->setBuddy(suiOutputDirectoryEdit);
  suiProgressBar1->setAccessibleName(tr("Conversion Progress"));

  // Keys: Delete on the list as the Delete button, Ctrl+O as Add..., F1 as Online Help. Each
  // does nothing while its button is disabled (a batch is running).
  auto* deleteKey = new QShortcut(QKeySequence::Delete, suiListView1);
  deleteKey->setContext(Qt::WidgetShortcut);
  connect(deleteKey, &QShortcut::activated, this, [this] {
    if (suidelButton->isEnabled()) suidelButtonClick();
  });
  auto* openKey = new QShortcut(QKeySequence::Open, this);
  connect(openKey, &QShortcut::activated, this, [this] {
    if (suiaddButton->isEnabled()) suiaddButtonClick();
  });
  auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(helpKey, &QShortcut::activated, this, &TForm1::helpSpeedButtonClick);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(50);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

  connect(suiaddButton, &QPushButton::clicked, this, &TForm1::suiaddButtonClick);
  connect(suidelButton, &QPushButton::clicked, this, &TForm1::suidelButtonClick);
  connect(suiclearButton, &QPushButton::clicked, this, &TForm1::suiclearButtonClick);
  connect(suibrowseButton, &QPushButton::clicked, this, &TForm1::suibrowseButtonClick);
  connect(suiadvancedButton, &QPushButton::clicked, this, &TForm1::suiadvancedButtonClick);
  connect(suiconvertButton, &QPushButton::clicked, this, &TForm1::suiconvertButtonClick);
  connect(suiaviRadioButton, &QRadioButton::clicked, this, &TForm1::suiaviRadioButtonClick);
  connect(suimpegRadioButton, &QRadioButton::clicked, this, &TForm1::suimpegRadioButtonClick);
  connect(suiwmvRadioButton, &QRadioButton::clicked, this, &TForm1::suiwmvRadioButtonClick);
  connect(suimp3RadioButton, &QRadioButton::clicked, this, &TForm1::suimp3RadioButtonClick);
  connect(helpSpeedButton, &QPushButton::clicked, this, &TForm1::helpSpeedButtonClick);
  connect(morefreeSpeedButton, &QPushButton::clicked, this, &TForm1::morefreeSpeedButtonClick);
  suiFileTheme1 = LoadTheme(this, appFolder);
  BuildTooltips();
}

void TForm1::BuildTooltips() {
  // A row joins the visible list right after its probe has written thumb.jpg, which the next
  // probe replaces by a file of its own: the row keeps its own small copy for its tooltip.
  // Only the file's bytes are taken at once; decoding and shrinking them waits until the
  // next job's runner has started and is waiting to read its job, so that it neither adds to
  // the time between two jobs nor takes a processor from the runner's start.
  connect(suiListView1->model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            std::string picture;
            platform::ReadRegularFile(thumbPath, kMaxPictureBytes, &picture, nullptr);
            const QByteArray bytes = QByteArray::fromStdString(picture);
            for (int row = first; row <= last; ++row) {
              const QPersistentModelIndex index(suiListView1->model()->index(row, 0));
              QTimer::singleShot(JobQueue::kRunnerStartGraceMs, this, [this, index, bytes] {
                if (!index.isValid()) return;  // cleared or deleted meanwhile
                suiListView1->setRowThumbnail(suiListView1->topLevelItem(index.row()),
                                              QImage::fromData(bytes));
              });
            }
          });
  suiProgressBar1->setToolTipSource([this] {
    if (!isConverting()) return QString();
    return Text(batchClock.Text(
        static_cast<int64_t>(suiProgressBar1->position()) - suiProgressBar1->minimum(),
        queue_.batchSeconds()));
  });
}

}  // namespace quorbit
