// The program's end when it is not the user who closes the window: SIGTERM, SIGHUP and
// SIGINT, and the end of the desktop session. Each runs the window's orderly shutdown and
// then ends the event loop, so that the program returns from exec() and exits normally.
#pragma once

#include <memory>

#include <QObject>

namespace platform {
class SignalPipe;
}

class QSocketNotifier;

namespace quorbit {

class TForm1;

class OrderlyShutdown : public QObject {
  Q_OBJECT

 public:
  // form must outlive the object. While it lives the three signals no longer kill the
  // process; their earlier handling comes back when it is destroyed.
  explicit OrderlyShutdown(TForm1* form, QObject* parent = nullptr);
  ~OrderlyShutdown() override;

  // False when the signals could not be caught (they then end the process as before).
  bool catchesSignals() const;

 private:
  void Run();

  TForm1* form_;
  std::unique_ptr<platform::SignalPipe> caught_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quorbit
