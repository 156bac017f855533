// The main window: the file list, the output options and the Convert button. The files'
// probes and the batch are the job queue's; the window hands it the user's actions and shows
// what it says.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "main/batch_clock.h"
#include "main/dialogs.h"
#include "main/encoder_package.h"
#include "main/job_queue.h"
#include "main/output_profile.h"
#include "main/runner_link.h"
#include "skin/skin_controls.h"
#include "skin/skin_frame.h"
#include "skin/skin_progress_bar.h"
#include "skin/skin_theme.h"

namespace quorbit {

// Where help starts, scrambled: the start page of the help pages that ship with the program.
extern const char* const kSiteAddress;

class TForm1 : public skin::SkinFrame {
  Q_OBJECT

 public:
  // appFolder: the folder of the program (ending in '/'), where norcel and the encoder
  // package live, and in a portable copy options.ini and thumb.jpg too. dialogs and runner
  // must outlive the window.
  TForm1(Dialogs* dialogs, RunnerLink* runner, const std::string& appFolder);
  ~TForm1() override;

  // One row of the hidden list: every added file, probed or still waiting.
  using HiddenRow = JobQueue::Entry;

  // The program's paths, fixed at creation.
  std::string appFolder, thumbPath, systemFolder, encoderSourcePath, encoderPath;
  std::string optionsPath, defaultOutputFolder;
  OutputProfiles profiles;
  const std::vector<HiddenRow>& hiddenRows() const { return queue_.entries(); }
  bool isConverting() const { return queue_.isConverting(); }
  bool isProbing() const { return queue_.isProbing(); }
  JobQueue& queue() { return queue_; }

  // The family whose radio button is checked, and checking one as its user would.
  OutputFamily SelectedFamily() const;
  void SelectFamily(OutputFamily family);

  // Files handed to the program (its command line, a later start, a drop on the list), as
  // full paths in bytes: added as if chosen in the open dialog, in this order. Until the
  // first showing has unpacked the encoder they wait.
  void AddGivenFiles(const std::vector<std::string>& paths);

  // Handlers of the window's controls and events.
  void suiaddButtonClick();
  void suidelButtonClick();
  void suiclearButtonClick();
  void suibrowseButtonClick();
  void suiadvancedButtonClick();
  void suiconvertButtonClick();
  void suiaviRadioButtonClick();
  void suimpegRadioButtonClick();
  void suiwmvRadioButtonClick();
  void suimp3RadioButtonClick();
  void helpSpeedButtonClick();
  void morefreeSpeedButtonClick();
  void Panel1MouseDown(Qt::MouseButton button);
  void Timer1Timer();
  // The program's last resort for an error no handler caught: an error box once the event
  // loop is back, and the program goes on.
  void ShowException(const std::exception& e);
  // The orderly end asked for from outside (a termination signal, the end of the desktop
  // session): a batch or probe in flight is stopped, the encoder package is put back and the
  // output folder saved, then the window closes without asking. Runs once.
  void Shutdown();
  // True once the package is back in place and the folder saved, whichever way out did it.
  bool isShutDown() const { return closedDown; }

  // Every box the program opens goes through here: shown once the event loop is back, after
  // the boxes before it have closed, over `over` (this window when null or gone); then after
  // runs. Nothing is shown once the window has shut down.
  void ShowNotice(const Notice& notice, std::function<void()> after = {}, QWidget* over = nullptr);

  // Hands a folder or a page to the desktop's opener; false when none could be started.
  bool OpenInShell(const QUrl& url) { return dialogs_->OpenInShell(url); }

  // Controls, named as their objectName.
  skin::TsuiFileTheme* suiFileTheme1;
  skin::SkinPanel* Panel1;
  skin::SkinImageButton* suiImageButton1;
  skin::SkinImageButton* suiImageButton2;
  skin::SkinLabel* headingLabel;
  skin::SkinLabel* outputOptionsLabel;
  skin::SkinLabel* outputDirectoryLabel;
  skin::SkinLabel* outputFormatLabel;
  skin::SkinListView* suiListView1;
  skin::SkinButton* suiaddButton;
  skin::SkinButton* suidelButton;
  skin::SkinButton* suiclearButton;
  skin::SkinEdit* suiOutputDirectoryEdit;
  skin::SkinButton* suibrowseButton;
  skin::SkinRadioButton* suiaviRadioButton;
  skin::SkinRadioButton* suimpegRadioButton;
  skin::SkinRadioButton* suiwmvRadioButton;
  skin::SkinRadioButton* suimp3RadioButton;
  skin::SkinButton* suiadvancedButton;
  skin::SkinLabel* formatLabel;
  skin::SkinButton* suiconvertButton;
  skin::SkinProgressBar* suiProgressBar1;
  skin::SkinCheckBox* suioverwriteCheckBox;
  skin::SkinCheckBox* suiopenwhendoneCheckBox;
  skin::SkinLinkButton* morefreeSpeedButton;
  skin::SkinLinkButton* helpSpeedButton;
  QTimer* Timer1;

  // Called when the settings dialog is to be shown; until the dialog exists it is empty.
  std::function<void()> showSettingsDialog;

  // Times the running batch for the progress bar's tooltip.
  BatchClock batchClock;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  // False when the close is refused.
  bool FormClose();
  // What every way out does once: the package back in place of the encoder, the folder saved.
  void CloseDown();
  void BuildControls();
  // The list rows' pictures and the progress bar's time estimate.
  void BuildTooltips();
  // What the queue says, shown.
  void ShowQueue();

  void AddFiles(const std::vector<std::string>& paths);
  void StartBatch();
  void StopBatch();
  void FinishBatch(const JobQueue::BatchEnd& end);
  // The batch is over, however it ended: the window is the user's again.
  void BatchOver();
  void SetInputsEnabled(bool enabled);
  void ShowSummary(OutputFamily family);
  void ShowStartupProblem();
  void ShowNextNotice();
  // Opens help page `page` through the desktop's opener; says where the pages are when it
  // cannot.
  void OpenHelpPage(const std::string& page);

  Dialogs* dialogs_;
  JobQueue queue_;
  EncoderPackage package_;
  bool closedDown = false;
  bool firstShow = false;
  // Why no job can be started at all (an unsafe system or program folder); empty when jobs
  // can run.
  std::string startupProblem;
  std::vector<std::string> givenFiles;  // handed over before the encoder was ready
  bool readyForFiles = false;
  // Boxes waiting for the event loop, and whether one is open.
  struct PendingNotice {
    Notice notice;
    std::function<void()> after;
    QPointer<QWidget> over;
  };
  std::deque<PendingNotice> notices_;
  bool noticeOpen_ = false;
};

}  // namespace quorbit
