#include "platform/view/menu_icons.h"

#include <fcntl.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Menu_Window.H>
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "platform/host/command_reading.h"
#include "platform/icons/icon_registry.h"
#include "platform/icons/icon_worker.h"
#include "platform/view/display_font.h"

namespace {

// Command lines read per idle turn: a turn stays short beside the events it runs between.
constexpr int ReadsPerIdleTurn = 8;

std::unique_ptr<icons::IconWorker> worker;
std::deque<HICON> unread;     // handed out, their command lines not read yet
std::set<HICON> requested;    // given to the worker
int readyPipe[2] = {-1, -1};  // the worker says that it settled an icon
bool idleOn = false;
// FLTK's images of the pixels, each made once, keeping the pixels they show.
struct Shown {
  std::shared_ptr<const icons::IconPixels> pixels;
  std::unique_ptr<Fl_RGB_Image> image;
};
std::map<const icons::IconPixels*, Shown> images;

void ReadSome(void*);

void WantIdle() {
  if (idleOn || unread.empty()) return;
  Fl::add_idle(ReadSome);
  idleOn = true;
}

void Request(HICON icon) {
  if (!requested.insert(icon).second) return;
  host::CommandReading reading = host::ReadCommandLine(icons::CommandOfIcon(icon).c_str());
  host::Program program = reading.program;
  // A line that names nothing to start has no icon.
  if (!reading.found) program = host::Program{"", "", host::ProgramKind::Document};
  worker->Request(icon, program);
}

void ReadSome(void*) {
  for (int k = 0; k < ReadsPerIdleTurn && !unread.empty(); ++k) {
    HICON icon = unread.front();
    unread.pop_front();
    Request(icon);
  }
  if (unread.empty()) {
    Fl::remove_idle(ReadSome);
    idleOn = false;
  }
}

void OnNewIcon(HICON icon) {
  unread.push_back(icon);
  WantIdle();
}

// On the worker's thread: a byte down the pipe wakes the bar's loop.
void OnSettled() {
  char byte = 1;
  ssize_t ignored = ::write(readyPipe[1], &byte, 1);
  (void)ignored;
}

void OnReadable(int fd, void*) {
  char bytes[256];
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    if (dynamic_cast<Fl_Menu_Window*>(w) != nullptr && w->shown()) w->redraw();
  }
}

}  // namespace

// The gutter before an entry's text is the font's size and 4: the icon leaves 2 pixels on
// either side, so the text stays where it is without one.
int MenuIconSize() {
  return BarFontSize();
}

void StartMenuIcons(const std::string& userTheme) {
  if (worker != nullptr || !icons::IconsWanted()) return;
  if (::pipe2(readyPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Fl::add_fd(readyPipe[0], FL_READ, OnReadable);
  worker = std::make_unique<icons::IconWorker>(MenuIconSize(), icons::UsersThemeDirs(), userTheme,
                                               OnSettled);
  for (HICON icon : icons::IconsHandedOut()) unread.push_back(icon);
  icons::ObserveNewIcons(OnNewIcon);
  WantIdle();
}

void DrawMenuIcon(HICON icon, int x, int y, int gutter, int h) {
  if (worker == nullptr) return;
  std::shared_ptr<const icons::IconPixels> pixels;
  if (!worker->Settled(icon, pixels)) {
    // Read first, in the next idle turn, ahead of the rest; the popup is drawn again once the
    // icon is.
    if (requested.count(icon) == 0) {
      unread.erase(std::remove(unread.begin(), unread.end(), icon), unread.end());
      unread.push_front(icon);
      WantIdle();
    }
    return;
  }
  if (pixels == nullptr || pixels->size <= 0) return;
  Shown& shown = images[pixels.get()];
  if (shown.image == nullptr) {
    shown.pixels = pixels;
    shown.image =
        std::make_unique<Fl_RGB_Image>(pixels->rgba.data(), pixels->size, pixels->size, 4);
  }
  int size = pixels->size;
  shown.image->draw(x + (gutter - size) / 2, y + (h - size) / 2);
}
