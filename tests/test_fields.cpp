// What the pupil reads after a fault, word for word: each kind of fault, for what the box holds
// (nothing, a wrong decimal mark, a unit or sign after the number, a zero, no number), in the
// pupils' region and in a point region, with the box named in the words of its window's table,
// and without a box; and what a screen reader is given of the same message.
#include <QtTest>

#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using lab_fixture::Fault;
using lab_fixture::MessageFor;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

// Qt Test keeps table cells as QVariant, so the enum must be a known metatype before addColumn and
// QFETCH use it. The macro has to stand at global scope; Fault has its own in lab_fixture.h.
Q_DECLARE_METATYPE(WindowId)

class TestFields : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds a table by name: the slot with the suffix _data fills the rows, and the slot
  // without it runs once for each row. Rename the two together, or the test loses its rows.
  void faultMessage_data();
  void faultMessage();
  void spokenMessage_data();
  void spokenMessage();
};

// The row states the fault itself; nothing is read or divided here. A new row must therefore pair
// `typed` with a fault that such a text could really cause, since the test would not notice an
// impossible pair.
void TestFields::faultMessage_data() {
  // The values of each row follow the order of these columns, and the types must match those in
  // QFETCH.
  QTest::addColumn<QString>("region");
  QTest::addColumn<WindowId>("window");
  // An empty name means a fault without a box; `typed` is then ignored.
  QTest::addColumn<QByteArray>("box");
  QTest::addColumn<QString>("typed");  // what the box holds
  QTest::addColumn<Fault>("fault");
  QTest::addColumn<QString>("text");

  // The strict reading (Labs 6 and 7) refused the box.
  QTest::newRow("decimal point in a comma region")
      << "ru" << WindowId::Flr6 << QByteArray("Text2") << "2.5" << Fault::Format
      << "В поле «h, м» должно быть число. Дробную часть отделяйте запятой, например 2,5.";
  QTest::newRow("decimal comma in a point region")
      << "en" << WindowId::Flr6 << QByteArray("Text2") << "2,5" << Fault::Format
      << "В поле «h, м» должно быть число. Дробную часть отделяйте точкой, например 2.5.";
  // The comma is this region's group separator and three digits follow it, so the text could pass
  // for a grouped number. The pupil must still get the hint about the decimal mark.
  QTest::newRow("comma fraction that looks grouped, point region")
      << "en" << WindowId::Flr7 << QByteArray("Text9") << "0,250" << Fault::Format
      << "В поле «1. Пшено: d, см» должно быть число. Дробную часть отделяйте точкой, например "
         "2.5.";
  QTest::newRow("empty") << "ru" << WindowId::Flr7 << QByteArray("Text3") << "" << Fault::Format
                         << "Поле «3. Витки проволоки: L, см» пустое. Впишите в него число.";
  // The no-break space counts as blank here too, though it does not separate groups in this
  // region.
  QTest::newRow("blanks only, point region")
      << "en" << WindowId::Flr7 << QByteArray("Text3") << " \u00A0 " << Fault::Format
      << "Поле «3. Витки проволоки: L, см» пустое. Впишите в него число.";
  // The comma is right for this region, so the unit is all there is to complain of.
  QTest::newRow("unit after the number")
      << "ru" << WindowId::Flr6 << QByteArray("Text2") << "0,2 м" << Fault::Format
      << "В поле «h, м» пишут только число: уберите «м» после него.";
  // The escape takes exactly four hex digits, so «200» after it is ordinary text. The no-break
  // space is the region's group separator: the number is 1 200 and the tail begins at «см».
  QTest::newRow("unit stuck to a grouped number")
      << "ru" << WindowId::Flr6 << QByteArray("Text5") << "1\u00A0200см" << Fault::Format
      << "В поле «s, м» пишут только число: уберите «см» после него.";
  QTest::newRow("percent sign") << "ru" << WindowId::Flr6 << QByteArray("Text7") << "50%"
                                << Fault::Format
                                << "В поле «n» пишут только число: уберите «%» после него.";
  QTest::newRow("percent sign, point region")
      << "en" << WindowId::Flr6 << QByteArray("Text7") << "62.5 %" << Fault::Format
      << "В поле «n» пишут только число: уберите «%» после него.";
  // Two mistakes, one message: advice to remove «м» would leave "0,2", which this region still
  // refuses.
  QTest::newRow("wrong mark and a unit: the mark first")
      << "en" << WindowId::Flr6 << QByteArray("Text2") << "0,2 м" << Fault::Format
      << "В поле «h, м» должно быть число. Дробную часть отделяйте точкой, например 2.5.";
  QTest::newRow("a word") << "ru" << WindowId::Flr6 << QByteArray("Text2") << "два" << Fault::Format
                          << "В поле «h, м» должно быть число, например 2,5.";
  // A tail with a line break in it gets the general wording, with no advice to remove anything.
  QTest::newRow("a line break after the number is not quoted")
      << "ru" << WindowId::Flr6 << QByteArray("Text2") << "2\nм" << Fault::Format
      << "В поле «h, м» должно быть число, например 2,5.";
  QTest::newRow("a long tail is not quoted")
      << "ru" << WindowId::Flr6 << QByteArray("Text2") << "2 метра с половиной" << Fault::Format
      << "В поле «h, м» должно быть число, например 2,5.";
  // With no box to name, the sentence opens with «Здесь» but keeps the region's example.
  QTest::newRow("not a number, no box")
      << "ru" << WindowId::Flr6 << QByteArray() << "" << Fault::Format
      << "Здесь должно быть число, например 2,5.";

  // A divisor that reads as zero.
  QTest::newRow("empty divisor")
      << "ru" << WindowId::Flr1 << QByteArray("Text3") << "" << Fault::DivisionByZero
      << "Поле «число делений» пустое, а на ноль делить нельзя. Впишите число, не равное нулю.";
  // Zero by zero arrives as Invalid, not DivisionByZero, yet an empty box gets the same words as
  // in the row above.
  QTest::newRow("all empty: zero by zero")
      << "ru" << WindowId::Flr1 << QByteArray("Text3") << "" << Fault::Invalid
      << "Поле «число делений» пустое, а на ноль делить нельзя. Впишите число, не равное нулю.";
  QTest::newRow("zero typed")
      << "ru" << WindowId::Flr6 << QByteArray("Text6") << "0" << Fault::Invalid
      << "В поле «Aз, Дж» ноль, а на ноль делить нельзя. Впишите число, не равное нулю.";
  // Zero is recognised by value, not by spelling: "0.00" counts as a typed zero.
  QTest::newRow("zero with a fraction typed, point region")
      << "en" << WindowId::Flr7 << QByteArray("Text5") << "0.00" << Fault::DivisionByZero
      << "В поле «1. Пшено: n» ноль, а на ноль делить нельзя. Впишите число, не равное нулю.";
  QTest::newRow("a word in a divisor")
      << "ru" << WindowId::Flr3 << QByteArray("Text4") << "десять" << Fault::DivisionByZero
      << "В поле «объём тела V, куб.см» нет числа, а на ноль делить нельзя. Впишите число, не "
         "равное нулю.";
  // The lenient reading ends at a comma in a point region: 0,5 comes out as zero.
  QTest::newRow("decimal comma in a point region reads as zero")
      << "en" << WindowId::Flr1 << QByteArray("Text3") << "0,5" << Fault::DivisionByZero
      << "Число в поле «число делений» прочитано как ноль, а на ноль делить нельзя. Дробную "
         "часть отделяйте точкой, например 2.5.";
  // The lenient reading takes the point in every region: no hint about it.
  QTest::newRow("decimal point in a comma region is a zero")
      << "ru" << WindowId::Flr1 << QByteArray("Text3") << "0.0" << Fault::DivisionByZero
      << "В поле «число делений» ноль, а на ноль делить нельзя. Впишите число, не равное нулю.";
  QTest::newRow("division by zero, no box") << "ru" << WindowId::Flr1 << QByteArray() << ""
                                            << Fault::DivisionByZero << "На ноль делить нельзя.";
  // Without a box nothing shows that a divisor was zero, so Invalid gets a general sentence,
  // unlike DivisionByZero above.
  QTest::newRow("zero by zero, no box") << "ru" << WindowId::Flr6 << QByteArray() << ""
                                        << Fault::Invalid << "Ответ вычислить не получается.";
  // The box holds 2, so the message must not speak of a zero; it only asks the pupil to check the
  // box.
  QTest::newRow("no answer with a divisor that is not zero")
      << "ru" << WindowId::Flr6 << QByteArray("Text6") << "2" << Fault::Invalid
      << "Ответ вычислить не получается: проверьте поле «Aз, Дж».";

  // 1e308 still fits a double, whose largest value is about 1.8e308, so it is a result that grows
  // too large, not the typed number.
  QTest::newRow("too large") << "ru" << WindowId::Flr1 << QByteArray("Text1") << "1e308"
                             << Fault::Overflow
                             << "Слишком большое число: проверьте поле «большее значение».";
  QTest::newRow("too large, no box") << "ru" << WindowId::Flr1 << QByteArray() << ""
                                     << Fault::Overflow << "Слишком большое число.";
}

// Asks for the wording directly, through MessageFor, so no button handler runs and only the choice
// of words is under test.
void TestFields::faultMessage() {
  QFETCH(QString, region);
  QFETCH(WindowId, window);
  QFETCH(QByteArray, box);
  QFETCH(QString, typed);
  QFETCH(Fault, fault);
  QFETCH(QString, text);

  MemoryForm form(veltaro::shell::DescOf(window), lab_fixture::RegionNamed(region));
  // The box must be filled before the message is asked for: the wording depends on what the form
  // holds at that moment.
  if (!box.isEmpty()) form.setText(box.toStdString(), typed.toStdString());
  const QString message = QString::fromStdString(MessageFor(form, fault, box.toStdString()));
  // QCOMPARE leaves the slot on a mismatch, so the loop below runs only when the message equals
  // the row's text. It thus guards the wording of the table itself against the unwanted words.
  QCOMPARE(message, text);
  // Words that read wrong to a pupil: a zero nobody typed, a mathematician's phrase, and
  // «отлично», which reads as "excellent".
  for (const char* unwanted : {"отлично", "не определ"}) QVERIFY(!message.contains(unwanted));
}

// The words on screen keep the caption's symbols; a screen reader is given the box's spoken
// name instead, which has none. Pressed as the pupil presses, through the guard.
void TestFields::spokenMessage_data() {
  // There is no region column: the test uses the Russian region for every row, so the fractions
  // typed here take a comma.
  QTest::addColumn<WindowId>("window");
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QByteArray>("box");  // the box named and focused
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("spoken");

  // The two texts differ only in the name of the box; the unit quoted from the pupil's typing
  // stays «Дж» in both.
  QTest::newRow("useful work, a unit after it")
      << WindowId::Flr6 << QStringList{"Text1=2", "Text2=0,5", "Text3=1 Дж"}
      << QByteArray("Command2") << QByteArray("Text3")
      << "В поле «Aп, Дж» пишут только число: уберите «Дж» после него."
      << "В поле «полезная работа а пэ, джоули» пишут только число: уберите «Дж» после него.";
  // "Text4=" has nothing after the equals sign, so Fill writes an empty text into that box.
  QTest::newRow("body volume, empty divisor")
      << WindowId::Flr3 << QStringList{"Text1=27", "Text4="} << QByteArray("Command3")
      << QByteArray("Text4")
      << "Поле «объём тела V, куб.см» пустое, а на ноль делить нельзя. Впишите число, не равное "
         "нулю."
      << "Поле «объём тела вэ, кубические сантиметры» пустое, а на ноль делить нельзя. Впишите "
         "число, не равное нулю.";
  // 1e400 is beyond the range of a double by itself, unlike the 1e308 of the other table.
  QTest::newRow("weight in air, too large")
      << WindowId::Flr8 << QStringList{"Text1=1e400", "Text2=1"} << QByteArray("Command2")
      << QByteArray("Text1") << "Слишком большое число: проверьте поле «Ро, Н (опыт 1)»."
      << "Слишком большое число: проверьте поле «опыт 1: вес тела в воздухе пэ нулевое, "
         "ньютоны».";
}

// Here the fault comes from the press, not from the row: the boxes are filled, the button's
// handler runs, and the form records the message, its spoken twin and the focus.
void TestFields::spokenMessage() {
  QFETCH(WindowId, window);
  QFETCH(QStringList, typed);
  QFETCH(QByteArray, button);
  QFETCH(QByteArray, box);
  QFETCH(QString, text);
  QFETCH(QString, spoken);

  MemoryForm form(veltaro::shell::DescOf(window), veltaro::test_regions::kRussian);
  lab_fixture::Fill(form, typed);
  form.click(button.toStdString());
  // Must come before front(), which is undefined on an empty list; a failed QCOMPARE returns at
  // once. A second message for the same press would fail here too. The size_t gives both sides one
  // type, as QCOMPARE expects.
  QCOMPARE(form.messages().size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(form.messages().front()), text);
  QCOMPARE(QString::fromStdString(form.spokenMessages().front()), spoken);
  // The focus has to land on the box the message names, so that the pupil can correct it straight
  // away.
  QCOMPARE(QString::fromStdString(form.focused()), QString(box));
}

QTEST_APPLESS_MAIN(TestFields)
#include "test_fields.moc"
