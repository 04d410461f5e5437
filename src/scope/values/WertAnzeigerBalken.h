// The bar value display (a horizontal bar) and the column (the same drawing
// turned upright): name above, value and unit below, a scale with limit
// zones and ticks, and a bar that grows from the start or from the upper
// mark and turns to the limit colours when the value is out of its limits.
#pragma once

#include "scope/values/WertAnzeigerBasis.h"

class SCOPE_API CWertAnzeigerBalken : public CWertAnzeigerBasis {
  DECLARE_DYNAMIC(CWertAnzeigerBalken)
public:
  CWertAnzeigerBalken() = default;
  ~CWertAnzeigerBalken() override;

  void WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) override;
  void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) override;
  void WertZeichnen(CDC* pDC, float wert, bool wertOk) override;
  bool IsInstantDisplay() const override { return true; }

  bool IstSaeule() const { return m_bSaeule; }
  const CRect& WertRechteck() const { return m_rcWert; }
  const CRect& BalkenRechteck() const { return m_rcBalken; }
  int NamenSchriftHoehe() const { return m_nNamenHoehe; }
  UINT WertTextFormat() const { return m_nWertFormat; }

protected:
  bool m_bSaeule = false;

private:
  void SkalaZeichnen(CDC* pDC, bool hell, bool striche);
  void NamenSchriftAnlegen(int hoehe);

  CRect m_rcWert;
  CRect m_rcBalken;
  CFont* m_pNamenSchrift = nullptr;
  int m_nNamenHoehe = 0;
  UINT m_nWertFormat = DT_SINGLELINE;
};

class SCOPE_API CWertAnzeigerSaeule : public CWertAnzeigerBalken {
  DECLARE_DYNAMIC(CWertAnzeigerSaeule)
public:
  CWertAnzeigerSaeule() { m_bSaeule = true; }
};
