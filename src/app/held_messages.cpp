#include "app/held_messages.h"

#include <QMessageLogger>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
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

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    held->push_back({type, context.category ? context.category : "", text});
    return;
  }
  // The only fatal message on this path is the one saying that no window system could be
  // reached; answering it here ends the program with a message instead of an abort.
  std::string out =
      "veltaro: не удалось открыть окно: программе нужен графический сеанс (рабочий стол).\n"
      "Запустите её из меню приложений или из терминала на рабочем столе.\n"
      "Сообщения библиотеки Qt:\n";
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

HeldMessages::HeldMessages() {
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
