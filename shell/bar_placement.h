// Where the bar window and the InfoBar strip stand, and whether the strip shows.
#pragma once

// Moves bar and strip to the top or the bottom of the screen and relabels Menu At Bottom.
void PlaceBar();
// Shows or hides the strip, relabels the InfoBar command, then places the bar.
void ShowInfoBar();
