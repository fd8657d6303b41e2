/*
 * Gives each character the number of a face to draw it: 0 is the text's own font, k + 1 is
 * faces_[k]. FaceFor tries the own font, then the faces already kept, and only then Find, which
 * asks fontconfig and may append a face. Faces are not removed or reordered while the object
 * lives, so a number handed out stays valid.
 */
#include "platform/view/fallback_faces.h"

namespace {

// Faces beyond the text's own that texts may ask for; one a script is the usual need.
constexpr int MostFaces = 16;

// Family returns a reference, so its empty answer must outlive the call.
const std::string NoFamily;

}  // namespace

FallbackFaces::~FallbackFaces() {
  for (Face& face : faces_) FcCharSetDestroy(face.characters);
  if (asked_ != nullptr) FcCharSetDestroy(asked_);
  if (askedColour_ != nullptr) FcCharSetDestroy(askedColour_);
}

int FallbackFaces::FaceFor(const FcCharSet* own, char32_t character, bool wantsColour) {
  if (!wantsColour && own != nullptr && FcCharSetHasChar(own, character)) return 0;
  for (std::size_t k = 0; k < faces_.size(); ++k) {
    // A colour face may serve a plain request, but a plain face does not serve a colour one.
    if ((faces_[k].colour || !wantsColour) && FcCharSetHasChar(faces_[k].characters, character)) {
      return int(k) + 1;
    }
  }
  int found = Find(character, wantsColour);
  // No colour face has it, so a plain one will do. The second call passes false and cannot come
  // back here.
  if (found == 0 && wantsColour) return FaceFor(own, character, false);
  return found;
}

bool FallbackFaces::Has(const FcCharSet* own, int face, char32_t character) const {
  if (face == 0) return own != nullptr && FcCharSetHasChar(own, character);
  return face <= int(faces_.size()) && FcCharSetHasChar(faces_[face - 1].characters, character);
}

const std::string& FallbackFaces::Family(int face) const {
  return face >= 1 && face <= int(faces_.size()) ? faces_[face - 1].family : NoFamily;
}

// Asks fontconfig, once for any character, for a sans-serif face of the usual style that has
// it, as FLTK asks for its own. Fontconfig adds the locale's languages, so that characters
// several languages share take the forms of the user's.
int FallbackFaces::Find(char32_t character, bool wantsColour) {
  // Two sets, so that a character refused in colour can still be asked for plain.
  FcCharSet*& asked = wantsColour ? askedColour_ : asked_;
  if (asked == nullptr) asked = FcCharSetCreate();
  if (FcCharSetHasChar(asked, character) || int(faces_.size()) >= MostFaces) return 0;
  // Noted before the answer is known, so a failed search is not repeated either.
  FcCharSetAddChar(asked, character);

  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  if (pattern == nullptr) return 0;
  FcCharSet* needed = FcCharSetCreate();
  FcCharSetAddChar(needed, character);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_MEDIUM);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddCharSet(pattern, FC_CHARSET, needed);
  if (wantsColour) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
  // The pattern holds its own reference to the set.
  FcCharSetDestroy(needed);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return 0;
  int face = 0;
  FcChar8* family = nullptr;
  FcCharSet* characters = nullptr;
  FcBool colour = FcFalse;
  FcPatternGetBool(match, FC_COLOR, 0, &colour);
  // Fontconfig returns its nearest match even when that lacks the character or the colour, so both
  // are checked.
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
      FcCharSetHasChar(characters, character) && (colour || !wantsColour)) {
    std::string name = reinterpret_cast<const char*>(family);
    for (std::size_t k = 0; k < faces_.size() && face == 0; ++k) {
      if (faces_[k].family == name) face = int(k) + 1;
    }
    if (face == 0) {
      // The match owns family and characters: the name is copied and the set gets a reference of
      // its own, which the destructor gives back.
      faces_.push_back(Face{name, colour != FcFalse, FcCharSetCopy(characters)});
      face = int(faces_.size());
    }
  }
  FcPatternDestroy(match);
  return face;
}
