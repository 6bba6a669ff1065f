// What a screen reader is told about a text box, with a text interface that answers every query.
#pragma once

namespace veltaro::ui::qt {

// From then on every TextBox is given to assistive technology by an interface of its own: the
// role, names, value, states, actions and editing of Qt's own line edit, and text queries that
// always return. Qt's default word and sentence search (Qt 5.15 to at least 6.4) goes round for
// ever when asked at the end of the text, which is where the cursor is after typing, and freezes
// the program; it also gives an attribute run of no length, to which a screen reader cuts the
// line it reads. Called by every box as it is made, before anything can ask about it.
void InstallTextBoxAccessibility();

}  // namespace veltaro::ui::qt
