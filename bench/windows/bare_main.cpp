// The reference: the least a Qt Widgets program does to show a window with one label, built
// with the same static Qt and timed by the same probe.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Лабораторный практикум. 7 класс."));
  label.show();
  return application.exec();
}
