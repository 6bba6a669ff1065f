// Every caption fits its control at 96 dpi with the faces the program substitutes: label text
// wrapped within the label's width must not be cut off at its height; button captions fit on
// one line; text boxes show a whole line of their font.
#include <QtTest>

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <cmath>

#include "gui_main.h"
#include "qt/qt_compat.h"
#include "shell/shell.h"

#include "program_fixture.h"

using veltaro::ui::WindowId;

namespace {

// How far down the letters of `text` reach when laid out as the label lays it out: whole lines
// above, and the ink of the last line (the empty space below a lone "-" is not text).
int InkBottom(const QFont& font, const QString& text, int width, bool wrap) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  int lastStart = 0, lastLength = 0;
  qreal lastTop = 0, lastAscent = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    lastStart = line.textStart();
    lastLength = line.textLength();
    lastTop = y;
    lastAscent = line.ascent();
    y += line.height();
  }
  layout.endLayout();
  const QRect ink = QFontMetrics(font).tightBoundingRect(text.mid(lastStart, lastLength).trimmed());
  return int(std::ceil(lastTop + lastAscent + ink.bottom()));
}

int LongestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

}  // namespace

class TestGuiTextFit : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

  QList<QWidget*> windows() {
    QList<QWidget*> out;
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
      out << program_->window(static_cast<WindowId>(k));
    return out;
  }

 private slots:
  void initTestCase() {
    program_.start();
    program_.open(WindowId::Flr1);
    program_.open(WindowId::Frm1);
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), 96);
  }
  void cleanupTestCase() { program_.end(); }

  // The faces named in the tables resolve to installed faces with Cyrillic, ё and № included.
  void substitutesCarryCyrillic_data() {
    QTest::addColumn<QString>("face");
    QTest::newRow("sans") << "MS Sans Serif";
    QTest::newRow("serif") << "Book Antiqua";
  }
  void substitutesCarryCyrillic() {
    QFETCH(QString, face);
    const QFontInfo info(QFont(face, 12));
    QVERIFY2(veltaro::ui::qt::FontFamilies(QFontDatabase::Cyrillic).contains(info.family()),
             qPrintable(info.family()));
    const QFontMetrics metrics{QFont(face, 12)};
    for (const QChar ch : QString("ЁёЙй№Жж")) QVERIFY(metrics.inFont(ch));
  }

  void labelsFit() {
    QStringList clipped;
    for (QWidget* window : windows()) {
      for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        const int bottom =
            InkBottom(label->font(), label->text(), label->width(), label->wordWrap());
        const int width = label->wordWrap() ? 0 : metrics.horizontalAdvance(label->text());
        if (bottom > label->height() || width > label->width())
          clipped << QString("%1.%2 reaches %3 px down in %4 px, %5 px across in %6 px")
                         .arg(window->objectName(), label->objectName())
                         .arg(bottom)
                         .arg(label->height())
                         .arg(width)
                         .arg(label->width());
      }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
  }

  void buttonsFit() {
    QStringList clipped;
    for (QWidget* window : windows()) {
      for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        const int needed = LongestLine(metrics, button->text());
        // The style's own margins inside the button frame.
        const int room = button->width() -
                         button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int lines = int(button->text().count('\n')) + 1;
        if (needed > room || lines * metrics.lineSpacing() > button->height())
          clipped << QString("%1.%2 needs %3, has %4")
                         .arg(window->objectName(), button->objectName())
                         .arg(needed)
                         .arg(room);
      }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
  }

  // The line of text inside a box's frame is at least as tall as the font's letters, so the
  // bottom of a typed digit is never cut off, down to the 19 px boxes.
  void textBoxesShowAWholeLine() {
    QStringList cut;
    for (QWidget* window : windows()) {
      for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        box->setText("0,123456789йЁ");
        const QFontMetrics metrics(box->font());
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
                            : 0;
        const QRect inner = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        const QMargins margins = box->textMargins();
        const int available = inner.height() - margins.top() - margins.bottom();
        if (available < metrics.ascent() + metrics.descent())
          cut << QString("%1.%2 shows %3 px of %4")
                     .arg(window->objectName(), box->objectName())
                     .arg(available)
                     .arg(metrics.ascent() + metrics.descent());
        box->clear();
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiTextFit)
#include "test_gui_text_fit.moc"
