// GUI suites put this recorder in place of the modal box: what the windows told the pupil is kept
// in order with the window that asked, and no test can wait on an open box.
#pragma once

#include <QStringList>
#include <vector>

#include "qt/message_box.h"

namespace message_recorder {

struct Shown {
  QWidget* parent;
  QString text;
};

inline std::vector<Shown> recorded;

inline void Record(QWidget* parent, const QString& text) {
  recorded.push_back({parent, text});
}

inline void Install() {
  veltaro::ui::qt::SetMessageBoxFunction(Record);
  recorded.clear();
}

inline QStringList Texts() {
  QStringList texts;
  for (const Shown& s : recorded) texts << s.text;
  return texts;
}

}  // namespace message_recorder
