// Labs 2 and 5 are tables to fill in: only the way back is wired, and Lab 5's moment headings
// keep their mixed letters.
#include <QtTest>

#include "shell/shell.h"

using veltaro::ui::WindowId;

Q_DECLARE_METATYPE(WindowId)

class TestLab2Lab5 : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheWayBackIsWired_data() {
    QTest::addColumn<WindowId>("window");
    QTest::newRow("Lab 2") << WindowId::Flr2;
    QTest::newRow("Lab 5") << WindowId::Flr5;
  }

  void onlyTheWayBackIsWired() {
    QFETCH(WindowId, window);
    const auto& desc = veltaro::shell::DescOf(window);
    QStringList wired;
    for (const auto& c : desc.controls)
      if (c.onClick) wired << QString::fromStdString(std::string(c.name));
    QCOMPARE(wired, QStringList{"Command1"});
    QVERIFY(desc.menus.empty());
  }

  // Latin M (U+004D) in "M1, Н*м", Cyrillic М (U+041C) in "М2, Н*м".
  void momentHeadingLetters_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("firstLetter");
    QTest::addColumn<QString>("rest");
    QTest::newRow("M1 heading starts with Latin M") << "Label12" << 0x004D << "1, Н*м";
    QTest::newRow("М2 heading starts with Cyrillic М") << "Label13" << 0x041C << "2, Н*м";
  }

  void momentHeadingLetters() {
    QFETCH(QString, label);
    QFETCH(int, firstLetter);
    QFETCH(QString, rest);
    const auto* c = veltaro::shell::DescOf(WindowId::Flr5).find(label.toStdString());
    QVERIFY(c);
    const QString caption = QString::fromStdString(std::string(c->caption));
    QCOMPARE(caption.size(), rest.size() + 1);
    QCOMPARE(int{caption.front().unicode()}, firstLetter);
    QCOMPARE(caption.mid(1), rest);
  }
};

QTEST_APPLESS_MAIN(TestLab2Lab5)
#include "test_lab2_lab5.moc"
