/*
 * Hands the process's arguments to RunProgram and returns its exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  return veltaro::app::RunProgram(argc, argv);
}
