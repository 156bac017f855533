/*
 * Catches any exception escaping Qt's delivery of an event, passes it to onException when set or
 * prints it to stderr, and lets the event loop go on.
 */
#include "main/quorbit_application.h"

#include <cstdio>
#include <stdexcept>

namespace quorbit {

bool QuorbitApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (onException)
      onException(e);
    else
      std::fprintf(stderr, "quorbit: %s\n", e.what());
  } catch (...) {
    // Anything not derived from std::exception gets a translated generic message, so onException
    // always receives a std::exception.
    const std::runtime_error unknown(
        QCoreApplication::translate("quorbit::QuorbitApplication", "An unexpected error occurred.")
            .toStdString());
    if (onException)
      onException(unknown);
    else
      std::fprintf(stderr, "quorbit: %s\n", unknown.what());
  }
  // Reached only after a catch; the event counts as unhandled.
  return false;
}

}  // namespace quorbit
