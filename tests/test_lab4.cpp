// Lab 4 over the in-memory window: which message each comparison button shows for what the pupil
// typed, in both regions, and what a reading that cannot be held in a double does.
#include <QtTest>

#include <set>
#include <string>

#include "labs/labs.h"
#include "shell/shell.h"
#include "ui/guard.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::Region;
using veltaro::ui::Kind;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using lab_fixture::RegionNamed;

namespace {

// The two boxes each button compares, the one the message speaks about first.
struct Pair {
  const char* first;
  const char* second;
};
Pair BoxesOf(const QByteArray& button) {
  if (button == "Command2") return {"Text1", "Text4"};  // P, Fтр
  if (button == "Command3") return {"Text4", "Text5"};  // Fтр, Fтро
  return {"Text4", "Text6"};                            // Fтр, rolling friction
}

// Every box holds a value of its own, so a button that reads a box it should not gives itself
// away. Text2 and Text3 are for recording only: a number no double holds there must never matter.
void FillDecoys(MemoryForm& form) {
  for (const char* box : {"Text1", "Text4", "Text5", "Text6"}) form.setText(box, "1000");
  for (const char* box : {"Text2", "Text3"}) form.setText(box, "1e999");
}

const QString kEqualWeight = "Сила трения скольжения равна весу тела.";
const QString kAboveWeight = "Сила трения скольжения больше веса тела.";
const QString kBelowWeight = "Сила трения скольжения меньше веса тела.";
const QString kStaticEqual = "Сила трения покоя равна силе трения скольжения.";
const QString kStaticAbove = "Сила трения покоя больше силы трения скольжения.";
const QString kStaticBelow = "Сила трения покоя меньше силы трения скольжения.";
const QString kRollingBelow = "Сила трения качения меньше силы трения скольжения.";
const QString kMeasuringError = "Ошибка в измерениях.";

QStringList Messages(const MemoryForm& form) {
  QStringList out;
  for (const std::string& m : form.messages()) out << QString::fromStdString(m);
  return out;
}

}  // namespace

class TestLab4 : public QObject {
  Q_OBJECT

 private slots:
  void oneMessagePerPress_data();
  void oneMessagePerPress();
  void tooLargeReadingEndsThePress_data();
  void tooLargeReadingEndsThePress();
  void boxesAreNamedApart();
};

void TestLab4::oneMessagePerPress_data() {
  QTest::addColumn<QByteArray>("region");
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("message");

  // Command2: P against Fтр.
  QTest::newRow("weight: both empty read as equal")
      << QByteArray("ru") << QByteArray("Command2") << ""
      << "" << kEqualWeight;
  QTest::newRow("weight: friction above") << QByteArray("en") << QByteArray("Command2") << "2"
                                          << "3" << kAboveWeight;
  QTest::newRow("weight: friction below") << QByteArray("ru") << QByteArray("Command2") << "3"
                                          << "2" << kBelowWeight;
  QTest::newRow("weight ru: 2,9 is more than 2")
      << QByteArray("ru") << QByteArray("Command2") << "2,9"
      << "2" << kBelowWeight;
  QTest::newRow("weight en: 2,9 reads as 2") << QByteArray("en") << QByteArray("Command2") << "2,9"
                                             << "2" << kEqualWeight;
  QTest::newRow("weight ru: point and comma read alike")
      << QByteArray("ru") << QByteArray("Command2") << "2.5"
      << "2,5" << kEqualWeight;
  QTest::newRow("weight: unit after the number ignored")
      << QByteArray("ru") << QByteArray("Command2") << "3,5 Н"
      << "3,5" << kEqualWeight;
  // 0.1 × 3 as a double is one step above 0.3: the comparison does not round.
  QTest::newRow("weight: no rounding before comparing")
      << QByteArray("en") << QByteArray("Command2") << "0.30000000000000004"
      << "0.3" << kBelowWeight;

  // Command3: Fтр against Fтро.
  QTest::newRow("static: both empty read as equal")
      << QByteArray("en") << QByteArray("Command3") << ""
      << "" << kStaticEqual;
  QTest::newRow("static: above sliding") << QByteArray("ru") << QByteArray("Command3") << "2"
                                         << "3" << kStaticAbove;
  QTest::newRow("static: below sliding") << QByteArray("en") << QByteArray("Command3") << "3"
                                         << "2" << kStaticBelow;
  QTest::newRow("static ru: 2,9 is more than 2")
      << QByteArray("ru") << QByteArray("Command3") << "2"
      << "2,9" << kStaticAbove;
  QTest::newRow("static en: 2,9 reads as 2") << QByteArray("en") << QByteArray("Command3") << "2"
                                             << "2,9" << kStaticEqual;

  // Command4: Fтр against rolling friction.
  QTest::newRow("rolling below sliding") << QByteArray("en") << QByteArray("Command4") << "3"
                                         << "1" << kRollingBelow;
  QTest::newRow("rolling equal to sliding is an error")
      << QByteArray("ru") << QByteArray("Command4") << "2"
      << "2" << kMeasuringError;
  QTest::newRow("rolling above sliding is an error")
      << QByteArray("en") << QByteArray("Command4") << "1"
      << "2" << kMeasuringError;
  QTest::newRow("rolling: both empty is an error")
      << QByteArray("ru") << QByteArray("Command4") << ""
      << "" << kMeasuringError;
  QTest::newRow("rolling ru: 0,5 below 0,9") << QByteArray("ru") << QByteArray("Command4") << "0,9"
                                             << "0,5" << kRollingBelow;
  QTest::newRow("rolling en: 0,5 and 0,9 both read as 0")
      << QByteArray("en") << QByteArray("Command4") << "0,9"
      << "0,5" << kMeasuringError;
}

void TestLab4::oneMessagePerPress() {
  QFETCH(QByteArray, region);
  QFETCH(QByteArray, button);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QString, message);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr4), RegionNamed(region));
  FillDecoys(form);
  const Pair boxes = BoxesOf(button);
  form.setText(boxes.first, first.toStdString());
  form.setText(boxes.second, second.toStdString());

  form.click(button.toStdString());
  QCOMPARE(Messages(form), QStringList{message});

  // Pressing again says the same once more: nothing is left over from the first press.
  form.clearMessages();
  form.click(button.toStdString());
  QCOMPARE(Messages(form), QStringList{message});
}

void TestLab4::tooLargeReadingEndsThePress_data() {
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QByteArray>("box");

  QTest::newRow("weight: P") << QByteArray("Command2") << QByteArray("Text1");
  QTest::newRow("weight: sliding friction") << QByteArray("Command2") << QByteArray("Text4");
  QTest::newRow("static: static friction") << QByteArray("Command3") << QByteArray("Text5");
  QTest::newRow("rolling: rolling friction") << QByteArray("Command4") << QByteArray("Text6");
}

// The only fault lenient reading knows: the pupil hears about that box alone, and no relation is
// reported for the press.
void TestLab4::tooLargeReadingEndsThePress() {
  QFETCH(QByteArray, button);
  QFETCH(QByteArray, box);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr4), RegionNamed("ru"));
  FillDecoys(form);
  form.setText(box.toStdString(), "1e999");
  form.click(button.toStdString());

  const std::string name = box.toStdString();
  const std::string expected =
      veltaro::ui::FaultMessage(form, ArithmeticFault(ArithmeticFault::Kind::Overflow, name));
  QCOMPARE(form.messages().size(), std::size_t{1});
  QCOMPARE(form.messages().front(), expected);
  const std::string_view description = form.desc().find(name)->description;
  QVERIFY(!description.empty());
  QVERIFY(form.messages().front().find(description) != std::string::npos);
  QCOMPARE(form.focused(), name);
}

// A fault message and a screen reader tell the boxes apart only by their descriptions.
void TestLab4::boxesAreNamedApart() {
  std::set<std::string_view> seen;
  int boxes = 0;
  for (const auto& c : veltaro::labs::Flr4Desc().controls) {
    if (c.kind != Kind::TextBox) continue;
    ++boxes;
    QVERIFY2(!c.description.empty(), std::string(c.name).c_str());
    QVERIFY2(seen.insert(c.description).second, std::string(c.description).c_str());
  }
  QCOMPARE(boxes, 6);
}

QTEST_APPLESS_MAIN(TestLab4)
#include "test_lab4.moc"
