// quorbit: the converter's window.
#include <cstdio>
#include <memory>

#include <QScreen>

#include "main/desktop_session.h"
#include "main/dialogs.h"
#include "main/fontconfig_start.h"
#include "main/load_form.h"
#include "main/main_window.h"
#include "main/orderly_shutdown.h"
#include "main/quorbit_application.h"
#include "main/runner_link.h"
#include "main/settings_form.h"
#include "main/single_instance.h"
#include "main/ui_language.h"
#include "main/window_wiring.h"
#include "platform/folders.h"
#include "skin/skin_theme.h"

int main(int argc, char** argv) {
  // Before anything of Qt's reaches for the session bus (the accessibility bridge does, early).
  quorbit::DesktopSession::NoSessionBusUnlessThereIsOne();
  quorbit::FontconfigStart fontconfig;
  quorbit::QuorbitApplication app(argc, argv);
  // The desktop's language, before the first text is made.
  quorbit::InstallTranslations(&app, quorbit::DesktopLanguage());
  // The desktop entry a compositor finds the window's icon and name by.
  QGuiApplication::setDesktopFileName(quorbit::DesktopSession::kDesktopEntry);
  // Qt has taken its own options out of argv: what is left names files to add.
  const std::vector<std::string> files = quorbit::GivenFiles(argc, argv);
  // One window per user: a later start hands its files over and does nothing else. A system
  // folder that cannot be used is left to the window to report.
  std::unique_ptr<quorbit::SingleInstance> instance;
  if (platform::SystemFolderProblem().empty()) {
    instance = std::make_unique<quorbit::SingleInstance>(platform::SystemFolder());
    if (instance->anotherRuns()) {
      if (instance->HandOver(files)) return 0;
      std::fprintf(stderr, "quorbit: another quorbit runs but did not answer\n");
      return 1;
    }
  }
  const std::string appFolder = platform::ProgramFolder();
  // Every window asks for the same theme file: it is looked for and read once.
  skin::ThemeLookupOnce themeLookup;
  quorbit::QtDialogs dialogs;
  quorbit::ProcessRunnerLink runner(appFolder);
  // Done before the first text is measured, which the window's making does.
  fontconfig.Wait();
  quorbit::TForm1 form(&dialogs, &runner, appFolder);
  // Whatever no handler caught: an error box, and the program goes on.
  app.onException = [&form](const std::exception& e) { form.ShowException(e); };
  // A termination signal or the session's end stops the batch and cleans up like a close.
  quorbit::OrderlyShutdown shutdown(&form);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    form.move(screen->availableGeometry().center() - form.rect().center());
  }
  if (instance) quorbit::ConnectSingleInstance(instance.get(), &form);

  // What the window does not show at first waits until it has been drawn: the settings dialog
  // (created hidden and reused for every opening; "Advanced..." shows it, and builds it first
  // if it comes sooner), the splash window that stays hidden for the life of the process, and
  // what the desktop hears of a batch (nothing without a session bus), which no batch needs
  // before the window is drawn. Each goes before the form.
  std::unique_ptr<quorbit::TsettingForm> settingForm;
  quorbit::ConnectSettingsDialogAfterFirstPaint(&form, [&] {
    settingForm = std::make_unique<quorbit::TsettingForm>(&form.profiles, &dialogs, appFolder);
    return settingForm.get();
  });
  std::unique_ptr<quorbit::TloadForm> loadForm;
  std::unique_ptr<quorbit::DesktopSession> desktop;
  quorbit::AfterFirstPaint(&form, [&] {
    loadForm = std::make_unique<quorbit::TloadForm>(&form);
    desktop = std::make_unique<quorbit::DesktopSession>();
    quorbit::ConnectDesktopSession(desktop.get(), &form);
  });
  form.AddGivenFiles(files);
  form.show();
  return app.exec();
}
