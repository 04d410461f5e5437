// The eye value display: a tuning-eye circle whose four wedges open with
// the value (and four more beyond the range's end), with the name, the
// value text and two threshold arrows at its left.
#pragma once

#include "scope/values/WertAnzeigerBasis.h"

class SCOPE_API CWertAnzeigerAuge : public CWertAnzeigerBasis {
  DECLARE_DYNAMIC(CWertAnzeigerAuge)
public:
  CWertAnzeigerAuge() = default;

  void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) override;
  void WertZeichnen(CDC* pDC, float wert, bool wertOk) override;
  bool IsInstantDisplay() const override { return true; }

  const CRect& TextRechteck() const { return m_rcText; }
  const CRect& AugenRechteck() const { return m_rcAuge; }
  // The square the eye is drawn in, from the eye rectangle.
  static CRect AugenQuadrat(CRect q);
  // Sweeps in degrees of the four main wedges and of the four lightened
  // ones (0 when there are none) for a normalised value.
  static float HauptOeffnung(float wert);
  static float ZusatzOeffnung(float wert);

private:
  void PfeileZeichnen(CDC* pDC, const CRect& x);
  void AugeZeichnen(CDC* pDC, bool wertOk);

  CRect m_rcText;
  CRect m_rcAuge;
};
