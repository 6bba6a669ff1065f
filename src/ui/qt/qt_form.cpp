#include "ui/qt/qt_form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTime>
#include <cmath>
#include <stdexcept>

#include "ui/fields.h"
#include "ui/qt/fonts.h"
#include "ui/qt/input_lock.h"
#include "ui/qt/message_box.h"
#include "ui/qt/region.h"
#include "ui/qt/text.h"
#include "ui/qt/text_box.h"
#include "ui/reading_order.h"

namespace veltaro::ui::qt {

namespace {

int Px(int twips) {
  return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
QRect PxRect(const Rect& r) {
  return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)};
}
QColor ToColor(Rgb rgb) {
  return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// The client area: a fixed-size surface in the window's colour on which the lines are drawn
// beneath the controls.
class Client : public QWidget {
 public:
  explicit Client(const WindowDesc& desc) : desc_(desc) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (const Control& c : desc_.controls) {
      if (c.kind != Kind::Line) continue;
      QPen pen(ToColor(c.fore.value_or(0x000000)));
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

// The window's notification: no size, no focus, nothing drawn; a screen reader sees it appear.
class Announcer : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* NotificationRole(const QString&, QObject* object) {
  if (auto* a = dynamic_cast<Announcer*>(object))
    return new QAccessibleWidget(a, QAccessible::Notification);
  return nullptr;
}

const QString kNoVerdictYet = QStringLiteral("Результат проверки: пока нет");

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

void Colour(QWidget* w, QPalette::ColorRole role, std::optional<Rgb> rgb) {
  if (!rgb) return;
  QPalette pal = w->palette();
  pal.setColor(role, ToColor(*rgb));
  w->setPalette(pal);
}

// The regional time format with its seconds, but without the zone that some long formats carry.
QString TimeFormatWithoutZone(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (const QChar ch : format) {
    if (ch == u'\'') quoted = !quoted;
    if (!quoted && ch == u't') continue;
    out += ch;
  }
  return out.simplified();
}

}  // namespace

Frame::Frame(QtForm& form) : form_(form) {}

void Frame::closeEvent(QCloseEvent* event) {
  event->ignore();
  form_.closeRequested();
}

QtForm::QtForm(const WindowDesc& desc) : desc_(desc) {
  frame_ = new Frame(*this);
  frame_->setObjectName(Q(desc.name));
  frame_->setWindowTitle(Q(desc.caption));
  // Taskbars and minimised-window lists show the icon title; left empty it reads as a blank.
  frame_->setWindowIconText(Q(desc.caption));
  frame_->setAttribute(Qt::WA_QuitOnClose, false);

  if (!desc.menus.empty()) {
    auto* bar = new QMenuBar(frame_);
    QString usedInBar;
    for (const Menu& m : desc.menus) {
      QMenu* menu = bar->addMenu(WithMnemonic(Q(m.caption), usedInBar));
      menu->setObjectName(Q(m.name));
      QString usedInMenu;
      for (const MenuItem& item : m.items) {
        QAction* action = menu->addAction(WithMnemonic(Q(item.caption), usedInMenu));
        action->setObjectName(Q(item.name));
        const Handler handler = item.onClick;
        QObject::connect(action, &QAction::triggered, frame_, [this, handler, action] {
          if (!InputLock::Refuses(action)) click(handler);
        });
      }
    }
    frame_->setMenuBar(bar);
  }

  client_ = new Client(desc);
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(Px(desc.width), Px(desc.height));
  client_->setAutoFillBackground(true);
  Colour(client_, QPalette::Window, desc.back);
  const Font windowFont = desc.font.value_or(kDefaultFont);
  client_->setFont(ToQFont(windowFont));

  auto* scroll = new QScrollArea(frame_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(false);
  scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setWidget(client_);
  // A window enlarged beyond its table's size shows the window's colour around the client area.
  scroll->viewport()->setAutoFillBackground(true);
  Colour(scroll->viewport(), QPalette::Window, desc.back);
  frame_->setCentralWidget(scroll);

  for (const Control& c : desc.controls) {
    const QString name = Q(c.name);
    QWidget* w = nullptr;
    switch (c.kind) {
      case Kind::Button: {
        auto* b = new Button(Q(c.caption), client_);
        if (!c.accessibleDescription.empty())
          b->setAccessibleDescription(Q(c.accessibleDescription));
        b->setAutoDefault(false);
        b->setDefault(false);
        Colour(b, QPalette::Button, c.back);
        Colour(b, QPalette::ButtonText, c.fore);
        const Handler handler = c.onClick;
        QObject::connect(b, &QPushButton::clicked, frame_, [this, handler, b] {
          if (!InputLock::Refuses(b)) click(handler);
        });
        w = b;
        break;
      }
      case Kind::TextBox: {
        auto* e = new TextBox(Q(c.description), client_);
        e->setAccessibleName(Q(c.spokenName.empty() ? c.description : c.spokenName));
        Colour(e, QPalette::Text, c.fore);
        boxes_.emplace(std::string(c.name), e);
        w = e;
        break;
      }
      case Kind::Label: {
        auto* l = new QLabel(Q(c.caption), client_);
        l->setFocusPolicy(Qt::NoFocus);
        if (c.caption.empty()) l->setAccessibleName(kNoVerdictYet);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(!c.autoSize);
        l->setAlignment((c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setAutoFillBackground(c.back.has_value());
        Colour(l, QPalette::Window, c.back);
        Colour(l, QPalette::WindowText, c.fore);
        labels_.emplace(std::string(c.name), l);
        w = l;
        break;
      }
      case Kind::Line:
        continue;
    }
    w->setObjectName(name);
    if (c.font) w->setFont(ToQFont(*c.font));
    w->setGeometry(PxRect(c.rect));
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      const QString shown = WrapToWidth(b->fontMetrics(), b->text(), b->width() - margin);
      if (shown != b->text()) {
        b->setAccessibleName(b->text());
        b->setText(shown);
      }
    }
    if (c.kind == Kind::Label && c.autoSize) {
      const QSize hint = w->sizeHint();
      w->resize(std::max(w->width(), hint.width()), std::max(w->height(), hint.height()));
    }
  }

  // As on a drawing surface: labels (and the lines beneath them) lie under the boxes and
  // buttons, whatever their table order, so that no label covers a control's edge; among the
  // labels the table order still decides.
  for (QWidget* w : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QLabel*>(w)) w->raise();

  std::vector<QWidget*> order;
  for (const Control* c : KeyboardOrder(desc))
    if (auto* w = client_->findChild<QWidget*>(Q(c->name), Qt::FindDirectChildrenOnly))
      order.push_back(w);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
  // Enter in a box moves on to the next box or button in keyboard order, the way a pupil fills
  // a row of a table; the focus chain itself also runs through the labels, which take no focus.
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto* e = qobject_cast<QLineEdit*>(order[i]);
    if (!e) continue;
    QWidget* next = order[(i + 1) % order.size()];
    QObject::connect(e, &QLineEdit::returnPressed, e,
                     [next] { next->setFocus(Qt::TabFocusReason); });
  }
  if (!order.empty()) order.front()->setFocus();

  static const bool factory = (QAccessible::installFactory(NotificationRole), true);
  (void)factory;
  announcer_ = new Announcer(frame_);
  announcer_->setObjectName(QStringLiteral("announcer"));
  announcer_->setFocusPolicy(Qt::NoFocus);
  announcer_->setGeometry(0, 0, 0, 0);
  announcer_->hide();

  const int menuHeight = desc.menus.empty() ? 0 : frame_->menuBar()->sizeHint().height();
  const QScreen* screen = QGuiApplication::primaryScreen();
  frame_->resize(FitToScreen(client_->size(), menuHeight,
                             screen ? screen->availableGeometry().size() : QSize()));
  // Given its widget, the scroll area posts a layout request; were the window shown before that
  // arrives (the first lab is shown in the turn it is made), the request would come after the
  // first frame and take away scroll bars that frame had drawn. Delivered now, it does not.
  QCoreApplication::sendPostedEvents(scroll, QEvent::LayoutRequest);
}

QtForm::~QtForm() {
  delete frame_;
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

QLineEdit* QtForm::box(std::string_view name) const {
  const auto it = boxes_.find(name);
  if (it == boxes_.end()) throw std::logic_error("no text box " + std::string(name));
  return it->second;
}

QLabel* QtForm::label(std::string_view name) const {
  const auto it = labels_.find(name);
  if (it == labels_.end()) throw std::logic_error("no label " + std::string(name));
  return it->second;
}

std::string QtForm::text(std::string_view name) const {
  return box(name)->text().toStdString();
}

void QtForm::setText(std::string_view name, std::string_view text) {
  QLineEdit* e = box(name);
  e->setText(Q(text));
  e->setCursorPosition(0);
  QAccessibleValueChangeEvent changed(e, e->text());
  QAccessible::updateAccessibility(&changed);
  noteWritten(name, e->text());
}

std::string QtForm::caption(std::string_view name) const {
  return label(name)->text().toStdString();
}

// A verdict or a result appears without the pupil moving there: tell the screen reader.
void QtForm::setCaption(std::string_view name, std::string_view caption) {
  QLabel* l = label(name);
  l->setText(Q(caption));
  // A label that starts blank names itself until a verdict arrives; then its name is the verdict.
  if (!l->accessibleName().isEmpty())
    l->setAccessibleName(caption.empty() ? kNoVerdictYet : Q(caption));
  QAccessibleEvent changed(l, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  noteWritten(name, l->text());
}

void QtForm::noteWritten(std::string_view name, const QString& text) {
  if (!inHandler_) return;
  const Control* c = desc_.find(name);
  const std::string_view what = !c ? name : !c->spokenName.empty() ? c->spokenName : c->description;
  written_ << (what.empty() ? QString() : Q(what) + QStringLiteral(": ")) +
                  (text.isEmpty() ? QStringLiteral("пусто") : text);
}

// A result or verdict appears where the pupil is not looking. Orca 43 says nothing about a change
// in a control that lacks the focus, and the name and description changes of the focused one
// reach it from Qt 6.4 without their text; what it does present is a notification appearing.
// So each window has one, never drawn, that shows the news as its name when a handler is done.
void QtForm::announce() {
  if (written_.isEmpty()) return;
  announcer_->setAccessibleName(written_.join(QStringLiteral("; ")));
  written_.clear();
  announcer_->hide();
  announcer_->show();
}

QString QtForm::lastAnnouncement() const {
  return announcer_->accessibleName();
}

void QtForm::message(std::string_view text) {
  MessageBox(frame_, Q(text));
}

void QtForm::focusBox(std::string_view name) {
  QLineEdit* e = box(name);
  frame_->activateWindow();
  e->setFocus(Qt::OtherFocusReason);
  e->selectAll();
}

void QtForm::setVisible(bool visible) {
  frame_->setVisible(visible);
}
bool QtForm::isVisible() const {
  return frame_->isVisible();
}

numeric::Region QtForm::region() const {
  return RegionOf(QLocale::system());
}

std::string QtForm::timeText() const {
  const QLocale locale = QLocale::system();
  return locale.toString(QTime::currentTime(), TimeFormatWithoutZone(locale)).toStdString();
}

std::string QtForm::dateText() const {
  const QLocale locale = QLocale::system();
  return locale.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

void QtForm::click(Handler handler) {
  inHandler_ = true;
  RunGuarded(*this, handler);
  inHandler_ = false;
  announce();
}

void QtForm::closeRequested() {
  click(desc_.onClose);
}

}  // namespace veltaro::ui::qt
