#include "ui/qt/program.h"

int main(int argc, char** argv) { return veltaro::ui::qt::RunProgram(argc, argv); }
