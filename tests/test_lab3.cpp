// Lab 3's volume, density and clear buttons in both regions, and what a fault leaves in place.
#include <QtTest>

#include <string>

#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::numeric::Region;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;

using namespace lab_fixture;

// Fills the boxes of an in-memory form, presses its buttons, then compares the box texts and the
// reported fault with what is expected. Command2 puts Text3 minus Text2 into Text4, and Command3
// divides Text1 by Text4 into Text5, so a row that needs both presses them in that order. The
// volume passes between them as text in Text4, which makes the region's way of writing and reading
// numbers part of the path. Command4 empties the five boxes.
class TestLab3 : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs volumeAndDensity once per row. Boxes and expected values are name=text pairs,
  // clicks go left to right, and faultBox is empty where no fault is expected.
  void volumeAndDensity_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("faultBox");

    QTest::newRow("ru: 27 g in 50 and 60 ml")
        << "ru_RU" << QStringList{"Text1=27", "Text2=50", "Text3=60"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=10", "Text5=2,7"} << "";
    QTest::newRow("en: 27 g in 50 and 60 ml")
        << "en_US" << QStringList{"Text1=27", "Text2=50", "Text3=60"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=10", "Text5=2.7"} << "";
    // The written volume is read back in full in the region that wrote it.
    QTest::newRow("ru: volume 2,5 then 10 g gives 4")
        << "ru_RU" << QStringList{"Text1=10", "Text2=10", "Text3=12,5"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=2,5", "Text5=4"} << "";
    // Reading stops at the comma here without a fault: 12 - 10 = 2, then 10 / 2 = 5.
    QTest::newRow("en: 12,5 reads as 12")
        << "en_US" << QStringList{"Text1=10", "Text2=10", "Text3=12,5"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=2", "Text5=5"} << "";
    QTest::newRow("en: volume 2.5 then 10 g gives 4")
        << "en_US" << QStringList{"Text1=10", "Text2=10", "Text3=12.5"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=2.5", "Text5=4"} << "";
    QTest::newRow("ru: V2 below V1 gives a negative volume and density")
        << "ru_RU" << QStringList{"Text1=27", "Text2=60", "Text3=50"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=-10", "Text5=-2,7"} << "";
    // Command2 is not pressed, so 60 - 50 = 10 must not replace the typed 20: 27 / 20 = 1.35.
    QTest::newRow("en: a typed volume is used as it stands")
        << "en_US" << QStringList{"Text1=27", "Text2=50", "Text3=60", "Text4=20"}
        << QStringList{"Command3"} << QStringList{"Text4=20", "Text5=1.35"} << "";
    // Text5 is filled beforehand so that a fault which cleared or rewrote it would show.
    QTest::newRow("ru: empty volume is a division by zero")
        << "ru_RU" << QStringList{"Text1=27", "Text5=2,7"} << QStringList{"Command3"}
        << QStringList{"Text5=2,7"} << "Text4";
    // The subtraction succeeds and writes 0; it is the division after it that fails, so Text4
    // changes while Text5 keeps its text.
    QTest::newRow("en: equal cylinder readings give a zero volume")
        << "en_US" << QStringList{"Text1=27", "Text2=50", "Text3=50", "Text5=2.7"}
        << QStringList{"Command2", "Command3"} << QStringList{"Text4=0", "Text5=2.7"} << "Text4";
    // 1e308 - (-1e308) = 2e308 is past the largest double, about 1.8e308. The readings are equal
    // in size, and the tie goes to Text3.
    QTest::newRow("ru: overflowing volume keeps the old one")
        << "ru_RU" << QStringList{"Text2=-1e308", "Text3=1e308", "Text4=10"}
        << QStringList{"Command2"} << QStringList{"Text4=10"} << "Text3";
    QTest::newRow("en: the larger first reading is named")
        << "en_US" << QStringList{"Text2=-1.5e308", "Text3=1e308", "Text4=10"}
        << QStringList{"Command2"} << QStringList{"Text4=10"} << "Text2";
    // 1e308 / 0.5 = 2e308 overflows and the mass is blamed; in the next row 10 / 1e-308 = 1e309
    // does too, but there the volume is.
    QTest::newRow("ru: a huge mass makes the density too large")
        << "ru_RU" << QStringList{"Text1=1e308", "Text4=0,5", "Text5=2,7"}
        << QStringList{"Command3"} << QStringList{"Text5=2,7"} << "Text1";
    QTest::newRow("en: a tiny volume makes the density too large")
        << "en_US" << QStringList{"Text1=10", "Text4=1e-308", "Text5=2.7"}
        << QStringList{"Command3"} << QStringList{"Text5=2.7"} << "Text4";
  }

  void volumeAndDensity() {
    QFETCH(QString, region);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, expected);
    QFETCH(QString, faultBox);

    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr3), RegionNamed(region));
    Fill(form, boxes);
    for (const QString& button : clicks) form.click(button.toStdString());
    CheckBoxes(form, expected);
    CheckFault(form, faultBox);
  }

  // After clearing, the density is 0 over 0: a fault on the volume box, the density box empty.
  void clearEmptiesTheRowAndDensityThenFails() {
    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr3), RegionNamed("ru_RU"));
    Fill(form, {"Text1=27", "Text2=50", "Text3=60"});
    form.click("Command2");
    form.click("Command3");
    CheckBoxes(form, {"Text4=10", "Text5=2,7"});
    form.click("Command4");
    CheckBoxes(form, {"Text1=", "Text2=", "Text3=", "Text4=", "Text5="});
    // Clearing is not a fault in itself; the one below comes from the next press.
    CheckFault(form, "");
    form.click("Command3");
    CheckBoxes(form, {"Text5="});
    CheckFault(form, "Text4");
  }
};

// The form lives in memory, so no application object is needed. The moc output is included because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestLab3)
#include "test_lab3.moc"
