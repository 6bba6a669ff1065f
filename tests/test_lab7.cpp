// Lab 7 over the in-memory window: the verdict written at the end of each row for what the pupil
// typed, in both regions, and how far a check gets when a row cannot be read or divided.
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
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using lab_fixture::Fault;
using lab_fixture::MessageFor;
using lab_fixture::RegionNamed;

namespace {

// Checks a table of four rows in which the pupil's d is compared with L / n. The helpers turn a
// row number into control names, so a test types twelve texts, presses Command2 once and reads
// four captions back. That one press works down from row 1, writing a verdict per row, and ends at
// the first row that cannot be read or divided. Verdicts already written stay on the form between
// presses, which the fault and repeat-press tests use to tell rows that were reached from rows
// that were not.
const QString kRight = "правильно";
const QString kWrong = "не правильно";

// Row r: L in Text r, n in Text(r + 4), d in Text(r + 8), verdict in Label(r + 17).
std::string LengthBox(int row) {
  return "Text" + std::to_string(row);
}
std::string CountBox(int row) {
  return "Text" + std::to_string(row + 4);
}
std::string SizeBox(int row) {
  return "Text" + std::to_string(row + 8);
}
std::string VerdictOf(int row) {
  return "Label" + std::to_string(row + 17);
}

// Twelve texts, row by row: L, n, d.
void TypeRows(MemoryForm& form, const QStringList& texts) {
  // The list is flat, three texts to a row, so row 3 starts at index 6. Fewer than twelve texts
  // would index past its end.
  for (int row = 1; row <= 4; ++row) {
    const int at = (row - 1) * 3;
    form.setText(LengthBox(row), texts[at].toStdString());
    form.setText(CountBox(row), texts[at + 1].toStdString());
    form.setText(SizeBox(row), texts[at + 2].toStdString());
  }
}

// Captions from top to bottom; a row with no verdict yet gives an empty string, so the list has
// four entries whatever the check did.
QStringList Verdicts(const MemoryForm& form) {
  QStringList out;
  for (int row = 1; row <= 4; ++row) out << QString::fromStdString(form.caption(VerdictOf(row)));
  return out;
}

// Every row wrong (6 / 3 is not 3) except `row`, which holds `faulty`.
QStringList WrongRowsWith(int row, const QStringList& faulty) {
  QStringList texts;
  // Streaming one list into another appends its elements, so the result stays flat. For row 2 it
  // is 6, 3, 3, then the faulty three, then 6, 3, 3 twice, as TypeRows expects.
  for (int r = 1; r <= 4; ++r) texts << (r == row ? faulty : QStringList{"6", "3", "3"});
  return texts;
}

}  // namespace

class TestLab7 : public QObject {
  Q_OBJECT

 private slots:
  void verdicts_data();
  void verdicts();
  void faultStopsAtItsRow_data();
  void faultStopsAtItsRow();
  void emptyWindowWritesNothing();
  void verdictsChangeOnlyWhenPressed();
  void rowsLineUp();
};

void TestLab7::verdicts_data() {
  // Column types must match the QFETCH types exactly. A bare literal would be stored as a QString,
  // hence the QByteArray wrappers in the rows.
  QTest::addColumn<QByteArray>("region");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QStringList>("verdicts");

  // 10 / 40 = 0.25 and 5 / 50 = 0.1 match. 1 / 3 is not 0.333, and 2 / 8 = 0.25 is not 0.3, so a
  // rounded answer with too few digits counts as wrong.
  QTest::newRow("ru: right and wrong rows")
      << QByteArray("ru") << QStringList{"10", "40", "0,25",   //
                                         "1",  "3",  "0,333",  //
                                         "5",  "50", "0,1",    //
                                         "2",  "8",  "0,3"}
      << QStringList{kRight, kWrong, kRight, kWrong};
  // The verdicts are the reverse of the row set above, so between them each table row is seen both
  // right and wrong.
  QTest::newRow("en: right and wrong rows")
      << QByteArray("en") << QStringList{"1",   "3",  "0.333",  //
                                         "10",  "40", "0.25",   //
                                         "2",   "8",  "0.3",    //
                                         "5.5", "50", "0.11"}
      << QStringList{kWrong, kRight, kWrong, kRight};
  // L / n is compared in the 15 digits a number is written with.
  QTest::newRow("ru: fifteen digits are enough")
      << QByteArray("ru") << QStringList{"1",   "3", "0,333333333333333",  //
                                         "0,3", "3", "0,1",                //
                                         "2",   "3", "0,666666666666667",  //
                                         "2",   "3", "0,66666666666666"}
      << QStringList{kRight, kRight, kRight, kWrong};
  // Swapping the operands must not pass: 40 / 10 is 4, not 0.25, and 10 / 40 is 0.25, not 4. The
  // third row is a right answer among the wrong ones.
  QTest::newRow("n over L is not d") << QByteArray("en") << QStringList{"40", "10", "0.25",  //
                                                                        "10", "40", "4",     //
                                                                        "6",  "3",  "2",     //
                                                                        "6",  "3",  "0.5"}
                                     << QStringList{kWrong, kWrong, kRight, kWrong};
  // The first row is right only if the no-break space is taken as a group separator: 1000 / 4000 =
  // 0.25. The last shows that signs are kept.
  QTest::newRow("ru: grouped thousands and blanks")
      << QByteArray("ru") << QStringList{"1\u00A0000", "4000", "0,25",  //
                                         " 6 ",        "3",    "2",     //
                                         "6",          " 3",   "2 ",    //
                                         "-6",         "3",    "-2"}
      << QStringList{kRight, kRight, kRight, kRight};
}

void TestLab7::verdicts() {
  QFETCH(QByteArray, region);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, verdicts);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr7), RegionNamed(region));
  TypeRows(form, texts);
  form.click("Command2");
  QCOMPARE(Verdicts(form), verdicts);
  // A wrong answer is a verdict, not a fault, so it brings up no message.
  QVERIFY(form.messages().empty());
}

// The box column names the control expected to get the blame: Text(row) for L, Text(row + 4) for
// n, Text(row + 8) for d.
void TestLab7::faultStopsAtItsRow_data() {
  QTest::addColumn<QByteArray>("region");
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("faulty");  // L, n, d of that row
  QTest::addColumn<QByteArray>("box");
  QTest::addColumn<Fault>("fault");

  QTest::newRow("row 1: empty L") << QByteArray("ru") << 1 << QStringList{"", "3", "2"}
                                  << QByteArray("Text1") << Fault::Format;
  // 0 / 0 is reported as Invalid, while 6 / 0 in row 3 below is DivisionByZero; both are put on n.
  QTest::newRow("row 1: 0 / 0") << QByteArray("en") << 1 << QStringList{"0", "0", "2"}
                                << QByteArray("Text5") << Fault::Invalid;
  QTest::newRow("row 2: empty n") << QByteArray("en") << 2 << QStringList{"6", "", "2"}
                                  << QByteArray("Text6") << Fault::Format;
  QTest::newRow("row 2: d is not a number") << QByteArray("en") << 2 << QStringList{"6", "3", "abc"}
                                            << QByteArray("Text10") << Fault::Format;
  QTest::newRow("row 3: n of 0") << QByteArray("ru") << 3 << QStringList{"6", "0", "2"}
                                 << QByteArray("Text7") << Fault::DivisionByZero;
  QTest::newRow("row 3: unit after L") << QByteArray("ru") << 3 << QStringList{"6 см", "3", "2"}
                                       << QByteArray("Text3") << Fault::Format;
  QTest::newRow("row 4 ru: 0.25 is not a number here")
      << QByteArray("ru") << 4 << QStringList{"10", "40", "0.25"} << QByteArray("Text12")
      << Fault::Format;
  // Here the reading itself overflows, before there is anything to divide.
  QTest::newRow("row 4: L too large") << QByteArray("en") << 4 << QStringList{"1e999", "3", "2"}
                                      << QByteArray("Text4") << Fault::Overflow;
  // Both numbers can be read, but 1e308 / 0.5 = 2e308 does not fit a double, and L is named. In
  // the next case 10 / 1e-308 = 1e309 fails the same way and n is named.
  QTest::newRow("row 1: a huge L makes d too large")
      << QByteArray("en") << 1 << QStringList{"1e308", "0.5", "2"} << QByteArray("Text1")
      << Fault::Overflow;
  QTest::newRow("row 2: a tiny n makes d too large")
      << QByteArray("ru") << 2 << QStringList{"10", "1e-308", "2"} << QByteArray("Text6")
      << Fault::Overflow;
  // A decimal in another region's notation, not 250 in groups.
  QTest::newRow("row 4 en: 0,250 is not a number here")
      << QByteArray("en") << 4 << QStringList{"10", "40", "0,250"} << QByteArray("Text12")
      << Fault::Format;
}

// All rows are judged right first; then the rows are made wrong around a faulty one, so that the
// rows above show the new verdicts and the faulty row and those below the old ones.
void TestLab7::faultStopsAtItsRow() {
  QFETCH(QByteArray, region);
  QFETCH(int, row);
  QFETCH(QStringList, faulty);
  QFETCH(QByteArray, box);
  QFETCH(Fault, fault);

  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr7), RegionNamed(region));
  TypeRows(form, {"6", "3", "2", "6", "3", "2", "6", "3", "2", "6", "3", "2"});
  form.click("Command2");
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  QCOMPARE(Verdicts(form), (QStringList{kRight, kRight, kRight, kRight}));

  TypeRows(form, WrongRowsWith(row, faulty));
  form.click("Command2");

  QStringList expected;
  // With the fault in row 3 this gives wrong, wrong, right, right: two rows judged afresh, two
  // left from the first press.
  for (int r = 1; r <= 4; ++r) expected << (r < row ? kWrong : kRight);
  QCOMPARE(Verdicts(form), expected);

  const std::string name = box.toStdString();
  // The count comes first because a failed QCOMPARE leaves the function, so front() is not called
  // on an empty list.
  QCOMPARE(form.messages().size(), std::size_t{1});
  QCOMPARE(form.messages().front(), MessageFor(form, fault, name));
  const std::string_view description = form.desc().find(name)->description;
  // An empty description would be found in any message, so the search below proves something only
  // once this holds.
  QVERIFY(!description.empty());
  QVERIFY(form.messages().front().find(description) != std::string::npos);
  QCOMPARE(form.focused(), name);
}

// An empty L cannot be read, so the press ends in row 1: one message rather than four, and no
// captions.
void TestLab7::emptyWindowWritesNothing() {
  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr7), RegionNamed("ru"));
  form.click("Command2");
  QCOMPARE(Verdicts(form), (QStringList{"", "", "", ""}));
  QCOMPARE(form.messages().size(), std::size_t{1});
  QCOMPARE(form.focused(), std::string("Text1"));
}

void TestLab7::verdictsChangeOnlyWhenPressed() {
  MemoryForm form(veltaro::shell::DescOf(WindowId::Flr7), RegionNamed("ru"));
  TypeRows(form, {"10", "40", "0,25", "1", "3", "0,333", "6", "3", "2", "6", "3", "3"});
  form.click("Command2");
  QCOMPARE(Verdicts(form), (QStringList{kRight, kWrong, kRight, kWrong}));

  // These edits would turn row 2 right and row 3 wrong, yet the captions must stay out of date
  // until the next press.
  form.setText(SizeBox(2), "0,333333333333333");
  form.setText(SizeBox(3), "3");
  QCOMPARE(Verdicts(form), (QStringList{kRight, kWrong, kRight, kWrong}));

  form.click("Command2");
  // Only the two edited rows change; rows 1 and 4 are judged again with the same result.
  QCOMPARE(Verdicts(form), (QStringList{kRight, kRight, kWrong, kWrong}));
}

// Each row's boxes and verdict stand on one line, and the verdicts are invisible until written.
void TestLab7::rowsLineUp() {
  // This reads the window's static description, so no form is built and nothing is pressed.
  const auto& desc = veltaro::labs::Flr7Desc();
  for (int row = 1; row <= 4; ++row) {
    const auto* verdict = desc.find(VerdictOf(row));
    QVERIFY(verdict->caption.empty());
    // The expected colour is wrapped because back is optional: a label with no colour of its own
    // fails here, even if it would look the same.
    QCOMPARE(verdict->back, std::optional<veltaro::ui::Rgb>(desc.back));
    for (const std::string& box : {LengthBox(row), CountBox(row), SizeBox(row)}) {
      QCOMPARE(desc.find(box)->rect.top, verdict->rect.top);
      QVERIFY(!desc.find(box)->description.empty());
    }
  }
}

// Runs without an application object, since the tests use only in-memory forms and the window
// description.
QTEST_APPLESS_MAIN(TestLab7)
#include "test_lab7.moc"
