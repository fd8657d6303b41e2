// The monitor the bar lies on, from RandR: the primary monitor, else the first; the whole X
// screen where the server has no RandR or names no monitor. The window core's screen is this
// monitor: its metrics are the monitor's size, and its point 0, 0 is the monitor's corner.
#pragma once

struct MonitorBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

MonitorBox BarMonitor();
// The X screen's whole size, which the struts are measured against.
int RootWidth();
int RootHeight();
// Calls changed once the server's screen changed (size, rotation, a monitor added, removed or
// moved), after the burst of events one change makes.
void WatchMonitors(void (*changed)());
