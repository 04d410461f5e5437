/*
 * Builds glyph display lists with the WGL font functions and draws text by calling them, one list
 * per character code. Bases are kept per rendering context, and each lookup goes by the context
 * current at that moment, so the right one must be current before fonts are made, deleted or
 * queried.
 */
#include "belqora/gl/OglFont.h"

#include <GL/gl.h>

#include <cwchar>
#include <vector>

#include "resource.h"

IMPLEMENT_DYNAMIC(COglFont, CPropertyPage)

COglFont::COglFont() : CPropertyPage(IDD_OGL_FONT_PP) {}

COglFont::~COglFont() = default;  // the lists belong to a context that may be gone

namespace {

LOGFONTW FontOf(const wchar_t* face, BYTE outputPrecision) {
  LOGFONTW font{};
  font.lfHeight = -12;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = 0;
  font.lfOutPrecision = outputPrecision;
  // The zeroed structure and the limit of LF_FACESIZE - 1 keep a long face name terminated.
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

}  // namespace

// The pointer leads into m_bases and is invalid once CreateFonts appends an entry.
COglFont::SBases* COglFont::Current() {
  const HGLRC context = ::wglGetCurrentContext();
  for (SBases& bases : m_bases)
    if (bases.context == context)
      return &bases;
  return nullptr;
}

const COglFont::SBases* COglFont::Current() const { return const_cast<COglFont*>(this)->Current(); }

unsigned COglFont::OutlineBase() const {
  const SBases* bases = Current();
  return bases ? bases->outline : 0;
}

unsigned COglFont::BitmapBase() const {
  const SBases* bases = Current();
  return bases ? bases->bitmap : 0;
}

void COglFont::DeleteFonts() {
  SBases* bases = Current();
  if (!bases)
    return;
  if (bases->outline)
    ::glDeleteLists(bases->outline, kGlyphCount);
  if (bases->bitmap)
    ::glDeleteLists(bases->bitmap, kGlyphCount);
  // The entry itself stays, and a later CreateFonts in this context reuses it.
  bases->outline = 0;
  bases->bitmap = 0;
}

void COglFont::CreateFonts(const wchar_t* outlineFace, const wchar_t* bitmapFace) {
  // Runs before the checks, so without a device context the old lists are still gone and the bases
  // 0.
  DeleteFonts();
  HDC dc = m_dc ? m_dc->GetSafeHdc() : nullptr;
  const HGLRC context = ::wglGetCurrentContext();
  if (!dc || !context)
    return;
  SBases* bases = Current();
  if (!bases) {
    m_bases.push_back(SBases{context, 0, 0});
    bases = &m_bases.back();
  }
  if (outlineFace && *outlineFace) {
    if (const GLuint base = ::glGenLists(kGlyphCount)) {
      const LOGFONTW description = FontOf(outlineFace, OUT_TT_ONLY_PRECIS);
      HFONT font = ::CreateFontIndirectW(&description);
      HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
      static GLYPHMETRICSFLOAT metrics[kGlyphCount];
      const BOOL made =
          font && ::wglUseFontOutlinesW(dc, 0, kGlyphCount, base, 0.0f, 0.1f, WGL_FONT_POLYGONS, metrics);
      // A font must not be deleted while selected, so the old object goes back first.
      if (old)
        ::SelectObject(dc, old);
      if (font)
        ::DeleteObject(font);
      // The base is published only after success; otherwise the reserved names are given back.
      if (made)
        bases->outline = base;
      else
        ::glDeleteLists(base, kGlyphCount);
    }
  }
  if (const GLuint base = ::glGenLists(kGlyphCount)) {
    BOOL made = FALSE;
    if (bitmapFace && *bitmapFace) {
      const LOGFONTW description = FontOf(bitmapFace, 0);
      HFONT font = ::CreateFontIndirectW(&description);
      HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
      made = font && ::wglUseFontBitmapsW(dc, 0, kGlyphCount, base);
      if (old)
        ::SelectObject(dc, old);
      if (font)
        ::DeleteObject(font);
    }
    if (made)
      bases->bitmap = base;
    else
      ::glDeleteLists(base, kGlyphCount);
  }
}

// glCallLists adds the base to each code: with base 1000, "A" (65) runs list 1065. Outline glyphs
// advance the matrix by their width, which the pop undoes together with the scale.
void COglFont::DrawListText(unsigned base, const wchar_t* text, float scale) {
  if (!base || !text || !*text)
    return;
  // Codes above 255 have no glyph: base + code would call whatever list
  // bears that name (a surface strip, another font), so they are left out.
  std::vector<GLushort> codes;
  for (const wchar_t* at = text; *at; ++at)
    if (static_cast<unsigned>(*at) < static_cast<unsigned>(kGlyphCount))
      codes.push_back(static_cast<GLushort>(*at));
  if (codes.empty())
    return;
  ::glPushMatrix();
  ::glScalef(scale, scale, scale);
  ::glListBase(base);
  ::glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
  ::glPopMatrix();
}
