/*
 * A test double for desktop D-Bus services. DesktopStandIn claims the chosen service names on its
 * own bus connection and answers every method call under their object paths through Handle. It
 * records calls, launcher Update signals and barrier signals under one mutex so tests can read
 * them from outside. Replies and follow-up signals can be held by path prefix and sent later by
 * ReleaseHeld. Eventually pumps the Qt event loop while a test waits on those records, and the
 * helpers at the end pull progress values and closed handle paths out of them.
 */
#include "desktop_support.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace desktop_testing {

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    // After the deadline the condition gets one last check, so a change made during the final
    // round of event processing still counts.
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    // Lets queued bus messages be dispatched between checks, for at most 10 ms each round.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

namespace {
// Numbers each BusConnection so every one gets its own connection name; it is atomic so concurrent
// constructions cannot share a number.
std::atomic<int> connections{0};

// a{sv} arrives as a QDBusArgument; everything else as it is.
QVariantList Plain(const QVariantList& args) {
  QVariantList out;
  for (const QVariant& arg : args) {
    if (arg.canConvert<QDBusArgument>()) {
      const QDBusArgument dbus = arg.value<QDBusArgument>();
      if (dbus.currentSignature() == QLatin1String("a{sv}")) {
        out << qdbus_cast<QVariantMap>(dbus);
        continue;
      }
    }
    out << arg;
  }
  return out;
}
}  // namespace

// Qt keys connections by name, so a distinct name per object (the first is quorbit-test-1) lets
// the destructor drop just this connection.
BusConnection::BusConnection(const std::string& address)
    : name_(QStringLiteral("quorbit-test-%1").arg(++connections)),
      connection_(QDBusConnection::connectToBus(QString::fromStdString(address), name_)) {}

BusConnection::~BusConnection() {
  QDBusConnection::disconnectFromBus(name_);
}

// One object path (and those under it) of the stand-in.
class DesktopStandIn::Service : public QDBusVirtualObject {
 public:
  explicit Service(DesktopStandIn* owner) : owner_(owner) {}
  // Gets every message for the registered path and the paths below it; the result tells Qt whether
  // the message was handled.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    return owner_->Handle(message);
  }
  QString introspect(const QString&) const override { return {}; }

 private:
  DesktopStandIn* owner_;
};

// ready_ stays true only if the connection, each service name, each virtual object and both signal
// matches succeed; after the first failure, short-circuiting skips the remaining steps.
DesktopStandIn::DesktopStandIn(const std::string& address, const Services& services)
    : bus_(address), services_(services) {
  QDBusConnection& bus = bus_.get();
  ready_ = bus.isConnected();
  // objects_ keeps each Service alive while it is registered; SubPath also routes child paths,
  // such as portal request paths, to Handle.
  const auto serve = [&](const char* name, const char* path) {
    objects_.push_back(std::make_unique<Service>(this));
    ready_ = ready_ && bus.registerService(QString::fromLatin1(name)) &&
             bus.registerVirtualObject(QString::fromLatin1(path), objects_.back().get(),
                                       QDBusConnection::SubPath);
  };
  if (services.notifications)
    serve("org.freedesktop.Notifications", "/org/freedesktop/Notifications");
  // The portal name is claimed for either flag; portalRefuses only changes the Response code sent
  // back.
  if (services.portal || services.portalRefuses)
    serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop");
  if (services.powerManager)
    serve("org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit");
  if (services.screenSaver || services.screenSaverRefuses)
    serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver");
  if (services.login1) serve("org.freedesktop.login1", "/org/freedesktop/login1");
  // Matches the launcher Update signal from any sender and path; onUpdate records each one.
  ready_ = ready_ &&
           bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                       QStringLiteral("Update"), this, SLOT(onUpdate(QDBusMessage)));
  // Barrier signals are only counted, for ReceivedAllFrom.
  ready_ = ready_ && bus.connect(QString(), QString(), QStringLiteral("org.quorbit.Test"),
                                 QStringLiteral("Barrier"), this, SLOT(onBarrier(QDBusMessage)));
}

DesktopStandIn::~DesktopStandIn() {
  QDBusConnection& bus = bus_.get();
  // All five paths are unregistered whichever ones were registered; UnregisterTree also drops the
  // sub-path registrations.
  for (const char* path : {"/org/freedesktop/Notifications", "/org/freedesktop/portal/desktop",
                           "/org/freedesktop/PowerManagement/Inhibit",
                           "/org/freedesktop/ScreenSaver", "/org/freedesktop/login1"})
    bus.unregisterObject(QString::fromLatin1(path), QDBusConnection::UnregisterTree);
  // Closes the read end kept from the last login1 Inhibit.
  if (login1Read_ >= 0) close(login1Read_);
}

QString DesktopStandIn::uniqueName() const {
  return const_cast<BusConnection&>(bus_).get().baseService();
}

// An empty member returns every call; copies are returned under the lock so handlers can keep
// appending.
std::vector<DesktopStandIn::Event> DesktopStandIn::Calls(const QString& member) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (member.isEmpty()) return calls_;
  std::vector<Event> out;
  for (const Event& e : calls_)
    if (e.member == member) out.push_back(e);
  return out;
}

std::vector<DesktopStandIn::Event> DesktopStandIn::Updates() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return updates_;
}

// Later replies whose path starts with path are held; an empty path matches every reply.
void DesktopStandIn::HoldReplies(const QString& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  holding_ = true;
  holdPath_ = path;
}

// The held list is swapped out under the lock and sent without it; Calls locks the same
// non-recursive mutex, so it must run after the lock is released.
void DesktopStandIn::ReleaseHeld() {
  std::vector<QDBusMessage> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = false;
    held.swap(held_);
  }
  const std::vector<Event> closes = Calls(QStringLiteral("Close"));
  for (const QDBusMessage& reply : held) {
    const bool closed = std::any_of(closes.begin(), closes.end(),
                                    [&](const Event& close) { return close.path == reply.path(); });
    // A held signal for a path that has since had a Close call is dropped, for example a portal
    // Response whose request was closed while held; method replies are always sent.
    if (reply.type() == QDBusMessage::SignalMessage && closed) continue;
    bus_.get().send(reply);
  }
}

// path is the called path for a method reply, or the signal's own path.
void DesktopStandIn::Reply(const QDBusMessage& reply, const QString& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (holding_ && path.startsWith(holdPath_)) {
      held_.push_back(reply);
      return;
    }
  }
  bus_.get().send(reply);
}

// Emits ActionInvoked as the server would when the user picks action on notification id.
void DesktopStandIn::InvokeAction(uint id, const QString& action) {
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                   QStringLiteral("org.freedesktop.Notifications"),
                                                   QStringLiteral("ActionInvoked"));
  signal << id << action;
  bus_.get().send(signal);
}

// True only after a login1 Inhibit, once every copy of the write end is closed: a zero-timeout
// poll reports the read end readable and read returns 0, meaning end of file.
bool DesktopStandIn::Login1Released() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (login1Read_ < 0) return false;
  pollfd p{login1Read_, POLLIN, 0};
  char byte;
  return poll(&p, 1, 0) == 1 && read(login1Read_, &byte, 1) == 0;
}

bool DesktopStandIn::Handle(const QDBusMessage& message) {
  const QString member = message.member();
  const QString interface = message.interface();
  // event.replied starts empty; each branch fills in what the reply carries.
  Event event{member, message.path(), message.service(), Plain(message.arguments()), {}};
  QDBusMessage reply;
  QVariantList answer;  // what the reply carries, when it is not what the event records
  QDBusMessage later;   // a signal that follows the reply
  if (interface == QLatin1String("org.freedesktop.Notifications") &&
      member == QLatin1String("Notify")) {
    std::lock_guard<std::mutex> lock(mutex_);
    // nextId_ is shared by notification ids, portal tokens and inhibit cookies, so no two of them
    // repeat.
    event.replied << nextId_++;
  } else if (interface == QLatin1String("org.freedesktop.Notifications") &&
             member == QLatin1String("GetCapabilities")) {
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    if (services_.bodyMarkup) capabilities << QStringLiteral("body-markup");
    event.replied << capabilities;
  } else if (interface == QLatin1String("org.freedesktop.portal.Inhibit") &&
             member == QLatin1String("Inhibit")) {
    // The request's path: the caller's unique name and its handle_token, as the portal makes it.
    QString sender = message.service().mid(1).replace(u'.', u'_');
    // The options a{sv} is the third argument, which Plain has already turned into a map.
    QString token = event.args.value(2).toMap().value(QStringLiteral("handle_token")).toString();
    if (token.isEmpty()) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Without a token one is made up from the counter, for example t5.
      token = QStringLiteral("t%1").arg(nextId_++);
    }
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    event.replied << QVariant::fromValue(QDBusObjectPath(request));
    QDBusMessage response = QDBusMessage::createTargetedSignal(
        message.service(), request, QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"));
    // The Response carries code 2 when portalRefuses is set and 0 otherwise, with empty results;
    // it is sent after the reply.
    response << uint(services_.portalRefuses ? 2 : 0) << QVariantMap();
    later = response;
  } else if ((interface == QLatin1String("org.freedesktop.ScreenSaver") ||
              interface == QLatin1String("org.freedesktop.PowerManagement.Inhibit")) &&
             member == QLatin1String("Inhibit")) {
    if (interface == QLatin1String("org.freedesktop.ScreenSaver") && services_.screenSaverRefuses) {
      reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                       QStringLiteral("inhibiting is not allowed here"));
    } else {
      std::lock_guard<std::mutex> lock(mutex_);
      // The cookie is the counter times 1000, so a counter value of 3 gives 3000.
      event.replied << nextId_++ * 1000u;
    }
  } else if (interface == QLatin1String("org.freedesktop.login1.Manager") &&
             member == QLatin1String("Inhibit")) {
    int ends[2];
    // If the pipe cannot be made, returning false leaves the call unhandled.
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // The stand-in keeps the read end; once every copy of the write end handed out is
    // closed, reading it gives end of file.
    answer << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
    // QDBusUnixFileDescriptor holds its own duplicate, so this copy of the write end can be closed
    // right away.
    close(ends[1]);
    // The event records a label, while the reply carries the descriptor from answer.
    event.replied << QStringLiteral("descriptor");
    std::lock_guard<std::mutex> lock(mutex_);
    // Only one read end is kept; a new Inhibit replaces the earlier one.
    if (login1Read_ >= 0) close(login1Read_);
    login1Read_ = ends[0];
  }
  // Close, UnInhibit and the rest return nothing.
  if (reply.type() == QDBusMessage::InvalidMessage)
    reply = message.createReply(answer.isEmpty() ? event.replied : answer);
  answer.clear();
  // Recorded once answered: a test that has seen the call and then releases held messages
  // has them follow this answer on the bus.
  Reply(reply, message.path());
  // The Response goes through Reply under its request path, so a hold on a prefix such as the
  // portal request path holds it too.
  if (later.type() != QDBusMessage::InvalidMessage) Reply(later, later.path());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(event);
  }
  return true;
}

int DesktopStandIn::Barriers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return barriers_;
}

bool DesktopStandIn::ReceivedAllFrom(const QDBusConnection& from) {
  // Waits for one barrier more than have arrived so far.
  const int expected = Barriers() + 1;
  // A copy, because send is not const.
  QDBusConnection sender(from);
  // The bus delivers one connection's messages in order, so once this barrier arrives, everything
  // from sent before it has arrived too.
  if (!sender.send(QDBusMessage::createSignal("/org/quorbit/test", "org.quorbit.Test", "Barrier")))
    return false;
  return Eventually([&] { return Barriers() >= expected; });
}

void DesktopStandIn::onBarrier(const QDBusMessage&) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++barriers_;
}

void DesktopStandIn::onUpdate(const QDBusMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  updates_.push_back(
      Event{message.member(), message.path(), message.service(), Plain(message.arguments()), {}});
}

QVariantMap PropertiesOf(const DesktopStandIn::Event& update) {
  // An Update signal carries the properties a{sv} as its second argument; a missing one gives an
  // empty map.
  return update.args.value(1).toMap();
}

std::vector<double> ProgressOf(const std::vector<DesktopStandIn::Event>& updates) {
  std::vector<double> out;
  for (const auto& update : updates) {
    const QVariantMap properties = PropertiesOf(update);
    // Updates without a progress property are skipped.
    if (properties.contains("progress")) out.push_back(properties.value("progress").toDouble());
  }
  return out;
}

std::vector<QString> ClosedHandles(const DesktopStandIn& standIn) {
  std::vector<QString> out;
  // Each Close call's path is the handle that was closed.
  for (const auto& call : standIn.Calls("Close")) out.push_back(call.path);
  return out;
}

}  // namespace desktop_testing
