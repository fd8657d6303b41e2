// The file-open browser: a modal window listing the current directory's folders and the files
// of the chosen type. Patterns match without regard to case, and since programs here carry no
// extension, the first type also lists every executable file.
#pragma once

#include <string>
#include <utility>
#include <vector>

// filters: description and pattern pairs ("Programs  (*.EXE)", "*.EXE"); filterIndex from 1.
// On a choice, its DOS path, the directory it lies in made current. waitOnce runs one turn of
// the event loop. ownerXid: the X window the browser is a dialog of, 0 for none.
bool ChooseProgram(const std::vector<std::pair<std::string, std::string>>& filters, int filterIndex,
                   std::string& dosPath, void (*waitOnce)(), unsigned long ownerXid = 0);
