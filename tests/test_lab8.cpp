// Lab 8's two-row buoyant force in both regions: row 1 is written before row 2 is read.
#include <QtTest>

#include <string>

#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::numeric::Region;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using namespace lab_fixture;

// Fills a fresh form for each row, clicks Command2 once, then compares the listed boxes and the
// box named by the fault. Rows are "name=value" texts paired with a region, and an empty faultBox
// marks a row that computes without a fault. Because row 1 is written before row 2 is read, a
// fault in row 2 leaves a new Text3, while a fault in row 1 leaves both results old.
class TestLab8 : public QObject {
  Q_OBJECT

 private slots:
  void buoyantForce_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("faultBox");

    QTest::newRow("ru: both rows")
        << "ru_RU" << QStringList{"Text1=5", "Text2=3", "Text4=5", "Text5=4"}
        << QStringList{"Text3=2", "Text6=1"} << "";
    // Text4 and Text5 are not filled, so row 2 is 0-0 and the old 7 in Text6 gives way to 0.
    QTest::newRow("ru: 3,4 reads as 3.4 and empty row 2 gives 0")
        << "ru_RU" << QStringList{"Text1=3,4", "Text2=1,2", "Text6=7"}
        << QStringList{"Text3=2,2", "Text6=0"} << "";
    // The comma ends the number here: 3-1=2 and 2-0=2.
    QTest::newRow("en: 3,4 reads as 3")
        << "en_US" << QStringList{"Text1=3,4", "Text2=1", "Text4=2,5", "Text5=0,5"}
        << QStringList{"Text3=2", "Text6=2"} << "";
    QTest::newRow("en: points read in full")
        << "en_US" << QStringList{"Text1=3.4", "Text2=1.2", "Text4=2.5", "Text5=0.5"}
        << QStringList{"Text3=2.2", "Text6=2"} << "";
    QTest::newRow("ru: heavier in water gives a negative force")
        << "ru_RU" << QStringList{"Text1=1", "Text2=3", "Text4=0,5", "Text5=1"}
        << QStringList{"Text3=-2", "Text6=-0,5"} << "";
    // 1e308-(-1e308) exceeds the largest double, so Text6 keeps 7; Text3 has already changed from
    // 9 to 5-3=2.
    QTest::newRow("ru: overflow in row 2 keeps row 1's new result")
        << "ru_RU"
        << QStringList{"Text1=5", "Text2=3", "Text3=9", "Text4=1e308", "Text5=-1e308", "Text6=7"}
        << QStringList{"Text3=2", "Text6=7"} << "Text4";
    // Row 2 alone would give 5-4=1, so the 7 left in Text6 shows that the click stopped at row 1.
    QTest::newRow("en: overflow in row 1 leaves both results")
        << "en_US"
        << QStringList{"Text1=1e308", "Text2=-1e308", "Text3=9", "Text4=5", "Text5=4", "Text6=7"}
        << QStringList{"Text3=9", "Text6=7"} << "Text1";
    QTest::newRow("en: the larger weight in water is named")
        << "en_US"
        << QStringList{"Text1=1e308", "Text2=-1.5e308", "Text3=9", "Text4=5", "Text5=4", "Text6=7"}
        << QStringList{"Text3=9", "Text6=7"} << "Text2";
    // 1e400 fits no double, so the fault comes from a single weight and not from the subtraction.
    QTest::newRow("en: a row 2 weight too large names its box")
        << "en_US" << QStringList{"Text1=5", "Text2=3", "Text4=5", "Text5=1e400", "Text6=7"}
        << QStringList{"Text3=2", "Text6=7"} << "Text5";
  }

  void buoyantForce() {
    QFETCH(QString, region);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    QFETCH(QString, faultBox);

    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr8), RegionNamed(region));
    Fill(form, boxes);
    form.click("Command2");
    CheckBoxes(form, expected);
    CheckFault(form, faultBox);
  }
};

QTEST_APPLESS_MAIN(TestLab8)
#include "test_lab8.moc"
