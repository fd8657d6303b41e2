#include <clocale>
#include <iostream>

#include "tools/kvdump_run.h"

int main(int argc, char** argv) {
  // Names are printed in the user's characters.
  std::setlocale(LC_CTYPE, "");
  return RunKvdump(argc, argv, std::cout, std::cerr);
}
