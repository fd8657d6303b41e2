// Text measured in the bar font; the same numbers the model's GetTextExtent receives, so
// titles are drawn exactly inside the extents the model computes.
#pragma once

int BarTextWidth(const char* text, int count);
int BarTextHeight();
// A menu-bar title's extent: its text width plus 16.
int BarTitleWidth(const char* text);
