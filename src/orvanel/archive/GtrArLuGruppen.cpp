#include "orvanel/archive/GtrArLuGruppen.h"

#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/GruppenEinstellungen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrArLuGruppen, CGtrArLuSeite)

CGtrArLuGruppen::CGtrArLuGruppen() : CGtrArLuSeite(IDD_GTRARLU_GRUPPEN) {}

CGtrArLuGruppen::~CGtrArLuGruppen() = default;

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuGruppen::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_LISTE, ETSLayout::GrowBoth));
  return result;
}

void CGtrArLuGruppen::ModulAnbinden(CGtrArchivLumetra* module) { m_pModul = module; }

void CGtrArLuGruppen::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea || !m_pModul)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  const CString optionen = instance + L"-Gruppen-Optionen";
  int first = 1;
  sea->LookupInt(m, optionen, first, 0);
  sea->LookupInt(m, optionen, m_uebersteuert, 1);
  GruppenEinstellungen::GruppenLookup(mode, instance, sea, m_pModul->Messungen(),
                                      [this](const CString& name, int colour, int limit, int reference) {
                                        GruppeNeuAnlegen(name, colour, limit, reference);
                                      });
  if (mode == lookup::read || mode == lookup::read_only)
    FarbtabelleLesen(sea);
  m_modified = false;
}

void CGtrArLuGruppen::FarbtabelleLesen(CResourceSea* sea) {
  GruppenEinstellungen::FarbtabelleLesen(sea, m_farben, m_farbAnzahl);
}

CMessungGruppenInfo* CGtrArLuGruppen::GruppeNeuAnlegen(const CString& name, int colour, int limit, int reference) {
  if (!m_pModul)
    return nullptr;
  CMessungGruppenInfo* group =
      GruppenEinstellungen::GruppeNeuAnlegen(m_pModul->Messungen(), name, colour, limit, reference);
  m_modified = true;
  return group;
}

CMessungGruppenInfo* CGtrArLuGruppen::GruppeZuNummer(int id) const {
  return m_pModul ? m_pModul->Messungen().GruppeZu(id) : nullptr;
}

void CGtrArLuGruppen::GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit,
                                   int reference) {
  if (!group)
    return;
  if (group->Name() != name || (colour >= 0 && colour != group->Farbe()))
    m_modified = true;
  group->NameSetzen(name);
  group->FarbenSetzen(colour < 0 ? 0 : colour, limit < 0 ? 1 : limit);
  group->StilSetzen(reference < 0 ? 4 : reference);
  Aktualisieren();
}

void CGtrArLuGruppen::GruppeSelektieren(CMessungGruppenInfo*) {}

const wchar_t* CGtrArLuGruppen::FarbeAlsHtml(int index) {
  const COLORREF colour = Farbe(index);
  _snwprintf(m_htmlFarbe, 100, L"\"#%02X%02X%02X\"", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  m_htmlFarbe[99] = L'\0';
  return m_htmlFarbe;
}

void CGtrArLuGruppen::Aktualisieren() {}
