// Every text a window shows is drawn from its own face. The program names each installed face
// alone (src/qt/fonts.cpp), so that Qt asks the font configuration for a face's fallback list
// only when a character missing from the face is drawn: such a character would come from
// whichever face that list ranks first, and the search would cost the start its time again.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "gui_main.h"
#include "program_fixture.h"

namespace {

// What a pupil types into a box: digits, the decimal comma or point, a minus.
const QString kTyped = QStringLiteral("0123456789,.-");

}  // namespace

class TestGuiFaces : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

 private slots:
  void initTestCase() { program_.start(); }
  void cleanupTestCase() { program_.end(); }

  void textsInTheirOwnFaces_data() { program_fixture::WindowRows(); }
  void textsInTheirOwnFaces() {
    QFETCH(int, window);
    QWidget* frame = program_.open(window);
    QStringList missing;
    const auto check = [&missing](const QWidget* owner, const QString& text) {
      // The face itself: with merging, the metrics answer for the fallback faces too.
      QFont face = owner->font();
      face.setStyleStrategy(QFont::NoFontMerging);
      const QFontMetrics metrics(face);
      for (const auto ucs4 : text.toUcs4())
        if (ucs4 >= 0x20 && !metrics.inFontUcs4(ucs4))
          missing << QStringLiteral("U+%1 in «%2» (%3, %4)")
                         .arg(ucs4, 4, 16, QLatin1Char('0'))
                         .arg(text, owner->objectName(), owner->font().family());
    };
    for (const QLabel* label : frame->findChildren<QLabel*>()) check(label, label->text());
    for (const QAbstractButton* button : frame->findChildren<QAbstractButton*>())
      check(button, button->text());
    for (const QLineEdit* box : frame->findChildren<QLineEdit*>()) check(box, box->text() + kTyped);
    for (const QMenuBar* bar : frame->findChildren<QMenuBar*>())
      for (const QAction* action : bar->actions()) check(bar, action->text());
    for (const QMenu* menu : frame->findChildren<QMenu*>())
      for (const QAction* action : menu->actions()) check(menu, action->text());
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiFaces)
#include "test_gui_faces.moc"
