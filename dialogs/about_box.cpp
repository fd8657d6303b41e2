#include "dialogs/about_box.h"

#include <cstdint>

#include "dialogs/center_dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/kernel.h"
#include "resources/resource_ids.h"
#include "store/bounded_text.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

using namespace about_ids;

constexpr int PictureWidth = 195;
constexpr int PictureHeight = 101;

// Centred in the frame by 16-bit signed halving: left of or above it when the frame is smaller.
int CentredStart(int room, int size) {
  return std::int16_t(room - size) / 2;
}

// Loaded, drawn and freed again on every draw, so no handle outlives it.
void DrawPicture(HWND dialog) {
  HBITMAP picture = LoadBitmap(hInst, "ZULFACE");
  if (picture == 0) return;
  HWND frame = GetDlgItem(dialog, IdFrame);
  RECT room;
  GetClientRect(frame, &room);
  HDC frameDc = GetDC(frame);
  HDC memoryDc = CreateCompatibleDC(frameDc);
  SelectObject(memoryDc, picture);
  BitBlt(frameDc, CentredStart(room.right, PictureWidth), CentredStart(room.bottom, PictureHeight),
         PictureWidth, PictureHeight, memoryDc, 0, 0, SRCCOPY);
  DeleteDC(memoryDc);
  ReleaseDC(frame, frameDc);
  DeleteObject(picture);
}

}  // namespace

BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CenterDialog(dialog);
      SetDlgItemText(dialog, IdVersion, "Version 2.10a");
      SetDlgItemText(dialog, IdDate, "02-17-95");
      char count[64];
      FormatText(count, sizeof count, "There are currently %d menu items.", int(ItemCount));
      SetDlgItemText(dialog, IdItemCount, count);
      return TRUE;
    }
    case WM_PAINT:
      // The dialog paints itself first; the picture follows when the message arrives.
      PostMessage(dialog, AM_DRAWPICTURE, 0, 0);
      return FALSE;
    case AM_DRAWPICTURE:
      DrawPicture(dialog);
      return FALSE;
    case WM_SYSCOLORCHANGE:
      Ctl3dColorChange();
      return FALSE;
    case WM_COMMAND:
      // Escape and the close box mean the box's only answer.
      if (wParam == IdOk || wParam == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void OpenAboutBox(HWND owner) {
  auto proc = reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(ABOUT), hInst));
  DialogBox(hInst, "ABOUT_KV", owner, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
}
