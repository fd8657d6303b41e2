#include "platform/view/text_shaping_module.h"

#include "platform/host/private_module.h"

namespace {

textshaping::Shaper* Open() {
  auto make = reinterpret_cast<textshaping::MakeShaper>(
      host::PrivateModuleEntry(textshaping::ModuleName, textshaping::MakeShaperSymbol,
                               "texts beyond ASCII are drawn unshaped"));
  return make != nullptr ? make() : nullptr;
}

}  // namespace

textshaping::Shaper* TextShaper() {
  static textshaping::Shaper* shaper = Open();
  return shaper;
}

// The program's own: the bidirectional algorithm lives in the module, which a line of plain
// ASCII does not need (each of its characters reads left to right, in stored order), nor opens.
std::vector<textruns::Character> textruns::CharactersOf(const char* text, int length) {
  bool plain = true;
  for (int k = 0; k < length && plain; ++k) plain = static_cast<unsigned char>(text[k]) < 0x80;
  if (!plain && TextShaper() != nullptr) return TextShaper()->CharactersOf(text, length);
  // Without the module the line is drawn as FLTK draws it: left to right, in stored order.
  std::vector<Character> characters;
  for (int k = 0; k < length;) {
    int bytes = 1;
    if (!plain) {
      while (k + bytes < length && (static_cast<unsigned char>(text[k + bytes]) & 0xC0) == 0x80) {
        ++bytes;
      }
    }
    characters.push_back(Character{k, bytes, false, int(characters.size())});
    k += bytes;
  }
  return characters;
}
