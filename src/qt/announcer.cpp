/*
 * Gathers the texts a handler writes to controls and has a screen reader speak them as one
 * message. A Round on the stack opens the collection, written() adds an entry to it, and the
 * Round's end, or tellNow() before that, passes the list to announce(). There the joined list
 * becomes the accessible name of an invisible child widget, which is then shown afresh.
 */
#include "qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "qt/from_utf8.h"
#include "qt/region.h"
#include "ui/spoken.h"

namespace veltaro::ui::qt {

namespace {

// The window's notification: no size, no focus, nothing drawn; a screen reader sees it appear.
class Notification : public QWidget {
 public:
  using QWidget::QWidget;
};

QAccessibleInterface* NotificationRole(const QString&, QObject* object) {
  // Notification has no Q_OBJECT, so qobject_cast and the class name passed in can't tell it from
  // a plain QWidget.
  if (auto* n = dynamic_cast<Notification*>(object))
    return new QAccessibleWidget(n, QAccessible::Notification);
  return nullptr;
}

}  // namespace

QString SpokenText(const QString& text) {
  return Q(SpokenNumber(text.toStdString(), RegionOf(QLocale::system())));
}

Announcer::Announcer(const WindowDesc& desc, QWidget* frame) : desc_(desc) {
  // Static, so that further announcers don't install the factory again.
  static const bool factory = (QAccessible::installFactory(NotificationRole), true);
  (void)factory;
  notification_ = new Notification(frame);
  notification_->setObjectName(QStringLiteral("announcer"));
  notification_->setFocusPolicy(Qt::NoFocus);
  notification_->setGeometry(0, 0, 0, 0);
  notification_->hide();
}

// Rounds nest: writes go to the innermost, and its end makes the outer one current again.
Announcer::Round::Round(Announcer& announcer) : announcer_(announcer), outer_(announcer.round_) {
  announcer_.round_ = this;
}

Announcer::Round::~Round() {
  announcer_.round_ = outer_;
  announcer_.announce(written_);
}

void Announcer::written(std::string_view control, const QString& text) {
  if (!round_) return;
  const Control* c = desc_.find(control);
  const std::string_view what = !c                       ? control
                                : !c->spokenName.empty() ? c->spokenName
                                                         : c->description;
  // A number in exponent form in words: a voice reads 5,3E-05 as letters and digits.
  round_->written_ << (what.empty() ? QString() : Q(what) + QStringLiteral(": ")) +
                          (text.isEmpty() ? QStringLiteral("пусто") : SpokenText(text));
}

void Announcer::tellNow() {
  if (!round_) return;
  announce(round_->written_);
  // Without this the Round's destructor would announce the same entries again.
  round_->written_.clear();
}

void Announcer::announce(const QStringList& written) {
  if (written.isEmpty()) return;
  notification_->setAccessibleName(written.join(QStringLiteral("; ")));
  // show() does nothing on a visible widget, so it is hidden first to appear anew.
  notification_->hide();
  notification_->show();
}

void Announcer::withdraw() {
  // An explicitly hidden child stays hidden when its window is shown again; the name remains for
  // last().
  notification_->hide();
}

QString Announcer::last() const {
  return notification_->accessibleName();
}

}  // namespace veltaro::ui::qt
