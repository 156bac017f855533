/*
 * Test helpers for the window: ending the program through its orderly shutdown under a one-minute
 * watchdog, polling a condition while pumping Qt events, copying the encoder package, writing a
 * plain JPEG and reading the list back as text rows.
 */
#include "gui_support.h"

#include <signal.h>
#include <unistd.h>

#include <QImage>
#include <QTimer>

#include <filesystem>

#include "main/orderly_shutdown.h"

namespace gui_testing {

bool EndFromOutside(quorbit::TForm1& form, int signal) {
  // The shutdown object must be in place before the signal is raised so its handler catches it.
  quorbit::OrderlyShutdown shutdown(&form);
  if (!shutdown.catchesSignals()) return false;
  bool watchdogFired = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // The watchdog quits a hung loop, and watchdogFired tells that apart from a real shutdown.
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    watchdogFired = true;
    QCoreApplication::quit();
  });
  watchdog.start(std::chrono::seconds(60));
  if (signal != 0) {
    if (kill(getpid(), signal) != 0) return false;
  } else {
    // The zero-delay timer runs only once exec below has started the loop it ends.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  }
  QCoreApplication::exec();
  return !watchdogFired;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return testing_support::WaitUntil(
      [&] {
        // Each poll handles at most 5 ms of pending events, so the condition sees the window's
        // updates.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
      },
      timeout);
}

void InstallEncoderPackage(const std::string& appFolder) {
  std::filesystem::copy_file(QUORBIT_APP_DIR "norcel.dll", appFolder + "/norcel.dll",
                             std::filesystem::copy_options::overwrite_existing);
}

void WriteJpeg(const std::string& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  if (!image.save(QString::fromStdString(path), "JPG"))
    throw std::runtime_error("cannot write the test's JPEG " + path);
}

std::vector<std::vector<std::string>> VisibleRows(const quorbit::TForm1& form) {
  std::vector<std::vector<std::string>> rows;
  // Only top-level items count, each read as columns 0 to 2.
  for (int i = 0; i < form.suiListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = form.suiListView1->topLevelItem(i);
    rows.push_back(
        {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()});
  }
  return rows;
}

}  // namespace gui_testing
