#include "main/window_wiring.h"

#include <QApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

#include "main/desktop_session.h"
#include "main/local_path.h"
#include "main/main_window.h"
#include "main/settings_form.h"
#include "main/single_instance.h"
#include "main/ui_language.h"

namespace quorbit {

void ConnectSettingsDialog(TForm1* form, TsettingForm* dialog) {
  QPointer<TForm1> window(form);
  dialog->centreOver = form;
  // With the window gone, the dialog falls back to the AVI family rather than touching a dead
  // pointer.
  dialog->familyInUse = [window] { return window ? window->SelectedFamily() : OutputFamily::kAvi; };
  dialog->familyChosen = [window](OutputFamily family) {
    if (window) window->SelectFamily(family);
  };
  QPointer<TsettingForm> settings(dialog);
  dialog->showBox = [window, settings](const QString& text, const QString& caption,
                                       Dialogs::Icon icon) {
    if (window) window->ShowNotice({text, caption, icon, {}}, {}, settings);
  };
  form->showSettingsDialog = [dialog] { dialog->ShowModal(); };
  // form is the context object, so this connection drops if the form goes first. If the dialog
  // goes first, the form's hook is cleared, so "Advanced..." no longer reaches a dead dialog.
  QObject::connect(dialog, &QObject::destroyed, form, [window] {
    if (window) window->showSettingsDialog = nullptr;
  });
}

namespace {

class FirstPaintWatch : public QObject {
 public:
  // Parented to window, so the watch is deleted with a window that is never painted.
  FirstPaintWatch(QWidget* window, std::function<void()> then)
      : QObject(window), window_(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && then_) {
      window_->removeEventFilter(this);
      // Queued: the paint in hand, and the flush that shows it, come first.
      QTimer::singleShot(0, window_, std::move(then_));
      // A moved-from std::function is left in an unspecified state, so it is cleared here. The
      // then_ test above then ignores further paints that arrive before deleteLater runs.
      then_ = nullptr;
      deleteLater();
    }
    // Returning false lets the paint go on to the window.
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
  new FirstPaintWatch(window, std::move(then));
}

void ConnectSettingsDialogAfterFirstPaint(TForm1* form, std::function<TsettingForm*()> make) {
  auto build = std::make_shared<std::function<void()>>(
      [form, make] { ConnectSettingsDialog(form, make()); });
  // Until it is built, "Advanced..." builds it first. The wiring replaces this function while
  // it runs: nothing of the function is touched after that.
  form->showSettingsDialog = [form, build] {
    // Copied to locals because the call below replaces showSettingsDialog, destroying this lambda
    // and its captures while it still runs.
    TForm1* const window = form;
    const std::shared_ptr<std::function<void()>> once = build;
    // std::exchange empties the shared function before calling it. The dialog is therefore built
    // once, whether the first paint or the first click comes first.
    if (*once) std::exchange(*once, nullptr)();
    // By now this is the function set by ConnectSettingsDialog, which shows the dialog modally.
    if (window->showSettingsDialog) window->showSettingsDialog();
  };
  AfterFirstPaint(form, [build] {
    if (*build) std::exchange(*build, nullptr)();
  });
}

bool HiddenWindowKeepsItsPlace() {
  // Platform names such as "wayland-egl" also start with "wayland".
  return !QGuiApplication::platformName().startsWith("wayland");
}

void ConnectSingleInstance(SingleInstance* instance, TForm1* form) {
  // form is the context object, so the connection ends when the form is destroyed.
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
  desktop->openFolder = [window](const std::string& folder) {
    if (window) window->OpenInShell(UrlOfLocalPath(folder));
  };
  JobQueue* queue = &form->queue();
  QObject::connect(queue, &JobQueue::batchStarted, desktop,
                   [desktop](int files, int64_t) { desktop->BatchStarted(files); });
  QObject::connect(queue, &JobQueue::progressChanged, desktop, [desktop, queue](int64_t done) {
    // Guarded so that a batch with no known length is not divided by zero. For example, done 30
    // with batchSeconds 120 reports 0.25.
    if (queue->batchSeconds() > 0)
      desktop->BatchProgress(static_cast<double>(done) / queue->batchSeconds());
  });
  QObject::connect(queue, &JobQueue::batchStopped, desktop, [desktop] { desktop->BatchStopped(); });
  QObject::connect(
      queue, &JobQueue::batchEnded, desktop,
      [desktop, window, queue](const JobQueue::BatchEnd& end) {
        const bool active = window && window->isActiveWindow();
        // A row skipped for an output that may be unfinished is not called converted either.
        const auto& reasons = end.failureReasons.empty() ? end.unsure : end.failureReasons;
        const QString reason = reasons.empty() ? QString() : ReasonText(reasons.front().second);
        // Every row counted but not converted is passed as a failure, so 10 rows with 7 converted
        // report 3.
        desktop->BatchEnded(end.converted(), end.count - end.converted(), reason,
                            queue->batchOptions().outputFolder, active);
        // Only a window in the background asks for attention; an active one is already in front of
        // the user.
        if (window && !active) QApplication::alert(window);
      });
}

}  // namespace quorbit
