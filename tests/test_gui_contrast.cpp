// The high-contrast form, measured from what the windows draw: every text of every window at
// 7 : 1 or more against what is behind it, the focus frame at least two pixels wide and 3 : 1
// against both its sides at every zoom, the key switching every window there and back to the
// very pixels of the tables' form, and the desktop's GTK theme asking for it at start. Windows'
// own setting (SPI_GETHIGHCONTRAST) is read only on Windows, and so is not tried here.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "qt/contrast.h"
#include "qt/message_box.h"
#include "qt/platform/platform.h"
#include "qt/view.h"
#include "shell/shell.h"

#include "gui_main.h"
#include "message_recorder.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::WindowId;
using veltaro::ui::qt::HighContrast;
using veltaro::ui::qt::SetHighContrast;

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Distance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return r * r + g * g + bl * bl;
}

// The text's contrast in a drawing of one control: its commonest colour is what lies behind the
// text, the colour farthest from that is the text's ink.
double TextContrast(const QImage& image, QString* which = nullptr) {
  QHash<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y) | 0xFF000000u];
  QRgb back = 0;
  int most = -1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > most) most = it.value(), back = it.key();
  QRgb ink = back;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (Distance(it.key(), back) > Distance(ink, back)) ink = it.key();
  if (which) *which = QColor(ink).name() + " on " + QColor(back).name();
  return Contrast(QColor(ink), QColor(back));
}

QImage Picture(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The part of a drawing of `outer` where `w` lies, in device pixels.
QImage Part(const QImage& outer, const QWidget* w, const QWidget* in) {
  const qreal scale = outer.devicePixelRatio();
  const QRect r(w->mapTo(in, QPoint(0, 0)), w->size());
  return outer.copy(QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toRect());
}

struct FocusLine {
  int width = 0;
  double against = 0;  // the lower of the two contrasts below
};

// Along one line of pixels from outside the control inwards: the focus frame is the run of the
// colour at the first pixel the focus changed (with the pixels of that colour just outside it,
// as a box's edge is already yellow). It is measured against what lies outside it and against
// what its changed pixels were without the focus.
std::optional<FocusLine> MeasureFocus(const QVector<QRgb>& focused, const QVector<QRgb>& plain) {
  int first = 0;
  while (first < focused.size() && focused[first] == plain[first]) ++first;
  if (first == focused.size()) return std::nullopt;
  const QRgb frame = focused[first];
  int begin = first, end = first;
  while (begin > 0 && focused[begin - 1] == frame) --begin;
  while (end < focused.size() && focused[end] == frame) ++end;
  if (begin == 0) return std::nullopt;
  return FocusLine{end - begin, std::min(Contrast(QColor(frame), QColor(focused[begin - 1])),
                                         Contrast(QColor(frame), QColor(plain[first])))};
}

}  // namespace

class TestGuiContrast : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;
  // The nine windows as their tables draw them, before anything has switched the form.
  QVector<QImage> tables_;

  // The window shown and active, its start time and date fixed, so that two drawings compare.
  QWidget* open(int window) {
    QWidget* frame = program_.open(window);
    if (auto* start = frame->findChild<QLineEdit*>("Text1"); start && window == 0) {
      start->setText("12:34:56");
      frame->findChild<QLineEdit*>("Text2")->setText("24.12.2026");
    }
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame)) qWarning("the window did not become active");
    QApplication::processEvents();
    return frame;
  }

  // The window with no control focused and scrolled to its top left, as the cases before leave
  // the focus anywhere (and a screen smaller than the window, Qt 5's, scrolls to it).
  static QImage Unfocused(QWidget* frame) {
    if (QWidget* focus = frame->focusWidget()) focus->clearFocus();
    if (auto* area = frame->findChild<QScrollArea*>()) {
      area->horizontalScrollBar()->setValue(0);
      area->verticalScrollBar()->setValue(0);
    }
    return Picture(frame);
  }

  static void pressKey(QWidget* frame) {
    QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame;
    QTest::keySequence(target, veltaro::ui::qt::HighContrastKey());
  }

 private slots:
  void initTestCase() {
    QApplication::setCursorFlashTime(0);
    program_.start(message_recorder::Record);
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k) tables_ << Unfocused(open(k));
  }
  void cleanupTestCase() { program_.end(); }
  void cleanup() {
    SetHighContrast(false);
    program_->view().setZoom(1);
  }

  // Every label, box and button with a text, and the menu bar, drawn as the pupil sees them:
  // the blank boxes are given a number first, and a verdict strip its verdict.
  void everyTextAtSevenToOne_data() { program_fixture::WindowRows(); }
  void everyTextAtSevenToOne() {
    QFETCH(int, window);
    SetHighContrast(true);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    QMap<QLineEdit*, QString> kept;
    for (QLineEdit* box : client->findChildren<QLineEdit*>()) {
      kept[box] = box->text();
      if (box->text().isEmpty()) box->setText("12,5");
    }
    QMap<QLabel*, QString> keptCaptions;
    for (QLabel* label : client->findChildren<QLabel*>())
      if (label->text().isEmpty()) {
        keptCaptions[label] = label->text();
        label->setText("не правильно");
      }
    if (QWidget* focus = frame->focusWidget()) focus->clearFocus();
    const QImage drawn = Picture(client);
    QStringList low;
    int measured = 0;
    const auto measure = [&](const QImage& image, const QString& name) {
      QString which;
      const double ratio = TextContrast(image, &which);
      ++measured;
      if (ratio < 7) low << QString("%1: %2, %3 : 1").arg(name, which).arg(ratio, 0, 'f', 2);
    };
    for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisible()) measure(Part(drawn, w, client), w->objectName());
    if (auto* bar = frame->findChild<QMenuBar*>()) measure(Picture(bar), "the menu bar");
    for (auto it = kept.begin(); it != kept.end(); ++it) it.key()->setText(it.value());
    for (auto it = keptCaptions.begin(); it != keptCaptions.end(); ++it)
      it.key()->setText(it.value());
    QVERIFY(measured > 0);
    QVERIFY2(low.isEmpty(), qPrintable(low.join("\n")));
  }

  // The pop-ups are windows of their own: the menu bar's menu and a message.
  void popUpsAtSevenToOne() {
    SetHighContrast(true);
    QWidget* menuWindow = open(0);
    auto* bar = menuWindow->findChild<QMenuBar*>();
    QMenu* menu = bar->actions().front()->menu();
    menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
    QApplication::processEvents();
    const double menuRatio = TextContrast(Picture(menu));
    menu->hide();
    QVERIFY2(menuRatio >= 7, qPrintable(QString::number(menuRatio)));

    double messageRatio = 0;
    QString which;
    const auto recorder = veltaro::ui::qt::SetMessageBoxFunction(nullptr);
    QTimer::singleShot(0, [&] {
      auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!message) return;
      QApplication::processEvents();
      auto* text = message->findChild<QLabel*>("qt_msgbox_label");
      messageRatio = TextContrast(Part(Picture(message), text, message), &which);
      message->button(QMessageBox::Ok)->click();
    });
    veltaro::ui::qt::MessageBox(menuWindow, "В поле «цена деления» должно быть число.");
    veltaro::ui::qt::SetMessageBoxFunction(recorder);
    QVERIFY2(messageRatio >= 7, qPrintable(QString("%1 : 1, %2").arg(messageRatio).arg(which)));
  }

  // Each box and button, focused with the keyboard, against itself unfocused: along the middle
  // row and column, from each side, the frame the focus adds (a button's is its whole face).
  void focusFrameWideAndClear_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0})
      for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
        QTest::newRow(
            qPrintable(QString("%1 at %2").arg(DescOf(WindowId(k)).name.data()).arg(zoom)))
            << k << zoom;
  }
  void focusFrameWideAndClear() {
    QFETCH(int, window);
    QFETCH(double, zoom);
    SetHighContrast(true);
    program_->view().setZoom(zoom);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    const int least = std::max(2, int(std::lround(2 * zoom)));
    QStringList wrong;
    int controls = 0;
    for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPushButton*>(w)) continue;
      ++controls;
      client->setFocus();
      const QImage plain = Picture(client);
      w->setFocus(Qt::TabFocusReason);
      const QImage focused = Picture(client);
      // In device pixels (Qt 5's offscreen screen is not at 96 dpi).
      const qreal scale = focused.devicePixelRatio();
      const QRect r((QPointF(w->pos()) * scale).toPoint(), (QSizeF(w->size()) * scale).toSize());
      const int midY = r.center().y(), midX = r.center().x();
      QVector<QRgb> rowF, rowP, colF, colP;
      for (int x = std::max(0, r.left() - 2); x <= std::min(focused.width() - 1, r.right() + 2);
           ++x)
        rowF << focused.pixel(x, midY), rowP << plain.pixel(x, midY);
      for (int y = std::max(0, r.top() - 2); y <= std::min(focused.height() - 1, r.bottom() + 2);
           ++y)
        colF << focused.pixel(midX, y), colP << plain.pixel(midX, y);
      const auto reversed = [](QVector<QRgb> v) {
        std::reverse(v.begin(), v.end());
        return v;
      };
      const std::pair<const char*, std::optional<FocusLine>> sides[] = {
          {"left", MeasureFocus(rowF, rowP)},
          {"right", MeasureFocus(reversed(rowF), reversed(rowP))},
          {"top", MeasureFocus(colF, colP)},
          {"bottom", MeasureFocus(reversed(colF), reversed(colP))},
      };
      for (const auto& [side, line] : sides) {
        if (!line)
          wrong << QString("%1, %2: no focus frame").arg(w->objectName(), side);
        else if (line->width < least || line->against < 3)
          wrong << QString("%1, %2: %3 px at %4 : 1")
                       .arg(w->objectName(), side)
                       .arg(line->width)
                       .arg(line->against, 0, 'f', 2);
      }
    }
    QVERIFY(controls > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
  }

  // The key pressed in a window switches it and every other window, and pressed again brings
  // back the tables' form to the pixel, as it was before any switch (the cases before have
  // switched back and forth many times).
  void keySwitchesEveryWindowAndBack_data() { program_fixture::WindowRows(); }
  void keySwitchesEveryWindowAndBack() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    QCOMPARE(Unfocused(frame), tables_[window]);
    pressKey(frame);
    QTRY_VERIFY(HighContrast());
    QStringList unswitched;
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k) {
      QWidget* built = program_->window(static_cast<WindowId>(k));
      const QImage drawn = Picture(built->findChild<QWidget*>("client"));
      int black = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) black += drawn.pixel(x, y) == 0xFF000000u;
      if (black * 2 < drawn.width() * drawn.height())
        unswitched << DescOf(static_cast<WindowId>(k)).name.data();
    }
    QVERIFY2(unswitched.isEmpty(), qPrintable("not on black: " + unswitched.join(", ")));
    pressKey(open(window));
    QTRY_VERIFY(!HighContrast());
    QCOMPARE(Unfocused(open(window)), tables_[window]);
  }

  // «О программе» names the key the windows answer to.
  void helpNamesTheKey() {
    QWidget* menuWindow = open(0);
    message_recorder::recorded.clear();
    menuWindow->findChild<QAction*>("mnuProgram")->trigger();
    QTRY_COMPARE(message_recorder::recorded.size(), std::size_t(1));
    const QString key = veltaro::ui::qt::HighContrastKey().toString(QKeySequence::PortableText);
    QVERIFY2(message_recorder::recorded.front().text.contains(key),
             qPrintable(message_recorder::recorded.front().text));
  }

  // What the desktop says at start: GTK_THEME where it is set, otherwise the user's GTK 3
  // settings. A high-contrast theme's names all hold "HighContrast".
  void desktopTheme_data() {
    QTest::addColumn<bool>("gtkThemeSet");
    QTest::addColumn<QString>("gtkTheme");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("high");
    QTest::newRow("GTK_THEME HighContrast") << true << "HighContrast"
                                            << "" << true;
    QTest::newRow("GTK_THEME HighContrastInverse") << true << "HighContrastInverse"
                                                   << "" << true;
    QTest::newRow("GTK_THEME dark Adwaita") << true << "Adwaita:dark"
                                            << "" << false;
    QTest::newRow("GTK_THEME before the settings") << true << "Adwaita"
                                                   << "[Settings]\ngtk-theme-name=HighContrast\n"
                                                   << false;
    QTest::newRow("settings HighContrast") << false << ""
                                           << "[Settings]\ngtk-theme-name = HighContrast\n"
                                           << true;
    QTest::newRow("settings another theme")
        << false << ""
        << "[Settings]\ngtk-icon-theme-name=HighContrast\ngtk-theme-name=Adwaita\n"
        << false;
    QTest::newRow("no settings") << false << ""
                                 << "" << false;
  }
  void desktopTheme() {
#ifdef Q_OS_WIN
    QSKIP("Windows has its own setting, read by SystemParametersInfo");
#endif
    QFETCH(bool, gtkThemeSet);
    QFETCH(QString, gtkTheme);
    QFETCH(QString, settings);
    QFETCH(bool, high);
    const QByteArray keptTheme = qgetenv("GTK_THEME"), keptConfig = qgetenv("XDG_CONFIG_HOME");
    const bool hadTheme = qEnvironmentVariableIsSet("GTK_THEME"),
               hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QTemporaryDir config;
    QVERIFY(config.isValid());
    if (!settings.isEmpty()) {
      QVERIFY(QDir(config.path()).mkpath("gtk-3.0"));
      QFile file(config.filePath("gtk-3.0/settings.ini"));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(settings.toUtf8());
    }
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    if (gtkThemeSet)
      qputenv("GTK_THEME", gtkTheme.toUtf8());
    else
      qunsetenv("GTK_THEME");
    veltaro::ui::qt::StartInDesktopContrast();
    const bool asked = veltaro::ui::qt::platform::DesktopAsksHighContrast();
    const bool started = HighContrast();
    hadTheme ? qputenv("GTK_THEME", keptTheme) : qunsetenv("GTK_THEME");
    hadConfig ? qputenv("XDG_CONFIG_HOME", keptConfig) : qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(asked, high);
    QCOMPARE(started, high);
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiContrast)

#include "test_gui_contrast.moc"
