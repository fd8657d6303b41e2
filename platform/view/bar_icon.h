// The icon "KVI1": the bar's window icon, drawn at start as a small RGB image.
#pragma once

class Fl_RGB_Image;

const Fl_RGB_Image* BarIcon();
