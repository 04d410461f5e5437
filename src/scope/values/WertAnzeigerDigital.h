// The digital value display: the value as LED digits, with the name above,
// the unit at the right and two symbols that light up when the value
// reaches the upper mark or passes the upper limit.
#pragma once

#include <sivrane/LedTextAnzeiger.h>

#include "scope/values/WertAnzeigerBasis.h"

class SCOPE_API CWertAnzeigerDigital : public CWertAnzeigerBasis {
  DECLARE_DYNAMIC(CWertAnzeigerDigital)
public:
  CWertAnzeigerDigital();
  ~CWertAnzeigerDigital() override;

  void FarbschemaSetzen(int schema) override;
  void WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) override;
  void NameSetzen(const CString& name) override;
  void NameLoeschen() override;
  void EinheitSetzen(const CString& einheit) override;
  void EinheitLoeschen() override;
  void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) override;
  void WertZeichnen(CDC* pDC, float wert, bool wertOk) override;
  bool IsInstantDisplay() const override { return true; }

  // The layout of the last HintergrundZeichnen.
  const CRect& WertRechteck() const { return m_rcWert; }
  const CRect& NamenRechteck() const { return m_rcName; }
  const CRect& EinheitRechteck() const { return m_rcEinheit; }
  const CRect& MarkenSymbolRechteck() const { return m_rcMarke; }
  const CRect& GrenzSymbolRechteck() const { return m_rcGrenze; }
  const CLedTextAnzeiger& WertLed() const { return m_ledWert; }
  const CLedTextAnzeiger& NamenLed() const { return m_ledName; }
  const CLedTextAnzeiger& EinheitLed() const { return m_ledEinheit; }

private:
  CLedTextAnzeiger m_ledWert;
  CLedTextAnzeiger m_ledName;
  CLedTextAnzeiger m_ledEinheit;
  CRect m_rcWert;
  CRect m_rcMarke;
  CRect m_rcGrenze;
  // Kept beside the Part's fields so that tests can read the layout.
  CRect m_rcName;
  CRect m_rcEinheit;
};
