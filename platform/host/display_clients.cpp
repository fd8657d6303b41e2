/*
 * Passes count requests to one replaceable function pointer, and reports false while none is set.
 */
#include "platform/host/display_clients.h"

namespace host {

namespace {

ClientCounter counter = nullptr;

}  // namespace

void SetDisplayClientCounter(ClientCounter newCounter) {
  counter = newCounter;
}

bool CountDisplayClients(ClientCount& count) {
  return counter != nullptr && counter(count);
}

}  // namespace host
