// What the pupil reads after a fault, word for word: each kind of fault, in the pupils' region and
// in a point region, with the box named in the words of its window's table, and without a box.
#include <QtTest>

#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using lab_fixture::Fault;
using lab_fixture::MessageFor;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

// Registers WindowId with Qt's meta-type system, so that it can be a column of the table below.
Q_DECLARE_METATYPE(WindowId)

class TestFields : public QObject {
  Q_OBJECT

 private slots:
  void faultMessage_data();
  void faultMessage();
};

// Each fault appears with a box name and once with an empty one, because the sentence is built
// differently when there is no field to name.
void TestFields::faultMessage_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<WindowId>("window");
  QTest::addColumn<QByteArray>("box");
  QTest::addColumn<Fault>("fault");
  QTest::addColumn<QString>("text");

  // This row and the next differ only in region: the word for the separator and the example number
  // (2,5 or 2.5) must change together.
  QTest::newRow("not a number, comma region")
      << "ru" << WindowId::Flr6 << QByteArray("Text2") << Fault::Format
      << "В поле «h, м» должно быть число. Дробную часть отделяйте запятой, например 2,5.";
  QTest::newRow("not a number, point region")
      << "en" << WindowId::Flr6 << QByteArray("Text2") << Fault::Format
      << "В поле «h, м» должно быть число. Дробную часть отделяйте точкой, например 2.5.";
  QTest::newRow("not a number, no box")
      << "ru" << WindowId::Flr6 << QByteArray() << Fault::Format
      << "Здесь должно быть число. Дробную часть отделяйте запятой, например 2,5.";
  // The quoted field name comes from the window's table, so rewording Text3 of Flr1 there means
  // changing this text too.
  QTest::newRow("division by zero")
      << "ru" << WindowId::Flr1 << QByteArray("Text3") << Fault::DivisionByZero
      << "На ноль делить нельзя: число в поле «число делений» должно быть отлично от нуля.";
  QTest::newRow("division by zero, no box")
      << "ru" << WindowId::Flr1 << QByteArray() << Fault::DivisionByZero
      << "На ноль делить нельзя: число должно быть отлично от нуля.";
  // Zero by zero arrives as Invalid, not DivisionByZero, and opens with its own sentence.
  QTest::newRow("zero by zero")
      << "ru" << WindowId::Flr6 << QByteArray("Text6") << Fault::Invalid
      << "Ответ не определён: ноль нельзя делить на ноль. Число в поле «Aз, Дж» должно быть "
         "отлично от нуля.";
  QTest::newRow("zero by zero, no box")
      << "ru" << WindowId::Flr6 << QByteArray() << Fault::Invalid
      << "Ответ не определён: ноль нельзя делить на ноль. Число должно быть отлично от нуля.";
  QTest::newRow("too large") << "ru" << WindowId::Flr1 << QByteArray("Text1") << Fault::Overflow
                             << "Слишком большое число: проверьте поле «большее значение».";
  QTest::newRow("too large, no box")
      << "ru" << WindowId::Flr1 << QByteArray() << Fault::Overflow << "Слишком большое число.";
}

void TestFields::faultMessage() {
  QFETCH(QString, region);
  QFETCH(WindowId, window);
  QFETCH(QByteArray, box);
  QFETCH(Fault, fault);
  QFETCH(QString, text);

  // The form is built from the window's table and a region alone, without widgets.
  const MemoryForm form(veltaro::shell::DescOf(window), lab_fixture::RegionNamed(region));
  QCOMPARE(QString::fromStdString(MessageFor(form, fault, box.toStdString())), text);
}

// Creates no application object, so a case that needs widgets cannot be added here.
QTEST_APPLESS_MAIN(TestFields)
#include "test_fields.moc"
