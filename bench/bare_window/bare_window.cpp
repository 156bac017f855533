// What start_bench compares quorbit's start with: a bare Qt window, nothing in it, or with one
// line of text in it (the desktop's font), the least a window that shows words must do.
//
//   bare_window WIDTH HEIGHT [TEXT]
#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  // Frameless, as quorbit's window is.
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle("bare");
  window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  if (argc > 3) {
    auto* line = new QLabel(QString::fromLocal8Bit(argv[3]), &window);
    line->move(24, 24);
  }
  window.show();
  return app.exec();
}
