/*
 * Passes the arguments and the standard streams to RunKvdump, whose result becomes the exit
 * status.
 */
#include <iostream>

#include "tools/kvdump_run.h"

int main(int argc, char** argv) {
  return RunKvdump(argc, argv, std::cout, std::cerr);
}
