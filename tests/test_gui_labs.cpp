// Every lab on real widgets in the pupils' region (ru_RU, set by CTest): typing into the boxes,
// clicking the buttons and reading what the window shows proves that each table row is bound to its
// handler.
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/program.h"
#include "gui_main.h"

#include "message_recorder.h"

using veltaro::app::Program;
using veltaro::ui::WindowId;

namespace {

// "Name=value" pairs.
QPair<QString, QString> Split(const QString& pair) {
  // The cut is at the first '=', so a value may itself contain one, and "Text1=" gives an empty
  // value, which the clearing row of lab 3 needs. A pair without '=' would return the whole string
  // as both name and value.
  const auto at = pair.indexOf('=');
  return {pair.left(at), pair.mid(at + 1)};
}

// Types as a keyboard does, one key event per character, Cyrillic included.
void Type(QWidget* w, const QString& text) {
  // QTest::keyClick takes a plain char, so only ASCII can go that way. Other characters are sent
  // as the event's text with an unknown key; a cast to char would lose them.
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80)
      QTest::keyClick(w, char(ch.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

}  // namespace

class TestGuiLabs : public QObject {
  Q_OBJECT

 private slots:
  // The rows type and expect decimal commas. Checking the locale first makes a run outside the
  // ru_RU setting stop here with a clear cause, not in row after row of wrong numbers.
  void initTestCase() {
    message_recorder::Install();
    QCOMPARE(QLocale::system().decimalPoint(), QString(","));
  }
  void init() { message_recorder::recorded.clear(); }

  // Values are typed in list order, then the buttons are clicked in list order, and the window is
  // read once at the end. An empty "messages" list is a check too: the row fails if any message
  // appears.
  void typeClickRead_data() {
    QTest::addColumn<int>("lab");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");  // text boxes and label captions afterwards
    QTest::addColumn<QStringList>("messages");  // beginnings of the messages shown

    // (20 - 10) / 4 = 2,5.
    QTest::newRow("lab 1 division price")
        << 1 << QStringList{"Text1=20", "Text2=10", "Text3=4"} << QStringList{"Command4"}
        << QStringList{"Text7=2,5"} << QStringList{};
    // 40 + 2,5 = 42,5 for the volume. The 2,5 in Text8 comes back unchanged in Text9 and divided
    // by 1 000 000 in Text10, which also fixes the exponent form 2,5E-06.
    QTest::newRow("lab 1 volume and conversions")
        << 1 << QStringList{"Text4=40", "Text5=2,5", "Text8=2,5"}
        << QStringList{"Command3", "Command5", "Command6"}
        << QStringList{"Text6=42,5", "Text9=2,5", "Text10=2,5E-06"} << QStringList{};
    QTest::newRow("lab 1 hint") << 1 << QStringList{} << QStringList{"Command2"} << QStringList{}
                                << QStringList{"Чтобы определить цену деления"};
    // Text3 is left empty on purpose. The old text in Text7 must survive, so a refused calculation
    // neither clears nor overwrites the result box.
    QTest::newRow("lab 1 no divisions")
        << 1 << QStringList{"Text1=20", "Text2=10", "Text7=старое"} << QStringList{"Command4"}
        << QStringList{"Text7=старое"} << QStringList{"Поле «число делений» пустое"};
    // Command1 leaves for the menu and "@Cmd2" opens the lab again; free text such as "12,5 г" has
    // to come through unchanged.
    QTest::newRow("lab 2 table kept")
        << 2 << QStringList{"Text1=ластик", "Text9=12,5 г"} << QStringList{"Command1", "@Cmd2"}
        << QStringList{"Text1=ластик", "Text9=12,5 г"} << QStringList{};
    // 52,5 - 50 = 2,5 is the volume, and 10 / 2,5 = 4 the density. Text4 is not typed, so its
    // value can only come from the clicks.
    QTest::newRow("lab 3 volume then density")
        << 3 << QStringList{"Text1=10", "Text2=50", "Text3=52,5"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=2,5", "Text5=4"}
        << QStringList{};
    QTest::newRow("lab 3 clear") << 3 << QStringList{"Text1=10", "Text2=50", "Text3=60", "Text5=1"}
                                 << QStringList{"Command4"}
                                 << QStringList{"Text1=", "Text2=", "Text3=", "Text4=", "Text5="}
                                 << QStringList{};
    QTest::newRow("lab 4 sliding against weight")
        << 4 << QStringList{"Text1=3", "Text4=2,9"} << QStringList{"Command2"} << QStringList{}
        << QStringList{"Сила трения скольжения меньше веса тела."};
    // The fraction decides this row: cut at the comma, 2,9 would be 2 and equal to the sliding
    // force.
    QTest::newRow("lab 4 static against sliding")
        << 4 << QStringList{"Text4=2", "Text5=2,9"} << QStringList{"Command3"} << QStringList{}
        << QStringList{"Сила трения покоя больше силы трения скольжения."};
    QTest::newRow("lab 4 rolling")
        << 4 << QStringList{"Text4=2", "Text6=0,5"} << QStringList{"Command4"} << QStringList{}
        << QStringList{"Сила трения качения меньше силы трения скольжения."};
    QTest::newRow("lab 5 table kept")
        << 5 << QStringList{"Text1=0,18", "Text6=0,54"} << QStringList{"Command1", "@Cmd5"}
        << QStringList{"Text1=0,18", "Text6=0,54"} << QStringList{};
    // 0,1 * 3 matches 0,3, though in binary doubles the product is 0.30000000000000004, so an
    // exact comparison of doubles would reject it. 2 * 0,3 = 0,6 is not the typed 0,5. The last
    // check works from the typed values: 0,3 / 0,5 is 60 %, whereas the correct 0,6 would give 50
    // %.
    QTest::newRow("lab 6 three checks")
        << 6 << QStringList{"Text1=0,1", "Text2=3",   "Text3=0,3", "Text4=2",
                            "Text5=0,3", "Text6=0,5", "Text7=60"}
        << QStringList{"Command2", "Command3", "Command4"}
        << QStringList{"Label19=Правильно!", "Label20=Не правильно!", "Label21=Правильно!"}
        << QStringList{};
    // 0,42 / 0,6 is 70 %, so the number is right and the sign alone causes the refusal; the
    // verdict label stays empty.
    QTest::newRow("lab 6 percent sign")
        << 6 << QStringList{"Text3=0,42", "Text6=0,6", "Text7=70%"} << QStringList{"Command4"}
        << QStringList{"Label21="} << QStringList{"В поле «n» пишут только число: уберите «%»"};
    // The typed list goes row by row: 10 / 40 = 0,25, then 1 / 3, 5 / 50 = 0,1 and 1 / 4 = 0,25.
    // The rounded 0,333 is not accepted for 1 / 3.
    QTest::newRow("lab 7 four rows")
        << 7
        << QStringList{"Text1=10", "Text5=40", "Text9=0,25", "Text2=1", "Text6=3", "Text10=0,333",
                       "Text3=5",  "Text7=50", "Text11=0,1", "Text4=1", "Text8=4", "Text12=0,25"}
        << QStringList{"Command2"}
        << QStringList{"Label18=правильно", "Label19=не правильно", "Label20=правильно",
                       "Label21=правильно"}
        << QStringList{};
    // 3,4 - 1 = 2,4. Nothing is typed for the second row, yet it gives 0 without a message, unlike
    // the empty box in lab 1.
    QTest::newRow("lab 8 both rows")
        << 8 << QStringList{"Text1=3,4", "Text2=1"} << QStringList{"Command2"}
        << QStringList{"Text3=2,4", "Text6=0"} << QStringList{};
  }

  void typeClickRead() {
    QFETCH(int, lab);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);

    Program program;
    program.start();
    // The lab is opened through its menu button, so each row also proves that the button leads to
    // the right window.
    QTest::mouseClick(
        program.window(WindowId::Frm1)->findChild<QPushButton*>(QString("Cmd%1").arg(lab)),
        Qt::LeftButton);
    QWidget* window = program.window(static_cast<WindowId>(lab));
    QVERIFY(window->isVisible());

    for (const QString& pair : typed) {
      const auto [name, value] = Split(pair);
      auto* box = window->findChild<QLineEdit*>(name);
      QVERIFY2(box, qPrintable(name));
      box->setFocus();
      Type(box, value);
    }
    for (const QString& click : clicks) {
      // "@CmdN" is a button of the main menu.
      QWidget* on = click.startsWith('@') ? program.window(WindowId::Frm1) : window;
      auto* button = on->findChild<QPushButton*>(click.startsWith('@') ? click.mid(1) : click);
      // The visibility check makes "@Cmd2" depend on the click before it: the menu's button is
      // visible only once the lab has given way to the menu.
      QVERIFY2(button && button->isVisible(), qPrintable(click));
      QTest::mouseClick(button, Qt::LeftButton);
    }
    // A name is looked up first as a text box, then as a label. A name that fits neither fails the
    // row, so a misspelt control cannot pass unnoticed.
    for (const QString& pair : expected) {
      const auto [name, value] = Split(pair);
      if (auto* box = window->findChild<QLineEdit*>(name))
        QCOMPARE(box->text(), value);
      else if (auto* label = window->findChild<QLabel*>(name))
        QCOMPARE(label->text(), value);
      else
        QFAIL(qPrintable("no control " + name));
    }
    const QStringList shown = message_recorder::Texts();
    // Equal sizes are established before the loop indexes "shown" by the positions of "messages".
    QCOMPARE(shown.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
      QVERIFY2(shown[i].startsWith(messages[i]), qPrintable(shown[i]));
  }

  // The start time with seconds and no zone, the date in the short regional form.
  void menuShowsTheStartInRegionalForm() {
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    const QString time = menu->findChild<QLineEdit*>("Text1")->text();
    const QString date = menu->findChild<QLineEdit*>("Text2")->text();
    // The anchors reject anything around the time: 9:05:07 and 09:05:07 pass, 9:05 or a trailing
    // zone does not.
    QVERIFY2(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d$").match(time).hasMatch(),
             qPrintable(time));
    QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(date).hasMatch(),
             qPrintable(date));
    // The pattern alone would accept day and month swapped; comparing with today's date settles
    // their order.
    QCOMPARE(date, QDate::currentDate().toString("dd.MM.yyyy"));
  }

  // After a fault the box at fault has the focus with its whole text selected.
  void faultFocusesTheBox() {
    Program program;
    program.start();
    QTest::mouseClick(program.window(WindowId::Frm1)->findChild<QPushButton*>("Cmd6"),
                      Qt::LeftButton);
    QWidget* window = program.window(WindowId::Flr6);
    window->activateWindow();
    // Only Text2 is at fault, with a point where the region uses a comma. setText does not move
    // the focus, so finding it on Text2 later is the handler's work.
    for (const auto& [name, value] :
         {std::pair{"Text1", "2"}, std::pair{"Text2", "0.5"}, std::pair{"Text3", "1"}})
      window->findChild<QLineEdit*>(name)->setText(value);
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    const QStringList shown = message_recorder::Texts();
    QCOMPARE(shown.size(), 1);
    // None of the values entered contains "2,5", so it must come from the message's own wording.
    QVERIFY2(shown[0].contains("2,5"), qPrintable(shown[0]));
    auto* box = window->findChild<QLineEdit*>("Text2");
    // focusWidget() asked of the window names its own focus child, even if the window is not the
    // active one on the test's screen.
    QCOMPARE(window->focusWidget(), box);
    QCOMPARE(box->selectedText(), QString("0.5"));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiLabs)
#include "test_gui_labs.moc"
