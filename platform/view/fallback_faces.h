// The faces that draw what a text's own font lacks, as fontconfig names them: for each
// character the font does not have, a sans-serif face of the usual style that has it (a colour
// one where an emoji presentation is asked for), found once and kept. No display is needed.
#pragma once

#include <fontconfig/fontconfig.h>

#include <deque>
#include <string>

class FallbackFaces {
 public:
  FallbackFaces() = default;
  FallbackFaces(const FallbackFaces&) = delete;
  FallbackFaces& operator=(const FallbackFaces&) = delete;
  ~FallbackFaces();

  // 0 when the text's own font (its characters: own) has the character and no colour is
  // wanted; otherwise the number (from 1) of a face that has it; 0 again when none does.
  int FaceFor(const FcCharSet* own, char32_t character, bool wantsColour);
  // Whether face (0: the text's own font, of the characters own) has the character.
  bool Has(const FcCharSet* own, int face, char32_t character) const;
  // The family fontconfig gave for the face, as fontconfig spells it.
  const std::string& Family(int face) const;
  int Count() const { return int(faces_.size()); }

 private:
  struct Face {
    std::string family;
    bool colour = false;
    FcCharSet* characters = nullptr;
  };
  int Find(char32_t character, bool wantsColour);

  std::deque<Face> faces_;
  FcCharSet* asked_ = nullptr;        // characters fontconfig was asked for already
  FcCharSet* askedColour_ = nullptr;  // the same, for a colour face
};
