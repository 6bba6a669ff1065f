// The windows as their tables draw them: every button's face in its table colour with a classic
// bevel, every text box's face white, boxes and buttons above the labels that overlap them, the
// window's colour around an enlarged client area; and the keys a pupil holds or presses: Enter in
// a box goes on to the next box or button, a held Enter or Space presses a button once.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

#include "gui_main.h"
#include "qt/message_box.h"
#include "qt/qt_compat.h"
#include "shell/shell.h"
#include "ui/keyboard_order.h"

#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::WindowId;
using veltaro::ui::qt::QtSize;
using veltaro::ui::qt::QtSizeOf;

namespace {

QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), QtSizeOf(s.size()));
}

QStringList shown;
void Record(QWidget*, const QString& text) {
  shown << text;
}

QColor TableColour(veltaro::ui::Rgb rgb) {
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// The client area as the screen shows it, in device pixels.
QImage Picture(QWidget* client) {
  return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels whose centres lie in `logical`.
template <class Visit>
void ForEachPixel(const QImage& image, const QRectF& logical, qreal scale, Visit visit) {
  for (int y = int(logical.top() * scale); y <= int(logical.bottom() * scale) + 1; ++y)
    for (int x = int(logical.left() * scale); x <= int(logical.right() * scale) + 1; ++x) {
      const QPointF centre((x + 0.5) / scale, (y + 0.5) / scale);
      if (logical.contains(centre) && image.rect().contains(x, y)) visit(x, y, centre);
    }
}

}  // namespace

class TestGuiLook : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

  QWidget* open(int window) {
    QWidget* frame = program_.open(window);
    QApplication::processEvents();
    return frame;
  }

 private slots:
  void initTestCase() { program_.start(Record); }
  void cleanupTestCase() { program_.end(); }
  void init() { shown.clear(); }

  // Away from caption, bevel and focus mark, every pixel of a button's face is its table colour;
  // and the bevel is light at the top left and dark at the bottom right.
  void buttonFacesInTableColour_data() { program_fixture::WindowRows(); }
  void buttonFacesInTableColour() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    const QImage image = Picture(client);
    const qreal scale = client->devicePixelRatioF();
    QStringList wrong;
    for (const Control& c : DescOf(static_cast<WindowId>(window)).controls) {
      if (c.kind != Kind::Button) continue;
      auto* b = client->findChild<QPushButton*>(Q(c.name));
      const QColor colour = TableColour(*c.back);
      const QRectF face = QRectF(b->geometry()).adjusted(2, 2, -2, -2);
      const QRectF focusMark = QRectF(b->geometry()).adjusted(2.5, 2.5, -2.5, -2.5);
      const QRectF inside = focusMark.adjusted(1.5, 1.5, -1.5, -1.5);
      const QRect caption = b->fontMetrics()
                                .boundingRect(b->geometry().adjusted(2, 2, -2, -2),
                                              Qt::AlignCenter | Qt::TextShowMnemonic, b->text())
                                .adjusted(-1, -1, 1, 1);
      int off = 0, seen = 0;
      ForEachPixel(image, face.adjusted(0.5, 0.5, -0.5, -0.5), scale,
                   [&](int x, int y, QPointF at) {
                     const bool onMark = focusMark.contains(at) && !inside.contains(at);
                     if (onMark || QRectF(caption).contains(at)) return;
                     ++seen;
                     if (image.pixelColor(x, y) != colour) ++off;
                   });
      if (seen == 0 || off > 0)
        wrong << QString("%1: %2 of %3 face pixels are not %4")
                     .arg(c.name.data())
                     .arg(off)
                     .arg(seen)
                     .arg(colour.name());
      const QPoint topLeft = (QPointF(b->geometry().topLeft()) * scale).toPoint();
      const QPoint bottomRight =
          (QPointF(b->geometry().bottomRight() + QPoint(1, 1)) * scale).toPoint() - QPoint(1, 1);
      const QColor light = image.pixelColor(topLeft + QPoint(int(scale * 4), 0));
      const QColor dark = image.pixelColor(bottomRight - QPoint(int(scale * 4), 0));
      if (light.lightness() <= colour.lightness() || dark.lightness() >= colour.lightness())
        wrong << QString("%1: no raised bevel (top %2, bottom %3)")
                     .arg(c.name.data(), light.name(), dark.name());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
  }

  // Pressed, the bevel turns dark at the top left and the caption moves a pixel down and right;
  // with the keyboard focus a dotted mark lies inside the face.
  void pressedAndFocused() {
    QWidget* frame = open(1);
    auto* client = frame->findChild<QWidget*>("client");
    auto* b = client->findChild<QPushButton*>("Command4");  // "="
    const QColor face = TableColour(0x80FF80);
    const auto region = [&] {
      const QImage all = Picture(client);
      return all.copy(QRect((QPointF(b->pos()) * b->devicePixelRatioF()).toPoint(),
                            (QSizeF(b->size()) * b->devicePixelRatioF()).toSize()));
    };
    const auto inkBox = [&](const QImage& img) {
      QRect ink;
      for (int y = 4; y < img.height() - 4; ++y)
        for (int x = 4; x < img.width() - 4; ++x)
          if (img.pixelColor(x, y).lightness() < 60) ink |= QRect(x, y, 1, 1);
      return ink;
    };
    b->clearFocus();
    const QImage up = region();
    b->setDown(true);
    const QImage down = region();
    b->setDown(false);
    QVERIFY(up.pixelColor(5, 0).lightness() > face.lightness());
    QVERIFY(down.pixelColor(5, 0).lightness() < face.lightness());
    const QRect inkUp = inkBox(up), inkDown = inkBox(down);
    QVERIFY2(inkDown.left() > inkUp.left() && inkDown.top() > inkUp.top(),
             qPrintable(QString("caption at %1,%2 up, %3,%4 down")
                            .arg(inkUp.left())
                            .arg(inkUp.top())
                            .arg(inkDown.left())
                            .arg(inkDown.top())));

    b->setFocus(Qt::TabFocusReason);
    const QImage focused = region();
    int dots = 0;
    const int row = int(3.5 * b->devicePixelRatioF());
    for (int x = row; x < focused.width() - row; ++x)
      if (focused.pixelColor(x, row) != face) ++dots;
    QVERIFY2(dots > 0 && dots < focused.width() - 6, qPrintable(QString::number(dots)));
  }

  // A box's face is white, inside its sunken frame.
  void boxFacesWhite_data() { program_fixture::WindowRows(); }
  void boxFacesWhite() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    // Empty and without the cursor, as every box of a lab starts (the menu's show the start).
    QMap<QLineEdit*, QString> kept;
    for (QLineEdit* box : client->findChildren<QLineEdit*>()) kept[box] = box->text();
    for (QLineEdit* box : kept.keys()) box->clear();
    if (QWidget* focus = frame->focusWidget()) focus->clearFocus();
    const QImage image = Picture(client);
    for (QLineEdit* box : kept.keys()) box->setText(kept[box]);
    const qreal scale = client->devicePixelRatioF();
    QStringList wrong;
    for (QLineEdit* box : kept.keys()) {
      const QRectF inside = QRectF(box->geometry()).adjusted(3, 3, -3, -3);
      ForEachPixel(image, inside, scale, [&](int x, int y, QPointF) {
        if (image.pixelColor(x, y) != Qt::white)
          wrong << QString("%1 at %2,%3: %4")
                       .arg(box->objectName())
                       .arg(x)
                       .arg(y)
                       .arg(image.pixelColor(x, y).name());
      });
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join("\n")));
  }

  // Where a label and a box or button overlap, the control's edge is drawn whole: its pixels are
  // the same whether the label is there or not.
  void controlsAboveLabels_data() { program_fixture::WindowRows(); }
  void controlsAboveLabels() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    const qreal scale = client->devicePixelRatioF();
    const auto& desc = DescOf(static_cast<WindowId>(window));
    QStringList covered;
    int pairs = 0;
    for (const Control& l : desc.controls) {
      if (l.kind != Kind::Label) continue;
      auto* label = client->findChild<QLabel*>(Q(l.name));
      for (const Control& c : desc.controls) {
        if (c.kind != Kind::Button && c.kind != Kind::TextBox) continue;
        auto* control = client->findChild<QWidget*>(Q(c.name));
        const QRect overlap = label->geometry() & control->geometry();
        if (overlap.isEmpty()) continue;
        ++pairs;
        const QImage with = Picture(client);
        label->hide();
        const QImage without = Picture(client);
        label->show();
        // The control's outermost ring of pixels, inside the overlap.
        const QRectF edge = control->geometry();
        const QRectF inner = edge.adjusted(1, 1, -1, -1);
        int differing = 0;
        ForEachPixel(with, QRectF(overlap), scale, [&](int x, int y, QPointF at) {
          if (inner.contains(at) || !edge.contains(at)) return;
          if (with.pixel(x, y) != without.pixel(x, y)) ++differing;
        });
        if (differing)
          covered << QString("%1 covers %2: %3 edge pixels")
                         .arg(label->objectName(), control->objectName())
                         .arg(differing);
      }
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join("\n")));
    if (window == 1 || window == 7) QVERIFY(pairs > 0);
  }

  // Among the labels the table order decides: Lab 2's step 3 reaches into step 4 and lies below it.
  void labelsKeepTableOrder() {
    QWidget* frame = open(2);
    auto* client = frame->findChild<QWidget*>("client");
    const QObjectList children = client->children();
    QVERIFY(children.indexOf(client->findChild<QLabel*>("Label6")) <
            children.indexOf(client->findChild<QLabel*>("Label7")));
  }

  // Enlarged beyond its table's size, a window shows its own colour around the client area.
  void enlargedWindowInItsColour_data() { program_fixture::WindowRows(); }
  void enlargedWindowInItsColour() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    auto* client = frame->findChild<QWidget*>("client");
    const QSize before = frame->size();
    // Beyond the client area, whatever the window started at: a window taller than the screen
    // starts smaller than its table and scrolls (Qt 5's offscreen screen is 768 by 576).
    const int top = frame->findChild<QScrollArea*>()->y();
    frame->resize(qMax(frame->width(), client->width()) + 120,
                  qMax(frame->height(), top + client->height()) + 90);
    QApplication::processEvents();
    const QImage image = frame->grab().toImage();
    frame->resize(before);
    const qreal scale = frame->devicePixelRatioF();
    const QColor colour = TableColour(DescOf(static_cast<WindowId>(window)).back);
    // Halfway between the client area's far edges and the window's.
    const QPoint corner = client->mapTo(frame, QPoint(client->width(), client->height()));
    QVERIFY2(corner.x() < image.width() / scale - 10 && corner.y() < image.height() / scale - 10,
             "the window did not grow beyond its client area");
    const auto at = [&](int x, int y) {
      return image.pixelColor(QPoint(int(x * scale), int(y * scale)));
    };
    const int w = int(image.width() / scale), h = int(image.height() / scale);
    QCOMPARE(at((corner.x() + w) / 2, (corner.y() + h) / 2), colour);
    QCOMPARE(at((corner.x() + w) / 2, corner.y() / 2), colour);
    QCOMPARE(at(corner.x() / 2, (corner.y() + h) / 2), colour);
  }

  // From every box, Enter puts the focus on what the keyboard order names next: a box or a
  // button, never a label; from the last box, the first button after it.
  void enterGoesToTheNextControl_data() { program_fixture::WindowRows(); }
  void enterGoesToTheNextControl() {
    QFETCH(int, window);
    QWidget* frame = open(window);
    QStringList order;
    for (const Control* c : veltaro::ui::KeyboardOrder(DescOf(static_cast<WindowId>(window))))
      order << Q(c->name);
    QStringList wrong;
    for (QtSize i = 0; i < order.size(); ++i) {
      auto* box = frame->findChild<QLineEdit*>(order[i]);
      if (!box) continue;
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box, Qt::Key_Return);
      QWidget* now = frame->focusWidget();
      const QString expected = order[(i + 1) % order.size()];
      if (!now || now->objectName() != expected || qobject_cast<QLabel*>(now))
        wrong << QString("%1 -> %2, expected %3")
                     .arg(order[i], now ? now->objectName() : "nothing", expected);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("\n")));
  }

  void enterOrderOfTheLabs_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    QTest::newRow("lab 1 volume term to the next term, past «+»") << 1 << "Text4"
                                                                  << "Text5";
    QTest::newRow("lab 1 millilitres to its «=», past «мл»") << 1 << "Text8"
                                                             << "Command5";
    QTest::newRow("lab 2 last box to the back button") << 2 << "Text9"
                                                       << "Command1";
    QTest::newRow("lab 4 weight to the next row, past «вес Ро»") << 4 << "Text3"
                                                                 << "Text1";
    QTest::newRow("lab 5 last box to the back button") << 5 << "Text6"
                                                       << "Command1";
    QTest::newRow("lab 7 row 1 to row 2, past the verdict") << 7 << "Text9"
                                                            << "Text2";
    QTest::newRow("lab 7 row 4 to the check") << 7 << "Text12"
                                              << "Command2";
    QTest::newRow("lab 8 row 1 to row 2, past «2»") << 8 << "Text3"
                                                    << "Text4";
  }
  void enterOrderOfTheLabs() {
    QFETCH(int, window);
    QFETCH(QString, box);
    QFETCH(QString, next);
    QWidget* frame = open(window);
    auto* from = frame->findChild<QLineEdit*>(box);
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(frame->focusWidget()->objectName(), next);
  }

  // A held key arrives as one press and then repeats: the button is pressed once. With five key
  // events for «Подсказка», one message.
  void heldKeyPressesOnce_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void heldKeyPressesOnce() {
    QFETCH(int, key);
    QWidget* frame = open(1);
    auto* hint = frame->findChild<QPushButton*>("Command2");
    hint->setFocus(Qt::TabFocusReason);
    const QString text = key == Qt::Key_Space ? QString(" ") : QString("\r");
    for (int i = 0; i < 5; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, i > 0);
      QApplication::sendEvent(hint, &press);
      if (i < 4) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, true);
        QApplication::sendEvent(hint, &release);
      }
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, false);
    QApplication::sendEvent(hint, &release);
    QTRY_COMPARE(shown.size(), 1);
    QTest::qWait(250);  // Enter's press shows for a moment; nothing more comes after it
    QCOMPARE(shown.size(), 1);
    // The repeats alone press nothing.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(hint, &repeat);
    QTest::qWait(250);
    QCOMPARE(shown.size(), 1);
  }

  // A held Enter does not close the message it opened: the box stays until a fresh press.
  void heldEnterKeepsTheMessage() {
    veltaro::ui::qt::SetMessageBoxFunction(nullptr);
    QWidget* frame = open(1);
    auto* hint = frame->findChild<QPushButton*>("Command2");
    QStringList seen;
    QTimer::singleShot(100, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QWidget* target = box->focusWidget() ? box->focusWidget() : box;
      QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
      QApplication::sendEvent(target, &repeat);
      QApplication::processEvents();
      seen << (box->isVisible() ? "open after a repeat" : "closed by a repeat");
      QTest::keyClick(target, Qt::Key_Return);
    });
    QTest::mouseClick(hint, Qt::LeftButton);
    veltaro::ui::qt::SetMessageBoxFunction(Record);
    QCOMPARE(seen, QStringList{"open after a repeat"});
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiLook)
#include "test_gui_look.moc"
