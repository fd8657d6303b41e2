// The display's clients in use against the most it can serve: the pool that the graphics side
// of this host runs out of (a display that is full refuses every new window's program). Whoever
// holds the display connection provides the count; without one there is none.
#pragma once

#include <cstdint>

namespace host {

struct ClientCount {
  std::uint64_t inUse = 0;
  std::uint64_t limit = 0;
};

// Counts the clients; false when it cannot.
using ClientCounter = bool (*)(ClientCount& count);

// Null takes the counter away.
void SetDisplayClientCounter(ClientCounter counter);
// False when no counter is set or it could not count.
bool CountDisplayClients(ClientCount& count);

}  // namespace host
