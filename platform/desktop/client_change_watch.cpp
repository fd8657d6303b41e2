#include "platform/desktop/client_change_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/desktop/x_extensions.h"

namespace clientwatch {

namespace {

// The connection the server records on; its context is made on FLTK's connection.
Display* recording = nullptr;
bool tried = false;
bool running = false;
bool changed = true;

void OnRecorded(XPointer, XRecordInterceptData* data) {
  switch (data->category) {
    case XRecordClientStarted:
    case XRecordClientDied:
      changed = true;
      break;
    case XRecordEndOfData:
      // The server stopped recording: every look counts again.
      running = false;
      changed = true;
      break;
    default:
      break;
  }
  XExtensions()->freeRecordData(data);
}

void OnReadable(int, void*) {
  XExtensions()->processRecordReplies(recording);
}

bool StartRecording() {
  int opcode = 0, event = 0, error = 0, major = 0, minor = 0;
  if (!XQueryExtension(fl_display, "RECORD", &opcode, &event, &error)) return false;
  const XExtensionCalls* calls = XExtensions();
  if (calls == nullptr || !calls->queryRecordVersion(fl_display, &major, &minor)) return false;
  recording = XOpenDisplay(DisplayString(fl_display));
  if (recording == nullptr) return false;

  XRecordRange* range = calls->allocRecordRange();
  if (range == nullptr) {
    XCloseDisplay(recording);
    recording = nullptr;
    return false;
  }
  // Nothing of the protocol: the clients' arrivals and departures alone.
  range->client_started = True;
  range->client_died = True;
  XRecordClientSpec everyone = XRecordAllClients;
  XRecordContext context = calls->createRecordContext(fl_display, 0, &everyone, 1, &range, 1);
  XFree(range);
  // The context exists before the other connection asks for its data.
  XSync(fl_display, False);
  if (context == 0 || !calls->enableRecordContextAsync(recording, context, OnRecorded, nullptr)) {
    XCloseDisplay(recording);
    recording = nullptr;
    return false;
  }
  XFlush(recording);
  Fl::add_fd(ConnectionNumber(recording), FL_READ, OnReadable);
  return true;
}

}  // namespace

bool Start() {
  if (!tried && fl_display != nullptr) {
    tried = true;
    running = StartRecording();
  }
  return running;
}

bool TakeChange() {
  bool was = changed || !running;
  changed = false;
  return was;
}

int OwnConnections() {
  return recording != nullptr ? 1 : 0;
}

}  // namespace clientwatch
