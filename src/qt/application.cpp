#include "qt/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTranslator>
#include <algorithm>

#include "qt/contrast.h"
#include "qt/fonts.h"
#include "qt/palette.h"
#include "qt/platform/platform.h"
#include "qt/qt_compat.h"
#include "qt/window_builder.h"

namespace veltaro::ui::qt {

namespace {

// Classic push buttons over Fusion: the face filled flat with the button's own colour, a
// two-pixel bevel (light top and left, dark bottom and right; the other way round while
// pressed), the caption shifted by a pixel while pressed, and a dotted focus rectangle inside
// the face. Filled rectangles only, no gradient and no antialiasing: every pixel of the face
// that is not caption, bevel or focus mark is the table's colour, and it is cheaper to draw
// than Fusion's rounded panels. Everything else (menus, text boxes, scroll bars) stays Fusion,
// whose metrics the windows were measured with. Alt alone opens the menu bar, as pupils know it
// from school machines, on every desktop. In high contrast (contrast.h) boxes and buttons are
// black inside a yellow edge; the focus makes a box's edge a solid frame at least two pixels wide
// and a button's face yellow under a black caption.
class Style : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || (button->features & QStyleOptionButton::Flat)) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const bool pressed = button->state & (State_Sunken | State_On);
    const bool high = HighContrast(), focused = button->state & State_HasFocus;
    QPalette palette = button->palette;
    if (high && focused) {
      palette.setColor(QPalette::Button, QColor::fromRgba(kContrastFrame));
      palette.setColor(QPalette::ButtonText, QColor::fromRgba(kContrastBack));
    }
    if (high)
      DrawContrastFace(*painter, button->rect, palette.color(QPalette::Button), pressed, focused);
    else
      DrawFace(*painter, button->rect, palette.color(QPalette::Button), pressed);
    QRect text = button->rect.adjusted(kBevel, kBevel, -kBevel, -kBevel);
    if (pressed) text.translate(1, 1);
    proxy()->drawItemText(painter, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette,
                          button->state & State_Enabled, button->text, QPalette::ButtonText);
    if (focused && !high)
      DrawFocusMark(*painter, FocusMark(button->rect), palette.color(QPalette::ButtonText));
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameLineEdit && HighContrast()) {
      DrawFrame(*painter, option->rect,
                option->state & State_HasFocus ? FocusFrameWidth(ZoomAround(widget)) : 1);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override {
    if (element == SE_PushButtonFocusRect) return FocusMark(option->rect);
    if (element == SE_PushButtonContents)
      return option->rect.adjusted(kBevel, kBevel, -kBevel, -kBevel);
    QRect r = QProxyStyle::subElementRect(element, option, widget);
    // The text and its selection stay off the thick focus frame, which grows with the zoom: the
    // box's own margin (two pixels) and one pixel more lie between it and the first letter.
    if (element == SE_LineEditContents && HighContrast()) {
      const int frame = FocusFrameWidth(ZoomAround(widget));
      const QRect& box = option->rect;
      r.setCoords(std::max(r.left(), box.left() + frame - 1), std::max(r.top(), box.top() + frame),
                  std::min(r.right(), box.right() - frame + 1),
                  std::min(r.bottom(), box.bottom() - frame));
    }
    return r;
  }

  static constexpr int kBevel = 2;

 private:
  static QRect FocusMark(const QRect& face) { return face.adjusted(3, 3, -3, -3); }

  static double ZoomAround(const QWidget* widget) { return widget ? ZoomOf(widget->window()) : 1; }

  // A solid ring of `width` pixels inside `r`.
  static void Ring(QPainter& p, const QRect& r, int width, QRgb ink) {
    if (r.width() <= 2 * width || r.height() <= 2 * width) return;
    const QColor colour = QColor::fromRgba(ink);
    p.fillRect(r.x(), r.y(), r.width(), width, colour);
    p.fillRect(r.x(), r.bottom() - width + 1, r.width(), width, colour);
    p.fillRect(r.x(), r.y(), width, r.height(), colour);
    p.fillRect(r.right() - width + 1, r.y(), width, r.height(), colour);
  }

  // The edge is the boxes' yellow, two pixels wide while pressed, as the caption moves. Focused,
  // the whole face takes that colour: a caption that fills a low button leaves no room inside it
  // for a frame that no letter touches.
  static void DrawContrastFace(QPainter& p, const QRect& r, const QColor& face, bool pressed,
                               bool focused) {
    p.fillRect(r, face);
    if (!focused) Ring(p, r, pressed ? 2 : 1, kContrastFrame);
  }

  // The focus, or a box's edge, in the high-contrast frame colour.
  static void DrawFrame(QPainter& p, const QRect& r, int width) {
    Ring(p, r, width, kContrastFrame);
  }

  static void DrawFace(QPainter& p, const QRect& r, const QColor& face, bool pressed) {
    static const QColor light(0xFF, 0xFF, 0xFF), shadow(0x80, 0x80, 0x80), dark(0, 0, 0);
    p.fillRect(r, face);
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 4 || h < 4) return;
    // Outer ring, then inner ring; raised: light over dark, pressed: dark over light.
    const QColor outerTopLeft = pressed ? dark : light, outerBottomRight = pressed ? light : dark;
    const QColor innerTopLeft = pressed ? shadow : face, innerBottomRight = pressed ? face : shadow;
    p.fillRect(x, y, w - 1, 1, outerTopLeft);
    p.fillRect(x, y, 1, h - 1, outerTopLeft);
    p.fillRect(x, y + h - 1, w, 1, outerBottomRight);
    p.fillRect(x + w - 1, y, 1, h, outerBottomRight);
    p.fillRect(x + 1, y + 1, w - 3, 1, innerTopLeft);
    p.fillRect(x + 1, y + 1, 1, h - 3, innerTopLeft);
    p.fillRect(x + 1, y + h - 2, w - 2, 1, innerBottomRight);
    p.fillRect(x + w - 2, y + 1, 1, h - 2, innerBottomRight);
  }

  // Every other pixel of a one-pixel rectangle, as classic forms mark the focused button.
  static void DrawFocusMark(QPainter& p, const QRect& r, const QColor& ink) {
    if (r.width() < 2 || r.height() < 2) return;
    const QBrush dots(ink, Qt::Dense4Pattern);
    p.save();
    p.setBrushOrigin(r.topLeft());
    p.fillRect(r.x(), r.y(), r.width(), 1, dots);
    p.fillRect(r.x(), r.bottom(), r.width(), 1, dots);
    p.fillRect(r.x(), r.y(), 1, r.height(), dots);
    p.fillRect(r.right(), r.y(), 1, r.height(), dots);
    p.restore();
  }
};

// Enter and Space press a button once per key press: a key held down repeats, and the repeats
// would press it again and again (or close a message and reopen it at once). In a text box a
// held Enter would race through the boxes; a held Space still types blanks there.
class NoRepeatedPress : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat()) return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool space = key->key() == Qt::Key_Space;
    if (qobject_cast<QAbstractButton*>(target)) return enter || space;
    if (qobject_cast<QLineEdit*>(target)) return enter;
    return false;
  }
};

// One style everywhere, so that every button is filled with its colour whatever the desktop.
void SetProgramStyle() {
  QApplication::setStyle(new Style(QStyleFactory::create(QStringLiteral("Fusion"))));
}

// Puts the program's style back when another is set while it runs (a desktop's theme change, an
// accessibility tool): the buttons would lose their flat faces, and the windows the Fusion
// metrics they were measured with. Qt tells only the widgets, one by one from inside the change,
// which is let finish before the style is set again.
class StyleKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::StyleChange && !pending_ && !Ours()) {
      pending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            pending_ = false;
            if (!Ours()) SetProgramStyle();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static bool Ours() { return dynamic_cast<const Style*>(QApplication::style()) != nullptr; }

  bool pending_ = false;
};

// Qt's own texts (a box's context menu, the message box's button) in the language of the
// region, from Qt's catalogue for it where there is one; none for English.
void LoadQtTranslations() {
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       platform::QtCatalogueFolder()))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace

void PrepareEnvironment() {
  // The same fonts and colours on every desktop: no platform theme from the desktop. GNOME,
  // XFCE and MATE would otherwise load Qt's GTK theme plugin, which brings GTK in and costs tens
  // of milliseconds before the first frame; a theme named in QT_QPA_PLATFORMTHEME would do the
  // same. The input method still comes from the desktop (QT_IM_MODULE).
  QGuiApplication::setDesktopSettingsAware(false);
  qunsetenv("QT_QPA_PLATFORMTHEME");
  // Menus stay in the window the table describes rather than moving to a desktop's global menu
  // bar, which would also cost a round trip to the session bus for every menu bar.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  ScaleForScreenDpi();
  platform::BeforeApplication();
}

void PrepareApplication() {
  platform::AfterApplication();
  SetProgramStyle();
  qApp->installEventFilter(new StyleKeeper(qApp));
  // And one palette: the tables' colours, black text and white boxes on every desktop, whatever
  // its colour scheme (the style's own standard palette turns dark with Windows' dark app mode).
  KeepProgramPalette();
  StartInDesktopContrast();
  qApp->installEventFilter(new NoRepeatedPress(qApp));
  LoadQtTranslations();
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutes();
}

}  // namespace veltaro::ui::qt
