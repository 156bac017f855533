// What start_bench compares quorbit's start with: a bare Qt window, nothing in it.
//
//   bare_window WIDTH HEIGHT
#include <cstdlib>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  // Frameless, as quorbit's window is.
  QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle("bare");
  window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  window.show();
  return app.exec();
}
