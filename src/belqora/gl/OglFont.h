// The display-list fonts of the 3-D view: 256 glyph lists of an outline
// font (and optionally a bitmap font) of the current context. A property
// page only for historical reasons: it is never shown (id 137 has no
// template).
#pragma once

#include <framework/FrameworkWindows.h>

#include <vector>

class BELQORA_API COglFont : public CPropertyPage {
  DECLARE_DYNAMIC(COglFont)

public:
  static constexpr int kGlyphCount = 256;

  COglFont();
  ~COglFont() override;
  COglFont(const COglFont&) = delete;
  COglFont& operator=(const COglFont&) = delete;

  void SetDC(CDC* dc) { m_dc = dc; }
  CDC* DC() const { return m_dc; }
  // Makes the lists in the current context; a null or failing face leaves
  // its base 0. Lists made before are deleted first.
  void CreateFonts(const wchar_t* outlineFace, const wchar_t* bitmapFace);
  // Deletes the current context's lists and sets its bases to 0.
  void DeleteFonts();
  // The bases made in the current context (0 when none were). Lists belong
  // to the context they were made in: an offscreen rendering that makes its
  // own must not take the window context's bases away, so each context
  // keeps its own pair.
  unsigned OutlineBase() const;
  unsigned BitmapBase() const;

  // Nothing when base is 0 or the text empty. Only codes 0 ... 255 have
  // glyphs.
  static void DrawListText(unsigned base, const wchar_t* text, float scale);

private:
  struct SBases {
    HGLRC context = nullptr;
    unsigned outline = 0;
    unsigned bitmap = 0;
  };
  SBases* Current();
  const SBases* Current() const;

  CDC* m_dc = nullptr;
  std::vector<SBases> m_bases;
};
