// The zoom's steps: from any start, one key press goes to the next step, and never past the ends.
#include <QtTest>

#include "ui/zoom.h"

// Checks NextZoom against a table: Qt Test pairs steps_data with steps by name and runs steps once
// per row.
class TestZoom : public QObject {
  Q_OBJECT

 private slots:
  void steps_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("to");
    QTest::newRow("100 % up") << 1.0 << 1 << 1.25;
    QTest::newRow("125 % up") << 1.25 << 1 << 1.5;
    QTest::newRow("175 % up") << 1.75 << 1 << 2.0;
    QTest::newRow("200 % up stays") << 2.0 << 1 << 2.0;
    QTest::newRow("200 % down") << 2.0 << -1 << 1.75;
    QTest::newRow("100 % down stays") << 1.0 << -1 << 1.0;
    // A start off the steps snaps to its neighbour: 1.3 goes up to 1.5, not to 1.3 + 0.25 = 1.55.
    QTest::newRow("between steps up") << 1.3 << 1 << 1.5;
    QTest::newRow("between steps down") << 1.3 << -1 << 1.25;
    QTest::newRow("a hair off a step up") << 1.5 + 1e-12 << 1 << 1.75;
    QTest::newRow("a hair off a step down") << 1.5 - 1e-12 << -1 << 1.25;
  }
  void steps() {
    QFETCH(double, from);
    QFETCH(int, direction);
    QFETCH(double, to);
    // QCOMPARE compares doubles with a small relative tolerance, so the result need not match bit
    // for bit.
    QCOMPARE(veltaro::ui::NextZoom(from, direction), to);
  }
};

QTEST_APPLESS_MAIN(TestZoom)
#include "test_zoom.moc"
