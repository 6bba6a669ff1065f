// Qt's own texts in the pupils' region (ru_RU): a box's context menu and the message box's
// button come from Qt's Russian catalogue, and the message box keeps its single button.
#include <QtTest>

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/startup.h"
#include "program_fixture.h"
#include "qt/message_box.h"

using veltaro::ui::WindowId;

namespace {

// A menu item as shown: without its mnemonic mark and its shortcut.
QString Shown(const QAction* action) {
  return action->text().remove('&').section('\t', 0, 0);
}

}  // namespace

class TestGuiRussian : public QObject {
  Q_OBJECT

  program_fixture::SharedProgram program_;

 private slots:
  void initTestCase() { program_.start(); }
  void cleanupTestCase() { program_.end(); }

  void contextMenuOfABox_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("menu's start time") << 0 << "Text1";
    QTest::newRow("lab 6 efficiency") << 6 << "Text7";
  }
  void contextMenuOfABox() {
    QFETCH(int, window);
    QFETCH(QString, box);
    auto* edit = program_.open(window)->findChild<QLineEdit*>(box);
    edit->setText("2,5");
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList items;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) items << Shown(a);
    const QStringList expected{"Отменить действие", "Повторить действие", "Вырезать",
                               "Копировать",        "Вставить",           "Удалить",
                               "Выделить всё"};
    QCOMPARE(items, expected);
  }

  // The real box, looked at while it is open: the text and one button, its caption from the
  // catalogue (which keeps the Latin "OK").
  void messageBoxHasOneRussianButton() {
    QStringList buttons;
    QString text;
    QTimer::singleShot(100, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      text = box->text();
      for (const QPushButton* b : box->findChildren<QPushButton*>()) buttons << b->text();
      box->accept();
    });
    veltaro::ui::qt::MessageBox(program_->window(WindowId::Frm1), "Проверьте поле.");
    QCOMPARE(text, QString("Проверьте поле."));
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0].remove('&'), QCoreApplication::translate("QPlatformTheme", "OK"));
  }
};

int main(int argc, char** argv) {
  // The pupils' region; Qt's catalogue follows it.
  qputenv("LC_ALL", "ru_RU.UTF-8");
  qputenv("LANG", "ru_RU.UTF-8");
  qputenv("LANGUAGE", "");
  veltaro::app::Startup startup(argc, argv);
  TestGuiRussian test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_gui_russian.moc"
