// Navigation over in-memory windows: exactly one window visible, labs created on the first
// departure and never cleared, Load run once, exit from the menu only, and what closing a window
// through the window manager does.
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "ui/memory_form.h"
#include "version.h"

using veltaro::shell::Shell;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowDesc;
using veltaro::ui::WindowId;

namespace {

// Writes each change of visibility into a log shared by all windows: "Flr3+" shown, "Frm1-" hidden.
class LoggedForm : public MemoryForm {
 public:
  LoggedForm(const WindowDesc& desc, QStringList& log) : MemoryForm(desc), log_(log) {}
  void setVisible(bool visible) override {
    log_ << QString::fromStdString(std::string(desc().name)) + (visible ? "+" : "-");
    MemoryForm::setVisible(visible);
  }

 private:
  QStringList& log_;
};

// The window whose table the shell passes.
WindowId IdOf(const WindowDesc& desc) {
  for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
    if (&veltaro::shell::DescOf(static_cast<WindowId>(k)) == &desc) return static_cast<WindowId>(k);
  throw std::logic_error("a table the shell does not show");
}

class MemoryFactory : public veltaro::shell::WindowFactory {
 public:
  std::unique_ptr<veltaro::ui::Form> create(const WindowDesc& desc) override {
    created.push_back(IdOf(desc));
    auto form = std::make_unique<LoggedForm>(desc, visibility);
    form->setClock("09:15:30", "01.09.2026");
    return form;
  }
  std::vector<WindowId> created;
  QStringList visibility;
};

// A program under test: the shell and its in-memory windows.
struct Fixture {
  // Declared before the shell because the shell is constructed with it. Members are destroyed in
  // reverse order, so the visibility log also outlasts the shell.
  MemoryFactory factory;
  int quits = 0;
  // The lambda captures the address of this Fixture, so the object must stay where it was built.
  Shell shell{factory, [this] { ++quits; }};

  MemoryForm& form(WindowId id) {
    // The downcast holds because MemoryFactory creates nothing but LoggedForm objects. A lab has
    // no window before the first departure from the menu, hence the null check.
    auto* f = static_cast<MemoryForm*>(shell.window(id));
    if (!f) throw std::logic_error("window not created");
    return *f;
  }
  // Finds the current window by scanning all of them, so each use also checks that exactly one is
  // visible. Windows not yet created are skipped.
  MemoryForm& visible() {
    MemoryForm* found = nullptr;
    int count = 0;
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k) {
      auto* f = static_cast<MemoryForm*>(shell.window(static_cast<WindowId>(k)));
      if (f && f->isVisible()) {
        found = f;
        ++count;
      }
    }
    // Zero visible windows fail here too, so this helper cannot be used after exit.
    if (count != 1) throw std::logic_error(std::to_string(count) + " windows visible");
    return *found;
  }
};

// Relies on a lab's number being its WindowId value: Lab(3) is the window that Cmd3 opens.
WindowId Lab(int n) {
  return static_cast<WindowId>(n);
}

// A click on a control, or "close": the window manager's close.
void Act(MemoryForm& window, const QString& control) {
  if (control == "close")
    window.close();
  else
    window.click(control.toStdString());
}

}  // namespace

class TestShell : public QObject {
  Q_OBJECT

 private slots:
  void startShowsMenuWithTimeAndDate() {
    Fixture p;
    p.shell.start();
    QCOMPARE(p.factory.created, std::vector<WindowId>{WindowId::Frm1});
    QCOMPARE(QString::fromStdString(p.visible().desc().name.data()), QString("Frm1"));
    QCOMPARE(p.form(WindowId::Frm1).text("Text1"), std::string("09:15:30"));
    QCOMPARE(p.form(WindowId::Frm1).text("Text2"), std::string("01.09.2026"));
  }

  // Each row: a sequence of clicks, "window.control" separated by blanks ("window.close" closes
  // it through the window manager), and the window that must be the only visible one afterwards.
  void navigation_data() {
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("visible");
    QTest::newRow("nothing") << ""
                             << "Frm1";
    for (int n = 1; n <= veltaro::labs::kLabCount; ++n) {
      QTest::addRow("open lab %d", n) << QString("Frm1.Cmd%1").arg(n) << QString("Flr%1").arg(n);
      QTest::addRow("open and close lab %d", n)
          << QString("Frm1.Cmd%1 Flr%1.Command1").arg(n) << QString("Frm1");
      QTest::addRow("lab %d closed by the window manager", n)
          << QString("Frm1.Cmd%1 Flr%1.close").arg(n) << QString("Frm1");
    }
    QTest::newRow("lab 5 then lab 2") << "Frm1.Cmd5 Flr5.Command1 Frm1.Cmd2"
                                      << "Flr2";
    QTest::newRow("back and forth") << "Frm1.Cmd1 Flr1.Command1 Frm1.Cmd8 Flr8.Command1 Frm1.Cmd3"
                                    << "Flr3";
    QTest::newRow("information boxes keep the menu") << "Frm1.mnuAvtor Frm1.mnuProgram"
                                                     << "Frm1";
  }

  void navigation() {
    QFETCH(QString, clicks);
    QFETCH(QString, visible);
    Fixture p;
    p.shell.start();
    for (const QString& click : clicks.split(' ', Qt::SkipEmptyParts)) {
      const QString window = click.section('.', 0, 0);
      const QString control = click.section('.', 1, 1);
      MemoryForm& current = p.visible();
      QCOMPARE(QString::fromStdString(std::string(current.desc().name)), window);
      Act(current, control);
    }
    const auto& name = p.visible().desc().name;
    QCOMPARE(QString::fromStdString(std::string(name)), visible);
    QCOMPARE(p.quits, 0);
  }

  void firstDepartureCreatesEveryLabInOrder() {
    Fixture p;
    p.shell.start();
    p.form(WindowId::Frm1).click("Cmd5");
    std::vector<WindowId> expected{WindowId::Frm1};
    for (int n = 1; n <= veltaro::labs::kLabCount; ++n) expected.push_back(Lab(n));
    QCOMPARE(p.factory.created, expected);
    p.form(Lab(5)).click("Command1");
    p.form(WindowId::Frm1).click("Cmd2");
    QCOMPARE(p.factory.created.size(), expected.size());
    QCOMPARE(p.form(Lab(2)).text("Text1"), std::string());
  }

  // The window manager and screen readers see the changes in the order they are made: the menu
  // first, then each lab in its number's order, so the menu is hidden before a lab appears and
  // shown before the lab goes.
  void showOnlyOrder_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("changes");
    QTest::newRow("first departure, to lab 3")
        << QStringList{} << "Cmd3"
        << "Frm1- Flr1- Flr2- Flr3+ Flr4- Flr5- Flr6- Flr7- Flr8-";
    // The two earlier clicks open lab 1 and return, so all labs already exist when Cmd8 is
    // clicked.
    QTest::newRow("again, to lab 8") << QStringList{"Cmd1", "Command1"} << "Cmd8"
                                     << "Frm1- Flr1- Flr2- Flr3- Flr4- Flr5- Flr6- Flr7- Flr8+";
    QTest::newRow("back from lab 1") << QStringList{"Cmd1"} << "Command1"
                                     << "Frm1+ Flr1- Flr2- Flr3- Flr4- Flr5- Flr6- Flr7- Flr8-";
  }
  void showOnlyOrder() {
    QFETCH(QStringList, before);
    QFETCH(QString, click);
    QFETCH(QString, changes);
    Fixture p;
    p.shell.start();
    for (const QString& c : before) p.visible().click(c.toStdString());
    // Drops the entries from start and the preparatory clicks, leaving those of the one click
    // under test.
    p.factory.visibility.clear();
    p.visible().click(click.toStdString());
    QCOMPARE(p.factory.visibility.join(' '), changes);
  }

  void contentsSurviveLeavingAndComingBack() {
    Fixture p;
    p.shell.start();
    MemoryForm& menu = p.form(WindowId::Frm1);
    menu.setText("Text1", "напечатано");
    menu.click("Cmd3");
    p.form(Lab(3)).setText("Text1", "27");
    p.form(Lab(3)).click("Command1");
    QCOMPARE(menu.text("Text1"), std::string("напечатано"));
    menu.click("Cmd3");
    QCOMPARE(p.form(Lab(3)).text("Text1"), std::string("27"));
  }

  void loadRunsOnce() {
    Fixture p;
    p.shell.start();
    MemoryForm& menu = p.form(WindowId::Frm1);
    // The clock changes after Load has run. If returning to the menu ran Load again, Text1 would
    // become 23:59:59.
    menu.setClock("23:59:59", "31.12.2026");
    menu.click("Cmd1");
    p.form(Lab(1)).click("Command1");
    QCOMPARE(menu.text("Text1"), std::string("09:15:30"));
    QCOMPARE(menu.text("Text2"), std::string("01.09.2026"));
  }

  void exit_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("button") << "Command1";
    QTest::newRow("menu item") << "mnuExit";
    QTest::newRow("the window manager's close") << "close";
  }

  // Ends at once, with values typed in the labs, and hides every window.
  void exit() {
    QFETCH(QString, control);
    Fixture p;
    p.shell.start();
    p.form(WindowId::Frm1).click("Cmd1");
    p.form(Lab(1)).setText("Text1", "12");
    p.form(Lab(1)).click("Command1");
    Act(p.form(WindowId::Frm1), control);
    QCOMPARE(p.quits, 1);
    QVERIFY(p.form(WindowId::Frm1).messages().empty());
    for (int k = 0; k < veltaro::shell::kWindowCount; ++k)
      QVERIFY(!p.shell.window(static_cast<WindowId>(k))->isVisible());
  }

  void informationBoxes() {
    Fixture p;
    p.shell.start();
    MemoryForm& menu = p.form(WindowId::Frm1);
    menu.click("mnuAvtor");
    menu.click("mnuProgram");
    QCOMPARE(menu.messages().size(), std::size_t(2));
    const QString author = QString::fromStdString(menu.messages()[0]);
    const QString program = QString::fromStdString(menu.messages()[1]);
    // A credit a teacher can take at face value: the project, no person or school made up.
    QVERIFY(author.contains("участники проекта «Велтаро»"));
    QVERIFY(!author.contains("школ"));
    QVERIFY(!author.contains('\n'));
    QVERIFY(program.contains("Учебник: А. В. Перышкин, «Физика. 7 класс»"));
    QVERIFY(program.contains(QStringLiteral("Версия %1.").arg(veltaro::kVersion)));
    QVERIFY(program.contains("лицензия MIT"));
    // What the region's decimal separator does to the labs' numbers, and what to choose.
    QVERIFY(program.contains("региональных настроек"));
    QVERIFY(program.contains("работы 1, 3, 4 и 8 читают 2,5 как 2"));
    QVERIFY(program.contains("«Русский (Россия)»"));
    QVERIFY(program.contains("ru_RU.UTF-8"));
  }
};

// Runs the tests without creating an application object, which is enough for in-memory forms.
QTEST_APPLESS_MAIN(TestShell)
#include "test_shell.moc"
