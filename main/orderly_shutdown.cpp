#include "main/orderly_shutdown.h"

#include <csignal>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "main/main_window.h"
#include "platform/signal_pipe.h"

namespace quorbit {

OrderlyShutdown::OrderlyShutdown(TForm1* form, QObject* parent)
    : QObject(parent),
      form_(form),
      caught_(std::make_unique<platform::SignalPipe>(std::vector<int>{SIGTERM, SIGHUP, SIGINT})) {
  if (caught_->installed()) {
    notifier_ = new QSocketNotifier(caught_->fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
      if (!caught_->Take().empty()) Run();
    });
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // The session manager asks first and ends the program afterwards; what is saved must be
    // saved then. Closing the window afterwards no longer asks the user anything.
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Run(); });
  }
  // Whatever ends the loop otherwise still puts the package back and saves the folder.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          [this] { form_->Shutdown(); });
}

OrderlyShutdown::~OrderlyShutdown() {
  if (notifier_) notifier_->setEnabled(false);
}

bool OrderlyShutdown::catchesSignals() const {
  return caught_->installed();
}

void OrderlyShutdown::Run() {
  form_->Shutdown();
  QCoreApplication::quit();
}

}  // namespace quorbit
