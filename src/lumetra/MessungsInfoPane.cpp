#include "lumetra/MessungsInfoPane.h"

IMPLEMENT_DYNAMIC(CMessungsInfoPane, CDockablePane)

void CMessungsInfoPane::Einstellungen(CResourceSea*, lookup::mode mode) {
  if (mode == lookup::write)
    ++m_geschrieben;
  else
    ++m_gelesen;
}

void CMessungsInfoPane::Leeren() {
  ++m_leerungen;
}
