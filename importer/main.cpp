// kvimport: adds the installed applications to a store as items.
#include <iostream>

#include "importer/import_run.h"

int main(int argc, char** argv) {
  return RunKvimport(argc, argv, std::cout, std::cerr);
}
