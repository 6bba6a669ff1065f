// Lab 6 over the in-memory window: the verdict each check writes for what the pupil typed, in both
// regions; what a failed reading or division leaves behind; and the parts of the table the pupil
// relies on to tell the columns apart.
#include <QtTest>

#include <string>

#include "labs/labs.h"
#include "shell/shell.h"
#include "ui/fields.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::numeric::ArithmeticFault;
using veltaro::numeric::NumberFormatFault;
using veltaro::numeric::Region;
using veltaro::ui::Align;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using lab_fixture::Fault;
using lab_fixture::MessageFor;
using lab_fixture::RegionNamed;

namespace {

const QString kRight = "Правильно!";
const QString kWrong = "Не правильно!";

// The boxes each check reads, in the order of its formula, and the label it writes.
struct Check {
  const char* boxes[3];
  const char* verdict;
};
Check CheckOf(const QByteArray& button) {
  if (button == "Command2") return {{"Text1", "Text2", "Text3"}, "Label19"};  // P·h = Aп
  if (button == "Command3") return {{"Text4", "Text5", "Text6"}, "Label20"};  // F·s = Aз
  // Command4: Aп / Aз · 100 = n
  return {{"Text3", "Text6", "Text7"}, "Label21"};
}
constexpr const char* kVerdicts[] = {"Label19", "Label20", "Label21"};

// Every box holds a number of its own, so a check that reads a box it should not gives itself
// away.
void FillDecoys(MemoryForm& form) {
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"})
    form.setText(box, "7");
}

void Type(MemoryForm& form, const Check& check, const QStringList& texts) {
  for (int i = 0; i < 3; ++i) form.setText(check.boxes[i], texts[i].toStdString());
}

QString Caption(const MemoryForm& form, const char* label) {
  return QString::fromStdString(form.caption(label));
}

}  // namespace

class TestLab6 : public QObject {
  Q_OBJECT

 private slots:
  void verdicts_data();
  void verdicts();
  void faultKeepsThePreviousVerdict_data();
  void faultKeepsThePreviousVerdict();
  void verdictStaysUntilItsButtonIsPressed();
  void tableSeparatesTheColumnGroups();
};

void TestLab6::verdicts_data() {
  QTest::addColumn<QByteArray>("region");
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QString>("verdict");

  // Useful work, P · h = Aп. 0,1 × 3 is one step above 0,3 in doubles; the check compares in the
  // 15 digits a number is written with, so the pupil's right answer is judged right.
  QTest::newRow("useful ru: 0,1 × 3 = 0,3")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"0,1", "3", "0,3"} << kRight;
  QTest::newRow("useful ru: 2 × 0,5 = 1")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"2", "0,5", "1"} << kRight;
  QTest::newRow("useful en: 2 × 0.5 = 1")
      << QByteArray("en") << QByteArray("Command2") << QStringList{"2", "0.5", "1"} << kRight;
  QTest::newRow("useful: 2 × 3 is not 5")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"2", "3", "5"} << kWrong;
  QTest::newRow("useful: 0,3 is not 0,30001")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"0,1", "3", "0,30001"} << kWrong;
  QTest::newRow("useful ru: grouped thousands") << QByteArray("ru") << QByteArray("Command2")
                                                << QStringList{"1\u00A0000", "2", "2000"} << kRight;
  QTest::newRow("useful en: grouped thousands")
      << QByteArray("en") << QByteArray("Command2") << QStringList{"1,000", "2", "2000"} << kRight;
  QTest::newRow("useful: blanks around the numbers")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{" 2 ", "0,5 ", " 1"} << kRight;

  // Spent work, F · s = Aз.
  QTest::newRow("spent ru: 1,5 × 2 = 3")
      << QByteArray("ru") << QByteArray("Command3") << QStringList{"1,5", "2", "3"} << kRight;
  QTest::newRow("spent en: 1.5 × 2 is not 3.5")
      << QByteArray("en") << QByteArray("Command3") << QStringList{"1.5", "2", "3.5"} << kWrong;
  QTest::newRow("spent: negative factors")
      << QByteArray("en") << QByteArray("Command3") << QStringList{"-2", "-3", "6"} << kRight;

  // Efficiency from the works as typed, Aп / Aз · 100 = n; the decoys in P, h, F and s would give
  // other works.
  QTest::newRow("efficiency ru: 0,42 / 0,6 × 100 = 70")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"0,42", "0,6", "70"} << kRight;
  QTest::newRow("efficiency en: 0.42 / 0.6 × 100 = 70")
      << QByteArray("en") << QByteArray("Command4") << QStringList{"0.42", "0.6", "70"} << kRight;
  // Aп · 100 / Aз would come out one step lower, and a 15-digit boundary lies between the two.
  QTest::newRow("efficiency: quotient first, then × 100")
      << QByteArray("ru") << QByteArray("Command4")
      << QStringList{"0,01", "1,04", "0,961538461538462"} << kRight;
  QTest::newRow("efficiency: 71 is wrong")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"0,42", "0,6", "71"} << kWrong;
  QTest::newRow("efficiency: Aз over Aп is wrong")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"1", "2", "200"} << kWrong;
}

void TestLab6::verdicts() {
  QFETCH(QByteArray, region);
  QFETCH(QByteArray, button);
  QFETCH(QStringList, texts);
  QFETCH(QString, verdict);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr6), RegionNamed(region));
  FillDecoys(form);
  const Check check = CheckOf(button);
  Type(form, check, texts);

  form.click(button.toStdString());
  QCOMPARE(Caption(form, check.verdict), verdict);
  QVERIFY(form.messages().empty());
  for (const char* label : kVerdicts)
    if (std::string_view(label) != check.verdict) QCOMPARE(Caption(form, label), QString());
}

void TestLab6::faultKeepsThePreviousVerdict_data() {
  QTest::addColumn<QByteArray>("region");
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QByteArray>("box");
  QTest::addColumn<Fault>("fault");

  QTest::newRow("useful: empty P")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"", "3", "6"}
      << QByteArray("Text1") << Fault::Format;
  QTest::newRow("useful ru: 0.5 is not a number here")
      << QByteArray("ru") << QByteArray("Command2") << QStringList{"2", "0.5", "1"}
      << QByteArray("Text2") << Fault::Format;
  QTest::newRow("useful: blank Aп")
      << QByteArray("en") << QByteArray("Command2") << QStringList{"2", "3", "  "}
      << QByteArray("Text3") << Fault::Format;
  // All three boxes are read before the product is formed.
  QTest::newRow("useful: bad Aп found before the product overflows")
      << QByteArray("en") << QByteArray("Command2") << QStringList{"1e200", "1e200", "x"}
      << QByteArray("Text3") << Fault::Format;
  QTest::newRow("spent: empty F") << QByteArray("en") << QByteArray("Command3")
                                  << QStringList{"", "2", "3"} << QByteArray("Text4")
                                  << Fault::Format;
  QTest::newRow("spent: overflowing product blames F")
      << QByteArray("en") << QByteArray("Command3") << QStringList{"1e200", "1e200", "1"}
      << QByteArray("Text4") << Fault::Overflow;
  QTest::newRow("useful: a huge h names h")
      << QByteArray("en") << QByteArray("Command2") << QStringList{"10", "1e308", "1"}
      << QByteArray("Text2") << Fault::Overflow;
  QTest::newRow("spent: a huge s names s")
      << QByteArray("ru") << QByteArray("Command3") << QStringList{"2", "1e308", "1"}
      << QByteArray("Text5") << Fault::Overflow;
  QTest::newRow("efficiency: a huge Aп names Aп")
      << QByteArray("en") << QByteArray("Command4") << QStringList{"1e307", "0.01", "70"}
      << QByteArray("Text3") << Fault::Overflow;
  QTest::newRow("efficiency: a tiny Aз names Aз")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"1", "1e-307", "70"}
      << QByteArray("Text6") << Fault::Overflow;
  QTest::newRow("efficiency: 70% is not a number")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"0,42", "0,6", "70%"}
      << QByteArray("Text7") << Fault::Format;
  QTest::newRow("efficiency: empty Aз")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"0,42", "", "70"}
      << QByteArray("Text6") << Fault::Format;
  QTest::newRow("efficiency: spent work of 0")
      << QByteArray("ru") << QByteArray("Command4") << QStringList{"0,42", "0", "70"}
      << QByteArray("Text6") << Fault::DivisionByZero;
  QTest::newRow("efficiency: both works 0")
      << QByteArray("en") << QByteArray("Command4") << QStringList{"0", "0", "70"}
      << QByteArray("Text6") << Fault::Invalid;
}

// A right verdict is written first, so that a fault which rewrote or cleared it would show.
void TestLab6::faultKeepsThePreviousVerdict() {
  QFETCH(QByteArray, region);
  QFETCH(QByteArray, button);
  QFETCH(QStringList, texts);
  QFETCH(QByteArray, box);
  QFETCH(Fault, fault);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr6), RegionNamed(region));
  FillDecoys(form);
  const Check check = CheckOf(button);
  Type(form, check,
       button == "Command4" ? QStringList{"3", "6", "50"} : QStringList{"2", "3", "6"});
  form.click(button.toStdString());
  QCOMPARE(Caption(form, check.verdict), kRight);

  Type(form, check, texts);
  form.click(button.toStdString());

  const std::string name = box.toStdString();
  QCOMPARE(Caption(form, check.verdict), kRight);
  QCOMPARE(form.messages().size(), std::size_t{1});
  QCOMPARE(form.messages().front(), MessageFor(form, fault, name));
  const std::string_view description = form.desc().find(name)->description;
  QVERIFY(!description.empty());
  QVERIFY(form.messages().front().find(description) != std::string::npos);
  QCOMPARE(form.focused(), name);
}

void TestLab6::verdictStaysUntilItsButtonIsPressed() {
  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr6), RegionNamed("ru"));
  form.setText("Text1", "2");
  form.setText("Text2", "0,5");
  form.setText("Text3", "1");
  form.click("Command2");
  QCOMPARE(Caption(form, "Label19"), kRight);

  form.setText("Text3", "2");
  QCOMPARE(Caption(form, "Label19"), kRight);

  // Another check writes only its own label.
  form.setText("Text4", "1");
  form.setText("Text5", "1");
  form.setText("Text6", "3");
  form.click("Command3");
  QCOMPARE(Caption(form, "Label20"), kWrong);
  QCOMPARE(Caption(form, "Label19"), kRight);

  form.click("Command2");
  QCOMPARE(Caption(form, "Label19"), kWrong);
  QCOMPARE(Caption(form, "Label20"), kWrong);
  QCOMPARE(Caption(form, "Label21"), QString());
}

// The headings begin with a Latin A while the efficiency formula uses Cyrillic А; the verdict
// fields are visible while blank; each separator stands between the boxes of two groups.
void TestLab6::tableSeparatesTheColumnGroups() {
  const auto& desc = veltaro::labs::Flr6Desc();
  for (const char* label : {"Label9", "Label14", "Label17"})
    QVERIFY2(desc.find(label)->caption.starts_with('A'), label);
  QVERIFY(desc.find("Label22")->caption.find("\u0410") != std::string_view::npos);
  QVERIFY(desc.find("Label22")->caption.find('A') == std::string_view::npos);

  for (const char* label : kVerdicts) {
    const auto* c = desc.find(label);
    QVERIFY2(c->caption.empty(), label);
    QVERIFY2(c->back && *c->back != desc.back, label);
    QCOMPARE(c->align, Align::Center);
  }

  const auto rightEdge = [&](const char* box) {
    const auto& r = desc.find(box)->rect;
    return r.left + r.width;
  };
  const auto leftEdge = [&](const char* box) { return desc.find(box)->rect.left; };
  const std::pair<const char*, std::pair<const char*, const char*>> lines[] = {
      {"Line1", {"Text3", "Text4"}}, {"Line2", {"Text6", "Text7"}}};
  for (const auto& [name, between] : lines) {
    const auto* line = desc.find(name);
    QCOMPARE(line->kind, veltaro::ui::Kind::Line);
    QCOMPARE(line->x1, line->x2);
    QVERIFY2(rightEdge(between.first) < line->x1 && line->x1 < leftEdge(between.second), name);
    QCOMPARE(line->lineWidth, 2);
    QCOMPARE(line->fore, std::optional<veltaro::ui::Rgb>(0xFF8080));
  }
}

QTEST_APPLESS_MAIN(TestLab6)
#include "test_lab6.moc"
