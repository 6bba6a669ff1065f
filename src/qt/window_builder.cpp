#include "qt/window_builder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <cmath>
#include <vector>

#include "qt/announcer.h"
#include "qt/contrast.h"
#include "qt/fonts.h"
#include "qt/from_utf8.h"
#include "qt/input_lock.h"
#include "qt/text_box.h"
#include "ui/keyboard_order.h"

namespace veltaro::ui::qt {

namespace {

int Px(int twips, double zoom) {
  return static_cast<int>(std::lround(twips * zoom / kTwipsPerPixel));
}
QRect PxRect(const Rect& r, double zoom) {
  return {Px(r.left, zoom), Px(r.top, zoom), Px(r.width, zoom), Px(r.height, zoom)};
}
QFont ZoomedFont(const Font& font, double zoom) {
  QFont f = ToQFont(font);
  f.setPointSizeF(font.points * zoom);
  return f;
}

// The window manager's close is passed on as a request; the window stays until the shell
// hides it.
class Frame : public QMainWindow {
  Q_OBJECT
 public:
  explicit Frame(std::function<void()> close) : close_(std::move(close)) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (close_) close_();
  }

 private:
  std::function<void()> close_;
};

// The client area: a fixed-size surface in the window's colour on which the lines are drawn
// beneath the controls.
class Client : public QWidget {
 public:
  explicit Client(const WindowDesc& desc) : desc_(desc) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The lines grow with the window's zoom, as the controls do.
    const double zoom = ZoomOf(window());
    p.scale(zoom, zoom);
    for (const Control& c : desc_.controls) {
      if (c.kind != Kind::Line) continue;
      QPen pen(LineColour(c.fore));
      pen.setWidth(c.lineWidth);
      pen.setCapStyle(Qt::FlatCap);
      p.setPen(pen);
      p.drawLine(QPointF(c.x1 / double(kTwipsPerPixel), c.y1 / double(kTwipsPerPixel)),
                 QPointF(c.x2 / double(kTwipsPerPixel), c.y2 / double(kTwipsPerPixel)));
    }
  }

 private:
  const WindowDesc& desc_;
};

// Enter presses a button as Space does; the windows have no default button to take it instead.
class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
      animateClick();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

// A mnemonic for each caption without changing its letters: the first letter of one of its
// words that no sibling uses yet.
QString WithMnemonic(const QString& caption, QString& used) {
  const QStringList words = caption.split(u' ');
  QtSize at = 0;
  for (const QString& word : words) {
    if (!word.isEmpty() && word[0].isLetter() && !used.contains(word[0].toLower())) {
      used += word[0].toLower();
      QString marked = caption;
      marked.insert(at, u'&');
      return marked;
    }
    at += word.size() + 1;
  }
  return caption;
}

// A caption too wide for its button is broken onto lines at its blanks, as a pupil would see
// it written on a narrow button, instead of being cut at both ends.
QString WrapToWidth(const QFontMetrics& metrics, const QString& caption, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  QString out, line;
  for (const QString& word : caption.split(u' ')) {
    const QString candidate = line.isEmpty() ? word : line + u' ' + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      out += line + u'\n';
      line = word;
    } else {
      line = candidate;
    }
  }
  return out + line;
}

// The button keeps its caption as its spoken name when the caption shown is broken onto lines.
void WrapCaption(QPushButton* b, const QString& caption) {
  const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
  const QString shown = WrapToWidth(b->fontMetrics(), caption, b->width() - margin);
  if (shown != caption) b->setAccessibleName(caption);
  b->setText(shown);
}

void GrowToCaption(QWidget* label) {
  const QSize hint = label->sizeHint();
  label->resize(std::max(label->width(), hint.width()), std::max(label->height(), hint.height()));
}

class Builder {
 public:
  Builder(const WindowDesc& desc, WindowWiring wiring) : desc_(desc), wiring_(std::move(wiring)) {}

  BuiltWindow build() {
    makeFrame();
    addMenuBar();
    addClientArea();
    for (const Control& c : desc_.controls) addControl(c);
    stackLabelsUnderControls();
    const std::vector<QWidget*> order = keyboardOrder();
    chainTab(order);
    chainEnter(order);
    if (!order.empty()) order.front()->setFocus();
    LayOut(frame_, desc_);
    // Given its widget, the scroll area posts a layout request; were the window shown before
    // that arrives (the first lab is shown in the turn it is made), the request would come after
    // the first frame and take away scroll bars that frame had drawn. FitWindow delivers it now.
    FitWindow(frame_);
    return std::move(built_);
  }

 private:
  void makeFrame() {
    frame_ = new Frame(wiring_.close);
    built_.frame = frame_;
    frame_->setObjectName(Q(desc_.name));
    frame_->setWindowTitle(Q(desc_.caption));
    // Taskbars and minimised-window lists show the icon title; left empty it reads as a blank.
    frame_->setWindowIconText(Q(desc_.caption));
    frame_->setAttribute(Qt::WA_QuitOnClose, false);
    AddHighContrastKey(frame_);
  }

  void addMenuBar() {
    if (desc_.menus.empty()) return;
    auto* bar = new QMenuBar(frame_);
    QString usedInBar;
    for (const Menu& m : desc_.menus) {
      QMenu* menu = bar->addMenu(WithMnemonic(Q(m.caption), usedInBar));
      menu->setObjectName(Q(m.name));
      QString usedInMenu;
      for (const MenuItem& item : m.items) {
        QAction* action = menu->addAction(WithMnemonic(Q(item.caption), usedInMenu));
        action->setObjectName(Q(item.name));
        // Queued: the handler may show a box, and its loop must not run inside whatever
        // triggered the item. An assistive press waits for its reply, and would wait until the
        // box closed, exactly while the screen reader should be reading it.
        QObject::connect(action, &QAction::triggered, frame_, pressed(action, item.onClick),
                         Qt::QueuedConnection);
      }
    }
    frame_->setMenuBar(bar);
  }

  void addClientArea() {
    client_ = new Client(desc_);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    PaintAsTable(client_, Surface::Window, desc_.back, std::nullopt);

    scroll_ = new QScrollArea(frame_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_->setWidget(client_);
    // A window enlarged beyond its table's size shows the window's colour around the client
    // area.
    scroll_->viewport()->setAutoFillBackground(true);
    PaintAsTable(scroll_->viewport(), Surface::Window, desc_.back, std::nullopt);
    frame_->setCentralWidget(scroll_);
  }

  void addControl(const Control& c) {
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::Button:
        w = makeButton(c);
        break;
      case Kind::TextBox:
        w = makeTextBox(c);
        break;
      case Kind::Label:
        w = makeLabel(c);
        break;
      case Kind::Line:  // drawn by the client area
        return;
    }
    w->setObjectName(Q(c.name));
  }

  // A press reaches the form unless a message box is up.
  std::function<void()> pressed(QObject* source, Handler handler) const {
    return [source, handler, click = wiring_.click] {
      if (!InputLock::Refuses(source)) click(handler);
    };
  }

  QWidget* makeButton(const Control& c) {
    auto* b = new Button(Q(c.caption), client_);
    if (!c.accessibleDescription.empty()) b->setAccessibleDescription(Q(c.accessibleDescription));
    b->setAutoDefault(false);
    b->setDefault(false);
    PaintAsTable(b, Surface::Button, c.back, c.fore);
    QObject::connect(b, &QPushButton::clicked, frame_, pressed(b, c.onClick));
    return b;
  }

  QWidget* makeTextBox(const Control& c) {
    auto* e = new TextBox(Q(c.description), client_);
    const QString name = Q(c.spokenName.empty() ? c.description : c.spokenName);
    e->setAccessibleName(name);
    // A number in exponent form, written by a handler or typed, is given to a screen reader in
    // words after the box's name, so that they come before the text, which a voice reads as
    // letters and digits («5,3E-05» without its minus and its power).
    QObject::connect(e, &QLineEdit::textChanged, e, [e, name](const QString& text) {
      const QString spoken = SpokenText(text);
      e->setAccessibleName(spoken == text ? name : name + QStringLiteral(", ") + spoken);
    });
    PaintAsTable(e, Surface::Box, std::nullopt, c.fore);
    built_.boxes.emplace(std::string(c.name), e);
    return e;
  }

  QWidget* makeLabel(const Control& c) {
    auto* l = new QLabel(client_);
    // The format before the text: set after it, the label takes its text a second time.
    l->setTextFormat(Qt::PlainText);
    l->setText(Q(c.caption));
    l->setFocusPolicy(Qt::NoFocus);
    if (c.caption.empty()) l->setAccessibleName(NoVerdictYet());
    l->setWordWrap(!c.autoSize);
    l->setAlignment((c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    l->setAutoFillBackground(c.back.has_value());
    // A label in a colour other than the window's is a strip of its own, a verdict's.
    PaintAsTable(l, c.back && *c.back != desc_.back ? Surface::Strip : Surface::Window, c.back,
                 c.fore);
    built_.labels.emplace(std::string(c.name), l);
    return l;
  }

  // As on a drawing surface: labels (and the lines beneath them) lie under the boxes and
  // buttons, whatever their table order, so that no label covers a control's edge; among the
  // labels the table order still decides.
  void stackLabelsUnderControls() {
    for (QWidget* w : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!qobject_cast<QLabel*>(w)) w->raise();
  }

  std::vector<QWidget*> keyboardOrder() const {
    std::vector<QWidget*> order;
    for (const Control* c : KeyboardOrder(desc_))
      if (auto* w = client_->findChild<QWidget*>(Q(c->name), Qt::FindDirectChildrenOnly))
        order.push_back(w);
    return order;
  }

  static void chainTab(const std::vector<QWidget*>& order) {
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  }

  // Enter in a box moves on to the next box or button in keyboard order, the way a pupil fills
  // a row of a table; the focus chain itself also runs through the labels, which take no focus.
  static void chainEnter(const std::vector<QWidget*>& order) {
    for (std::size_t i = 0; i < order.size(); ++i) {
      auto* e = qobject_cast<QLineEdit*>(order[i]);
      if (!e) continue;
      QWidget* next = order[(i + 1) % order.size()];
      QObject::connect(e, &QLineEdit::returnPressed, e,
                       [next] { next->setFocus(Qt::TabFocusReason); });
    }
  }

  const WindowDesc& desc_;
  const WindowWiring wiring_;
  BuiltWindow built_;
  Frame* frame_ = nullptr;
  QWidget* client_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace

BuiltWindow BuildWindow(const WindowDesc& desc, WindowWiring wiring) {
  return Builder(desc, std::move(wiring)).build();
}

void LayOut(QWidget* frame, const WindowDesc& desc) {
  auto* client = frame->findChild<QWidget*>(QStringLiteral("client"));
  if (!client) return;
  const double zoom = ZoomOf(frame);
  client->setFixedSize(Px(desc.width, zoom), Px(desc.height, zoom));
  client->setFont(ZoomedFont(desc.font.value_or(kDefaultFont), zoom));
  // Menus take the tables' default font, which the application's font is; the drop-downs are
  // windows of their own, which take no font from the bar.
  if (auto* bar = frame->findChild<QMenuBar*>()) {
    bar->setFont(MenuFont(zoom));
    for (QMenu* menu : bar->findChildren<QMenu*>()) menu->setFont(MenuFont(zoom));
  }
  for (const Control& c : desc.controls) {
    if (c.kind == Kind::Line) continue;
    auto* w = client->findChild<QWidget*>(Q(c.name), Qt::FindDirectChildrenOnly);
    if (!w) continue;
    if (c.font) w->setFont(ZoomedFont(*c.font, zoom));
    w->setGeometry(PxRect(c.rect, zoom));
    // Both need the control's font and size.
    if (c.kind == Kind::Button) WrapCaption(static_cast<QPushButton*>(w), Q(c.caption));
    if (c.kind == Kind::Label && c.autoSize) GrowToCaption(w);
  }
  client->update();
}

QFont MenuFont(double zoom) {
  return ZoomedFont(kDefaultFont, zoom);
}

void FitWindow(QWidget* frame) {
  auto* client = frame->findChild<QWidget*>(QStringLiteral("client"));
  if (!client) return;
  const auto* bar = frame->findChild<QMenuBar*>();
  const int menuHeight = bar ? bar->sizeHint().height() : 0;
  const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
  frame->resize(FitToScreen(client->size(), menuHeight,
                            screen ? screen->availableGeometry().size() : QSize()));
  if (auto* area = frame->findChild<QScrollArea*>())
    QCoreApplication::sendPostedEvents(area, QEvent::LayoutRequest);
}

QSize FitToScreen(QSize client, int menuHeight, QSize available) {
  const QSize whole(client.width(), client.height() + menuHeight);
  if (available.isEmpty()) return whole;
  // Leave room for the title bar and frame the window manager adds.
  const QSize room(available.width() - 16, available.height() - 40);
  if (whole.width() <= room.width() && whole.height() <= room.height()) return whole;
  // The scroll bars take some of what is left.
  const int bar = 18;
  const int w = std::min(whole.width() + (whole.height() > room.height() ? bar : 0), room.width());
  const int h = std::min(whole.height() + (whole.width() > room.width() ? bar : 0), room.height());
  return {w, h};
}

QString NoVerdictYet() {
  return QStringLiteral("Результат проверки: пока нет");
}

}  // namespace veltaro::ui::qt

#include "window_builder.moc"
