#include "lumetra/MessungenListePane.h"

#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/LumetraApp.h"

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
  const CLumetraApp* app = LumetraApp();
  const CMessungReferenzSammlung* collection = app ? app->Measurements() : nullptr;
  if (!collection || collection->Anzahl() == 0)
    return;
  m_anzahlText.Format(L"%u Measurements", static_cast<unsigned>(collection->Anzahl()));
  if (CWnd* frame = AfxGetMainWnd())
    frame->PostMessage(0x801E, 2, 10);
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
