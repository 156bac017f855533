#include "desktop_session.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>

namespace quorbit {

namespace {

// A desktop service that does not answer within this is taken to be absent: the next way
// is tried, or nothing is done.
constexpr int kCallTimeoutMs = 3000;
// At most about four launcher updates a second.
constexpr int kProgressIntervalMs = 250;

const char kAppUri[] = "application://org.quorbit.quorbit.desktop";
const char kLauncherInterface[] = "com.canonical.Unity.LauncherEntry";

const char kPortalService[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kPortalInhibit[] = "org.freedesktop.portal.Inhibit";
const char kPortalRequest[] = "org.freedesktop.portal.Request";
// The portal's flags: 4 suspend, 8 idle.
constexpr uint kPortalSuspendAndIdle = 4 | 8;

const char kLogin1Service[] = "org.freedesktop.login1";
const char kLogin1Path[] = "/org/freedesktop/login1";
const char kLogin1Manager[] = "org.freedesktop.login1.Manager";

const char kScreenSaverService[] = "org.freedesktop.ScreenSaver";
const char kScreenSaverPath[] = "/org/freedesktop/ScreenSaver";

const char kNotificationsService[] = "org.freedesktop.Notifications";
const char kNotificationsPath[] = "/org/freedesktop/Notifications";

const char kOpenFolderAction[] = "open-folder";

QString FilesText(int files) {
  return files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files);
}

}  // namespace

DesktopSession::DesktopSession(QObject* parent)
    : DesktopSession(QDBusConnection::sessionBus(), QDBusConnection(QString()), parent) {
  systemFromEnvironment_ = true;
}

DesktopSession::DesktopSession(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                               QObject* parent)
    : QObject(parent), session_(sessionBus), system_(systemBus) {
  progressTimer_.setSingleShot(true);
  connect(&progressTimer_, &QTimer::timeout, this, &DesktopSession::SendProgress);
  // Any sender: the id and the sender are checked against the last notification's, which
  // spares the bus a lookup of the server's name here.
  if (session_.isConnected())
    session_.connect(QString(), kNotificationsPath, kNotificationsService,
                     QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString, QDBusMessage)));
}

DesktopSession::~DesktopSession() {
  ReleaseInhibitor();
}

QString DesktopSession::Summary(int converted, int failed) {
  if (failed == 0) return FilesText(converted) + QStringLiteral(" converted");
  return QStringLiteral("%1 converted, %2 failed").arg(converted).arg(failed);
}

void DesktopSession::BatchStarted(int files) {
  // A batch that was never ended lets go of what it held first.
  ReleaseInhibitor();
  progressTimer_.stop();
  ++batch_;
  running_ = true;
  reason_ = QStringLiteral("Converting ") + FilesText(files);
  shown_ = pending_ = 0;
  progressPending_ = false;
  sinceSent_.start();
  SendLauncher({{QStringLiteral("progress"), 0.0},
                {QStringLiteral("progress-visible"), true},
                {QStringLiteral("urgent"), false}});
  TryInhibit(Inhibitor::kPortal, batch_);
}

void DesktopSession::BatchProgress(double fraction) {
  if (!running_) return;
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (fraction <= std::max(shown_, pending_)) return;
  pending_ = fraction;
  progressPending_ = true;
  const qint64 since = sinceSent_.elapsed();
  if (since >= kProgressIntervalMs)
    SendProgress();
  else if (!progressTimer_.isActive())
    progressTimer_.start(static_cast<int>(kProgressIntervalMs - since));
}

void DesktopSession::BatchEnded(int converted, int failed, const QString& firstFailureReason,
                                const QString& outputFolder, bool windowActive) {
  EndBatch(!windowActive);
  if (!windowActive) Notify(converted, failed, firstFailureReason, outputFolder);
}

void DesktopSession::BatchStopped() {
  EndBatch(false);
}

void DesktopSession::EndBatch(bool urgent) {
  // The last progress before the end is always shown, however soon the end follows it.
  SendProgress();
  running_ = false;
  ReleaseInhibitor();
  QVariantMap properties{{QStringLiteral("progress-visible"), false}};
  if (urgent) properties.insert(QStringLiteral("urgent"), true);
  SendLauncher(properties);
}

void DesktopSession::SendProgress() {
  progressTimer_.stop();
  if (!progressPending_) return;
  progressPending_ = false;
  shown_ = pending_;
  sinceSent_.restart();
  SendLauncher({{QStringLiteral("progress"), shown_}});
}

void DesktopSession::SendLauncher(const QVariantMap& properties) {
  if (!session_.isConnected()) return;
  QDBusMessage update =
      QDBusMessage::createSignal(kLauncherPath, kLauncherInterface, QStringLiteral("Update"));
  update << QString(kAppUri) << properties;
  session_.send(update);
}

void DesktopSession::Call(QDBusConnection& bus, const QDBusMessage& message,
                          const std::function<void(const QDBusMessage&)>& done) {
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [done](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            done(finished->reply());
          });
}

QDBusConnection& DesktopSession::SystemBus() {
  if (systemFromEnvironment_) {
    systemFromEnvironment_ = false;
    system_ = QDBusConnection::systemBus();
  }
  return system_;
}

// Each way is asked in turn (the portal, login1 on the system bus, the screen saver) until
// one grants an inhibitor. An inhibitor granted after its batch has ended, or for an older
// batch, is let go at once.
void DesktopSession::TryInhibit(Inhibitor how, quint64 batch) {
  const auto wanted = [this, batch] {
    return running_ && batch == batch_ && held_ == Inhibitor::kNone;
  };
  switch (how) {
    case Inhibitor::kNone:
      return;
    case Inhibitor::kPortal: {
      if (!session_.isConnected()) return;
      QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                         kPortalInhibit, QStringLiteral("Inhibit"));
      call << QString() << kPortalSuspendAndIdle
           << QVariantMap{{QStringLiteral("reason"), reason_}};
      Call(session_, call, [this, batch, wanted](const QDBusMessage& reply) {
        const QList<QVariant> args = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || args.isEmpty() ||
            !args.first().canConvert<QDBusObjectPath>()) {
          TryInhibit(Inhibitor::kLogin1, batch);
          return;
        }
        const QString handle = args.first().value<QDBusObjectPath>().path();
        if (wanted()) {
          held_ = Inhibitor::kPortal;
          portalHandle_ = handle;
        } else {
          session_.send(QDBusMessage::createMethodCall(kPortalService, handle, kPortalRequest,
                                                       QStringLiteral("Close")));
        }
      });
      return;
    }
    case Inhibitor::kLogin1: {
      QDBusConnection& system = SystemBus();
      if (!system.isConnected()) {
        TryInhibit(Inhibitor::kScreenSaver, batch);
        return;
      }
      QDBusMessage call = QDBusMessage::createMethodCall(kLogin1Service, kLogin1Path,
                                                         kLogin1Manager, QStringLiteral("Inhibit"));
      call << QStringLiteral("sleep:idle") << QStringLiteral("quorbit") << reason_
           << QStringLiteral("block");
      Call(system, call, [this, batch, wanted](const QDBusMessage& reply) {
        const QList<QVariant> args = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || args.isEmpty() ||
            !args.first().canConvert<QDBusUnixFileDescriptor>()) {
          TryInhibit(Inhibitor::kScreenSaver, batch);
          return;
        }
        // Unwanted, the descriptor is closed right here, which is how login1 lets go.
        QDBusUnixFileDescriptor fd = args.first().value<QDBusUnixFileDescriptor>();
        if (wanted() && fd.isValid()) {
          held_ = Inhibitor::kLogin1;
          login1Fd_ = fd;
        }
      });
      return;
    }
    case Inhibitor::kScreenSaver: {
      if (!session_.isConnected()) return;
      QDBusMessage call = QDBusMessage::createMethodCall(
          kScreenSaverService, kScreenSaverPath, kScreenSaverService, QStringLiteral("Inhibit"));
      call << QStringLiteral("quorbit") << reason_;
      Call(session_, call, [this, wanted](const QDBusMessage& reply) {
        const QList<QVariant> args = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || args.isEmpty()) return;
        const uint cookie = args.first().toUInt();
        if (wanted()) {
          held_ = Inhibitor::kScreenSaver;
          screenSaverCookie_ = cookie;
        } else {
          QDBusMessage release =
              QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath,
                                             kScreenSaverService, QStringLiteral("UnInhibit"));
          release << cookie;
          session_.send(release);
        }
      });
      return;
    }
  }
}

void DesktopSession::ReleaseInhibitor() {
  switch (held_) {
    case Inhibitor::kNone:
      break;
    case Inhibitor::kPortal:
      session_.send(QDBusMessage::createMethodCall(kPortalService, portalHandle_, kPortalRequest,
                                                   QStringLiteral("Close")));
      portalHandle_.clear();
      break;
    case Inhibitor::kLogin1:
      login1Fd_ = QDBusUnixFileDescriptor();
      break;
    case Inhibitor::kScreenSaver: {
      QDBusMessage release = QDBusMessage::createMethodCall(
          kScreenSaverService, kScreenSaverPath, kScreenSaverService, QStringLiteral("UnInhibit"));
      release << screenSaverCookie_;
      session_.send(release);
      break;
    }
  }
  held_ = Inhibitor::kNone;
}

void DesktopSession::Notify(int converted, int failed, const QString& reason,
                            const QString& folder) {
  if (!session_.isConnected()) return;
  QStringList actions{QStringLiteral("default"), QStringLiteral("Show quorbit")};
  if (!folder.isEmpty()) actions << kOpenFolderAction << QStringLiteral("Open Folder");
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QString(kDesktopEntry)},
                          {QStringLiteral("category"), QStringLiteral("transfer.complete")}};
  QDBusMessage call = QDBusMessage::createMethodCall(
      kNotificationsService, kNotificationsPath, kNotificationsService, QStringLiteral("Notify"));
  call << QStringLiteral("quorbit") << notification_ << QStringLiteral("quorbit")
       << Summary(converted, failed) << (failed > 0 ? reason : QString()) << actions << hints << -1;
  Call(session_, call, [this, folder](const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    notification_ = reply.arguments().first().toUInt();
    notifier_ = reply.service();
    notifiedFolder_ = folder;
  });
}

void DesktopSession::onActionInvoked(uint id, const QString& action, const QDBusMessage& message) {
  if (id == 0 || id != notification_ || message.service() != notifier_) return;
  if (action == QLatin1String("default")) {
    if (raiseWindow) raiseWindow();
  } else if (action == QLatin1String(kOpenFolderAction)) {
    if (openFolder && !notifiedFolder_.isEmpty()) openFolder(notifiedFolder_);
  }
}

}  // namespace quorbit
