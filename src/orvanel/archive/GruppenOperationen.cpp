#include "orvanel/archive/GruppenOperationen.h"

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/MessungGruppeDialog.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

namespace GruppenOperationen {

COLORREF Farbe(const COLORREF* farben, unsigned anzahl, int index) {
  if (anzahl == 0 || index < 0)
    return RGB(0, 0, 0);
  return farben[static_cast<unsigned>(index) % anzahl];
}

CString FarbeAlsHtml(const COLORREF* farben, unsigned anzahl, int index) {
  const COLORREF colour = Farbe(farben, anzahl, index);
  CString text;
  text.Format(L"\"#%02X%02X%02X\"", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

int AnzahlInGruppe(const CMessungReferenzSammlung* sammlung, const CMessungGruppenInfo* group) {
  if (!group || !sammlung)
    return 0;
  int count = 0;
  for (std::uint64_t i = 0; i < sammlung->Anzahl(); ++i)
    if (sammlung->Messung(i)->GruppenId() == group->Id())
      ++count;
  return count;
}

CMessungGruppenInfo* GruppeZuOrdnung(const CMessungReferenzSammlung* sammlung, int order) {
  if (!sammlung)
    return nullptr;
  for (unsigned i = 0; i < sammlung->GruppenAnzahl(); ++i) {
    CMessungGruppenInfo* group = sammlung->GruppeNr(i);
    if (group && static_cast<int>(group->Ordnung()) == order)
      return group;
  }
  return nullptr;
}

void GruppeLoesen(CMessungReferenzSammlung* sammlung, CMessungGruppenInfo* group, bool loeschen) {
  if (!group || !sammlung)
    return;
  const int id = group->Id();
  for (std::uint64_t i = 0; i < sammlung->Anzahl(); ++i) {
    CMessungReferenz* m = sammlung->Messung(i);
    if (m->GruppenId() == id)
      m->GruppeSetzen(-1);
  }
  if (loeschen)
    sammlung->GruppeLoeschen(id);
}

bool GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit, int reference) {
  if (!group)
    return false;
  const bool changed = group->Name() != name || (colour >= 0 && colour != group->Farbe());
  group->NameSetzen(name);
  group->FarbenSetzen(colour < 0 ? 0 : colour, limit < 0 ? 1 : limit);
  group->StilSetzen(reference < 0 ? 4 : reference);
  return changed;
}

void DialogVorbereiten(CMessungGruppeDialog& dialog, CMessungReferenzSammlung* sammlung, CMessungGruppenInfo* group,
                       const COLORREF* farben, unsigned anzahl) {
  dialog.m_pSammlung = sammlung;
  dialog.m_pFarbtabelle = farben;
  dialog.m_FarbAnzahl = anzahl;
  if (!group)
    return;
  dialog.m_pGruppe = group;
  dialog.m_Name = group->Name();
  dialog.m_FarbIndex = group->Farbe();
  dialog.m_GrenzFarbIndex = group->Farbe2();
  dialog.m_ReferenzFarbIndex = group->Stil();
  dialog.m_Anzahl = AnzahlInGruppe(sammlung, group);
}

CMessungGruppenInfo* GruppeFuerMarkierte(CMessungReferenzSammlung* sammlung, CGtrArchivLumetra* modul,
                                         const COLORREF* farben, unsigned anzahl, const GruppeAnlegen& anlegen) {
  if (!sammlung)
    return nullptr;
  if (CMessungGruppenInfo* marked = sammlung->GruppeDerMarkierten()) {
    CMessungGruppeDialog dialog;
    DialogVorbereiten(dialog, sammlung, marked, farben, anzahl);
    return dialog.DoModal() == IDOK ? marked : nullptr;
  }
  CMessungGruppeDialog dialog;
  DialogVorbereiten(dialog, sammlung, nullptr, farben, anzahl);
  dialog.m_Name = LoadDllString(IDS_GRUPPE_MARKIERTE);
  if (const CGtrArLuLayouts* layouts = modul ? modul->LayoutSeite() : nullptr) {
    dialog.m_FarbIndex = layouts->FarbeMarkiert();
    dialog.m_GrenzFarbIndex = layouts->FarbeFokusGrenzen();
    dialog.m_ReferenzFarbIndex = layouts->FarbeReferenz();
  } else {
    dialog.m_FarbIndex = 3;
    dialog.m_GrenzFarbIndex = 5;
    dialog.m_ReferenzFarbIndex = 4;
  }
  if (dialog.DoModal() != IDOK)
    return nullptr;
  for (unsigned i = 0; i < sammlung->GruppenAnzahl(); ++i)
    if (CMessungGruppenInfo* g = sammlung->GruppeNr(i))
      g->GruppeDerMarkiertenSetzen(false);
  CMessungGruppenInfo* group =
      anlegen(dialog.m_Name, dialog.m_FarbIndex, dialog.m_GrenzFarbIndex, dialog.m_ReferenzFarbIndex);
  if (group)
    group->GruppeDerMarkiertenSetzen(true);
  return group;
}

}  // namespace GruppenOperationen
