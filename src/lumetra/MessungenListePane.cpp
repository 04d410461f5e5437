#include "lumetra/MessungenListePane.h"

IMPLEMENT_DYNAMIC(CMessungenListePane, CDockablePane)

void CMessungenListePane::Einstellungen(CResourceSea*, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
}

void CMessungenListePane::Leeren() {
  ++m_leerungen;
}
