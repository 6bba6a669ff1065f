// The program exactly as main() starts it, timed by the probe linked beside it.
#include "app/program.h"

int main(int argc, char** argv) {
  return veltaro::app::RunProgram(argc, argv);
}
