// Keyboard alone and a screen reader: every control of every window is named and has its role,
// Tab visits boxes and buttons in reading order, Enter moves on from a box and presses a button,
// and what a handler writes is announced.
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

#include "gui_main.h"
#include "qt/from_utf8.h"
#include "qt/message_box.h"
#include "qt/qt_form.h"
#include "qt/view.h"
#include "shell/shell.h"
#include "ui/keyboard_order.h"

#include "message_recorder.h"
#include "program_fixture.h"

using veltaro::shell::DescOf;
using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

namespace {

// The order of a focus move and of the selection changes in boxes. Qt reports a box's selection
// change to a screen reader at the moment the box signals it, and the focus's arrival just
// after the application signals the move, so the signals give the order in which a screen
// reader hears them.
class FocusAndSelection : public QObject {
 public:
  explicit FocusAndSelection(const QList<QLineEdit*>& boxes) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      heard_ << "focus " + (now ? now->objectName() : QString());
    });
    for (QLineEdit* box : boxes)
      connect(box, &QLineEdit::selectionChanged, this,
              [this, box] { heard_ << "selection " + box->objectName(); });
  }
  const QStringList& heard() const { return heard_; }

 private:
  QStringList heard_;
};

// "Text1=20": the box of `frame` and the text it is given.
void Fill(QWidget* frame, const QStringList& typed) {
  for (const QString& entry : typed) {
    const auto eq = entry.indexOf('=');
    frame->findChild<QLineEdit*>(entry.left(eq))->setText(entry.mid(eq + 1));
  }
}

}  // namespace

class TestGuiAccess : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

 private slots:
  void initTestCase() { program_.start(message_recorder::Record); }
  void cleanupTestCase() { program_.end(); }
  void init() { message_recorder::recorded.clear(); }
  void cleanup() { program_->view().setZoom(1); }

  void namesAndRoles_data() { program_fixture::WindowRows(); }
  void namesAndRoles() {
    QFETCH(int, window);
    QWidget* frame = program_.open(window);
    const auto& desc = DescOf(static_cast<WindowId>(window));
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(frame);
    QVERIFY(top);
    QCOMPARE(top->role(), QAccessible::Window);
    QCOMPARE(top->text(QAccessible::Name), Q(desc.caption));
    for (const Control& c : desc.controls) {
      if (c.kind == Kind::Line) continue;
      auto* w = frame->findChild<QWidget*>(Q(c.name));
      QVERIFY2(w, c.name.data());
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY2(a, c.name.data());
      const QString name = a->text(QAccessible::Name);
      QVERIFY2(!name.trimmed().isEmpty(), c.name.data());
      switch (c.kind) {
        case Kind::Button:
          QCOMPARE(a->role(), QAccessible::Button);
          QCOMPARE(name, Q(c.caption));
          if (c.caption == "=") QVERIFY(!a->text(QAccessible::Description).isEmpty());
          break;
        case Kind::TextBox: {
          QCOMPARE(a->role(), QAccessible::EditableText);
          QCOMPARE(name, Q(c.spokenName.empty() ? c.description : c.spokenName));
          // Said in words, not as a lone letter a voice would spell out in English.
          static const QRegularExpression word(QStringLiteral("[а-яё]{4,}"));
          QVERIFY2(word.match(name).hasMatch(), qPrintable(name));
          break;
        }
        case Kind::Label:
          QCOMPARE(a->role(), QAccessible::StaticText);
          if (!c.caption.empty()) QCOMPARE(name, Q(c.caption));
          break;
        case Kind::Line:
          break;
      }
    }
    // Buttons that share a caption within a window tell the screen reader what differs.
    QMap<QString, int> captions;
    for (const Control& c : desc.controls)
      if (c.kind == Kind::Button) ++captions[Q(c.caption)];
    for (const Control& c : desc.controls)
      if (c.kind == Kind::Button && captions[Q(c.caption)] > 1)
        QVERIFY2(!c.accessibleDescription.empty(), c.name.data());
  }

  void tabFollowsReadingOrder_data() { program_fixture::WindowRows(); }
  void tabFollowsReadingOrder() {
    QFETCH(int, window);
    QWidget* frame = program_.open(window);
    QStringList expected;
    for (const Control* c : veltaro::ui::KeyboardOrder(DescOf(static_cast<WindowId>(window))))
      expected << Q(c->name);
    QWidget* first = frame->findChild<QWidget*>(expected.first());
    first->setFocus();
    QStringList visited{frame->focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(frame->focusWidget(), Qt::Key_Tab);
      visited << frame->focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // And round again to the first.
    QTest::keyClick(frame->focusWidget(), Qt::Key_Tab);
    QCOMPARE(frame->focusWidget()->objectName(), expected.first());
  }

  // The Tab case takes its expected order from KeyboardOrder itself and would accept a wrong one.
  // These rows write the order out by hand for the windows where it is least obvious.
  void readingOrderOfTheFormulas_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("order");
    // Cmd5 stands beside Cmd1 on screen, yet comes after Cmd4: the order goes down the columns,
    // not across.
    QTest::newRow("menu by work number")
        << 0 << QStringList{"Cmd1", "Cmd2", "Cmd3",     "Cmd4",  "Cmd5", "Cmd6",
                            "Cmd7", "Cmd8", "Command1", "Text1", "Text2"};
    QTest::newRow("lab 1 fraction before its result")
        << 1 << QStringList{"Text1", "Text2",    "Text3",    "Command4", "Text7", "Command2",
                            "Text4", "Text5",    "Command3", "Text6",    "Text8", "Command5",
                            "Text9", "Command6", "Text10",   "Command1"};
    QTest::newRow("lab 3 one table row")
        << 3 << QStringList{"Text1",    "Text2", "Text3",    "Command2", "Text4",
                            "Command3", "Text5", "Command4", "Command1"};
    // The names step by four because the table is read across: Text1, Text5, Text9 make the first
    // row.
    QTest::newRow("lab 7 check after the four rows")
        << 7 << QStringList{"Text1", "Text5",  "Text9", "Text2", "Text6",  "Text10",   "Text3",
                            "Text7", "Text11", "Text4", "Text8", "Text12", "Command2", "Command1"};
  }
  void readingOrderOfTheFormulas() {
    QFETCH(int, window);
    QFETCH(QStringList, order);
    QStringList actual;
    for (const Control* c : veltaro::ui::KeyboardOrder(DescOf(static_cast<WindowId>(window))))
      actual << Q(c->name);
    QCOMPARE(actual, order);
  }

  void enterMovesOnAndPresses() {
    QWidget* frame = program_.open(1);
    auto* text1 = frame->findChild<QLineEdit*>("Text1");
    text1->setFocus();
    // Keys add to what a box already holds, so this needs Text1 to Text3 of lab 1 to be empty.
    // Keep it ahead of writtenIsAnnounced, which fills them.
    for (const char* typed : {"20", "10", "4"}) {
      QTest::keyClicks(frame->focusWidget(), typed);
      QTest::keyClick(frame->focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(frame->focusWidget()->objectName(), QString("Command4"));
    QTest::keyClick(frame->focusWidget(), Qt::Key_Return);
    // (20 - 10) / 4 = 2,5. The QTRY form keeps processing events, so the answer may arrive after
    // the key press has returned.
    QTRY_COMPARE(frame->findChild<QLineEdit*>("Text7")->text(), QString("2,5"));
    // Space presses too; the hint button is next but one.
    frame->findChild<QPushButton*>("Command2")->setFocus();
    QTest::keyClick(frame->focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(message_recorder::recorded.size(), std::size_t{1});
    // A default button can take an Enter pressed elsewhere in a dialog, which would compete with
    // Enter moving on from a box.
    for (QPushButton* b : frame->findChildren<QPushButton*>()) {
      QVERIFY(!b->isDefault());
      QVERIFY(!b->autoDefault());
    }
  }

  // The menu bar opens from the keyboard; mnemonics mark letters without changing them.
  void menuMnemonics() {
    QWidget* frame = program_.open(0);
    auto* bar = frame->findChild<QMenuBar*>();
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    QCOMPARE(titles, QStringList({"&Файл", "&Справка"}));
    QStringList items;
    for (QAction* a : bar->actions().at(1)->menu()->actions()) items << a->text();
    QCOMPARE(items, QStringList({"&Об авторе", "О &программе"}));
    // The style must let Alt reach the menu bar, or the mnemonics could not be used from the
    // keyboard.
    QVERIFY(frame->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, bar));
  }

  // What a handler wrote, with the spoken name of each box or verdict label, is what the window's
  // notification shows a screen reader when the handler is done.
  void writtenIsAnnounced_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("heard");
    QTest::newRow("lab 1 division price")
        << 1 << QStringList{"Text1=20", "Text2=10", "Text3=4"} << "Command4"
        << "цена деления, миллилитры: 2,5";
    // The number on screen is 5,3E-05 (or 5.3E-05); what a voice is given is in words.
    QTest::newRow("lab 1 cubic metres")
        << 1 << QStringList{"Text9=53"} << "Command6"
        << "объём воды, кубические метры: 5" + QString(QLocale::system().decimalPoint()) +
               "3 умножить на 10 в минус пятой степени";
    QTest::newRow("lab 3 cleared")
        << 3 << QStringList{"Text1=27", "Text2=50"} << "Command4"
        << "масса тела эм, граммы: пусто; объём воды вэ один, кубические сантиметры: пусто; "
           "объём воды с телом вэ два, кубические сантиметры: пусто; объём тела вэ, кубические "
           "сантиметры: пусто; плотность тела ро, граммы на кубический сантиметр: пусто";
    QTest::newRow("lab 6 efficiency verdict")
        << 6 << QStringList{"Text3=0,42", "Text6=0,6", "Text7=70"} << "Command4"
        << "проверка КПД эн: Правильно!";
    QTest::newRow("lab 7 rows judged before the fault")
        << 7 << QStringList{"Text1=10",     "Text5=40", "Text9=0,25", "Text2=1", "Text6=3",
                            "Text10=0,333", "Text3=",   "Text7=",     "Text11="}
        << "Command2"
        << "1. Пшено, проверка: правильно; 2. Листы бумаги, проверка: не правильно";
  }
  void writtenIsAnnounced() {
    QFETCH(int, window);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, heard);
    QWidget* frame = program_.open(window);
    Fill(frame, typed);
    QTest::mouseClick(frame->findChild<QPushButton*>(button), Qt::LeftButton);
    auto* form = static_cast<veltaro::ui::qt::QtForm*>(
        program_->shell().window(static_cast<WindowId>(window)));
    QCOMPARE(form->lastAnnouncement(), heard);
    auto* announcer = frame->findChild<QWidget*>("announcer");
    QVERIFY(announcer->isVisible());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(a->role(), QAccessible::Notification);
    QCOMPARE(a->text(QAccessible::Name), heard);
    QCOMPARE(announcer->size(), QSize(0, 0));
  }

  // A box showing a number in exponent form, written or typed, is named with the number in words
  // after its spoken name, so that a screen reader says them before it reads the text, which
  // stays as written; any other text leaves the name alone.
  void exponentBoxNamedInWords() {
    QWidget* frame = program_.open(1);
    auto* box = frame->findChild<QLineEdit*>("Text9");
    box->setText("53");
    QTest::mouseClick(frame->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    auto* result = frame->findChild<QLineEdit*>("Text10");
    const QString point = QLocale::system().decimalPoint();
    QCOMPARE(result->text(), "5" + point + "3E-05");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(result);
    const QString name = "объём воды, кубические метры";
    QCOMPARE(a->text(QAccessible::Name),
             name + ", 5" + point + "3 умножить на 10 в минус пятой степени");
    QCOMPARE(a->text(QAccessible::Description), QString());
    QCOMPARE(a->text(QAccessible::Value), result->text());
    result->clear();
    QTest::keyClicks(result, "-3e-7");
    QCOMPARE(a->text(QAccessible::Name), name + ", минус 3 умножить на 10 в минус седьмой степени");
    result->setText("12");
    QCOMPARE(a->text(QAccessible::Name), name);
  }

  // A number a handler writes is said alike in the box's name and in the announcement, at any
  // zoom: its sign, its fraction with the region's separator, its power and the power's sign in
  // words; a number without a power as it is shown. Lab 1's Command6 writes Text9's cubic
  // centimetres into Text10 as cubic metres.
  void numberSaidAlikeInNameAndAnnouncement_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    // A comma in `shown` and `spoken` stands for the region's decimal separator.
    const QString point = QLocale::system().decimalPoint();
    const struct {
      const char* name;
      const char* typed;
      const char* shown;
      const char* spoken;
    } rows[] = {
        {"fraction, negative power", "53", "5,3E-05", "5,3 умножить на 10 в минус пятой степени"},
        {"negative", "-0.3", "-3E-07", "минус 3 умножить на 10 в минус седьмой степени"},
        {"positive power", "1E21", "1E+15", "1 умножить на 10 в пятнадцатой степени"},
        {"negative, positive power", "-15E25", "-1,5E+20",
         "минус 1,5 умножить на 10 в двадцатой степени"},
        {"decimal without a power", "2700", "0,0027", "0,0027"},
        {"negative without a power", "-2700", "-0,0027", "-0,0027"},
        {"zero", "0", "0", "0"},
    };
    for (const double zoom : {1.0, 2.0})
      for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("%1 at %2").arg(row.name).arg(zoom)))
            << QString(row.typed) << zoom << QString(row.shown).replace(',', point)
            << QString(row.spoken).replace(',', point);
  }
  void numberSaidAlikeInNameAndAnnouncement() {
    QFETCH(QString, typed);
    QFETCH(double, zoom);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QWidget* frame = program_.open(1);
    program_->view().setZoom(zoom);
    frame->findChild<QLineEdit*>("Text9")->setText(typed);
    QTest::mouseClick(frame->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    auto* result = frame->findChild<QLineEdit*>("Text10");
    QCOMPARE(result->text(), shown);
    const QString name = "объём воды, кубические метры";
    QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Name),
             spoken == shown ? name : name + ", " + spoken);
    auto* form = static_cast<veltaro::ui::qt::QtForm*>(program_->shell().window(WindowId::Flr1));
    QCOMPARE(form->lastAnnouncement(), name + ": " + spoken);
  }

  // A result is announced once, when it is written: the lab opened again does not show its
  // notification a second time (a screen reader tells a notification each time it is shown).
  void announcedOnce() {
    QWidget* frame = program_.open(1);
    frame->findChild<QLineEdit*>("Text9")->setText("53");
    QWidget* notification = frame->findChild<QWidget*>("announcer");
    struct CountShown : QObject {
      int shown = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        return false;
      }
    } count;
    notification->installEventFilter(&count);
    QTest::mouseClick(frame->findChild<QPushButton*>("Command6"), Qt::LeftButton);
    QCOMPARE(count.shown, 1);
    for (int i = 0; i < 2; ++i) {
      program_.open(0);
      program_.open(1);
    }
    QCOMPARE(count.shown, 1);
    notification->removeEventFilter(&count);
  }

  // Tab, Enter or a click out of a box whose text is selected: the selection goes, and Tab or
  // Enter selects the next box's text, but a screen reader hears no selection change before it
  // hears the focus arrive (it said «Текст не выделен» at every Tab, and the next box's text
  // before its name). A selection the pupil makes is still reported.
  void noUnselectedOnTheWayOut_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Tab") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("click") << 2;
  }
  void noUnselectedOnTheWayOut() {
    QFETCH(int, way);
    QWidget* frame = program_.open(1);
    QVERIFY(QTest::qWaitForWindowActive(frame));
    auto* text1 = frame->findChild<QLineEdit*>("Text1");
    auto* text2 = frame->findChild<QLineEdit*>("Text2");
    text1->setText("20");
    text2->setText("10");
    text1->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(text1->hasFocus());
    text1->selectAll();
    {
      const FocusAndSelection order({text1, text2});
      if (way == 0) QTest::keyClick(text1, Qt::Key_Tab);
      if (way == 1) QTest::keyClick(text1, Qt::Key_Return);
      if (way == 2) QTest::mouseClick(text2, Qt::LeftButton);
      QCOMPARE(frame->focusWidget(), text2);
      QTRY_VERIFY(!text1->hasSelectedText());
      const QStringList heard = order.heard();
      const auto arrived = heard.indexOf("focus Text2");
      QVERIFY2(arrived >= 0, qPrintable(heard.join(", ")));
      // Neither the box left nor the box Tab selects the text of says anything before.
      QVERIFY2(heard.mid(0, arrived).filter("selection").isEmpty(), qPrintable(heard.join(", ")));
      if (way != 2) QCOMPARE(text2->selectedText(), QString("10"));
    }
    QTest::keyClick(text2, Qt::Key_End);
    const FocusAndSelection order({text2});
    QTest::keyClick(text2, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(text2->hasSelectedText());
    QCOMPARE(order.heard(), QStringList{"selection Text2"});
  }

  // Row 1's verdict is told when it is written, before the message about row 3: the pupil does
  // not wait for the message to be closed to hear it.
  void toldBeforeTheMessage() {
    QWidget* frame = program_.open(7);
    // Row 1 judged wrong, row 3 empty.
    Fill(frame,
         {"Text1=10", "Text5=40", "Text9=0,3", "Text2=1", "Text6=4", "Text10=0,25", "Text3="});
    static QString toldThen;
    static bool shownThen;
    toldThen.clear();
    shownThen = false;
    frame->findChild<QWidget*>("announcer")->hide();
    const auto previous =
        veltaro::ui::qt::SetMessageBoxFunction([](QWidget* parent, const QString&) {
          QWidget* notification = parent->findChild<QWidget*>("announcer");
          toldThen = notification->accessibleName();
          shownThen = notification->isVisible();
        });
    QTest::mouseClick(frame->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    veltaro::ui::qt::SetMessageBoxFunction(previous);
    QVERIFY(shownThen);
    QCOMPARE(toldThen,
             QString("1. Пшено, проверка: не правильно; 2. Листы бумаги, проверка: правильно"));
  }

  // The real box says the box at fault by its spoken name, and shows the table's caption.
  void messageSpokenByTheBoxName_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("useful work")
        << 6 << QStringList{"Text1=2", "Text2=0,5", "Text3=1 Дж"} << "Command2"
        << "В поле «Aп, Дж» пишут только число: уберите «Дж» после него."
        << "В поле «полезная работа а пэ, джоули» пишут только число: уберите «Дж» после него.";
    QTest::newRow("body volume")
        << 3 << QStringList{"Text1=27", "Text4="} << "Command3"
        << "Поле «объём тела V, куб.см» пустое, а на ноль делить нельзя. Впишите число, не равное "
           "нулю."
        << "Поле «объём тела вэ, кубические сантиметры» пустое, а на ноль делить нельзя. Впишите "
           "число, не равное нулю.";
    QTest::newRow("weight in air")
        << 8 << QStringList{"Text1=1e400", "Text2=1"} << "Command2"
        << "Слишком большое число: проверьте поле «Ро, Н (опыт 1)»."
        << "Слишком большое число: проверьте поле «опыт 1: вес тела в воздухе пэ нулевое, "
           "ньютоны».";
    QTest::newRow("a message with no box is said as shown") << 1 << QStringList{} << "Command2"
                                                            << ""
                                                            << "";
  }
  void messageSpokenByTheBoxName() {
    QFETCH(int, window);
    QFETCH(QStringList, typed);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QWidget* frame = program_.open(window);
    Fill(frame, typed);
    QString text, heard;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll.stop();
      text = box->text();
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      heard = label ? QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) : "";
      box->done(0);
    });
    const auto previous = veltaro::ui::qt::SetMessageBoxFunction(nullptr);
    poll.start();
    QTest::mouseClick(frame->findChild<QPushButton*>(button), Qt::LeftButton);
    veltaro::ui::qt::SetMessageBoxFunction(previous);
    QVERIFY(!text.isEmpty());
    QCOMPARE(text, shown.isEmpty() ? text : shown);
    QCOMPARE(heard, spoken.isEmpty() ? text : spoken);
  }

  // A verdict label is named by its verdict once a check has written one.
  void verdictNamesTheLabel() {
    // 2 * 0,5 = 1, so the check writes the favourable verdict.
    QWidget* frame = program_.open(6);
    for (const auto& [name, value] :
         {std::pair{"Text1", "2"}, std::pair{"Text2", "0,5"}, std::pair{"Text3", "1"}})
      frame->findChild<QLineEdit*>(name)->setText(value);
    QTest::mouseClick(frame->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    auto* verdict = frame->findChild<QLabel*>("Label19");
    QCOMPARE(QAccessible::queryAccessibleInterface(verdict)->text(QAccessible::Name),
             QString("Правильно!"));
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiAccess)
#include "test_gui_access.moc"
