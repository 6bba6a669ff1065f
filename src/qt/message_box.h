// The one modal box through which the program speaks to the pupil.
#pragma once

#include <QString>

class QWidget;

namespace veltaro::ui::qt {

inline const QString kApplicationTitle = QStringLiteral("Велтаро");

// Shows `text` under the application title with a single OK button and no icon; returns when
// the pupil has dismissed it. A screen reader is given `spoken` in place of the text.
void MessageBox(QWidget* parent, const QString& text, const QString& spoken);
inline void MessageBox(QWidget* parent, const QString& text) {
  MessageBox(parent, text, text);
}

// Tests replace the modal box with a recorder, so that no test can hang on an open box; the
// recorder is given the text on screen.
using MessageBoxFunction = void (*)(QWidget* parent, const QString& text);
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction replacement);

}  // namespace veltaro::ui::qt
