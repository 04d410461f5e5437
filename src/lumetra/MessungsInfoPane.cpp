#include "lumetra/MessungsInfoPane.h"

#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/LumetraApp.h"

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

void CMessungsInfoPane::MessungSetzen(CMessungReferenz* measurement) {
  ++m_setzungen;
  m_messung = measurement;
}

void CMessungsInfoPane::FokusMessungZeigen() {
  const CLumetraApp* app = LumetraApp();
  const CMessungReferenzSammlung* collection = app ? app->Measurements() : nullptr;
  if (!collection) {
    MessungSetzen(nullptr);
    return;
  }
  MessungSetzen(collection->Anzahl() == 1 ? collection->Messung(0) : collection->EchteFokusMessung());
}
