// What quorbit tells the desktop about a batch, over D-Bus: an inhibitor against suspend and
// idle while it converts, the progress on its task-bar or dock entry, and a notification at
// the end when the window is not the active one. Every call is asynchronous and optional:
// without a session bus, or with nobody on it answering, nothing happens and nothing is
// printed.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDBusPendingCallWatcher;

namespace quorbit {

class DesktopSession : public QObject {
  Q_OBJECT

 public:
  // The desktop entry, the icon and the launcher entry's path that quorbit is known by.
  static constexpr const char* kDesktopEntry = "org.quorbit.quorbit";
  static constexpr const char* kLauncherPath = "/org/quorbit/quorbit/LauncherEntry";

  // On the session bus if there is one (the system bus is asked only for login1's
  // inhibitor); without one every call does nothing.
  explicit DesktopSession(QObject* parent = nullptr);
  // On the given buses (tests give private ones); a bus that is not connected is not asked.
  DesktopSession(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                 QObject* parent = nullptr);
  // Lets go of the inhibitor, as at the end of a batch.
  ~DesktopSession() override;

  // A batch of `files` starts (Convert; probes take none): takes an inhibitor ("Converting
  // 12 files"), shows progress 0 on the launcher entry.
  void BatchStarted(int files);
  // The whole batch's progress, 0..1. Never shown going down; at most about four updates a
  // second reach the bus, and the last one before the end always does.
  void BatchProgress(double fraction);
  // The batch ran to its end: the inhibitor goes, the progress is hidden; when the window is
  // not active the launcher entry asks for attention and one notification tells the counts
  // (the next batch's replaces it).
  void BatchEnded(int converted, int failed, const QString& firstFailureReason,
                  const QString& outputFolder, bool windowActive);
  // Stop, or the program shutting down in order: the inhibitor goes, the progress is
  // hidden, no notification.
  void BatchStopped();

  // The notification's default action (clicking it).
  std::function<void()> raiseWindow;
  // The notification's "Open Folder" action, with the batch's output folder.
  std::function<void(const QString&)> openFolder;

  // The notification's summary for these counts: "12 files converted", "1 file converted",
  // "11 converted, 1 failed".
  static QString Summary(int converted, int failed);

 private slots:
  void onActionInvoked(uint id, const QString& action, const QDBusMessage& message);

 private:
  enum class Inhibitor { kNone, kPortal, kLogin1, kScreenSaver };

  void TryInhibit(Inhibitor how, quint64 batch);
  void ReleaseInhibitor();
  void SendLauncher(const QVariantMap& properties);
  void SendProgress();
  void EndBatch(bool urgent);
  void Notify(int converted, int failed, const QString& reason, const QString& folder);
  // Sends the call; `done` gets the reply (or the error) later, on this thread.
  void Call(QDBusConnection& bus, const QDBusMessage& message,
            const std::function<void(const QDBusMessage&)>& done);
  QDBusConnection& SystemBus();

  QDBusConnection session_;
  QDBusConnection system_;
  // The program's own system bus is connected only when login1 is asked, after the portal.
  bool systemFromEnvironment_ = false;

  // The batch whose inhibitor is asked for or held; a reply for an older one is let go.
  quint64 batch_ = 0;
  bool running_ = false;
  QString reason_;
  Inhibitor held_ = Inhibitor::kNone;
  QString portalHandle_;
  QDBusUnixFileDescriptor login1Fd_;
  uint screenSaverCookie_ = 0;

  double shown_ = 0;    // the progress last sent
  double pending_ = 0;  // the progress to send, never below shown_
  bool progressPending_ = false;
  QElapsedTimer sinceSent_;
  QTimer progressTimer_;

  uint notification_ = 0;   // the id the last Notify returned
  QString notifier_;        // the unique bus name of the server that returned it
  QString notifiedFolder_;  // that batch's output folder
};

}  // namespace quorbit
