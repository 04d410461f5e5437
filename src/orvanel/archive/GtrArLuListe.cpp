#include "orvanel/archive/GtrArLuListe.h"

#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrArLuListe, CGtrArLuSeite)

CGtrArLuListe::CGtrArLuListe() : CGtrArLuSeite(IDD_GTRARLU_LISTE) {}

CGtrArLuListe::~CGtrArLuListe() = default;

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuListe::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_LISTE_TITEL, ETSLayout::GrowWidth).Item(IDC_LISTE, ETSLayout::GrowBoth));
  return result;
}

void CGtrArLuListe::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pSammlung = module ? &module->Messungen() : nullptr;
}

void CGtrArLuListe::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  const CString key = instance + L"-Liste-WelcheSpalten";
  int spalten = static_cast<int>(m_welcheSpalten);
  sea->LookupInt(m, key, spalten, 0);
  m_welcheSpalten = static_cast<unsigned>(spalten);
  // An empty name is stored as "-", which reads back as empty.
  for (unsigned i = 0; i < 3; ++i) {
    CString name = m_zusatzInfos[i].IsEmpty() ? CString(L"-") : m_zusatzInfos[i];
    sea->LookupString(m, key, name, i + 1);
    m_zusatzInfos[i] = name == L"-" ? CString() : name;
  }
}

void CGtrArLuListe::ListeFuellen() { ++m_fuellAnzahl; }

bool CGtrArLuListe::FokusSetzen(CMessungReferenz*) { return false; }

int CGtrArLuListe::MarkierenNachText(const wchar_t* text, int kind, int mark) {
  if (!m_pSammlung || !text)
    return 0;
  int changed = 0;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    bool matches = true;
    if (kind == 0) {
      matches = m->Seriennummer() == text;
    } else if (kind == 1) {
      CString name;
      matches = m_pModul && m_pModul->ArchivNamenNennen(m, name) && name == text;
    } else if (kind == 2) {
      matches = m->TypName() == text;
    }
    if (!matches)
      continue;
    const bool on = mark == 1;
    if (m->IstMarkiert() != on) {
      m->Markieren(on);
      ++changed;
    }
  }
  return changed;
}

void CGtrArLuListe::AlleMarkenLoeschen() {
  if (!m_pSammlung)
    return;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i)
    m_pSammlung->Messung(i)->Markieren(false);
}

bool CGtrArLuListe::MarkeSetzen(CMessungReferenz* measurement, bool mark) {
  if (measurement)
    measurement->Markieren(mark);
  if (m_pModul)
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
  return true;
}

void CGtrArLuListe::ListenSymboleAktualisieren() {}

const CString& CGtrArLuListe::ZusatzInfoName(unsigned slot) const {
  static const CString kKeinName;
  return slot < 3 ? m_zusatzInfos[slot] : kKeinName;
}
