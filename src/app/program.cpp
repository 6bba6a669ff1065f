#include "app/program.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "app/start_times.h"
#include "app/startup.h"
#include "qt/idle_preparation.h"
#include "qt/platform/platform.h"
#include "qt/qt_form.h"
#include "qt/view.h"

namespace veltaro::app {

Program::Program(double zoom)
    : view_(std::make_unique<ui::qt::View>(zoom)),
      shell_(*this, [] { QCoreApplication::exit(0); }) {}

Program::~Program() = default;

void Program::start() {
  shell_.start();
  // What the labs' creation and first showing would do, made ready while the menu waits; their
  // tables are first looked up then, after the menu's first frame.
  ui::qt::PrepareInIdleTime(window(ui::WindowId::Frm1), [] {
    std::vector<const ui::WindowDesc*> labs;
    for (int k = 1; k < shell::kWindowCount; ++k)
      labs.push_back(&shell::DescOf(static_cast<ui::WindowId>(k)));
    return labs;
  });
}

std::unique_ptr<ui::Form> Program::create(const ui::WindowDesc& desc) {
  auto form = std::make_unique<ui::qt::QtForm>(desc);
  view_->add(form->frame(), desc);
  return form;
}

QWidget* Program::window(ui::WindowId id) const {
  auto* form = static_cast<ui::qt::QtForm*>(shell_.window(id));
  return form ? form->frame() : nullptr;
}

namespace {

// The usage or the version on standard output. Written to a full disk or a closed descriptor,
// the text is lost, and a script that asked for it must not take it for success.
int Print(CommandLine::Action action, const std::string& text) {
  errno = 0;
  int error = std::fputs(text.c_str(), stdout) == EOF ? errno : 0;
  if (std::fflush(stdout) == EOF && error == 0) error = errno;
  if (!std::ferror(stdout)) return 0;
  std::fputs(("veltaro: " + UnwrittenText(action, error) + "\n").c_str(), stderr);
  return 1;
}

int Answer(const CommandLine& line) {
  ui::qt::platform::AttachTerminal();
  switch (line.action) {
    case CommandLine::Action::Help:
      return Print(line.action, Usage());
    case CommandLine::Action::Version:
      return Print(line.action, VersionText());
    default:
      std::fputs(("veltaro: " + line.mistake + "\n" + Usage()).c_str(), stderr);
      return 2;
  }
}

}  // namespace

int RunProgram(int argc, char** argv) {
  MarkStart("main");
  ui::qt::platform::HoldStandardDescriptors();
  const char* const* args = argv;
  const CommandLine line = ReadCommandLine(
      {args + (argc > 0 ? 1 : 0), static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  if (line.action != CommandLine::Action::Run) return Answer(line);

  Startup startup(argc, argv);
  Program program(line.scale);
  MarkStart("program");
  program.start();
  MarkStart("menu built and shown");
  return startup.exec();
}

}  // namespace veltaro::app
