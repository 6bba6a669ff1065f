// Checks over every window table that catch slips made while copying a table: a name used
// twice, a text box without words for the pupil, a control placed outside the window, a button
// left without its handler.
#include <QtTest>

#include <set>
#include <string_view>

#include "qt/from_utf8.h"
#include "shell/shell.h"

using veltaro::ui::Control;
using veltaro::ui::Kind;
using veltaro::ui::WindowDesc;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;

Q_DECLARE_METATYPE(WindowId)

namespace {

// How far past the right edge a control is drawn by its own table, in twips. Lab 8's equipment
// label is wider than its window; the window clips it.
int KnownOverhang(std::string_view window, std::string_view control) {
  if (window == "Flr8" && control == "Label2") return 60;
  return 0;
}

// One row per window, named after it.
void WindowRows() {
  QTest::addColumn<WindowId>("window");
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k) {
    const auto id = static_cast<WindowId>(k);
    QTest::newRow(veltaro::shell::DescOf(id).name.data()) << id;
  }
}

}  // namespace

class TestLabTables : public QObject {
  Q_OBJECT

 private slots:
  void namesAreUnique_data() { WindowRows(); }
  void namesAreUnique() {
    QFETCH(WindowId, window);
    const WindowDesc& desc = veltaro::shell::DescOf(window);
    std::set<std::string_view> seen;
    for (const Control& c : desc.controls)
      QVERIFY2(seen.insert(c.name).second, qPrintable(Q(c.name)));
    for (const auto& menu : desc.menus) {
      QVERIFY2(seen.insert(menu.name).second, qPrintable(Q(menu.name)));
      for (const auto& item : menu.items)
        QVERIFY2(seen.insert(item.name).second, qPrintable(Q(item.name)));
    }
  }

  // The description names the box in fault messages, so two boxes must not share one.
  void textBoxesHaveTheirOwnDescription_data() { WindowRows(); }
  void textBoxesHaveTheirOwnDescription() {
    QFETCH(WindowId, window);
    std::set<std::string_view> seen;
    for (const Control& c : veltaro::shell::DescOf(window).controls) {
      if (c.kind != Kind::TextBox) continue;
      QVERIFY2(!c.description.empty(), qPrintable(Q(c.name)));
      QVERIFY2(seen.insert(c.description).second, qPrintable(Q(c.name) + ": " + Q(c.description)));
    }
  }

  void controlsLieInsideTheClientArea_data() { WindowRows(); }
  void controlsLieInsideTheClientArea() {
    QFETCH(WindowId, window);
    const WindowDesc& desc = veltaro::shell::DescOf(window);
    const auto inside = [&](int x, int y) {
      return x >= 0 && y >= 0 && x <= desc.width && y <= desc.height;
    };
    for (const Control& c : desc.controls) {
      const QString what = Q(c.name);
      if (c.kind == Kind::Line) {
        QVERIFY2(inside(c.x1, c.y1) && inside(c.x2, c.y2), qPrintable(what));
        QVERIFY2(c.lineWidth > 0 && c.fore.has_value(), qPrintable(what));
        continue;
      }
      const auto& r = c.rect;
      QVERIFY2(r.width > 0 && r.height > 0, qPrintable(what));
      QVERIFY2(inside(r.left, r.top), qPrintable(what));
      QCOMPARE(std::max(0, r.left + r.width - desc.width), KnownOverhang(desc.name, c.name));
      QVERIFY2(r.top + r.height <= desc.height, qPrintable(what));
    }
  }

  // As the shell shows them, every button and menu item does something.
  void everyButtonIsWired_data() { WindowRows(); }
  void everyButtonIsWired() {
    QFETCH(WindowId, window);
    const WindowDesc& desc = veltaro::shell::DescOf(window);
    for (const Control& c : desc.controls)
      if (c.kind == Kind::Button) QVERIFY2(c.onClick, qPrintable(Q(c.name)));
    for (const auto& menu : desc.menus)
      for (const auto& item : menu.items) QVERIFY2(item.onClick, qPrintable(Q(item.name)));
  }
};

QTEST_APPLESS_MAIN(TestLabTables)
#include "test_lab_tables.moc"
