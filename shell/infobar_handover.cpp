/*
 * Hands the bar's calls on to the InfoBar code; laying out ends with fresh samples for the gauges.
 */
#include "shell/infobar_handover.h"

#include "infobar/infobar_dlg_proc.h"
#include "infobar/setup_dlg_proc.h"
#include "infobar/window_sampling.h"

void CreateInfoBar(HWND owner) {
  MakeInfoBar(owner);
}

void OpenSetupDialog(HWND window) {
  RunSetupDialog(window);
}

void LayOutInfoBar() {
  LayoutGauges();
  SampleResources();
}
