// Build step for the Linux window icon: one of its pictures as the pixels Qt's PNG reader gives
// (32-bit ARGB, not premultiplied, rows of width × 4 bytes in the machine's byte order), so that
// the program makes the icon from them at start instead of decoding six files.
//   veltaro_icon_pixels picture.png pixels.argb
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s picture.png pixels.argb\n", argv[0]);
    return 2;
  }
  QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) {
    std::fprintf(stderr, "%s: not a picture Qt can read\n", argv[1]);
    return 1;
  }
  picture = std::move(picture).convertToFormat(QImage::Format_ARGB32);
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
    return 1;
  }
  const qint64 row = qint64(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y)
    if (out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), row) != row) break;
  if (!out.flush() || out.error() != QFileDevice::NoError) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
