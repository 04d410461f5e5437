// CMFCFontComboBox: a drop-list of the installed font families, each listed
// once and sorted by name, every name drawn in its own face at the combo's
// font size. The combo box is owner drawn with strings
// (CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS in its template)
// and is attached with DDX_Control; Setup fills it. CMFCFontInfo describes
// one listed family.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Controls.h"

class FRAMEWORK_API CMFCFontInfo {
public:
  CMFCFontInfo(LPCWSTR lpszName, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
      : m_strName(lpszName), m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily), m_nType(nType) {}

  CString m_strName;       // the family's face name
  BYTE m_nCharSet;         // the character set it was listed with
  BYTE m_nPitchAndFamily;
  int m_nType;             // TRUETYPE_FONTTYPE and the other font type bits
};

class FRAMEWORK_API CMFCFontComboBox : public CComboBox {
  DECLARE_DYNAMIC(CMFCFontComboBox)
public:
  CMFCFontComboBox();
  ~CMFCFontComboBox() override;

  // Lists the families of the character set whose fonts are of one of the
  // types (TRUETYPE_FONTTYPE and the others, as the system's enumeration
  // reports them). FALSE when no family qualifies.
  BOOL Setup(int nFontType = TRUETYPE_FONTTYPE, BYTE nCharSet = DEFAULT_CHARSET);

  // Selects the family of that face name (letter case aside). A name that is
  // not listed leaves no selection and gives FALSE.
  BOOL SelectFont(LPCWSTR lpszName, BYTE nCharSet = DEFAULT_CHARSET);
  // The selected family, or null without a selection.
  CMFCFontInfo* GetSelFont() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
  static int CALLBACK EnumFamily(const LOGFONTW* lpelfe, const TEXTMETRICW* lpntme, DWORD fontType,
                                 LPARAM lParam);
  // The face of the combo's font with another face name.
  LOGFONTW ItemFont(const CMFCFontInfo& info) const;

  std::vector<CMFCFontInfo> m_fonts;  // in the order of the list's items
};
