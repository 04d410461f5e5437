#include "lumetra/LumetraView.h"

#include "lumetra/LumetraDoc.h"

IMPLEMENT_DYNCREATE(CLumetraView, CView)

void CLumetraView::OnDraw(CDC*) {}

void CLumetraView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
  auto* info = dynamic_cast<CViewUpdateInfo*>(pHint);
  if (!info)
    return;
  m_hinweise.push_back({lHint, info->box});
  if (lHint == kHintSkalierungMerken) {
    // Only a shown display has a scaling to give.
    info->scaling = m_skalierung;
    info->scaling.gueltig = info->scopeVisible != 0 && m_skalierung.gueltig;
  } else if (lHint == kHintSkalierungUebertragen && info->scopeVisible) {
    m_skalierung = info->scaling;
  }
}
