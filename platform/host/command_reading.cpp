#include "platform/host/command_reading.h"

#include "platform/host/command_words.h"

namespace host {

CommandReading ReadCommandLine(const char* line) {
  CommandReading reading;
  if (line == nullptr) return reading;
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
  return reading;
}

}  // namespace host
