// What a pupil's machine and documents put into the boxes: numbers copied with a blank that looks
// like a space into the labs that read leniently, and grouped numbers on a machine left in the C
// locale, whose region comes from Qt's locale as the real windows take it.
#include <QtTest>

#include <string>

#include "qt/region.h"
#include "shell/shell.h"
#include "ui/memory_form.h"

#include "lab_fixture.h"

using veltaro::ui::MemoryForm;
using veltaro::ui::WindowId;
using veltaro::ui::qt::RegionOf;

using namespace lab_fixture;

Q_DECLARE_METATYPE(WindowId)

class TestRegionalText : public QObject {
  Q_OBJECT

 private slots:
  // Russian number formats and spreadsheets put U+00A0 or U+202F between digit groups, and
  // U+2007 pads columns of figures; each reads as the number the box shows, as with a space.
  void copiedBlanksReadAsSpaces_data() {
    QTest::addColumn<WindowId>("lab");
    QTest::addColumn<QStringList>("boxes");  // "%1" stands for the blank
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    const struct {
      const char* name;
      const char* blank;
    } blanks[] = {{"no-break space", "\u00A0"},
                  {"narrow no-break space", "\u202F"},
                  {"figure space", "\u2007"}};
    for (const auto& b : blanks) {
      const QString blank = QString::fromUtf8(b.blank);
      const auto row = [&](const char* lab) { return &QTest::addRow("%s, %s", lab, b.name); };
      *row("lab 1 division price")
          << WindowId::Flr1 << QStringList{"Text1=1" + blank + "020", "Text2=20", "Text3=10"}
          << "Command4" << QStringList{"Text7=100"} << "";
      *row("lab 3 volume") << WindowId::Flr3 << QStringList{"Text2=50", "Text3=1" + blank + "050"}
                           << "Command2" << QStringList{"Text4=1000"} << "";
      *row("lab 4 forces compared")
          << WindowId::Flr4 << QStringList{"Text1=1" + blank + "000", "Text4=1000"} << "Command2"
          << QStringList{} << "Сила трения скольжения равна весу тела.";
      *row("lab 8 buoyancy") << WindowId::Flr8 << QStringList{"Text1=1" + blank + "000", "Text2=1"}
                             << "Command2" << QStringList{"Text3=999"} << "";
    }
  }
  void copiedBlanksReadAsSpaces() {
    QFETCH(WindowId, lab);
    QFETCH(QStringList, boxes);
    QFETCH(QString, button);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    MemoryForm form(veltaro::shell::DescOf(lab), RegionNamed("ru_RU"));
    Fill(form, boxes);
    form.click(button.toStdString());
    CheckBoxes(form, expected);
    QCOMPARE(AllMessages(form), message);
  }

  // Lab 6 reads strictly, with groups of three. The C locale of a machine with no region set has
  // no group separator, so a Russian pupil's 1,250 there is a misplaced decimal comma and is
  // refused with the example, not read as 1250.
  void groupsFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("force");  // P, with h = 2
    QTest::addColumn<QString>("work");   // Aп = P·h as the pupil wrote it
    QTest::addColumn<bool>("refused");

    const QLocale c = QLocale::c();
    QTest::newRow("C: a comma is refused") << c << "1,250"
                                           << "2500" << true;
    QTest::newRow("C: a point is the decimal") << c << "1.25"
                                               << "2.5" << false;
    QTest::newRow("en_US: a comma groups")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "1,250"
        << "2500" << false;
    QTest::newRow("ru_RU: a no-break space groups")
        << QLocale(QLocale::Russian, QLocale::Russia) << "1\u00A0250"
        << "2500" << false;
  }
  void groupsFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, force);
    QFETCH(QString, work);
    QFETCH(bool, refused);
    MemoryForm form(veltaro::shell::DescOf(WindowId::Flr6), RegionOf(locale));
    Fill(form, {"Text1=" + force, "Text2=2", "Text3=" + work});
    form.click("Command2");
    CheckFault(form, refused ? "Text1" : "");
    if (refused) {
      QCOMPARE(AllMessages(form), QString::fromStdString(MessageFor(form, Fault::Format, "Text1")));
      QCOMPARE(QString::fromStdString(form.caption("Label19")), QString());
    } else {
      QCOMPARE(QString::fromStdString(form.caption("Label19")), QString("Правильно!"));
    }
  }
};

QTEST_APPLESS_MAIN(TestRegionalText)
#include "test_regional_text.moc"
