// The differences between Qt 5.15 (the program for Windows 7, 8 and 8.1 and 32-bit Windows) and
// Qt 6 that the program's code meets, in one place. Everything else is written in the part of
// Qt's interface the two share.
#pragma once

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QtGlobal>
#include <cstddef>

// Qt 6.6 added the palette's accent role (Debian 13 has Qt 6.8; Debian 12 has 6.4).
#define VELTARO_QT_HAS_ACCENT (QT_VERSION >= QT_VERSION_CHECK(6, 6, 0))

namespace veltaro::ui::qt {

// Qt 6 counts characters and elements in qsizetype, Qt 5 in int.
using QtSize = decltype(QString().size());

inline QtSize QtSizeOf(std::size_t n) {
  return static_cast<QtSize>(n);
}

inline QString QtTranslationsFolder() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
  return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Qt 6 scales for the screen's DPI by itself, by the exact factor; Qt 5 does it only when asked,
// and rounds the factor to a whole number (150 % would draw at 200 %) unless told otherwise.
// Must precede the QGuiApplication.
inline void ScaleForScreenDpi() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// The installed families that cover a writing system: a static function in Qt 6, a member of
// an instance in Qt 5.
inline QStringList FontFamilies(QFontDatabase::WritingSystem system) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return QFontDatabase::families(system);
#else
  return QFontDatabase().families(system);
#endif
}

// Whether a label shows a picture. A template, so that code without Qt Widgets can include this
// header.
template <class Label>
bool HasPixmap(const Label& label) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return !label.pixmap().isNull();
#else
  return !label.pixmap(Qt::ReturnByValue).isNull();
#endif
}

}  // namespace veltaro::ui::qt
