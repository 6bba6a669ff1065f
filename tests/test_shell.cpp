#include <QtTest>
class TestShell : public QObject { Q_OBJECT };
QTEST_APPLESS_MAIN(TestShell)
#include "test_shell.moc"
