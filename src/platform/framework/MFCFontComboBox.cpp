#include "framework/MFCFontComboBox.h"

#include <algorithm>

#include "framework/Dc.h"
#include "framework/Gdi.h"

IMPLEMENT_DYNAMIC(CMFCFontComboBox, CComboBox)

namespace {

// Room left of a name and above and below it in the list.
const int kFontItemMargin = 2;

struct FontEnumeration {
  std::vector<CMFCFontInfo>* fonts;
  int fontType;
};

}  // namespace

CMFCFontComboBox::CMFCFontComboBox() = default;

CMFCFontComboBox::~CMFCFontComboBox() = default;

// The system reports a family once per character set (and vertical
// variants under an '@' name); the list keeps the family once.
int CALLBACK CMFCFontComboBox::EnumFamily(const LOGFONTW* lpelfe, const TEXTMETRICW*, DWORD fontType,
                                          LPARAM lParam) {
  auto* enumeration = reinterpret_cast<FontEnumeration*>(lParam);
  if (!(static_cast<int>(fontType) & enumeration->fontType) || lpelfe->lfFaceName[0] == L'@' ||
      lpelfe->lfFaceName[0] == 0)
    return 1;
  for (const CMFCFontInfo& known : *enumeration->fonts)
    if (known.m_strName.CompareNoCase(lpelfe->lfFaceName) == 0)
      return 1;
  enumeration->fonts->emplace_back(lpelfe->lfFaceName, lpelfe->lfCharSet, lpelfe->lfPitchAndFamily,
                                   static_cast<int>(fontType));
  return 1;
}

BOOL CMFCFontComboBox::Setup(int nFontType, BYTE nCharSet) {
  ResetContent();
  m_fonts.clear();
  FontEnumeration enumeration{&m_fonts, nFontType};
  LOGFONTW wanted{};
  wanted.lfCharSet = nCharSet;
  HDC screen = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(screen, &wanted, reinterpret_cast<FONTENUMPROCW>(&EnumFamily),
                        reinterpret_cast<LPARAM>(&enumeration), 0);
  std::sort(m_fonts.begin(), m_fonts.end(), [](const CMFCFontInfo& a, const CMFCFontInfo& b) {
    return a.m_strName.CompareNoCase(b.m_strName) < 0;
  });

  // The items are as high as the combo's font needs.
  HGDIOBJ font = GetSafeHwnd() ? reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)) : nullptr;
  HGDIOBJ old = ::SelectObject(screen, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);

  for (const CMFCFontInfo& info : m_fonts)
    InsertString(-1, info.m_strName);
  if (GetSafeHwnd())
    SetItemHeight(0, static_cast<UINT>(metrics.tmHeight + 2 * kFontItemMargin));
  return !m_fonts.empty();
}

BOOL CMFCFontComboBox::SelectFont(LPCWSTR lpszName, BYTE) {
  for (size_t i = 0; lpszName && i < m_fonts.size(); ++i) {
    if (m_fonts[i].m_strName.CompareNoCase(lpszName) == 0) {
      SetCurSel(static_cast<int>(i));
      return TRUE;
    }
  }
  SetCurSel(-1);
  return FALSE;
}

CMFCFontInfo* CMFCFontComboBox::GetSelFont() const {
  const int index = GetSafeHwnd() ? GetCurSel() : CB_ERR;
  if (index < 0 || static_cast<size_t>(index) >= m_fonts.size())
    return nullptr;
  return const_cast<CMFCFontInfo*>(&m_fonts[static_cast<size_t>(index)]);
}

LOGFONTW CMFCFontComboBox::ItemFont(const CMFCFontInfo& info) const {
  LOGFONTW face{};
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
  if (!font || !::GetObjectW(font, sizeof face, &face))
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfCharSet = info.m_nCharSet;
  face.lfPitchAndFamily = info.m_nPitchAndFamily;
  const int length = std::min(info.m_strName.GetLength(), LF_FACESIZE - 1);
  std::copy_n(info.m_strName.GetString(), length, face.lfFaceName);
  face.lfFaceName[length] = 0;
  return face;
}

// The selection field and the list draw alike: the name in its own face,
// highlighted while selected.
void CMFCFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect rect = lpDrawItemStruct->rcItem;
  const UINT state = lpDrawItemStruct->itemState;
  const bool selected = (state & ODS_SELECTED) != 0;
  dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const UINT index = lpDrawItemStruct->itemID;
  if (index < m_fonts.size()) {
    const CMFCFontInfo& info = m_fonts[index];
    const LOGFONTW face = ItemFont(info);
    CFont font;
    font.CreateFontIndirect(&face);
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor((state & ODS_DISABLED) ? COLOR_GRAYTEXT
                                   : selected             ? COLOR_HIGHLIGHTTEXT
                                                          : COLOR_WINDOWTEXT));
    CRect text = rect;
    text.left += kFontItemMargin;
    dc->DrawText(info.m_strName, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(old);
  }
  if ((state & ODS_FOCUS) && !(state & ODS_NOFOCUSRECT))
    dc->DrawFocusRect(&rect);
}
