// The main window: the file list with its probe queue, the output options, and the batch
// conversion driver.
#pragma once

#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QTimer>

#include "main/batch_clock.h"
#include "main/dialogs.h"
#include "main/output_profile.h"
#include "main/own_file.h"
#include "main/runner_link.h"
#include "skin/skin_controls.h"
#include "skin/skin_frame.h"
#include "skin/skin_progress_bar.h"
#include "skin/skin_theme.h"

namespace quorbit {

// The vendor's site, scrambled; the link buttons open it and its download page.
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
  struct HiddenRow {
    std::string filepath;
    int width = 0, height = 0, duration = 0;  // set by a successful probe
    // Tells the entry apart for as long as it is listed, so that a probe's result goes to
    // the entry probed whatever happened to the list meanwhile.
    uint64_t id = 0;
  };

  // The program's paths, fixed at creation.
  std::string appFolder, thumbPath, systemFolder, encoderSourcePath, encoderPath;
  std::string optionsPath, defaultOutputFolder;
  OutputProfiles profiles;
  const std::vector<HiddenRow>& hiddenRows() const { return hideListView; }
  bool isConverting() const { return converting; }
  bool isProbing() const { return probeInFlight; }

  // The family whose radio button is checked.
  OutputFamily SelectedFamily() const;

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
  // The program's last resort for an error no handler caught: an error box, and the
  // program goes on.
  void ShowException(const std::exception& e);
  // The handler of the runner's reports.
  void RunnerMessage(uint32_t code, int32_t value);
  // The orderly end asked for from outside (a termination signal, the end of the desktop
  // session): a batch or probe in flight is stopped, the encoder package is put back and the
  // output folder saved, then the window closes without asking. Runs once.
  void Shutdown();
  // True once the package is back in place and the folder saved, whichever way out did it.
  bool isShutDown() const { return closedDown; }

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

  void AddFiles(const std::vector<std::string>& paths);
  void ProbeNext();
  void ProbeResult(int32_t value);
  // Stops the probe in flight; nothing of its result is applied.
  void CancelProbe();
  // Index in hideListView of the entry being probed, or -1 when it is no longer listed.
  int ProbedIndex() const;
  void StartBatch();
  void ConvertFile(const std::string& source);
  void ConversionEnded(int32_t value);
  void FinishBatch();
  // The current row is over: its length counts as done and the next row is current. False,
  // with the batch finished, after the last row.
  bool NextRow();
  // Marks the current row "Failed", with the reason as its tooltip and for the end message.
  void RowFailed(QTreeWidgetItem* row, const std::string& reason);
  void StopBatch();
  void SetInputsEnabled(bool enabled);
  void ShowSummary(OutputFamily family);
  void Warn(const QString& text);
  void ShowStartupProblem();

  Dialogs* dialogs_;
  RunnerLink* runner_;
  std::vector<HiddenRow> hideListView;
  uint64_t nextRowId = 0;
  uint64_t probedId = 0;
  bool shuttingDown = false;
  bool closedDown = false;

  bool firstShow = false;
  bool converting = false;
  bool jobIsProbe = false;
  int currentIndex = 0;
  int64_t batchSeconds = 0, doneSeconds = 0;
  int currentDuration = 0, currentSeconds = 0;
  enum class OutputState { kNew, kOverwritten } outputState = OutputState::kNew;
  std::string outputFolder;

  // What is in flight: at most one job, a probe or a conversion.
  bool probeInFlight = false;
  bool conversionInFlight = false;
  // Convert was pressed while a probe ran: the batch starts once that probe has reported.
  bool batchWaiting = false;
  int batchCount = 0;     // rows the batch covers: those listed when Convert was pressed
  int batchFailures = 0;  // rows that ended "Failed"
  std::string currentOutputPath;
  // This batch's failed files and why, in order.
  std::vector<std::pair<std::string, std::string>> failureReasons;
  // Outputs a stopped conversion left half written, in this run of the program.
  std::set<std::string> incompleteOutputs;
  // Why the probe in flight failed before any runner could say (its thumbnail file).
  std::string probeFailure;
  // The file each probe's picture is written to, at thumbPath.
  ThumbnailFile thumbnail;
  // Why no job can be started at all (an unsafe system or program folder); empty when jobs
  // can run.
  std::string startupProblem;
  std::vector<std::string> givenFiles;  // handed over before the encoder was ready
  bool readyForFiles = false;
};

}  // namespace quorbit
