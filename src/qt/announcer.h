// What a handler wrote, told to a screen reader once the handler is done.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "ui/window_desc.h"

class QWidget;

namespace veltaro::ui::qt {

// What a screen reader is given for a text a box or a label shows: a number in exponent form in
// words (SpokenNumber) in the pupil's region, any other text as it is. A box's name and the
// announcements both say a number this way, so a pupil hears it the same in each.
QString SpokenText(const QString& text);

// A result or verdict appears where the pupil is not looking. Orca 43 says nothing about a
// change in a control that lacks the focus, and the name and description changes of the focused
// one reach it from Qt 6.4 without their text; what it does present is a notification
// appearing. So each window has one, never drawn, that shows the news as its name when a
// handler is done.
class Announcer {
 public:
  // The notification is made a child of `frame`, the window it speaks for.
  Announcer(const WindowDesc& desc, QWidget* frame);

  // Collects what is written while it lives, the length of one handler, and announces it all
  // at its end. Writes outside any handler (a test, the program itself) are not announced.
  class Round {
   public:
    explicit Round(Announcer& announcer);
    ~Round();
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

   private:
    friend class Announcer;
    Announcer& announcer_;
    Round* outer_;
    QStringList written_;
  };

  // `control` now shows `text`: said with the control's spoken name.
  void written(std::string_view control, const QString& text);
  // Announces what the handler has written so far, before it shows a message: the pupil hears
  // row 1's verdict when it appears, not after the message about row 2 is closed.
  void tellNow();
  // The news was told when it was written: a window shown again must not show the notification
  // with it, which a screen reader would tell once more. Called as the window is hidden.
  void withdraw();
  // What the notification last said: the boxes and verdict labels the last handler wrote, each
  // with its spoken name and its new text.
  QString last() const;

 private:
  void announce(const QStringList& written);

  const WindowDesc& desc_;
  QWidget* notification_;
  Round* round_ = nullptr;
};

}  // namespace veltaro::ui::qt
