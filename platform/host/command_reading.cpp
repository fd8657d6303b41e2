#include "platform/host/command_reading.h"

#include "platform/host/command_words.h"
#include "platform/host/drive_map.h"

namespace host {

namespace {

// The program's drive and directory as the line names them, resolved against the current ones.
// The root keeps its separator; a drive alone (D:TOOL.EXE) names no directory.
std::string FoundDirectory(const CommandReading& reading) {
  if (!reading.found) return "";
  const std::string& path = reading.programPath;
  std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return "";
  DosPath resolved;
  if (!ResolveDos(path.substr(0, separator + 1), resolved)) return "";
  return std::string(1, char('A' + resolved.drive - 1)) + ":" + resolved.dosDir;
}

}  // namespace

CommandReading ReadCommandLine(const char* line) {
  CommandReading reading;
  if (line == nullptr) return reading;
  reading.line = line;
  std::vector<Word> words = SplitCommandLine(line);
  if (words.empty() || words[0].text.empty()) return reading;

  std::size_t used = 1;
  reading.found = FindProgramWithBlanks(line, words, reading.program, reading.failure, used);
  if (!reading.found) used = 1;
  // A run of several words holds no quotes: the line's own text, blanks as written.
  reading.programPath =
      used == 1 ? words[0].text
                : std::string(line + words[0].start, words[used - 1].end - words[0].start);
  for (std::size_t i = used; i < words.size(); ++i) reading.arguments.push_back(words[i].text);
  reading.programDir = FoundDirectory(reading);
  return reading;
}

}  // namespace host
