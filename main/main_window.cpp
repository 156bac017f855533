#include "main/main_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QShowEvent>
#include <QUrl>
#include <QWindow>

#include "common/progress_message.h"
#include "common/text_codec.h"
#include "main/command_line.h"
#include "main/form_layout.h"
#include "main/jpeg_size.h"
#include "main/local_path.h"
#include "main/own_file.h"
#include "main/probe_text.h"
#include "main/single_instance.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/profile_file.h"
#include "platform/program_files.h"

namespace quorbit {

const char* const kSiteAddress = "EDGFIVILEODZGEFYEMGGIQINDXFUIVFXEAGJICIIELFXIGFXEKGDII";

namespace {

constexpr int kClientWidth = 712, kClientHeight = 527;
constexpr size_t kDirectoryBuffer = 65536;
// How long after starting a runner the window leaves the processors to it: its start is
// over well before that (a millisecond or two), and it reads its job only 220 ms after it.
// Work that can wait (painting the list, a row's picture, the next picture file) waits so
// long, instead of slowing down the runner's start.
constexpr std::chrono::milliseconds kRunnerStartGrace(50);
constexpr const char* kUnsafeName =
    " cannot be used: its name holds a double quote or a line break.";

QString Q(const std::string& s) {
  return QFile::decodeName(QByteArray::fromStdString(s));
}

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

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Size of the file at path, or -1 when there is none.
long long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
}

}  // namespace

TForm1::TForm1(Dialogs* dialogs, RunnerLink* runner, const std::string& folder)
    : dialogs_(dialogs), runner_(runner) {
  appFolder = platform::WithTrailingSlash(folder);
  BuildControls();
  FormCreate();
  connect(runner_, &RunnerLink::report, this, &TForm1::RunnerMessage);
  connect(runner_, &RunnerLink::runnerGone, this, [this] {
    // The runner never told how the job ended: it failed.
    if (probeInFlight)
      ProbeResult(0);
    else if (conversionInFlight)
      ConversionEnded(common::JOB_REFUSED);
  });
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setObjectName("TForm1");
  setWindowTitle("Vexlomar");
  setClientSize(kClientWidth, kClientHeight);

  Panel1 = Place(new skin::SkinPanel(clientArea()), "Panel1", 0, 0, kClientWidth,
                 kClientHeight - skin::SkinFrame::kTitleBarHeight);
  connect(Panel1, &skin::SkinPanel::mouseDown, this, &TForm1::Panel1MouseDown);

  suiImageButton1 = Place(new skin::SkinImageButton(Panel1), "suiImageButton1", 24, 24, 32, 32);
  headingLabel = Place(new skin::SkinLabel("Select Flash FLV files for conversion", Panel1),
                       "headingLabel", 64, 32, 290, 19);
  headingLabel->setFont(HeadingFont());
  suiListView1 = Place(new skin::SkinListView(Panel1), "suiListView1", 64, 64, 489, 137);
  suiListView1->setColumnCount(3);
  suiListView1->setHeaderLabels({"FLV File", "Duration", "Status"});
  suiListView1->setColumnWidth(0, 280);
  suiListView1->setColumnWidth(1, 90);
  suiListView1->setColumnWidth(2, 80);
  // Files dropped from a file manager join the list as if chosen in the open dialog.
  suiListView1->setAcceptDrops(true);
  suiListView1->viewport()->installEventFilter(this);
  suiaddButton = Place(new skin::SkinButton("Add...", Panel1), "suiaddButton", 568, 64, 105, 25);
  suidelButton = Place(new skin::SkinButton("Delete", Panel1), "suidelButton", 568, 96, 105, 25);
  suiclearButton =
      Place(new skin::SkinButton("Clear", Panel1), "suiclearButton", 568, 128, 105, 25);

  suiImageButton2 = Place(new skin::SkinImageButton(Panel1), "suiImageButton2", 24, 216, 32, 32);
  outputOptionsLabel =
      Place(new skin::SkinLabel("Output Options", Panel1), "outputOptionsLabel", 64, 224, 123, 19);
  outputOptionsLabel->setFont(HeadingFont());
  outputDirectoryLabel = Place(new skin::SkinLabel("Output Directory:", Panel1),
                               "outputDirectoryLabel", 64, 258, 80, 13);
  suiOutputDirectoryEdit =
      Place(new skin::SkinEdit(Panel1), "suiOutputDirectoryEdit", 64, 280, 489, 19);
  suibrowseButton =
      Place(new skin::SkinButton("Browse...", Panel1), "suibrowseButton", 568, 276, 105, 25);
  outputFormatLabel =
      Place(new skin::SkinLabel("Output Format:", Panel1), "outputFormatLabel", 64, 314, 70, 13);
  suiaviRadioButton =
      Place(new skin::SkinRadioButton("AVI", Panel1), "suiaviRadioButton", 168, 312, 37, 19);
  suimpegRadioButton =
      Place(new skin::SkinRadioButton("MPEG", Panel1), "suimpegRadioButton", 240, 312, 51, 19);
  suiwmvRadioButton =
      Place(new skin::SkinRadioButton("WMV", Panel1), "suiwmvRadioButton", 320, 312, 47, 19);
  suimp3RadioButton =
      Place(new skin::SkinRadioButton("MP3", Panel1), "suimp3RadioButton", 400, 312, 42, 19);
  suiaviRadioButton->setChecked(true);
  suiadvancedButton =
      Place(new skin::SkinButton("Advanced...", Panel1), "suiadvancedButton", 568, 309, 105, 25);
  formatLabel = Place(new skin::SkinLabel(QString(), Panel1), "formatLabel", 64, 340, 386, 13);
  suiconvertButton = Place(new skin::SkinButton("Convert FLV files", Panel1), "suiconvertButton",
                           64, 376, 177, 33);
  suiProgressBar1 = Place(new skin::SkinProgressBar(Panel1), "suiProgressBar1", 256, 383, 417, 18);
  suiProgressBar1->setMinimum(0);
  suiProgressBar1->setMaximum(100);
  suiProgressBar1->setPosition(0);
  suioverwriteCheckBox =
      Place(new skin::SkinCheckBox(
                "When output file already exists, overwrite it . (uncheck to skip)", Panel1),
            "suioverwriteCheckBox", 64, 424, 312, 19);
  suioverwriteCheckBox->setChecked(true);
  suiopenwhendoneCheckBox =
      Place(new skin::SkinCheckBox("Open output directory when done.", Panel1),
            "suiopenwhendoneCheckBox", 64, 448, 181, 19);
  suiopenwhendoneCheckBox->setChecked(true);
  morefreeSpeedButton = Place(new skin::SkinLinkButton("More Download!", Panel1),
                              "morefreeSpeedButton", 408, 432, 129, 26);
  helpSpeedButton =
      Place(new skin::SkinLinkButton("Online Help", Panel1), "helpSpeedButton", 544, 432, 129, 26);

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

  QWidget* order[] = {
      suiImageButton1,   suiListView1,       suiaddButton,           suidelButton,
      suiclearButton,    suiImageButton2,    suiOutputDirectoryEdit, suibrowseButton,
      suiaviRadioButton, suimpegRadioButton, suiwmvRadioButton,      suimp3RadioButton,
      suiadvancedButton, suiconvertButton,   suioverwriteCheckBox,   suiopenwhendoneCheckBox};
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  // The link buttons take no keyboard focus, like flat speed buttons.
  morefreeSpeedButton->setFocusPolicy(Qt::NoFocus);
  helpSpeedButton->setFocusPolicy(Qt::NoFocus);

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
  // probe overwrites: the row keeps its own small copy for its tooltip.
  // Only the file's bytes are taken at once; decoding and shrinking them waits until the
  // next job's runner has started and is waiting to read its job, so that it neither adds to
  // the time between two jobs nor takes a processor from the runner's start.
  connect(suiListView1->model(), &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            QFile file(Q(thumbPath));
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            for (int row = first; row <= last; ++row) {
              const QPersistentModelIndex index(suiListView1->model()->index(row, 0));
              QTimer::singleShot(kRunnerStartGrace, this, [this, index, bytes] {
                if (!index.isValid()) return;  // cleared or deleted meanwhile
                suiListView1->setRowThumbnail(suiListView1->topLevelItem(index.row()),
                                              QImage::fromData(bytes));
              });
            }
          });
  suiProgressBar1->setToolTipSource([this] {
    if (!converting) return QString();
    return Q(batchClock.Text(static_cast<int64_t>(suiProgressBar1->position()) -
                             suiProgressBar1->minimum()));
  });
}

// ---- Creation, showing, closing ----------------------------------------------------------

void TForm1::FormCreate() {
  systemFolder = platform::SystemFolder();
  // A portable copy keeps its files beside itself, an installed one in the user's places.
  const platform::ProgramFiles files = platform::ProgramFilesFor(appFolder, systemFolder);
  thumbPath = files.thumbnail;
  thumbnail.SetPath(thumbPath);
  optionsPath = files.options;
  defaultOutputFolder = files.defaultOutput;
  encoderSourcePath = appFolder + "norcel.dll";
  encoderPath = systemFolder + "norcel.dll";
  // Every job names the encoder in the system folder and is handed over there: a folder
  // someone else can change, or a name that would break out of its quotes on the encoder's
  // command line, is not used at all.
  startupProblem = platform::SystemFolderProblem();
  if (startupProblem.empty() && !IsSafeSourcePath(systemFolder))
    startupProblem = "The system folder " + systemFolder + kUnsafeName;
  if (startupProblem.empty() && !IsSafeSourcePath(appFolder))
    startupProblem = "The program folder " + appFolder + kUnsafeName;
  profiles = DefaultProfiles();
  ShowSummary(OutputFamily::kAvi);
  firstShow = true;
}

void TForm1::showEvent(QShowEvent* event) {
  skin::SkinFrame::showEvent(event);
  FormShow();
}

void TForm1::FormShow() {
  if (!firstShow) return;
  firstShow = false;
  std::string folder =
      platform::ReadProfileString("General", "Directory", "", kDirectoryBuffer, optionsPath);
  if (folder.empty()) {
    folder = defaultOutputFolder;
    // The videos folder of a new account may not exist yet either.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  suiOutputDirectoryEdit->setText(Q(folder));
  if (!startupProblem.empty()) {
    ShowStartupProblem();
    return;  // nothing is unpacked into a folder that is not safe
  }
  Timer1->start();
}

void TForm1::AddGivenFiles(const std::vector<std::string>& paths) {
  givenFiles.insert(givenFiles.end(), paths.begin(), paths.end());
  // Until the first showing has unpacked the encoder they wait, as the Add button would.
  if (!readyForFiles || givenFiles.empty()) return;
  std::vector<std::string> files;
  files.swap(givenFiles);
  AddFiles(files);
}

void TForm1::ShowStartupProblem() {
  dialogs_->ShowMessage(this, QString::fromLocal8Bit(startupProblem.c_str()), windowTitle(),
                        Dialogs::Icon::Error);
}

void TForm1::Timer1Timer() {
  // Fires once per process: the encoder is unpacked from its package into the system folder.
  Timer1->stop();
  platform::DeleteFile(encoderPath);
  try {
    common::UnscrambleFile(encoderSourcePath, encoderPath, common::UnpackSeed,
                           [] { QCoreApplication::processEvents(); });
    chmod(encoderPath.c_str(), S_IRWXU);
  } catch (const std::exception& e) {
    ShowException(e);
  }
  readyForFiles = true;
  AddGivenFiles({});
}

void TForm1::ShowException(const std::exception& e) {
  dialogs_->ShowMessage(this, QString::fromLocal8Bit(e.what()), windowTitle(),
                        Dialogs::Icon::Error);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TForm1::FormClose() {
  if (closedDown) return true;
  if (converting) {
    Warn("Please stop converting before exit!");
    return false;
  }
  CloseDown();
  return true;
}

void TForm1::CloseDown() {
  if (closedDown) return;
  closedDown = true;
  thumbnail.Discard();
  // The runnable encoder does not outlive the program: the package takes its place again.
  if (startupProblem.empty()) {
    platform::DeleteFile(encoderPath);
    platform::CopyFile(encoderSourcePath, encoderPath);
  }
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(optionsPath).parent_path(), ignored);
  platform::WriteProfileString("General", "Directory",
                               LocalPath(suiOutputDirectoryEdit->text().trimmed()), optionsPath);
}

void TForm1::Shutdown() {
  if (shuttingDown) return;
  // From here on no job is started: nothing may outlive the program.
  shuttingDown = true;
  Timer1->stop();
  if (converting) {
    batchWaiting = false;
    if (conversionInFlight) {
      runner_->RequestStop();
      conversionInFlight = false;
    }
    converting = false;
  }
  if (probeInFlight) CancelProbe();
  // A runner told to stop ends by itself; one that was not is ended here with its encoder.
  runner_->Abandon();
  CloseDown();
  close();
}

void TForm1::Warn(const QString& text) {
  dialogs_->ShowMessage(this, text, "Warning", Dialogs::Icon::None);
}

// ---- The file list -----------------------------------------------------------------------

void TForm1::suiaddButtonClick() {
  if (!startupProblem.empty()) {
    ShowStartupProblem();
    return;
  }
  const QStringList files =
      dialogs_->ChooseFiles(this, "Add Source Video", "Flash Video Files (*.flv)");
  if (files.isEmpty() || files.first().isEmpty()) return;
  std::vector<std::string> paths;
  for (const QString& file : files) paths.push_back(LocalPath(file));
  AddFiles(paths);
}

void TForm1::AddFiles(const std::vector<std::string>& paths) {
  if (!startupProblem.empty()) {
    ShowStartupProblem();
    return;
  }
  for (const std::string& path : paths) {
    // Such a path would break out of its quotes on the encoder's command line.
    if (!IsSafeSourcePath(path)) {
      Warn("Failed to load: " + Q(path));
      continue;
    }
    HiddenRow row;
    row.filepath = path;
    row.id = ++nextRowId;
    hideListView.push_back(row);
  }
  ProbeNext();
}

namespace {

// The local files a drag carries, in order; empty when it carries anything else.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    std::string path = LocalFileOfUrl(url);
    if (path.empty()) return {};
    files.push_back(std::move(path));
  }
  return files;
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != suiListView1->viewport()) return skin::SkinFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Files can be added whenever the Add button can be pressed.
      if (suiaddButton->isEnabled() && !DroppedFiles(drag->mimeData()).empty())
        drag->acceptProposedAction();
      else
        drag->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::vector<std::string> files = DroppedFiles(drop->mimeData());
      if (!suiaddButton->isEnabled() || files.empty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      AddGivenFiles(files);
      return true;
    }
    default:
      return skin::SkinFrame::eventFilter(watched, event);
  }
}

void TForm1::suidelButtonClick() {
  QTreeWidgetItem* selected = suiListView1->currentItem();
  if (!selected || !selected->isSelected()) return;
  const int i = suiListView1->indexOfTopLevelItem(selected);
  const bool probed = probeInFlight && hideListView[static_cast<size_t>(i)].id == probedId;
  if (probed) CancelProbe();
  delete suiListView1->takeTopLevelItem(i);
  hideListView.erase(hideListView.begin() + i);
  const int count = suiListView1->topLevelItemCount();
  suiListView1->clearSelection();
  suiListView1->setCurrentItem(count == 0 ? nullptr
                                          : suiListView1->topLevelItem(std::min(i, count - 1)));
  // The entries behind the one whose probe was stopped still wait for theirs.
  if (probed) ProbeNext();
}

void TForm1::suiclearButtonClick() {
  // The probe of a file no longer listed would only be waited for: a source that blocks
  // would hold the queue.
  if (probeInFlight) CancelProbe();
  suiListView1->clear();
  hideListView.clear();
}

void TForm1::suibrowseButtonClick() {
  QString folder;
  if (dialogs_->BrowseForFolder(this, "Select ouput directory", &folder))
    suiOutputDirectoryEdit->setText(folder);
}

void TForm1::suiadvancedButtonClick() {
  hide();
  if (showSettingsDialog) showSettingsDialog();
  show();
}

// ---- Output family -----------------------------------------------------------------------

OutputFamily TForm1::SelectedFamily() const {
  if (suimpegRadioButton->isChecked()) return OutputFamily::kMpeg;
  if (suiwmvRadioButton->isChecked()) return OutputFamily::kWmv;
  if (suimp3RadioButton->isChecked()) return OutputFamily::kMp3;
  return OutputFamily::kAvi;
}

void TForm1::ShowSummary(OutputFamily family) {
  formatLabel->setText(Q(FormatSummary(family, profiles.For(family))));
  formatLabel->resize(formatLabel->sizeHint().width(), formatLabel->height());
}

void TForm1::suiaviRadioButtonClick() {
  ShowSummary(OutputFamily::kAvi);
}
void TForm1::suimpegRadioButtonClick() {
  ShowSummary(OutputFamily::kMpeg);
}
void TForm1::suiwmvRadioButtonClick() {
  ShowSummary(OutputFamily::kWmv);
}
void TForm1::suimp3RadioButtonClick() {
  ShowSummary(OutputFamily::kMp3);
}

void TForm1::helpSpeedButtonClick() {
  dialogs_->OpenInShell(Q(common::UnscrambleText(kSiteAddress)));
}

void TForm1::morefreeSpeedButtonClick() {
  dialogs_->OpenInShell(Q(common::UnscrambleText(kSiteAddress) + "/download.php"));
}

void TForm1::Panel1MouseDown(Qt::MouseButton) {
  BeginMove(Panel1->pressPosition());
}

// ---- Runner reports ----------------------------------------------------------------------

void TForm1::RunnerMessage(uint32_t code, int32_t value) {
  if (code == common::JOB_PROGRESS) {
    if (!converting || !conversionInFlight) return;
    currentSeconds = value;
    const int64_t percent = static_cast<int64_t>(value) * 100 / currentDuration;
    suiListView1->topLevelItem(currentIndex)->setText(2, QString::number(percent) + "%");
    suiProgressBar1->setPosition(static_cast<int>(doneSeconds + value));
    return;
  }
  if (code != common::JOB_ENDED) return;
  // An end report with no job of ours in flight is late, from a runner already let go.
  if (jobIsProbe && probeInFlight)
    ProbeResult(value);
  else if (!jobIsProbe && conversionInFlight)
    ConversionEnded(value);
}

// ---- Probe queue -------------------------------------------------------------------------

void TForm1::ProbeNext() {
  // One job at a time: a probe in flight is never doubled, and probes wait during a batch.
  if (shuttingDown || probeInFlight || conversionInFlight || converting) return;
  const size_t i = static_cast<size_t>(suiListView1->topLevelItemCount());
  if (i >= hideListView.size()) return;
  const std::string source = hideListView[i].filepath;
  jobIsProbe = true;
  probeInFlight = true;
  probedId = hideListView[i].id;
  // The encoder writes the thumbnail into a file of our own, made new here: whatever else
  // stood at its name (a link to one of the user's files, say) is gone and never written.
  std::string why;
  if (!thumbnail.MakeNew(&why)) {
    probeFailure = "the thumbnail " + thumbPath + " could not be made: " + why;
    const uint64_t id = probedId;
    QTimer::singleShot(0, this, [this, id] {
      if (probeInFlight && probedId == id) ProbeResult(0);
    });
    return;
  }
  const std::string command = BuildProbeCommandLine(encoderPath, source, thumbPath);
  runner_->StartJob(true, command);
  // Once the runner has started: the file the last probe wrote is freed, and the next
  // probe's file made.
  const uint64_t id = probedId;
  QTimer::singleShot(kRunnerStartGrace, this, [this, id] {
    thumbnail.ReleaseOld();
    if (!closedDown && probeInFlight && probedId == id) thumbnail.PrepareSpare();
  });
}

int TForm1::ProbedIndex() const {
  for (size_t i = 0; i < hideListView.size(); ++i)
    if (hideListView[i].id == probedId) return static_cast<int>(i);
  return -1;
}

void TForm1::CancelProbe() {
  probeInFlight = false;
  probedId = 0;
  // Stopped when its runner answers, ended with its encoder otherwise; either way forgotten.
  runner_->RequestStop();
  runner_->Abandon();
}

void TForm1::ProbeResult(int32_t value) {
  probeInFlight = false;
  const int probed = ProbedIndex();
  probedId = 0;
  // The probed entry is the first one not yet shown; one that is gone gets nothing.
  if (probed >= 0 && probed == suiListView1->topLevelItemCount()) {
    const size_t i = static_cast<size_t>(probed);
    const std::string source = hideListView[i].filepath;
    const uint64_t id = hideListView[i].id;
    int width = 0, height = 0;
    if (value > 0) {
      // A source without a picture (sound only) has a duration but gives no thumbnail; it
      // converts all the same, and its size is unknown.
      if (!ReadJpegSize(thumbPath, &width, &height) || width <= 0 || height <= 0)
        width = height = 0;
      HiddenRow& row = hideListView[i];
      row.width = width;
      row.height = height;
      row.duration = value;
      auto* item = new QTreeWidgetItem(
          QStringList{Q(source), Q(DurationToText(value)), QStringLiteral("Ready")});
      // The new row is painted once the next probe's runner has started, not while it starts
      // (a paint of the list takes a processor for a millisecond or two).
      if (!batchWaiting) suiListView1->setUpdatesEnabled(false);
      suiListView1->addTopLevelItem(item);
    } else {
      std::string reason = std::exchange(probeFailure, std::string());
      if (reason.empty()) reason = runner_->TakeFailureReason();
      if (reason.empty()) reason = "the encoder found no duration";
      dialogs_->ShowDetailedMessage(this, "Failed to load: " + Q(source), "Warning",
                                    Dialogs::Icon::None, Q(reason));
      // The rows may have changed while the message was open; the entry goes if it is
      // still listed.
      for (auto it = hideListView.begin(); it != hideListView.end(); ++it) {
        if (it->id != id) continue;
        hideListView.erase(it);
        break;
      }
    }
  }
  if (batchWaiting) {
    batchWaiting = false;
    ConvertFile(hideListView[0].filepath);
    return;
  }
  ProbeNext();
  if (!suiListView1->updatesEnabled()) {
    if (probeInFlight) {
      QTimer::singleShot(kRunnerStartGrace, this,
                         [this] { suiListView1->setUpdatesEnabled(true); });
    } else {
      suiListView1->setUpdatesEnabled(true);
    }
  }
}

// ---- Batch -------------------------------------------------------------------------------

void TForm1::suiconvertButtonClick() {
  if (converting)
    StopBatch();
  else
    StartBatch();
}

void TForm1::StartBatch() {
  if (suiListView1->topLevelItemCount() == 0) {
    Warn("No flv file added!");
    return;
  }
  const std::string trimmed = LocalPath(suiOutputDirectoryEdit->text().trimmed());
  outputFolder = platform::WithTrailingSlash(trimmed);
  if (trimmed.empty() || !IsFolder(outputFolder)) {
    Warn("The output directory does not exists!");
    return;
  }
  // The output path is quoted on the encoder's command line; a quote or a line break in the
  // folder's name would end the quotes and carry options of its own.
  if (!IsSafeSourcePath(outputFolder)) {
    Warn(
        "The name of the output directory cannot be used: it holds a double quote or a line "
        "break.");
    return;
  }
  batchCount = suiListView1->topLevelItemCount();
  batchFailures = 0;
  failureReasons.clear();
  batchSeconds = 0;
  doneSeconds = 0;
  for (int i = 0; i < batchCount; ++i)
    batchSeconds += hideListView[static_cast<size_t>(i)].duration;
  suiProgressBar1->setMaximum(static_cast<int>(batchSeconds));
  suiProgressBar1->setMinimum(0);
  suiProgressBar1->setPosition(0);
  SetInputsEnabled(false);
  converting = true;
  batchClock.Start(batchSeconds);
  suiconvertButton->setText("Stop");
  currentIndex = 0;
  // A probe still running reports first; its result is applied outside the batch.
  if (probeInFlight) {
    batchWaiting = true;
    return;
  }
  ConvertFile(hideListView[0].filepath);
}

void TForm1::ConvertFile(const std::string& firstSource) {
  std::string source = firstSource;
  for (;;) {
    const std::string outputPath = OutputPathFor(SelectedFamily(), outputFolder, source);
    QTreeWidgetItem* row = suiListView1->topLevelItem(currentIndex);
    // An output this program left unfinished (the batch was stopped) is never taken for a
    // converted file.
    const bool unfinished = incompleteOutputs.count(outputPath) != 0;
    std::string why;
    if (IsLink(outputPath)) {
      // Someone else's doing: written through, it would overwrite whatever it points at, and
      // it is not ours to remove.
      why = "a symbolic link stands at the output file's name " + outputPath;
    } else if (Exists(outputPath)) {
      if (!suioverwriteCheckBox->isChecked() && !unfinished) {
        row->setText(2, "Skipped");
        if (!NextRow()) return;
        source = hideListView[static_cast<size_t>(currentIndex)].filepath;
        continue;
      }
      platform::DeleteFile(outputPath);
      outputState = OutputState::kOverwritten;
    } else {
      outputState = OutputState::kNew;
    }
    incompleteOutputs.erase(outputPath);
    // The encoder's -y opens the file made here, new and ours; a link or file someone put at
    // the output's name is never followed or written through.
    if (why.empty() && !CreateOwnFile(outputPath, 0644, &why))
      why = "the output file " + outputPath + " could not be made: " + why;
    if (!why.empty()) {
      RowFailed(row, why);
      if (!NextRow()) return;
      source = hideListView[static_cast<size_t>(currentIndex)].filepath;
      continue;
    }
    const HiddenRow& entry = hideListView[static_cast<size_t>(currentIndex)];
    const std::string command =
        BuildCommandLine(SelectedFamily(), profiles.For(SelectedFamily()), encoderPath, source,
                         outputPath, FrameSize{entry.width, entry.height});
    currentDuration = hideListView[static_cast<size_t>(currentIndex)].duration;
    currentSeconds = 0;
    currentOutputPath = outputPath;
    jobIsProbe = false;
    conversionInFlight = true;
    runner_->StartJob(false, command);
    return;
  }
}

void TForm1::RowFailed(QTreeWidgetItem* row, const std::string& reason) {
  row->setText(2, "Failed");
  for (int column = 0; column < 3; ++column) row->setToolTip(column, Q(reason));
  ++batchFailures;
  failureReasons.emplace_back(hideListView[static_cast<size_t>(currentIndex)].filepath, reason);
}

void TForm1::ConversionEnded(int32_t value) {
  conversionInFlight = false;
  QTreeWidgetItem* row = suiListView1->topLevelItem(currentIndex);
  // Refused, failed, or "succeeded" without leaving an output: the row says so, and what
  // the run left at the output's name goes, so that no later batch takes it for a result.
  if (value < 0 || FileSize(currentOutputPath) <= 0) {
    std::string reason = runner_->TakeFailureReason();
    if (reason.empty()) reason = value < 0 ? "the encoder failed" : "the encoder wrote no output";
    platform::DeleteFile(currentOutputPath);
    RowFailed(row, reason);
  } else {
    row->setText(2, outputState == OutputState::kNew ? "Done" : "Overwritten");
  }
  if (!NextRow()) return;
  ConvertFile(hideListView[static_cast<size_t>(currentIndex)].filepath);
}

bool TForm1::NextRow() {
  currentDuration = hideListView[static_cast<size_t>(currentIndex)].duration;
  doneSeconds += currentDuration;
  suiProgressBar1->setPosition(static_cast<int>(doneSeconds));
  ++currentIndex;
  if (currentIndex < batchCount) return true;
  FinishBatch();
  return false;
}

void TForm1::FinishBatch() {
  if (batchFailures == 0) {
    dialogs_->ShowMessage(this, "All Flv files have been converted!", "Message",
                          Dialogs::Icon::Information);
  } else {
    QStringList details;
    for (const auto& [path, reason] : failureReasons) details << Q(path) + ": " + Q(reason);
    dialogs_->ShowDetailedMessage(
        this,
        QString::asprintf("%d of %d Flv files could not be converted!", batchFailures, batchCount),
        "Warning", Dialogs::Icon::Warning, details.join('\n'));
  }
  if (suiopenwhendoneCheckBox->isChecked()) dialogs_->OpenInShell(Q(outputFolder));
  SetInputsEnabled(true);
  converting = false;
  suiconvertButton->setText("Convert FLV files");
  suiProgressBar1->setPosition(0);
  ProbeNext();  // files added before the batch wait no longer
}

void TForm1::StopBatch() {
  if (batchWaiting) {
    // The batch has not started a job yet; the probe in flight goes on.
    batchWaiting = false;
  } else {
    if (!runner_->RequestStop()) return;  // between two runners: the click is lost
    runner_->Abandon();
    conversionInFlight = false;
    // The partly written file stays, but is known for what it is.
    incompleteOutputs.insert(currentOutputPath);
  }
  SetInputsEnabled(true);
  converting = false;
  suiconvertButton->setText("Convert FLV files");
  suiProgressBar1->setPosition(0);
  ProbeNext();
}

void TForm1::SetInputsEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           suiopenwhendoneCheckBox, suiaddButton, suidelButton, suiclearButton,
           suiOutputDirectoryEdit, suibrowseButton, suiadvancedButton, suiaviRadioButton,
           suimpegRadioButton, suiwmvRadioButton, suimp3RadioButton, suioverwriteCheckBox})
    w->setEnabled(enabled);
}

}  // namespace quorbit
