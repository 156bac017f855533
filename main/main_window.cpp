#include "main/main_window.h"

#include <chrono>
#include <filesystem>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>

#include "common/text_codec.h"
#include "main/command_line.h"
#include "main/help_pages.h"
#include "main/local_path.h"
#include "main/probe_text.h"
#include "main/ui_language.h"
#include "main/window_wiring.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/profile_file.h"
#include "platform/program_files.h"

namespace quorbit {

const char* const kSiteAddress = "EEFZIFIAETDNIJIPEIFX";

namespace {

constexpr size_t kDirectoryBuffer = 65536;

}  // namespace

TForm1::TForm1(Dialogs* dialogs, RunnerLink* runner, const std::string& folder)
    : dialogs_(dialogs), queue_(runner) {
  appFolder = platform::WithTrailingSlash(folder);
  BuildControls();
  FormCreate();
  ShowQueue();
}

TForm1::~TForm1() = default;

void TForm1::ShowQueue() {
  // The new row is painted from the event loop, by then after the next probe's runner has been
  // started: the paint never holds that start back, and the list's paints are never held.
  connect(&queue_, &JobQueue::rowListed, this, [this](int row) {
    const JobQueue::Entry& entry = queue_.entries()[static_cast<size_t>(row)];
    suiListView1->addTopLevelItem(new QTreeWidgetItem(
        QStringList{Text(entry.filepath), Text(DurationToText(entry.duration)), tr("Ready")}));
  });
  connect(&queue_, &JobQueue::rowRemoved, this,
          [this](int row) { delete suiListView1->takeTopLevelItem(row); });
  connect(&queue_, &JobQueue::rowsCleared, suiListView1, &QTreeWidget::clear);
  connect(&queue_, &JobQueue::rowStatusChanged, this,
          [this](int row, const QString& status, const QString& reason) {
            QTreeWidgetItem* item = suiListView1->topLevelItem(row);
            if (!item) return;
            item->setText(2, status);
            if (!reason.isEmpty())
              for (int column = 0; column < 3; ++column) item->setToolTip(column, reason);
          });
  connect(&queue_, &JobQueue::progressChanged, this,
          [this](int64_t position) { suiProgressBar1->setPosition(static_cast<int>(position)); });
  connect(&queue_, &JobQueue::batchStarted, this, [this](int, int64_t seconds) {
    SetInputsEnabled(false);
    suiProgressBar1->setMaximum(static_cast<int>(seconds));
    suiProgressBar1->setMinimum(0);
    suiProgressBar1->setPosition(0);
    batchClock.Start();
    suiconvertButton->setText(tr("Stop"));
  });
  connect(&queue_, &JobQueue::batchStopping, this, [this] {
    // Under way: the window goes on answering, and the button takes no second click.
    suiconvertButton->setText(tr("Stopping..."));
    suiconvertButton->setEnabled(false);
  });
  connect(&queue_, &JobQueue::batchStopped, this, &TForm1::BatchOver);
  connect(&queue_, &JobQueue::batchEnded, this, &TForm1::FinishBatch);
  connect(&queue_, &JobQueue::noticeRaised, this,
          [this](const Notice& notice) { ShowNotice(notice); });
}

// ---- Boxes -------------------------------------------------------------------------------

void TForm1::ShowNotice(const Notice& notice, std::function<void()> after, QWidget* over) {
  if (closedDown) return;
  notices_.push_back({notice, std::move(after), over});
  QMetaObject::invokeMethod(this, &TForm1::ShowNextNotice, Qt::QueuedConnection);
}

void TForm1::ShowNextNotice() {
  // A box's own event loop delivers what comes meanwhile (reports, a hand-over, the next
  // box): the next box waits until this one is closed.
  if (noticeOpen_ || notices_.empty()) return;
  if (closedDown) {
    notices_.clear();
    return;
  }
  PendingNotice next = std::move(notices_.front());
  notices_.pop_front();
  noticeOpen_ = true;
  const Notice& n = next.notice;
  QWidget* over = next.over ? next.over.data() : this;
  if (n.details.isEmpty())
    dialogs_->ShowMessage(over, n.text, n.caption, n.icon);
  else
    dialogs_->ShowDetailedMessage(over, n.text, n.caption, n.icon, n.details);
  noticeOpen_ = false;
  if (next.after) next.after();
  if (!notices_.empty())
    QMetaObject::invokeMethod(this, &TForm1::ShowNextNotice, Qt::QueuedConnection);
}

// ---- Creation, showing, closing ----------------------------------------------------------

void TForm1::FormCreate() {
  systemFolder = platform::SystemFolder();
  // A portable copy keeps its files beside itself, an installed one in the user's places.
  const platform::ProgramFiles files = platform::ProgramFilesFor(appFolder, systemFolder);
  thumbPath = files.thumbnail;
  optionsPath = files.options;
  defaultOutputFolder = files.defaultOutput;
  encoderSourcePath = appFolder + "norcel.dll";
  encoderPath = systemFolder + "norcel.dll";
  package_ = EncoderPackage(encoderSourcePath, encoderPath);
  queue_.SetPaths(encoderPath, thumbPath);
  if (platform::SystemFolderProblem().empty())
    queue_.SetUnfinishedRecord(systemFolder + "unfinished.list");
  // Every job names the encoder in the system folder and is handed over there: a folder
  // someone else can change, or a name that would break out of its quotes on the encoder's
  // command line, is not used at all.
  startupProblem = platform::SystemFolderProblem();
  if (!startupProblem.empty())
    startupProblem = ReasonText(startupProblem).toLocal8Bit().toStdString();
  if (startupProblem.empty() && !IsSafeSourcePath(systemFolder))
    startupProblem = tr("The system folder %1 cannot be used: its name holds a double quote or "
                        "a line break.")
                         .arg(Text(systemFolder))
                         .toLocal8Bit()
                         .toStdString();
  if (startupProblem.empty() && !IsSafeSourcePath(appFolder))
    startupProblem = tr("The program folder %1 cannot be used: its name holds a double quote "
                        "or a line break.")
                         .arg(Text(appFolder))
                         .toLocal8Bit()
                         .toStdString();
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
  suiOutputDirectoryEdit->setText(Text(folder));
  if (!startupProblem.empty()) {
    ShowStartupProblem();
    return;  // nothing is unpacked into a folder that is not safe
  }
  Timer1->start();
}

void TForm1::AddGivenFiles(const std::vector<std::string>& paths) {
  givenFiles.insert(givenFiles.end(), paths.begin(), paths.end());
  // Until the first showing has unpacked the encoder they wait: their probes would find no
  // encoder.
  if (!readyForFiles || givenFiles.empty()) return;
  std::vector<std::string> files;
  files.swap(givenFiles);
  AddFiles(files);
}

void TForm1::ShowStartupProblem() {
  ShowNotice(
      {QString::fromLocal8Bit(startupProblem.c_str()), windowTitle(), Dialogs::Icon::Error, {}});
}

void TForm1::Timer1Timer() {
  // Fires once per process: the encoder is unpacked from its package into the system folder.
  Timer1->stop();
  try {
    package_.Unpack([] { QCoreApplication::processEvents(); });
  } catch (const std::exception& e) {
    ShowException(e);
  }
  readyForFiles = true;
  AddGivenFiles({});
}

void TForm1::ShowException(const std::exception& e) {
  // Raised from whatever handler failed (a timer's, a socket's): shown once it is over.
  ShowNotice({ReasonText(e.what()), windowTitle(), Dialogs::Icon::Error, {}});
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TForm1::FormClose() {
  if (closedDown) return true;
  if (isConverting()) {
    ShowNotice({tr("Please stop converting before exit!"), tr("Warning"), Dialogs::Icon::None, {}});
    return false;
  }
  CloseDown();
  return true;
}

void TForm1::CloseDown() {
  if (closedDown) return;
  closedDown = true;
  queue_.DiscardPictureFile();
  // The runnable encoder does not outlive the program: the package takes its place again.
  if (startupProblem.empty()) package_.PutBack();
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(optionsPath).parent_path(), ignored);
  platform::WriteProfileString("General", "Directory",
                               LocalPath(suiOutputDirectoryEdit->text().trimmed()), optionsPath);
}

void TForm1::Shutdown() {
  if (queue_.state() == JobQueue::State::kShutDown) return;
  Timer1->stop();
  queue_.Shutdown();
  CloseDown();
  close();
}

// ---- The file list -----------------------------------------------------------------------

void TForm1::suiaddButtonClick() {
  if (!startupProblem.empty()) {
    ShowStartupProblem();
    return;
  }
  const QStringList files =
      dialogs_->ChooseFiles(this, tr("Add Source Video"), tr("Flash Video Files (*.flv)"));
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
  queue_.Add(paths);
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
  const int before = queue_.listedCount();
  queue_.Remove(i);                            // the list follows the queue
  if (queue_.listedCount() == before) return;  // refused: a batch runs
  const int count = suiListView1->topLevelItemCount();
  suiListView1->clearSelection();
  suiListView1->setCurrentItem(count == 0 ? nullptr
                                          : suiListView1->topLevelItem(std::min(i, count - 1)));
}

void TForm1::suiclearButtonClick() {
  queue_.Clear();  // the list follows the queue
}

void TForm1::suibrowseButtonClick() {
  QString folder;
  if (dialogs_->BrowseForFolder(this, tr("Select ouput directory"), &folder))
    suiOutputDirectoryEdit->setText(folder);
}

void TForm1::suiadvancedButtonClick() {
  // Where a hidden window would come back elsewhere, it stays in its place behind the dialog.
  const bool hideWhileOpen = HiddenWindowKeepsItsPlace();
  if (hideWhileOpen) hide();
  if (showSettingsDialog) showSettingsDialog();
  if (hideWhileOpen) show();
}

// ---- Output family -----------------------------------------------------------------------

OutputFamily TForm1::SelectedFamily() const {
  if (suimpegRadioButton->isChecked()) return OutputFamily::kMpeg;
  if (suiwmvRadioButton->isChecked()) return OutputFamily::kWmv;
  if (suimp3RadioButton->isChecked()) return OutputFamily::kMp3;
  return OutputFamily::kAvi;
}

void TForm1::SelectFamily(OutputFamily family) {
  skin::SkinRadioButton* const radios[] = {suiaviRadioButton, suimpegRadioButton, suiwmvRadioButton,
                                           suimp3RadioButton};
  radios[static_cast<int>(family)]->setChecked(true);
  ShowSummary(family);
}

void TForm1::ShowSummary(OutputFamily family) {
  formatLabel->setText(SummaryText(family, profiles.For(family)));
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
  OpenHelpPage(common::UnscrambleText(kSiteAddress));
}

void TForm1::morefreeSpeedButtonClick() {
  OpenHelpPage(kHelpDownloadPage);
}

void TForm1::OpenHelpPage(const std::string& page) {
  const std::string path = HelpPagePath(appFolder, page);
  if (!path.empty() && OpenInShell(UrlOfLocalPath(path))) return;
  const QString text =
      path.empty()
          ? tr("The help pages could not be opened. They are in %1 (or help/ beside the program).")
                .arg(Text(InstalledHelpFolder()))
          : tr("The help pages could not be opened. They are in %1.").arg(Text(path));
  ShowNotice({text, tr("Help"), Dialogs::Icon::Information, {}});
}

void TForm1::Panel1MouseDown(Qt::MouseButton) {
  BeginMove(Panel1->pressPosition());
}

// ---- Runner reports and the batch ---------------------------------------------------------

void TForm1::suiconvertButtonClick() {
  if (isConverting())
    StopBatch();
  else
    StartBatch();
}

void TForm1::StartBatch() {
  JobQueue::BatchOptions options;
  options.family = SelectedFamily();
  options.profile = profiles.For(options.family);
  options.outputFolder = LocalPath(suiOutputDirectoryEdit->text().trimmed());
  options.overwrite = suioverwriteCheckBox->isChecked();
  const QString problem = queue_.Start(options);
  if (!problem.isEmpty()) ShowNotice({problem, tr("Warning"), Dialogs::Icon::None, {}});
}

void TForm1::StopBatch() {
  queue_.Stop();
}

void TForm1::BatchOver() {
  SetInputsEnabled(true);
  suiconvertButton->setText(tr("Convert FLV files"));
  suiconvertButton->setEnabled(true);
  suiProgressBar1->setPosition(0);
}

void TForm1::FinishBatch(const JobQueue::BatchEnd& end) {
  // The queue is idle already; the window is the user's again once the box is closed, the
  // bar full until then.
  Notice notice;
  QStringList details;
  for (const auto& [path, reason] : end.failureReasons)
    details << tr("%1: %2").arg(Text(path), ReasonText(reason));
  for (const auto& [path, reason] : end.unsure)
    details << tr("%1: %2").arg(Text(path), ReasonText(reason));
  if (end.failures() > 0) {
    notice = {
        tr("%1 of %n Flv files could not be converted!", nullptr, end.count).arg(end.failures()),
        tr("Warning"), Dialogs::Icon::Warning, details.join('\n')};
  } else if (!end.unsure.empty()) {
    notice = {tr("%1 of %n Flv files were skipped: a file of that name exists and may be "
                 "unfinished.",
                 nullptr, end.count)
                  .arg(static_cast<int>(end.unsure.size())),
              tr("Warning"), Dialogs::Icon::Warning, details.join('\n')};
  } else {
    notice = {
        tr("All Flv files have been converted!"), tr("Message"), Dialogs::Icon::Information, {}};
  }
  const bool open = suiopenwhendoneCheckBox->isChecked();
  const QUrl folder = UrlOfLocalPath(queue_.batchOptions().outputFolder);
  ShowNotice(notice, [this, open, folder] {
    if (open) dialogs_->OpenInShell(folder);
    // A batch started meanwhile (the button was pressed before the box showed) keeps its look.
    if (!isConverting()) BatchOver();
  });
}

void TForm1::SetInputsEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           suiopenwhendoneCheckBox, suiaddButton, suidelButton, suiclearButton,
           suiOutputDirectoryEdit, suibrowseButton, suiadvancedButton, suiaviRadioButton,
           suimpegRadioButton, suiwmvRadioButton, suimp3RadioButton, suioverwriteCheckBox})
    w->setEnabled(enabled);
}

}  // namespace quorbit
