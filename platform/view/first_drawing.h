// Work that waits until the view's first window has been drawn: start-up does before it only
// what that drawing needs.
#pragma once

// Runs the task once from the event loop, after the first drawing (at once after it, when that
// is past).
void AfterFirstDrawing(void (*task)());
// A top-level window has just drawn itself.
void NoteWindowDrawn();
