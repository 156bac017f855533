#include "desktop_session.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <sys/stat.h>

#include <algorithm>

namespace quorbit {

namespace {

// No call gives up waiting: a service that answers late is still heard (a late inhibitor is
// let go, a late notification id keeps its actions working). The deadline that moves on to the
// next way of inhibiting is the object's own; libdbus reads this value as "no timeout", and
// a service that leaves the bus without answering ends the call with an error.
constexpr int kNoTimeout = 0x7fffffff;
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

const char kPowerManagerService[] = "org.freedesktop.PowerManagement";
const char kPowerManagerPath[] = "/org/freedesktop/PowerManagement/Inhibit";
const char kPowerManagerInhibit[] = "org.freedesktop.PowerManagement.Inhibit";

const char kScreenSaverService[] = "org.freedesktop.ScreenSaver";
const char kScreenSaverPath[] = "/org/freedesktop/ScreenSaver";

const char kNotificationsService[] = "org.freedesktop.Notifications";
const char kNotificationsPath[] = "/org/freedesktop/Notifications";

const char kOpenFolderAction[] = "open-folder";
// What a notification server that renders markup in the body lists among its capabilities.
const char kBodyMarkup[] = "body-markup";

// Where the portal puts the request it answers an Inhibit with: known before the call, so
// that its Response cannot come before quorbit listens for it.
QString PortalRequestPath(const QString& uniqueName, const QString& token) {
  QString sender = uniqueName;
  if (sender.startsWith(u':')) sender.remove(0, 1);
  sender.replace(u'.', u'_');
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

// text as the body's markup shows it: a name with '&' or '<' in it is no tag or entity.
QString EscapedForMarkup(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'&')
      out += QStringLiteral("&amp;");
    else if (c == u'<')
      out += QStringLiteral("&lt;");
    else if (c == u'>')
      out += QStringLiteral("&gt;");
    else
      out += c;
  }
  return out;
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
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] { GaveUp(attempt_); });
  // Any sender: the id and the sender are checked against the last notification's, which
  // spares the bus a lookup of the server's name here.
  if (session_.isConnected())
    session_.connect(QString(), kNotificationsPath, kNotificationsService,
                     QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString, QDBusMessage)));
  // Every request's Response, whatever its path: listening once, before any request, misses
  // none, and costs no match rule per request. Requests are told apart by their paths.
  if (session_.isConnected())
    session_.connect(QString(), QString(), kPortalRequest, QStringLiteral("Response"), this,
                     SLOT(onPortalResponse(uint, QVariantMap, QDBusMessage)));
}

DesktopSession::~DesktopSession() {
  ReleaseInhibitor();
}

void DesktopSession::NoSessionBusUnlessThereIsOne() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0 &&
      S_ISSOCK(bus.st_mode))
    return;
  // An address of no kind libdbus knows: connecting fails at once, quietly, where an empty
  // one would have it autolaunch a bus. The programs quorbit starts inherit it, and so start
  // none either.
  qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

QString DesktopSession::Summary(int converted, int failed) {
  // One file is a sentence of its own: English has no translation to take its forms from.
  if (failed == 0)
    return converted == 1 ? tr("1 file converted") : tr("%n files converted", nullptr, converted);
  return tr("%1 converted, %2 failed").arg(converted).arg(failed);
}

void DesktopSession::BatchStarted(int files) {
  // A batch that was never ended lets go of what it held first.
  ReleaseInhibitor();
  progressTimer_.stop();
  ++batch_;
  running_ = true;
  reason_ = files == 1 ? tr("Converting 1 file") : tr("Converting %n files", nullptr, files);
  shown_ = pending_ = 0;
  progressPending_ = false;
  sinceSent_.start();
  SendLauncher({{QStringLiteral("progress"), 0.0},
                {QStringLiteral("progress-visible"), true},
                {QStringLiteral("urgent"), false}});
  TryInhibit(Inhibitor::kPortal);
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
                                const std::string& outputFolder, bool windowActive) {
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
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kNoTimeout), this);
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

// Each way is asked in turn (the portal, login1 on the system bus, the power manager, the
// screen saver) until one grants an inhibitor; a way that refuses, fails or misses its
// deadline is passed over. Whatever is granted, however late, is kept only by the batch it
// was asked for, while that batch runs and holds nothing else; anything else is let go at once.
DesktopSession::Inhibitor DesktopSession::After(Inhibitor way) {
  switch (way) {
    case Inhibitor::kPortal:
      return Inhibitor::kLogin1;
    case Inhibitor::kLogin1:
      return Inhibitor::kPowerManager;
    case Inhibitor::kPowerManager:
      return Inhibitor::kScreenSaver;
    default:
      return Inhibitor::kNone;
  }
}

void DesktopSession::TryInhibit(Inhibitor how) {
  while (how != Inhibitor::kNone &&
         !(how == Inhibitor::kLogin1 ? SystemBus() : session_).isConnected())
    how = After(how);
  deadline_.stop();
  attempt_ = 0;
  asking_ = how;
  if (how == Inhibitor::kNone) return;
  const quint64 batch = batch_;
  const quint64 attempt = attempt_ = ++attempts_;
  deadline_.start(answerDeadlineMs);
  const auto gaveUp = [this, attempt] { GaveUp(attempt); };
  // The answer of a service that grants a number to hand back when letting go.
  const auto cookieReply = [this, batch, gaveUp, how](const QDBusMessage& reply) {
    const QList<QVariant> args = reply.arguments();
    if (reply.type() != QDBusMessage::ReplyMessage || args.isEmpty()) return gaveUp();
    Grant grant;
    grant.way = how;
    grant.cookie = args.first().toUInt();
    Granted(batch, grant);
  };
  switch (how) {
    case Inhibitor::kNone:
      return;
    case Inhibitor::kPortal: {
      // The request stays open as long as the inhibitor holds; its Response says whether the
      // portal's back end granted it at all (outside GNOME it often refuses).
      const QString token = QStringLiteral("quorbit%1").arg(attempt);
      const QString expected = PortalRequestPath(session_.baseService(), token);
      portalRequests_[expected] = PortalRequest{batch, attempt};
      QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                         kPortalInhibit, QStringLiteral("Inhibit"));
      call << QString() << kPortalSuspendAndIdle
           << QVariantMap{{QStringLiteral("reason"), reason_},
                          {QStringLiteral("handle_token"), token}};
      Call(session_, call, [this, expected, gaveUp](const QDBusMessage& reply) {
        const QList<QVariant> args = reply.arguments();
        const bool ok = reply.type() == QDBusMessage::ReplyMessage && !args.isEmpty() &&
                        args.first().canConvert<QDBusObjectPath>();
        const QString handle = ok ? args.first().value<QDBusObjectPath>().path() : QString();
        const auto it = portalRequests_.find(expected);
        if (it == portalRequests_.end()) {
          // Answered already, or closed with its batch; a portal that chose a path of its own
          // gets that one closed too.
          if (ok && handle != expected) ClosePortalRequest(handle);
          return;
        }
        if (!ok) {
          portalRequests_.erase(it);
          return gaveUp();
        }
        if (handle != expected) {
          const PortalRequest request = it->second;
          portalRequests_.erase(it);
          portalRequests_[handle] = request;
        }
      });
      return;
    }
    case Inhibitor::kLogin1: {
      QDBusMessage call = QDBusMessage::createMethodCall(kLogin1Service, kLogin1Path,
                                                         kLogin1Manager, QStringLiteral("Inhibit"));
      call << QStringLiteral("sleep:idle") << QStringLiteral("quorbit") << reason_
           << QStringLiteral("block");
      Call(SystemBus(), call, [this, batch, gaveUp](const QDBusMessage& reply) {
        const QList<QVariant> args = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || args.isEmpty() ||
            !args.first().canConvert<QDBusUnixFileDescriptor>())
          return gaveUp();
        Grant grant;
        grant.way = Inhibitor::kLogin1;
        grant.login1Fd = args.first().value<QDBusUnixFileDescriptor>();
        if (!grant.login1Fd.isValid()) return gaveUp();
        Granted(batch, grant);
      });
      return;
    }
    case Inhibitor::kPowerManager: {
      QDBusMessage call = QDBusMessage::createMethodCall(
          kPowerManagerService, kPowerManagerPath, kPowerManagerInhibit, QStringLiteral("Inhibit"));
      call << QStringLiteral("quorbit") << reason_;
      Call(session_, call, cookieReply);
      return;
    }
    case Inhibitor::kScreenSaver: {
      QDBusMessage call = QDBusMessage::createMethodCall(
          kScreenSaverService, kScreenSaverPath, kScreenSaverService, QStringLiteral("Inhibit"));
      call << QStringLiteral("quorbit") << reason_;
      Call(session_, call, cookieReply);
      return;
    }
  }
}

void DesktopSession::onPortalResponse(uint response, const QVariantMap&,
                                      const QDBusMessage& message) {
  const auto it = portalRequests_.find(message.path());
  if (it == portalRequests_.end()) return;
  const PortalRequest request = it->second;
  portalRequests_.erase(it);
  // Refused (1: by the user, 2: otherwise), the request is gone already.
  if (response != 0) return GaveUp(request.attempt);
  Grant grant;
  grant.way = Inhibitor::kPortal;
  grant.portalHandle = message.path();
  Granted(request.batch, grant);
}

// Whatever the batch no longer wants (it has ended, or holds another already) is let go.
// The search is over once a grant is kept, even a late one: a way still being asked is let go
// when it grants.
void DesktopSession::Granted(quint64 batch, const Grant& grant) {
  if (!running_ || batch != batch_ || held_.way != Inhibitor::kNone) return Release(grant);
  held_ = grant;
  deadline_.stop();
  attempt_ = 0;
}

void DesktopSession::GaveUp(quint64 attempt) {
  if (attempt == 0 || attempt != attempt_) return;
  // Still searching, so the batch runs and holds nothing.
  TryInhibit(After(asking_));
}

void DesktopSession::ClosePortalRequest(const QString& handle) {
  session_.send(QDBusMessage::createMethodCall(kPortalService, handle, kPortalRequest,
                                               QStringLiteral("Close")));
}

void DesktopSession::Release(const Grant& grant) {
  switch (grant.way) {
    case Inhibitor::kNone:
      return;
    case Inhibitor::kPortal:
      return ClosePortalRequest(grant.portalHandle);
    case Inhibitor::kLogin1:
      // login1 lets go once every copy of its descriptor is closed: the grant's goes with the
      // grant (held_ is cleared, a late one dropped), the reply's with its watcher.
      return;
    case Inhibitor::kPowerManager: {
      QDBusMessage release =
          QDBusMessage::createMethodCall(kPowerManagerService, kPowerManagerPath,
                                         kPowerManagerInhibit, QStringLiteral("UnInhibit"));
      release << grant.cookie;
      session_.send(release);
      return;
    }
    case Inhibitor::kScreenSaver: {
      QDBusMessage release = QDBusMessage::createMethodCall(
          kScreenSaverService, kScreenSaverPath, kScreenSaverService, QStringLiteral("UnInhibit"));
      release << grant.cookie;
      session_.send(release);
      return;
    }
  }
}

void DesktopSession::ReleaseInhibitor() {
  deadline_.stop();
  attempt_ = 0;
  asking_ = Inhibitor::kNone;
  Release(held_);
  held_ = Grant();
  // Requests the portal has not answered: closed now, since the portal takes quorbit's calls
  // in order and so the Close after the Inhibit. Their Response never comes.
  for (const auto& request : portalRequests_) ClosePortalRequest(request.first);
  portalRequests_.clear();
}

void DesktopSession::Notify(int converted, int failed, const QString& reason,
                            const std::string& folder) {
  if (!session_.isConnected()) return;
  const QString summary = Summary(converted, failed);
  const QString body = failed > 0 ? reason : QString();
  const QString escaped = EscapedForMarkup(body);
  if (escaped == body) {
    SendNotify(summary, body, folder);
    return;
  }
  // Only a server that renders markup may be sent it: one that does not shows the body as it
  // is, "&amp;" and all. A server that cannot say is sent the text as it is.
  const QDBusMessage capabilities =
      QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                     kNotificationsService, QStringLiteral("GetCapabilities"));
  Call(session_, capabilities, [this, summary, body, escaped, folder](const QDBusMessage& reply) {
    const bool markup = reply.type() == QDBusMessage::ReplyMessage &&
                        !reply.arguments().isEmpty() &&
                        reply.arguments().first().toStringList().contains(kBodyMarkup);
    SendNotify(summary, markup ? escaped : body, folder);
  });
}

void DesktopSession::SendNotify(const QString& summary, const QString& body,
                                const std::string& folder) {
  QStringList actions{QStringLiteral("default"), tr("Show quorbit")};
  if (!folder.empty()) actions << kOpenFolderAction << tr("Open Folder");
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QString(kDesktopEntry)},
                          {QStringLiteral("category"), QStringLiteral("transfer.complete")}};
  QDBusMessage call = QDBusMessage::createMethodCall(
      kNotificationsService, kNotificationsPath, kNotificationsService, QStringLiteral("Notify"));
  call << QStringLiteral("quorbit") << notification_ << QStringLiteral("quorbit") << summary << body
       << actions << hints << -1;
  // However late the id comes (a server busy or frozen past the batch's end), it is taken:
  // until then the actions of the notification shown before keep their folder.
  ++notifying_;
  Call(session_, call, [this, folder](const QDBusMessage& reply) {
    --notifying_;
    std::vector<EarlyAction> due;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      notification_ = reply.arguments().first().toUInt();
      notifier_ = reply.service();
      notifiedFolder_ = folder;
      // An action said before the answer that names its id (the server's signal overtook the
      // reply on its way here) is done now.
      for (auto it = earlyActions_.begin(); it != earlyActions_.end();) {
        if (it->id == notification_ && it->sender == notifier_) {
          due.push_back(*it);
          it = earlyActions_.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (notifying_ == 0) earlyActions_.clear();
    for (const EarlyAction& early : due) Act(early.id, early.action, early.sender);
  });
}

void DesktopSession::onActionInvoked(uint id, const QString& action, const QDBusMessage& message) {
  if (id != 0 && (id != notification_ || message.service() != notifier_) && notifying_ > 0) {
    // A few are kept while an answer is awaited: the id may be the one it brings.
    constexpr size_t kEarlyActionsKept = 8;
    if (earlyActions_.size() < kEarlyActionsKept)
      earlyActions_.push_back(EarlyAction{id, action, message.service()});
    return;
  }
  Act(id, action, message.service());
}

void DesktopSession::Act(uint id, const QString& action, const QString& sender) {
  if (id == 0 || id != notification_ || sender != notifier_) return;
  if (action == QLatin1String("default")) {
    if (raiseWindow) raiseWindow();
  } else if (action == QLatin1String(kOpenFolderAction)) {
    if (openFolder && !notifiedFolder_.empty()) openFolder(notifiedFolder_);
  }
}

}  // namespace quorbit
