#include "main/window_wiring.h"

#include <QApplication>
#include <QObject>
#include <QPointer>

#include <memory>

#include "main/desktop_session.h"
#include "main/local_path.h"
#include "main/main_window.h"
#include "main/settings_form.h"
#include "main/single_instance.h"

namespace quorbit {

void ConnectSettingsDialog(TForm1* form, TsettingForm* dialog) {
  QPointer<TForm1> window(form);
  dialog->centreOver = form;
  dialog->familyInUse = [window] { return window ? window->SelectedFamily() : OutputFamily::kAvi; };
  dialog->familyChosen = [window](OutputFamily family) {
    if (window) window->SelectFamily(family);
  };
  form->showSettingsDialog = [dialog] { dialog->ShowModal(); };
  QObject::connect(dialog, &QObject::destroyed, form, [window] {
    if (window) window->showSettingsDialog = nullptr;
  });
}

void ConnectSingleInstance(SingleInstance* instance, TForm1* form) {
  QObject::connect(instance, &SingleInstance::filesHandedOver, form,
                   [form](const std::vector<std::string>& given) {
                     form->showNormal();
                     form->raise();
                     form->activateWindow();
                     form->AddGivenFiles(given);
                   });
}

void ConnectDesktopSession(DesktopSession* desktop, TForm1* form) {
  QPointer<TForm1> window(form);
  desktop->raiseWindow = [window] {
    if (!window) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
  };
  desktop->openFolder = [window](const QString& folder) {
    if (window) window->OpenInShell(folder);
  };
  JobQueue* queue = &form->queue();
  auto seconds = std::make_shared<int64_t>(0);
  QObject::connect(queue, &JobQueue::batchStarted, desktop,
                   [desktop, seconds](int files, int64_t total) {
                     *seconds = total;
                     desktop->BatchStarted(files);
                   });
  QObject::connect(queue, &JobQueue::progressChanged, desktop, [desktop, seconds](int64_t done) {
    if (*seconds > 0) desktop->BatchProgress(static_cast<double>(done) / *seconds);
  });
  QObject::connect(queue, &JobQueue::batchStopped, desktop, [desktop] { desktop->BatchStopped(); });
  QObject::connect(
      queue, &JobQueue::batchEnded, desktop, [desktop, window](const JobQueue::BatchEnd& end) {
        const bool active = window && window->isActiveWindow();
        const QString reason =
            end.failureReasons.empty() ? QString() : Text(end.failureReasons.front().second);
        desktop->BatchEnded(end.count - end.failures, end.failures, reason, Text(end.outputFolder),
                            active);
        if (window && !active) QApplication::alert(window);
      });
}

}  // namespace quorbit
