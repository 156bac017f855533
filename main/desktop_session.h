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
#include <QVariantMap>

#include <functional>
#include <map>
#include <string>
#include <vector>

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

  // A batch of `files` starts (Convert; probes take none): shows progress 0 on the launcher
  // entry and takes an inhibitor ("Converting 12 files"), from the first way that grants one:
  // the portal, login1 on the system bus, the power manager, the screen saver.
  void BatchStarted(int files);
  // The whole batch's progress, 0..1. Never shown going down; at most about four updates a
  // second reach the bus, and the last one before the end always does.
  void BatchProgress(double fraction);
  // The batch ran to its end: the inhibitor goes, the progress is hidden; when the window is
  // not active the launcher entry asks for attention and one notification tells the counts
  // (the next batch's replaces it). outputFolder is the folder's bytes, as the queue has them.
  // The reason is the notification's body, escaped for a server that renders markup in it.
  void BatchEnded(int converted, int failed, const QString& firstFailureReason,
                  const std::string& outputFolder, bool windowActive);
  // Stop, or the program shutting down in order: the inhibitor goes, the progress is
  // hidden, no notification.
  void BatchStopped();

  // The notification's default action (clicking it).
  std::function<void()> raiseWindow;
  // The notification's "Open Folder" action, with the batch's output folder (its bytes).
  std::function<void(const std::string&)> openFolder;

  // The notification's summary for these counts: "12 files converted", "1 file converted",
  // "11 converted, 1 failed".
  static QString Summary(int converted, int failed);

  // How long a way of inhibiting may take to grant or refuse before the next way is asked. A
  // later answer is still taken: kept while the batch runs and holds none, let go otherwise.
  int answerDeadlineMs = 3000;

  // Where the environment names no session bus and there is none where a desktop keeps it
  // ($XDG_RUNTIME_DIR/bus), makes this process find none, instead of letting the D-Bus
  // library start one (through dbus-launch) that outlives the program, with the desktop's
  // services it would start in turn. Call before the application object exists.
  static void NoSessionBusUnlessThereIsOne();

 private slots:
  void onActionInvoked(uint id, const QString& action, const QDBusMessage& message);
  void onPortalResponse(uint response, const QVariantMap& results, const QDBusMessage& message);

 private:
  enum class Inhibitor { kNone, kPortal, kLogin1, kPowerManager, kScreenSaver };
  // What a way granted, and so how it is let go.
  struct Grant {
    Inhibitor way = Inhibitor::kNone;
    QString portalHandle;
    QDBusUnixFileDescriptor login1Fd;
    uint cookie = 0;
  };
  // A portal request whose Response has not come yet, by its handle's path.
  struct PortalRequest {
    quint64 batch;
    quint64 attempt;
  };
  // An action said for an id that no answer to Notify has named yet.
  struct EarlyAction {
    uint id;
    QString action;
    QString sender;
  };

  // The way asked once `way` has refused (kNone after the last).
  static Inhibitor After(Inhibitor way);
  // Asks `how`, or the first way after it that has its bus, for the current batch.
  void TryInhibit(Inhibitor how);
  void Granted(quint64 batch, const Grant& grant);
  // The way of `attempt` refused, failed or missed its deadline: the next is asked.
  void GaveUp(quint64 attempt);
  void Release(const Grant& grant);
  void ClosePortalRequest(const QString& handle);
  void ReleaseInhibitor();
  void Act(uint id, const QString& action, const QString& sender);
  void SendLauncher(const QVariantMap& properties);
  void SendProgress();
  void EndBatch(bool urgent);
  void Notify(int converted, int failed, const QString& reason, const std::string& folder);
  void SendNotify(const QString& summary, const QString& body, const std::string& folder);
  // Sends the call; `done` gets the reply (or the error) later, on this thread.
  void Call(QDBusConnection& bus, const QDBusMessage& message,
            const std::function<void(const QDBusMessage&)>& done);
  QDBusConnection& SystemBus();

  QDBusConnection session_;
  QDBusConnection system_;
  // The program's own system bus is connected only when login1 is asked, after the portal.
  bool systemFromEnvironment_ = false;

  // The batch whose inhibitor is asked for or held; a grant for an older one is let go.
  quint64 batch_ = 0;
  bool running_ = false;
  QString reason_;
  Grant held_;
  // The way being waited for (0: none), and its deadline; an answer from a way given up on
  // no longer moves on to the next.
  quint64 attempt_ = 0;
  quint64 attempts_ = 0;
  Inhibitor asking_ = Inhibitor::kNone;
  QTimer deadline_;
  std::map<QString, PortalRequest> portalRequests_;

  double shown_ = 0;    // the progress last sent
  double pending_ = 0;  // the progress to send, never below shown_
  bool progressPending_ = false;
  QElapsedTimer sinceSent_;
  QTimer progressTimer_;

  int notifying_ = 0;  // Notify calls not answered yet
  std::vector<EarlyAction> earlyActions_;
  uint notification_ = 0;       // the id the last Notify returned
  QString notifier_;            // the unique bus name of the server that returned it
  std::string notifiedFolder_;  // that batch's output folder
};

}  // namespace quorbit
