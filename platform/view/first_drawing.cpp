#include "platform/view/first_drawing.h"

#include <FL/Fl.H>
#include <vector>

namespace {

bool drawn = false;
std::vector<void (*)()> waiting;

void RunWaiting(void*) {
  std::vector<void (*)()> tasks;
  tasks.swap(waiting);
  for (void (*task)() : tasks) task();
}

}  // namespace

void AfterFirstDrawing(void (*task)()) {
  waiting.push_back(task);
  if (drawn) Fl::add_timeout(0.0, RunWaiting);
}

// From a timeout, not from here: the drawing is sent to the server when the flush it is part of
// ends, and the tasks run in the next turn of the loop.
void NoteWindowDrawn() {
  if (drawn) return;
  drawn = true;
  if (!waiting.empty()) Fl::add_timeout(0.0, RunWaiting);
}
