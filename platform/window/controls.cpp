// The built-in control classes: edit, button, static, list box and combo box.
#include <algorithm>
#include <cstring>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

// Reads the unsigned 16-bit wParam as signed, so 0xFFFF becomes -1, the index that means no entry
// or the end of the list. Indexes therefore reach 32767 at most.
int IndexFrom(WPARAM wParam) {
  return int(std::int16_t(wParam));
}

// A null lParam counts as empty text, so adding a string with lParam 0 adds an empty entry.
const char* TextFrom(LPARAM lParam) {
  return lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
}

// Sorted lists order without regard to case; only ASCII letters fold, to lower case, so that the
// characters between the two alphabets ('_', '[', '^') sort before the letters.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  // Works on unsigned values so that bytes from 0x80 up sort after the ASCII characters. 'Z' (90)
  // folds to 122, while '_' (95) stays and so comes before every letter.
  auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return fold(static_cast<unsigned char>(x)) < fold(y);
  });
}

// The messages list boxes and combo boxes share, by their list box or combo box numbers.
struct ListMessages {
  // The numbers differ between the two classes and are known only through this table, which is why
  // ListMessage compares in a chain of ifs and not in a switch.
  UINT add, insert, remove, reset, setSel, getSel, getText, getTextLen, getCount, getData, setData;
  LRESULT error;
  DWORD sortStyle;
};

// The values are matched to the fields by position alone. The first eleven are all UINT, so two
// swapped entries would still compile and answer the wrong message.
constexpr ListMessages ListBoxMessages{
    LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
    LB_GETCURSEL,   LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETCOUNT,     LB_GETITEMDATA,
    LB_SETITEMDATA, LB_ERR,          LBS_SORT};
constexpr ListMessages ComboBoxMessages{
    CB_ADDSTRING,   CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
    CB_GETCURSEL,   CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETCOUNT,     CB_GETITEMDATA,
    CB_SETITEMDATA, CB_ERR,          CBS_SORT};

// Handles a list message; false when the message is not one of the list's.
bool ListMessage(const ListMessages& m, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 LRESULT& result) {
  // Both list classes call this first and go on to their own messages when it returns false.
  // Messages that only read, or that fail on a bad index, return early; those that change the list
  // reach the end, where the view is told.
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return false;
  ControlState& c = r->control;
  auto& entries = c.entries;
  int count = int(entries.size());
  int index = IndexFrom(wParam);
  bool valid = index >= 0 && index < count;
  result = 0;
  if (message == m.add || message == m.insert) {
    ListEntry entry{TextFrom(lParam), 0};
    // The end of the list is the default place, and it also serves an insert with index -1. An
    // insert at index == count is allowed and appends too; only a larger index is an error.
    int at = count;
    if (message == m.insert && index >= 0) {
      if (index > count) {
        result = m.error;
        return true;
      }
      at = index;
    } else if (message == m.add && (r->style & m.sortStyle) != 0) {
      // Finds the place after all entries that compare equal, so duplicates keep their order of
      // arrival: adding "PEAR" to "apple", "Pear" gives 2. The search relies on the entries being
      // in order already, and an insert message puts its entry where it is told without sorting.
      at = int(std::upper_bound(entries.begin(), entries.end(), entry,
                                [](const ListEntry& a, const ListEntry& b) {
                                  return LessIgnoringCase(a.text, b.text);
                                }) -
               entries.begin());
    }
    entries.insert(entries.begin() + at, entry);
    // Keeps the same entry selected: with selection 2, an insert at 1 makes it 3. No selection
    // (-1) is never moved, since at is 0 or more.
    if (c.selection >= at) ++c.selection;
    result = at;
  } else if (message == m.remove) {
    if (!valid) {
      result = m.error;
      return true;
    }
    entries.erase(entries.begin() + index);
    // Removing the selected entry leaves nothing selected; the -1 set here then fails the next
    // test. A selection further down moves up by one with its entry.
    if (c.selection == index) c.selection = -1;
    if (c.selection > index) --c.selection;
    // The answer to a removal is the number of entries left.
    result = LRESULT(entries.size());
  } else if (message == m.reset) {
    entries.clear();
    c.selection = -1;
  } else if (message == m.setSel) {
    // An index out of range, -1 included, clears the selection. The result is then the error value
    // even when clearing was what the caller wanted.
    c.selection = valid ? index : -1;
    result = valid ? index : m.error;
  } else if (message == m.getSel) {
    result = c.selection >= 0 ? c.selection : m.error;
    return true;
  } else if (message == m.getText) {
    // As on the original platform the buffer must hold the whole text; callers ask its length.
    if (!valid || lParam == 0) {
      result = m.error;
      return true;
    }
    const std::string& text = entries[index].text;
    // Copies the terminating zero as well, so the buffer needs one byte more than the length
    // returned here or by getTextLen.
    std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
    result = LRESULT(text.size());
    return true;
  } else if (message == m.getTextLen) {
    result = valid ? LRESULT(entries[index].text.size()) : m.error;
    return true;
  } else if (message == m.getCount) {
    result = count;
    return true;
  } else if (message == m.getData) {
    result = valid ? entries[index].data : m.error;
    return true;
  } else if (message == m.setData) {
    // An entry's data is 32 bits wide, so only the low half of a 64-bit lParam is kept.
    if (valid) entries[index].data = LONG(lParam);
    result = valid ? 0 : m.error;
    return true;
  } else {
    return false;
  }
  // Setting the selection also moves the highlight of an open drop-down list to it, before the
  // view is told and may read both.
  if (message == m.setSel) c.highlight = c.selection;
  NotifyView(window, message == m.setSel ? Change::Selection : Change::Entries);
  return true;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(window);
  switch (message) {
    case WM_SETTEXT: {
      LRESULT done = DefWindowProc(window, message, wParam, lParam);
      // A text the program sets is shown from its start, the caret before it.
      if (r != nullptr) SelectText(*r, 0, 0);
      NotifyParent(window, EN_CHANGE);
      return done;
    }
    case EM_LIMITTEXT:
      if (r != nullptr) r->control.textLimit = wParam != 0 ? int(wParam) : 0xFFFF;
      return 0;
    case WM_SETFOCUS:
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(window);
  switch (message) {
    case BM_GETCHECK:
      return r != nullptr ? LRESULT(r->control.check) : 0;
    case BM_SETCHECK:
      // Setting the state the button already has tells the view nothing. The parent is not
      // notified in either case: a check set by the program is not a click.
      if (r != nullptr && r->control.check != wParam) {
        r->control.check = wParam;
        NotifyView(window, Change::Check);
      }
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ListMessage(ListBoxMessages, window, message, wParam, lParam, result)) return result;
  WindowRecord* r = FindWindowRecord(window);
  // A list box reports focus changes only with LBS_NOTIFY in its style; ComboBoxProc reports them
  // without such a condition.
  bool notifies = r != nullptr && (r->style & LBS_NOTIFY) != 0;
  switch (message) {
    case WM_SETFOCUS:
      if (notifies) NotifyParent(window, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (notifies) NotifyParent(window, LBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ListMessage(ComboBoxMessages, window, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_SETFOCUS:
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, CBN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Fields not set here stay zero: no extra bytes, no menu, icon, cursor or background.
WNDCLASS Builtin(const char* name, WNDPROC proc) {
  WNDCLASS c{};
  c.lpfnWndProc = proc;
  c.lpszClassName = name;
  return c;
}

}  // namespace

namespace wincore {

const WNDCLASS* FindBuiltinClass(const std::string& upperName) {
  static const WNDCLASS classes[] = {
      Builtin("EDIT", EditProc),         Builtin("BUTTON", ButtonProc),
      Builtin("STATIC", StaticProc),     Builtin("LISTBOX", ListBoxProc),
      Builtin("COMBOBOX", ComboBoxProc), Builtin(DialogClassName, DialogWindowProc),
  };
  for (const WNDCLASS& c : classes) {
    if (upperName == c.lpszClassName) return &c;
  }
  return nullptr;
}

}  // namespace wincore
