// kvconv: converts the previous version's KELVANTO.INI of the current directory into
// KELVANTO.STP. Takes no arguments.
#include "converter/run_converter.h"

int main() {
  return ExitStatusFor(RunConverter());
}
