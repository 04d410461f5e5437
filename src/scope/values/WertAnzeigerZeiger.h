// The hand value display: a half-circle dial over 150 degrees with a scale
// band, limit zones and mark lines, a needle and a hub; the name fitted
// into its line above, unit and value text inside the dial.
#pragma once

#include "scope/values/WertAnzeigerBasis.h"

class SCOPE_API CWertAnzeigerZeiger : public CWertAnzeigerBasis {
  DECLARE_DYNAMIC(CWertAnzeigerZeiger)
public:
  CWertAnzeigerZeiger() = default;
  ~CWertAnzeigerZeiger() override;

  void NameSetzen(const CString& name) override;
  void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) override;
  void WertZeichnen(CDC* pDC, float wert, bool wertOk) override;
  bool IsInstantDisplay() const override { return true; }

  const CRect& SkalaRechteck() const { return m_rcSkala; }
  const CRect& WertTextRechteck() const { return m_rcWertText; }
  // The height the name font was fitted to (0 while there is none).
  int NamenSchriftHoehe() const;
  // GDI+ angle in degrees (clockwise from the positive x axis) of a
  // normalised position on the scale.
  float SkalaWinkel(float t) const { return (180.0f - 2.0f * m_fStartWinkel) * t + m_fSkalaStart; }

private:
  void SkalaZeichnen(CDC* pDC, bool wertOk);

  float m_fStartWinkel = 15.0f;
  float m_fSkalaStart = 15.0f - 180.0f;
  CRect m_rcWertText;
  CRect m_rcSkala;
  CFont m_schriftName;
  CFont* m_pSchriftEinheit = nullptr;
  bool m_bSchriftenNeu = true;  // the name changed since the fonts were made
};
