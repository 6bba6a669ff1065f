#include "qt/qt_form.h"

#include <QAccessible>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTime>
#include <stdexcept>

#include "qt/from_utf8.h"
#include "qt/message_box.h"
#include "qt/region.h"
#include "ui/guard.h"

namespace veltaro::ui::qt {

namespace {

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

QtForm::QtForm(const WindowDesc& desc)
    : desc_(desc),
      window_(BuildWindow(desc, {.click = [this](Handler handler) { click(handler); },
                                 .close = [this] { click(desc_.onClose); }})),
      announcer_(desc, window_.frame) {}

QtForm::~QtForm() {
  delete window_.frame;
}

QLineEdit* QtForm::box(std::string_view name) const {
  const auto it = window_.boxes.find(name);
  if (it == window_.boxes.end()) throw std::logic_error("no text box " + std::string(name));
  return it->second;
}

QLabel* QtForm::label(std::string_view name) const {
  const auto it = window_.labels.find(name);
  if (it == window_.labels.end()) throw std::logic_error("no label " + std::string(name));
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
  announcer_.written(name, e->text());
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
    l->setAccessibleName(caption.empty() ? NoVerdictYet() : Q(caption));
  QAccessibleEvent changed(l, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  announcer_.written(name, l->text());
}

void QtForm::message(std::string_view text, std::string_view spoken) {
  // What the handler wrote before the message is told now, not after the box is closed.
  announcer_.tellNow();
  MessageBox(window_.frame, Q(text), Q(spoken));
}

void QtForm::focusBox(std::string_view name) {
  QLineEdit* e = box(name);
  window_.frame->activateWindow();
  e->setFocus(Qt::OtherFocusReason);
  e->selectAll();
}

void QtForm::setVisible(bool visible) {
  if (!visible) announcer_.withdraw();
  window_.frame->setVisible(visible);
}
bool QtForm::isVisible() const {
  return window_.frame->isVisible();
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
  const Announcer::Round round(announcer_);
  RunGuarded(*this, handler);
}

}  // namespace veltaro::ui::qt
