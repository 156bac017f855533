// A stand-in for the desktop's services on a test's private bus: a connection of its own that
// owns the services' names, records every call made to them and every launcher entry update
// sent on the bus, and answers the way the real services do (or holds its answers back, or
// refuses). Lives in the test process; its calls arrive through the bus's daemon like any
// other program's.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace desktop_testing {

// Processes Qt's events until condition holds or timeout has passed; its last value.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A connection of its own to the bus at address, under a name no other connection has; it is
// disconnected on destruction.
class BusConnection {
 public:
  explicit BusConnection(const std::string& address);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;
  QDBusConnection& get() { return connection_; }

 private:
  QString name_;
  QDBusConnection connection_;
};

class DesktopStandIn : public QObject {
  Q_OBJECT

 public:
  struct Services {
    bool notifications = false;
    bool bodyMarkup = false;  // ... whose GetCapabilities lists "body-markup"
    // org.freedesktop.portal.Desktop with its Inhibit: a request at the path the caller's
    // handle_token names, then its Response, 0 ...
    bool portal = false;
    // ... or 2, as xdg-desktop-portal-gtk answers outside GNOME
    bool portalRefuses = false;
    bool powerManager = false;  // org.freedesktop.PowerManagement's Inhibit
    bool screenSaver = false;
    bool screenSaverRefuses = false;  // ... whose Inhibit answers with an error
    bool login1 = false;  // org.freedesktop.login1 (on the bus standing for the system bus)
  };

  // One call to a service, or one launcher entry update (member "Update").
  struct Event {
    QString member;
    QString path;
    QString sender;
    QVariantList args;  // a{sv} arguments as QVariantMap
    QVariantList replied;
  };

  DesktopStandIn(const std::string& address, const Services& services);
  ~DesktopStandIn() override;

  // False when a name could not be owned; the reason is printed by the test.
  bool ready() const { return ready_; }
  QString uniqueName() const;

  // Every call and update so far, in the order each kind arrived.
  std::vector<Event> Calls(const QString& member = QString()) const;
  std::vector<Event> Updates() const;

  // From now on calls are recorded at once but answered only at ReleaseHeld(): those to an
  // object under `path` (all, without one), the portal's Responses with their requests'
  // paths. A Response to a request closed meanwhile is never sent, as with the real portal.
  void HoldReplies(const QString& path = QString());
  void ReleaseHeld();

  // The notification server emits ActionInvoked(id, action).
  void InvokeAction(uint id, const QString& action);

  // True once every copy of the last descriptor login1 handed out is closed.
  bool Login1Released() const;

  // How many org.quorbit.Test.Barrier signals have arrived, from anyone.
  int Barriers() const;
  // Waits until everything sent on `from` so far has reached the stand-in: a barrier signal
  // sent on that connection arrives after it all, since one sender's messages keep their
  // order. False at the deadline.
  bool ReceivedAllFrom(const QDBusConnection& from);

 private slots:
  void onUpdate(const QDBusMessage& message);
  void onBarrier(const QDBusMessage& message);

 private:
  class Service;
  bool Handle(const QDBusMessage& message);
  // Sends reply (or signal) now, or holds it when it concerns an object under the held path.
  void Reply(const QDBusMessage& reply, const QString& path);

  BusConnection bus_;
  Services services_;
  bool ready_ = true;
  std::vector<std::unique_ptr<Service>> objects_;

  mutable std::mutex mutex_;
  std::vector<Event> calls_;
  std::vector<Event> updates_;
  bool holding_ = false;
  QString holdPath_;
  std::vector<QDBusMessage> held_;
  uint nextId_ = 1;
  int barriers_ = 0;
  int login1Read_ = -1;
};

// What the stand-in saw: the properties of a launcher Update, the progress values the
// launcher entry was sent (in order), and the inhibitor handles closed.
QVariantMap PropertiesOf(const DesktopStandIn::Event& update);
std::vector<double> ProgressOf(const std::vector<DesktopStandIn::Event>& updates);
std::vector<QString> ClosedHandles(const DesktopStandIn& standIn);

}  // namespace desktop_testing
