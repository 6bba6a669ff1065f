// Start-up on Linux desktops (xcb, Wayland) and the offscreen platform.
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <malloc.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <bit>
#include <future>

#include "qt/platform/files.h"
#include "qt/platform/platform.h"

// The window icon lives in a static library, where the linker keeps only what something names;
// Qt's macro declares the set's function where it stands, so this is outside any namespace.
static void NameBuiltInIcons() {
  Q_INIT_RESOURCE(icons);
}

namespace veltaro::ui::qt::platform {

namespace {

std::future<void>& FontConfiguration() {
  static std::future<void> reading;
  return reading;
}

// Qt reads the font configuration on its first use of a font, after it has connected to the
// display; reading it on another thread meanwhile takes it off the way to the first frame.
// Qt's GUI library has already brought fontconfig into the process, so it is looked up, not
// linked; fontconfig keeps the configuration it read and Qt's own call then finds it.
void ReadFontConfiguration() {
  using Init = int (*)();
  if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

// Runs inside the QApplication's constructor, once the platform plugin and the input method
// (compose, ibus, ...) are loaded.
void AfterPlatform() {
  if (FontConfiguration().valid()) FontConfiguration().wait();
  // Nothing the windows draw needs another plugin on these platforms, yet Qt would go on
  // searching its plugin folder and load every image format to decode the menu bar's built-in
  // PNG icon. Wayland loads its shell integration when the first window appears, and plugins
  // asked for by name (-plugin, QT_QPA_GENERIC_PLUGINS) are loaded after this point: those keep
  // the search.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen")) return;
  if (qEnvironmentVariableIsSet("QT_QPA_GENERIC_PLUGINS") ||
      QCoreApplication::arguments().contains(QLatin1String("-plugin")))
    return;
  QCoreApplication::setLibraryPaths({});
}

}  // namespace

void HoldStandardDescriptors() {
  // A closed 2 was taken by the X connection, and Qt's first warning went into the X socket: the
  // window never came. /dev/null is opened the other way round (written for standard input,
  // read for output and error), so that the stream still fails as a closed one does and --help
  // can tell that its text went nowhere. open() takes the lowest free descriptor, the one asked
  // for, as the lower ones are open by then.
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
      open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
}

void BeforeApplication() {
  // The window class (WM_CLASS) names the program whatever file it was started from, so that a
  // dock or task bar finds the menu entry whose StartupWMClass names it; Wayland compositors
  // match the desktop entry's own name instead.
  QCoreApplication::setApplicationName(QStringLiteral("veltaro"));
  QGuiApplication::setDesktopFileName(QStringLiteral("ru.veltaro.veltaro"));
  // Two allocation arenas: the main thread's and one that the font configuration thread takes.
  // Sharing one, the two threads took turns at its lock some fifty times while the constructor
  // ran, each turn a wait in the kernel; as many arenas as Qt's threads would map one for each.
  // Measured in paired rounds against one arena: 0.45 ms less processor time and the first paint
  // 0.1–0.3 ms sooner, for 90 KiB. The program's other threads are idle and share the second.
  mallopt(M_ARENA_MAX, 2);
  if (!FontConfiguration().valid())
    FontConfiguration() = std::async(std::launch::async, ReadFontConfiguration);
  qAddPreRoutine(AfterPlatform);
}

void AfterApplication() {
  // Qt has just taken the C library's locale from the environment. Under a locale that cannot
  // write Cyrillic (LANG unset means the C locale) X11 would get each window's legacy title
  // (WM_NAME) as raw bytes labelled Latin-1; a UTF-8 character set for text conversion alone
  // gives it the right title, and the regional formats, which Qt reads from the environment,
  // stay the pupil's.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  // Every window carries the menu entry's icon (_NET_WM_ICON), built in so that it shows whether
  // or not the icon theme has it. Its pictures were decoded when the program was built
  // (veltaro_icon_pixels): each is read where it lies, and the pixmap made from it is what Qt
  // would make from the decoded file.
  static_assert(std::endian::native == std::endian::little, "the pixels are stored little-endian");
  NameBuiltInIcons();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    const QResource pixels(QStringLiteral(":/icons/%1.argb").arg(size));
    if (pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64(size) * size * 4)
      continue;
    icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, QImage::Format_ARGB32)));
  }
  QGuiApplication::setWindowIcon(icon);
  AddFaces();
}

// The desktop's GTK theme, by the two places a program reads it from without asking another
// process: GTK_THEME, which overrides the theme for every GTK program, and the user's GTK 3
// settings, which XFCE, MATE, LXDE and a desktop without a settings service keep. GNOME's
// high-contrast switch (org.gnome.desktop.a11y.interface) lives in dconf behind the session bus,
// a round trip the start does not wait for; its pupils use the key.
bool DesktopAsksHighContrast() {
  const auto high = [](const QString& theme) {
    return theme.contains(QLatin1String("HighContrast"), Qt::CaseInsensitive);
  };
  if (qEnvironmentVariableIsSet("GTK_THEME")) return high(qEnvironmentVariable("GTK_THEME"));
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QLatin1String("/.config");
  QFile settings(config + QLatin1String("/gtk-3.0/settings.ini"));
  if (!settings.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  while (!settings.atEnd()) {
    const QString line = QString::fromUtf8(settings.readLine()).trimmed();
    const auto equals = line.indexOf(u'=');
    if (equals > 0 && line.left(equals).trimmed() == QLatin1String("gtk-theme-name"))
      return high(line.mid(equals + 1));
  }
  return false;
}

// Standard output and error are the terminal's already.
void AttachTerminal() {}

QString QtCatalogueFolder() {
  return CatalogueFolder();
}

}  // namespace veltaro::ui::qt::platform
