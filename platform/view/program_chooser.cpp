#include "platform/view/program_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/desktop/bar_monitor.h"
#include "platform/desktop/dialog_mapping.h"
#include "platform/host/drive_map.h"
#include "platform/view/bar_icon.h"
#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
#include "platform/view/shaped_input.h"
#include "platform/win/dos.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return text;
}

bool IsExecutableFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
         ::access(path.c_str(), X_OK) == 0;
}

// The "Type" list keeps a closed list's keys: Up and Down change the type without opening it,
// Alt+Down, Alt+Up and F4 open it.
class TypeList : public Fl_Choice {
 public:
  TypeList(int x, int y, int w, int h, const char* label) : Fl_Choice(x, y, w, h, label) {}
  int handle(int event) override {
    if (event != FL_KEYBOARD || Fl::focus() != this) return Fl_Choice::handle(event);
    int key = Fl::event_key();
    bool alt = Fl::event_state(FL_ALT) != 0;
    if (key == FL_F + 4 || (alt && (key == FL_Down || key == FL_Up))) {
      if (const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), mvalue(), this)) {
        picked(chosen);
      }
      return 1;
    }
    if (key == FL_Up || key == FL_Down) {
      int next = std::clamp(value() + (key == FL_Down ? 1 : -1), 0, std::max(size() - 2, 0));
      if (next != value()) {
        value(next);
        do_callback();
      }
      return 1;
    }
    return Fl_Choice::handle(event);
  }
};

// FLTK marks a focused list only round its selected line: with none, the first line has it.
// From the keyboard the list goes on as the mouse does: Home and End take the first and the last
// line, Up or Down with none selected the first, and Return opens the selected line as a double
// click does (a folder entered, a file chosen); with none, Return is the OK button's.
class FileList : public Fl_Hold_Browser {
 public:
  FileList(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
  bool opening = false;  // the callback runs for Return, not for a selection
  int handle(int event) override {
    if (event != FL_KEYBOARD || Fl::focus() != this || size() == 0)
      return Fl_Hold_Browser::handle(event);
    int key = Fl::event_key();
    int line = 0;
    if (key == FL_Home || ((key == FL_Up || key == FL_Down) && value() == 0)) line = 1;
    if (key == FL_End) line = size();
    if (line != 0) {
      select(line);
      make_visible(line);
      Fl::event_clicks(0);
      do_callback();
      return 1;
    }
    if ((key == FL_Enter || key == FL_KP_Enter) && value() > 0) {
      opening = true;
      do_callback();
      opening = false;
      return 1;
    }
    if (key == FL_Enter || key == FL_KP_Enter) return 0;
    return Fl_Hold_Browser::handle(event);
  }
  void make_visible(int line) {
    if (!displayed(line)) middleline(line);
  }
  void draw() override {
    Fl_Hold_Browser::draw();
    if (Fl::focus() != this || value() > 0 || !Fl::visible_focus()) return;
    int X, Y, W, H;
    bbox(X, Y, W, H);
    fl_font(textfont(), textsize());
    draw_focus(FL_NO_BOX, X, Y, W, std::min(H, fl_height() + 2));
  }
};

struct Chooser {
  std::vector<std::pair<std::string, std::string>> filters;
  fs::path dir;
  std::vector<std::string> names;  // the list's entries: folders end in '/'
  Fl_Window* window = nullptr;
  Fl_Box* where = nullptr;
  Fl_Input* name = nullptr;
  FileList* list = nullptr;
  Fl_Choice* types = nullptr;
  std::string why;  // what the typed name did not name, shown where the folder is
  bool chosen = false;
  fs::path result;

  bool Matches(const fs::directory_entry& entry) const {
    int index = std::max(types->value(), 0);
    std::string pattern = index < int(filters.size()) ? filters[index].second : "*";
    std::string file = entry.path().filename().string();
    if (fl_filename_match(Upper(file).c_str(), Upper(pattern).c_str())) return true;
    return index == 0 && IsExecutableFile(entry.path());
  }

  void Load() {
    names.clear();
    std::vector<std::string> folders, files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
      std::string file = entry.path().filename().string();
      if (file.empty() || file[0] == '.') continue;
      std::error_code kind;
      if (entry.is_directory(kind)) {
        folders.push_back(file + "/");
      } else if (Matches(entry)) {
        files.push_back(file);
      }
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    if (dir.has_parent_path() && dir != dir.root_path()) names.push_back("../");
    names.insert(names.end(), folders.begin(), folders.end());
    names.insert(names.end(), files.begin(), files.end());
    list->clear();
    for (const std::string& n : names) list->add(n.c_str());
    ShowWhere();
  }

  void ShowWhere() {
    where->labelcolor(why.empty() ? FL_FOREGROUND_COLOR : FL_RED);
    where->copy_label(PlainLabel(why.empty() ? dir.string().c_str() : why.c_str()).c_str());
  }

  // The typed name as a host path: a DOS path through the drive map, anything else as it
  // stands, beside the folder shown when relative; false, with the reason, when it names none.
  bool HostTarget(const std::string& typed, fs::path& target) {
    bool dos =
        typed.size() >= 2 && typed[1] == ':' && std::isalpha(static_cast<unsigned char>(typed[0]));
    if (!dos) {
      target = typed[0] == '/' ? fs::path(typed) : dir / typed;
      return true;
    }
    std::string host;
    if (!host::DosToHost(typed, host)) {
      why = typed + ": no such drive";
      return false;
    }
    target = host;
    return true;
  }

  void Enter(const std::string& entry) {
    fs::path next = entry == "../" ? dir.parent_path() : dir / entry.substr(0, entry.size() - 1);
    std::error_code error;
    if (fs::is_directory(next, error)) {
      dir = fs::weakly_canonical(next, error);
      name->value("");
      Load();
    }
  }

  // OK or a double click: a folder is entered, an existing file chosen.
  void Accept() {
    std::string typed = name->value();
    if (typed.empty()) return;
    why.clear();
    fs::path target;
    std::error_code error;
    if (!HostTarget(typed, target)) {
      ShowWhere();
      fl_beep();
      return;
    }
    if (fs::is_directory(target, error)) {
      dir = fs::weakly_canonical(target, error);
      name->value("");
      Load();
      return;
    }
    if (!fs::exists(target, error)) {
      why = typed + ": no such file";
      ShowWhere();
      fl_beep();
      return;
    }
    result = fs::weakly_canonical(target, error);
    chosen = true;
    window->hide();
  }
};

void ListClicked(Fl_Widget*, void* data) {
  auto* c = static_cast<Chooser*>(data);
  int line = c->list->value();
  if (line <= 0 || line > int(c->names.size())) return;
  const std::string& entry = c->names[line - 1];
  bool folder = entry.back() == '/';
  if (Fl::event_clicks() > 0 || c->list->opening) {
    if (folder) {
      c->Enter(entry);
    } else {
      c->name->value(entry.c_str());
      c->Accept();
    }
    return;
  }
  if (!folder) c->name->value(entry.c_str());
}

void TypeChosen(Fl_Widget*, void* data) {
  static_cast<Chooser*>(data)->Load();
}

void OkPressed(Fl_Widget*, void* data) {
  static_cast<Chooser*>(data)->Accept();
}

void CancelPressed(Fl_Widget*, void* data) {
  static_cast<Chooser*>(data)->window->hide();
}

}  // namespace

bool ChooseProgram(const std::vector<std::pair<std::string, std::string>>& filters, int filterIndex,
                   std::string& dosPath, void (*waitOnce)(), unsigned long ownerXid) {
  Chooser c;
  c.filters = filters;
  std::error_code error;
  c.dir = fs::current_path(error);
  if (error) c.dir = "/";

  const int unit = BarFontSize();
  const int line = unit * 2;
  // Within its monitor, frame included, so that its buttons are on the screen: a small monitor
  // takes from the list's size.
  MonitorBox monitor = BarMonitor();
  FrameSize frame = DialogFrameSize();
  const int w = std::clamp(monitor.width - frame.width, unit * 20, unit * 30);
  const int h = std::clamp(monitor.height - frame.height, line * 7, unit * 28);
  Fl_Window window(w, h, "Open");
  c.window = &window;
  c.where = new Fl_Box(unit, unit / 2, w - 2 * unit, line);
  c.where->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  // A right-to-left or joined name is drawn whole at each change, its caret where it shows.
  c.name = new ShapedInput(unit * 7, unit / 2 + line, w - unit * 8, line, "File Name:");
  c.list = new FileList(unit, unit + 2 * line, w - 2 * unit, h - 6 * line);
  c.list->format_char(0);
  c.list->callback(ListClicked, &c);
  c.types = new TypeList(unit * 7, h - 3 * line, w - unit * 8, line, "Type:");
  for (const auto& filter : filters) c.types->add(PlainLabel(filter.first.c_str()).c_str());
  c.types->value(std::clamp(filterIndex - 1, 0, std::max(int(filters.size()) - 1, 0)));
  c.types->callback(TypeChosen, &c);
  auto* ok = new Fl_Return_Button(w - unit * 13, h - line - unit / 2, unit * 6, line, "OK");
  ok->callback(OkPressed, &c);
  auto* cancel =
      new Fl_Button(w - unit * 6 - unit / 2, h - line - unit / 2, unit * 6, line, "Cancel");
  cancel->callback(CancelPressed, &c);
  window.end();
  window.set_modal();
  // The bar's icon, as its dialogs have.
  if (const Fl_RGB_Image* icon = BarIcon()) window.icon(icon);
  c.Load();
  // Centred on the bar's monitor, as the message boxes are: a window that says nowhere is put
  // by some window managers at a corner, over the bar.
  window.position(monitor.x + (monitor.width - w) / 2, monitor.y + (monitor.height - h) / 2);
  ShowAsDialog(window, Window(ownerXid));
  while (window.shown()) waitOnce();
  if (!c.chosen) return false;

  if (!host::HostToDos(c.result.string(), dosPath)) return false;
  // The browser leaves the folder it chose from current, as the original's did.
  std::string dosDir;
  if (host::HostToDos(c.result.parent_path().string(), dosDir)) _chdir(dosDir.c_str());
  return true;
}
