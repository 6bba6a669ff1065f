// Lab 1's calculators: what each "=" writes in both regions, and what a fault leaves in place.
#include <QtTest>

#include <string>

#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::numeric::Region;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using namespace lab_fixture;

// Runs Lab 1's window on an in-memory form, so no widgets are needed. Each calculator row fills
// boxes, clicks buttons in order, then compares the boxes and the box blamed for a fault. Every
// run builds its own form, so no text or message carries over from one row to the next.
class TestLab1 : public QObject {
  Q_OBJECT

 private slots:
  // Boxes are written as "name=value" in both the input and the expected lists. Rows that expect a
  // fault preset the result box, so an unchanged value shows that the failed click wrote nothing.
  void calculators_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    // Empty when the row expects a result; otherwise the box that must be named for the fault.
    QTest::addColumn<QString>("faultBox");

    // Division price: (Text1 - Text2) / Text3, the difference first.
    QTest::newRow("ru: price of 20 and 10 over 5 divisions")
        << "ru_RU" << QStringList{"Text1=20", "Text2=10", "Text3=5"} << QStringList{"Command4"}
        << QStringList{"Text7=2"} << "";
    // (30 - 10) / 10 = 2, whereas dividing first would give 30 - 10 / 10 = 29.
    QTest::newRow("en: difference is taken before dividing")
        << "en_US" << QStringList{"Text1=30", "Text2=10", "Text3=10"} << QStringList{"Command4"}
        << QStringList{"Text7=2"} << "";
    QTest::newRow("ru: fractional price uses the comma")
        << "ru_RU" << QStringList{"Text1=1", "Text2=0", "Text3=4"} << QStringList{"Command4"}
        << QStringList{"Text7=0,25"} << "";
    QTest::newRow("en: fractional price uses the point")
        << "en_US" << QStringList{"Text1=1", "Text2=0", "Text3=4"} << QStringList{"Command4"}
        << QStringList{"Text7=0.25"} << "";
    QTest::newRow("ru: smaller mark first gives a negative price")
        << "ru_RU" << QStringList{"Text1=10", "Text2=20", "Text3=5"} << QStringList{"Command4"}
        << QStringList{"Text7=-2"} << "";
    // Text3 is never filled and counts as 0, so 10 / 0 must leave the preset 3 alone.
    QTest::newRow("ru: empty count is a division by zero")
        << "ru_RU" << QStringList{"Text1=20", "Text2=10", "Text7=3"} << QStringList{"Command4"}
        << QStringList{"Text7=3"} << "Text3";
    QTest::newRow("en: zero count with equal marks is 0 over 0")
        << "en_US" << QStringList{"Text1=10", "Text2=10", "Text3=0", "Text7=3"}
        << QStringList{"Command4"} << QStringList{"Text7=3"} << "Text3";
    QTest::newRow("en: all empty price is a fault")
        << "en_US" << QStringList{"Text7=3"} << QStringList{"Command4"} << QStringList{"Text7=3"}
        << "Text3";
    // 1e400 is beyond the range of a double (about 1.8e308), so reading the mark fails before any
    // arithmetic matters.
    QTest::newRow("ru: a mark too large for a number names its own box")
        << "ru_RU" << QStringList{"Text1=1e400", "Text2=10", "Text3=5", "Text7=3"}
        << QStringList{"Command4"} << QStringList{"Text7=3"} << "Text1";
    // An overflow names the box whose value makes the result too large.
    QTest::newRow("en: marks too far apart blame a mark, not the count")
        << "en_US" << QStringList{"Text1=1e308", "Text2=-1e308", "Text3=1", "Text7=3"}
        << QStringList{"Command4"} << QStringList{"Text7=3"} << "Text1";
    // The difference, about 1e308, still fits; dividing it by 0.5 gives 2e308, which does not. The
    // blame goes to the huge mark although the division is the step that overflows.
    QTest::newRow("en: a huge smaller mark names its own box")
        << "en_US" << QStringList{"Text1=1", "Text2=-1e308", "Text3=0.5", "Text7=3"}
        << QStringList{"Command4"} << QStringList{"Text7=3"} << "Text2";
    // Here the marks are ordinary, and 10 / 1e-308 = 1e309 overflows because of the count.
    QTest::newRow("ru: a tiny count makes the price too large")
        << "ru_RU" << QStringList{"Text1=10", "Text2=0", "Text3=1e-308", "Text7=3"}
        << QStringList{"Command4"} << QStringList{"Text7=3"} << "Text3";

    // Volume: Text4 + Text5.
    QTest::newRow("ru: volume 50 + 7") << "ru_RU" << QStringList{"Text4=50", "Text5=7"}
                                       << QStringList{"Command3"} << QStringList{"Text6=57"} << "";
    QTest::newRow("ru: comma terms read in full")
        << "ru_RU" << QStringList{"Text4=2,5", "Text5=0,25"} << QStringList{"Command3"}
        << QStringList{"Text6=2,75"} << "";
    // Reading stops at the comma, so the terms are 2 and 0.
    QTest::newRow("en: comma ends the number")
        << "en_US" << QStringList{"Text4=2,5", "Text5=0,25"} << QStringList{"Command3"}
        << QStringList{"Text6=2"} << "";
    // The binary sum is 0.30000000000000004; rounding to 15 significant digits gives 0.3.
    QTest::newRow("en: 0.1 + 0.2 is written in 15 digits")
        << "en_US" << QStringList{"Text4=0.1", "Text5=0.2"} << QStringList{"Command3"}
        << QStringList{"Text6=0.3"} << "";
    // With equal terms the first box is the one named.
    QTest::newRow("ru: overflowing sum keeps the old volume")
        << "ru_RU" << QStringList{"Text4=1e308", "Text5=1e308", "Text6=57"}
        << QStringList{"Command3"} << QStringList{"Text6=57"} << "Text4";
    QTest::newRow("en: the larger second volume is named")
        << "en_US" << QStringList{"Text4=1e308", "Text5=1.5e308", "Text6=57"}
        << QStringList{"Command3"} << QStringList{"Text6=57"} << "Text5";

    // Units: ml to cubic centimetres (identity), then to cubic metres.
    QTest::newRow("ru: 2,5 ml down to cubic metres")
        << "ru_RU" << QStringList{"Text8=2,5"} << QStringList{"Command5", "Command6"}
        << QStringList{"Text9=2,5", "Text10=2,5E-06"} << "";
    // Command6 works on what Command5 wrote to Text9, so the order of clicks matters: 2.5 /
    // 1000000 = 2.5E-06.
    QTest::newRow("en: 2.5 ml down to cubic metres")
        << "en_US" << QStringList{"Text8=2.5"} << QStringList{"Command5", "Command6"}
        << QStringList{"Text9=2.5", "Text10=2.5E-06"} << "";
    QTest::newRow("ru: a point is rewritten with the comma")
        << "ru_RU" << QStringList{"Text8=2.5"} << QStringList{"Command5"}
        << QStringList{"Text9=2,5"} << "";
    QTest::newRow("en: 2,5 ml reads as 2")
        << "en_US" << QStringList{"Text8=2,5"} << QStringList{"Command5", "Command6"}
        << QStringList{"Text9=2", "Text10=2E-06"} << "";
    // Command5 is not clicked, which shows that Command6 reads Text9 itself and not Text8: 3000000
    // / 1000000 = 3.
    QTest::newRow("en: a typed cubic-centimetre figure is converted")
        << "en_US" << QStringList{"Text9=3000000"} << QStringList{"Command6"}
        << QStringList{"Text10=3"} << "";
    // Command4 is left out because empty boxes make the price 0 / 0, a fault covered above.
    QTest::newRow("ru: all empty gives 0 everywhere but the price")
        << "ru_RU" << QStringList{} << QStringList{"Command3", "Command5", "Command6"}
        << QStringList{"Text6=0", "Text9=0", "Text10=0"} << "";
  }

  void calculators() {
    QFETCH(QString, region);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(QString, faultBox);

    // The region is set when the form is built, before any box is filled or read.
    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr1), RegionNamed(region));
    Fill(form, boxes);
    for (const QString& button : clicks) form.click(button.toStdString());
    CheckBoxes(form, expected);
    CheckFault(form, faultBox);
  }

  void hintIsShownAndWritesNothing() {
    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr1), RegionNamed("ru_RU"));
    Fill(form, {"Text7=3"});
    form.click("Command2");
    // QCOMPARE leaves the test on a mismatch, so front() below is never called on an empty list.
    QCOMPARE(form.messages().size(), std::size_t{1});
    const QString hint = QString::fromStdString(form.messages().front());
    QVERIFY(hint.startsWith("Чтобы определить цену деления"));
    QVERIFY2(hint.endsWith("между ними"), qPrintable(hint));  // no full stop at the end
    CheckBoxes(form, {"Text7=3"});
    QVERIFY(form.focused().empty());
  }
};

// No application object is created, so tests added here cannot use widgets.
QTEST_APPLESS_MAIN(TestLab1)
#include "test_lab1.moc"
