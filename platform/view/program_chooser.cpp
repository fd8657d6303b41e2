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
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/desktop/dialog_mapping.h"
#include "platform/host/drive_map.h"
#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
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

struct Chooser {
  std::vector<std::pair<std::string, std::string>> filters;
  fs::path dir;
  std::vector<std::string> names;  // the list's entries: folders end in '/'
  Fl_Window* window = nullptr;
  Fl_Box* where = nullptr;
  Fl_Input* name = nullptr;
  Fl_Hold_Browser* list = nullptr;
  Fl_Choice* types = nullptr;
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
    where->copy_label(PlainLabel(dir.string().c_str()).c_str());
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
    fs::path target = typed[0] == '/' ? fs::path(typed) : dir / typed;
    std::error_code error;
    if (fs::is_directory(target, error)) {
      dir = fs::weakly_canonical(target, error);
      name->value("");
      Load();
      return;
    }
    if (!fs::exists(target, error)) return;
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
  if (Fl::event_clicks() > 0) {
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
  const int w = unit * 30, h = unit * 28, line = unit * 2;
  Fl_Window window(w, h, "Open");
  c.window = &window;
  c.where = new Fl_Box(unit, unit / 2, w - 2 * unit, line);
  c.where->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  c.name = new Fl_Input(unit * 7, unit / 2 + line, w - unit * 8, line, "File Name:");
  c.list = new Fl_Hold_Browser(unit, unit + 2 * line, w - 2 * unit, h - 6 * line);
  c.list->format_char(0);
  c.list->callback(ListClicked, &c);
  c.types = new Fl_Choice(unit * 7, h - 3 * line, w - unit * 8, line, "Type:");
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
  c.Load();
  ShowAsDialog(window, Window(ownerXid));
  while (window.shown()) waitOnce();
  if (!c.chosen) return false;

  if (!host::HostToDos(c.result.string(), dosPath)) return false;
  // The browser leaves the folder it chose from current, as the original's did.
  std::string dosDir;
  if (host::HostToDos(c.result.parent_path().string(), dosDir)) _chdir(dosDir.c_str());
  return true;
}
