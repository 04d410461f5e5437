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

void CMessungenListePane::ListeFuellen() {
  ++m_fuellungen;
}

void CMessungenListePane::ListeKopieren() {
  ++m_kopiert;
}

void CMessungenListePane::ListeSpeichern() {
  ++m_gespeichert;
}

int CMessungenListePane::SelektierteMessungsIds(std::set<int>& ids) {
  int added = 0;
  for (int id : m_selektion)
    if (ids.insert(id).second)
      ++added;
  return added;
}
