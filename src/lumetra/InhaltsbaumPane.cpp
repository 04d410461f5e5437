#include "lumetra/InhaltsbaumPane.h"

IMPLEMENT_DYNAMIC(CInhaltsbaumPane, CDockablePane)

void CInhaltsbaumPane::Einstellungen(CResourceSea*, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
}

void CInhaltsbaumPane::Leeren() {
  ++m_leerungen;
}

void CInhaltsbaumPane::Schnellansicht() {
  ++m_schnellansichten;
}
