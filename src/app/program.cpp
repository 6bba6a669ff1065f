#include "app/program.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

#include "ui/qt/application.h"
#include "ui/qt/platform/platform.h"
#include "ui/qt/qt_form.h"
#include "ui/qt/warm_up.h"

namespace veltaro::app {

Program::Program() : shell_(*this, [] { QCoreApplication::exit(0); }) {}

Program::~Program() = default;

void Program::start() {
  shell_.start();
  // What the labs' creation and first showing would do, made ready while the menu waits; their
  // tables are first looked up then, after the menu's first frame.
  ui::qt::PrepareInIdleTime(window(ui::WindowId::Frm1), [] {
    std::vector<const ui::WindowDesc*> labs;
    for (int k = 1; k <= 8; ++k) labs.push_back(&shell::DescOf(static_cast<ui::WindowId>(k)));
    return labs;
  });
}

std::unique_ptr<ui::Form> Program::create(const ui::WindowDesc& desc) {
  return std::make_unique<ui::qt::QtForm>(desc);
}

QWidget* Program::window(ui::WindowId id) const {
  auto* form = static_cast<ui::qt::QtForm*>(shell_.window(id));
  return form ? form->frame() : nullptr;
}

namespace {

// Qt's messages while the window system starts are held back: when it cannot start, the first
// line says in Russian what that means, and Qt's own account follows for whoever maintains the
// machine. When it does start, they are passed on unchanged.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::vector<HeldMessage>* held = nullptr;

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

void PassOnHeldMessages() {
  for (const HeldMessage& m : *held) {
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
}

int Answer(const CommandLine& line) {
  ui::qt::platform::AttachTerminal();
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(Usage().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    default:
      std::fputs(("veltaro: " + line.mistake + "\n" + Usage()).c_str(), stderr);
      return 2;
  }
}

}  // namespace

int RunProgram(int argc, char** argv) {
  const char* const* args = argv;
  const CommandLine line = ReadCommandLine(
      {args + (argc > 0 ? 1 : 0), static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  if (line.action != CommandLine::Action::Run) return Answer(line);

  ui::qt::PrepareEnvironment();
  std::vector<HeldMessage> startMessages;
  held = &startMessages;
  const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(previous);
  PassOnHeldMessages();
  held = nullptr;
  ui::qt::PrepareApplication();
  Program program;
  program.start();
  return app.exec();
}

}  // namespace veltaro::app
