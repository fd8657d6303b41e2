// Display contexts: painting, text output, frames and bitmaps, drawn through the display's
// painter for the context's window.
#include <algorithm>
#include <utility>

#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "platform/window/core_state.h"
#include "platform/window/dib_decode.h"

using namespace wincore;

namespace {

// BrushColor subtracts this from a brush handle to get the stock object's index.
constexpr HGDIOBJ StockObjectBase = 0xFF00;

// The pointer is good only until the context is released or deleted.
DcRecord* FindDc(HDC dc) {
  auto found = State().dcs.find(dc);
  return found == State().dcs.end() ? nullptr : &found->second;
}

HDC NewDc(HWND window, bool painting) {
  HDC dc = NewHandle();
  DcRecord record;
  record.window = window;
  record.font = GetStockObject(SYSTEM_FONT);
  // A context without a window has no painter, so drawing on it fails; it serves to hold a bitmap
  // as the source of BitBlt.
  if (window != 0) {
    if (Backend* b = State().backend) record.painter = b->PainterFor(window, painting);
  }
  State().dcs[dc] = std::move(record);
  return dc;
}

// The stock brushes' colours; any other brush draws black.
DWORD BrushColor(HBRUSH brush) {
  // The subtraction is done in int, so a handle below the base turns negative and falls to the
  // default.
  switch (int(brush) - int(StockObjectBase)) {
    case WHITE_BRUSH:
      return RGB(255, 255, 255);
    case LTGRAY_BRUSH:
      return RGB(192, 192, 192);
    case GRAY_BRUSH:
      return RGB(128, 128, 128);
    default:
      return RGB(0, 0, 0);
  }
}

}  // namespace

namespace wincore {

int DcCount() {
  return int(State().dcs.size());
}

int BitmapCount() {
  return int(State().bitmaps.size());
}

}  // namespace wincore

HDC GetDC(HWND window) {
  // Window 0 is accepted and gives a context without a painter; an unknown window gives none.
  if (window != 0 && FindWindowRecord(window) == nullptr) return 0;
  return NewDc(window, false);
}

int ReleaseDC(HWND, HDC dc) {
  return State().dcs.erase(dc) > 0 ? 1 : 0;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (FindWindowRecord(window) == nullptr) return 0;
  HDC dc = NewDc(window, true);
  if (paint != nullptr) {
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    // The paint rectangle is the whole client area, as InvalidateRect records no smaller part.
    GetClientRect(window, &paint->rcPaint);
  }
  return dc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint != nullptr) State().dcs.erase(paint->hdc);
}

void InvalidateRect(HWND window, const RECT*, BOOL) {
  // Both the rectangle and the erase flag are ignored: any call asks for a repaint of the window.
  if (FindWindowRecord(window) != nullptr) NotifyView(window, Change::Paint);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DcRecord* d = FindDc(dc);
  if (d == nullptr) return 0;
  // The kind of object is told by the bitmap table alone: a handle found there replaces the
  // bitmap, and anything else is taken as a font. The two are kept apart, so selecting one leaves
  // the other in place.
  if (State().bitmaps.count(object)) {
    HGDIOBJ previous = d->bitmap;
    d->bitmap = object;
    return previous;
  }
  HGDIOBJ previous = d->font;
  d->font = object;
  return previous;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  DcRecord* d = FindDc(dc);
  Backend* b = State().backend;
  if (d == nullptr || b == nullptr || text == nullptr) return 0;
  int width = b->TextWidth(d->font, text, count);
  int height = b->TextHeight(d->font);
  // The width is in the low word and the height in the high one: 120 by 16 gives 0x00100078.
  // Either is cut to 16 bits.
  return MAKELONG(WORD(width), WORD(height));
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DcRecord* d = FindDc(dc);
  if (d == nullptr) return 0;
  return std::exchange(d->backColor, color);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DcRecord* d = FindDc(dc);
  if (d == nullptr) return 0;
  return std::exchange(d->textColor, color);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcRecord* d = FindDc(dc);
  if (d == nullptr || rect == nullptr || d->painter == nullptr) return 0;
  d->painter->FrameRect(*rect, BrushColor(brush));
  return 1;
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int*) {
  DcRecord* d = FindDc(dc);
  if (d == nullptr || d->painter == nullptr) return FALSE;
  // The background is filled before the text is drawn, or it would cover the text. Without text
  // this only fills the rectangle.
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr) d->painter->FillRect(*rect, d->backColor);
  if (text != nullptr && count > 0) {
    // The rectangle limits the text only with ETO_CLIPPED; a null clip means no limit.
    const RECT* clip = (options & ETO_CLIPPED) != 0 ? rect : nullptr;
    d->painter->Text(x, y, text, int(count), d->textColor, clip);
  }
  return TRUE;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  const BitmapResource* resource = FindBitmapResource(name);
  DecodedBitmap decoded;
  // A missing resource and one that does not decode both return 0 before a handle is made, so no
  // empty bitmap enters the table.
  if (resource == nullptr || !DecodeDib(resource->bytes, resource->size, decoded)) return 0;
  HBITMAP bitmap = NewHandle();
  State().bitmaps[bitmap] = BitmapRecord{decoded.width, decoded.height, std::move(decoded.rgb)};
  return bitmap;
}

HDC CreateCompatibleDC(HDC) {
  return NewDc(0, false);
}

BOOL DeleteDC(HDC dc) {
  return State().dcs.erase(dc) > 0 ? TRUE : FALSE;
}

BOOL DeleteObject(HGDIOBJ object) {
  // Only bitmaps are held in a table here, so any other object gives FALSE and nothing is freed.
  return State().bitmaps.erase(object) > 0 ? TRUE : FALSE;
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD) {
  DcRecord* to = FindDc(target);
  DcRecord* from = FindDc(source);
  if (to == nullptr || from == nullptr || to->painter == nullptr) return FALSE;
  // The source must have a bitmap selected. One deleted while selected is no longer in the table,
  // so the copy fails instead of reading its pixels.
  auto found = State().bitmaps.find(from->bitmap);
  if (found == State().bitmaps.end()) return FALSE;
  const BitmapRecord& bitmap = found->second;
  // Only the part of the source rectangle that lies inside the bitmap is copied.
  int left = std::max(sourceX, 0), top = std::max(sourceY, 0);
  // With sourceX -2, width 10 and a bitmap 6 wide, left is 0 and right is the smaller of 8 and 6,
  // so 6 columns are copied.
  int right = std::min(sourceX + width, bitmap.width);
  int bottom = std::min(sourceY + height, bitmap.height);
  // Nothing to copy counts as success.
  if (right <= left || bottom <= top) return TRUE;
  // The target moves by as much as was cut off at the left and top, so the pixels keep their
  // place: in the example above, drawing starts at x + 2. The data pointer skips top full rows and
  // left pixels, and the bitmap's width is passed as the row length because the copied part may be
  // narrower.
  to->painter->Pixels(x + (left - sourceX), y + (top - sourceY), right - left, bottom - top,
                      bitmap.rgb.data() + top * bitmap.width + left, bitmap.width);
  return TRUE;
}
