#include "app/held_messages.h"

#include <QMessageLogger>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace veltaro::app {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage>* held = nullptr;
QtMessageHandler previous = nullptr;
// What the first line says when the window system cannot start.
std::string failure;

// The window system someone chose, and where, as Qt reads it: -platform (or --platform) on the
// command line over QT_QPA_PLATFORM, the last of several. Empty when the choice was left to Qt.
std::string FailureText(int argc, const char* const* argv) {
  std::string name, where;
  if (const char* env = std::getenv("QT_QPA_PLATFORM"); env && *env) {
    name = env;
    where =
        "заданную в QT_QPA_PLATFORM.\n"
        "Без этой переменной (unset QT_QPA_PLATFORM) программа выберет графическую систему "
        "сеанса сама.\n";
  }
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg != "-platform" && arg != "--platform") continue;
    name = argv[++i] ? argv[i] : "";
    where = "заданную параметром «" + std::string(arg) +
            "».\n"
            "Без этого параметра программа выберет графическую систему сеанса сама.\n";
  }
  if (name.empty())
    return "veltaro: не удалось открыть окно: программе нужен графический сеанс (рабочий стол).\n"
           "Запустите её из меню приложений или из терминала на рабочем столе.\n";
  return "veltaro: не удалось открыть окно через графическую систему «" + name + "», " + where;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held->push_back({type, context.category ? context.category : "", text});
    return;
  }
  // The only fatal message on this path is the one saying that no window system could be
  // reached; answering it here ends the program with a message instead of an abort.
  std::string out = failure + "Сообщения библиотеки Qt:\n";
  auto indented = [](QString t) {
    return "  " + t.trimmed().replace('\n', "\n  ").toStdString() + "\n";
  };
  for (const HeldMessage& m : *held) out += indented(m.text);
  out += indented(text);
  std::fputs(out.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void PassOn(const HeldMessage& m) {
  const QMessageLogger logger(nullptr, 0, nullptr, m.category.c_str());
  const QByteArray text = m.text.toUtf8();
  switch (m.type) {
    case QtDebugMsg:
      logger.debug("%s", text.constData());
      break;
    case QtInfoMsg:
      logger.info("%s", text.constData());
      break;
    case QtWarningMsg:
      logger.warning("%s", text.constData());
      break;
    default:
      logger.critical("%s", text.constData());
      break;
  }
}

}  // namespace

HeldMessages::HeldMessages(int argc, const char* const* argv) {
  failure = FailureText(argc, argv);
  held = new std::vector<HeldMessage>;
  previous = qInstallMessageHandler(HoldMessage);
}

HeldMessages::~HeldMessages() {
  qInstallMessageHandler(previous);
  std::vector<HeldMessage>* messages = held;
  held = nullptr;
  for (const HeldMessage& m : *messages) PassOn(m);
  delete messages;
}

}  // namespace veltaro::app
