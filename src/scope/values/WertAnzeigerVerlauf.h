// The trend value display: a square grid with threshold lines and the
// curve of the last 100 drawn values, with an optional band of range
// values. A sample is added on every drawing of the value.
#pragma once

#include <memory>

#include "scope/values/WertAnzeigerBasis.h"

class SCOPE_API CWertAnzeigerVerlauf : public CWertAnzeigerBasis {
  DECLARE_DYNAMIC(CWertAnzeigerVerlauf)
public:
  static constexpr int kKapazitaet = 100;

  CWertAnzeigerVerlauf();
  ~CWertAnzeigerVerlauf() override;

  void WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) override;
  void Zuruecksetzen() override;
  void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) override;
  void WertZeichnen(CDC* pDC, float wert, bool wertOk) override;
  bool IsInstantDisplay() const override { return false; }

  const CRect& WertRechteck() const { return m_rcWert; }
  const CRect& PlotRechteck() const { return m_rcPlot; }
  float GitterSchritt() const { return m_fGitterSchritt; }
  // The samples the value curve runs through: the valid ones from the
  // newest back to the first invalid one.
  int GezeichneteProben() const;
  float ProbenWert(int i) const { return m_pWerte[i]; }

private:
  CRect m_rcWert;
  CRect m_rcPlot;
  CFont* m_pZweiteSchrift = nullptr;
  int m_nZweiteHoehe = 1;
  int m_nKapazitaet = kKapazitaet;
  std::unique_ptr<float[]> m_pWerte;
  std::unique_ptr<bool[]> m_pGueltig;
  std::unique_ptr<float[]> m_pBereichA;
  std::unique_ptr<float[]> m_pBereichB;
  std::unique_ptr<bool[]> m_pHatBereich;
  float m_fGitterSchritt = 0.0f;  // kept for the layout's readers
};
