#include "orvanel/archive/GtrArLuArchive.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <ctime>

#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuArchive, CGtrArLuSeite)

CGtrArLuArchive::CGtrArLuArchive(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_ARCHIVE), m_dispatcher(dispatcher) {
  m_bis = static_cast<std::int64_t>(std::time(nullptr));
  m_von = m_bis - 86400;
  if (m_dispatcher)
    m_dispatcher->AddClient(L"LumetraFernbedienen", this, &CGtrArLuArchive::OnFernbedienung, L"");
}

CGtrArLuArchive::~CGtrArLuArchive() {
  if (m_dispatcher)
    m_dispatcher->RemoveClient(L"LumetraFernbedienen", this);
}

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuArchive::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_ARCHIVE_TITEL, ETSLayout::GrowWidth).Stretch());
  return result;
}

void CGtrArLuArchive::ModulAnbinden(CGtrArchivLumetra* module) { m_pModul = module; }

void CGtrArLuArchive::SeaLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  sea->LookupInt(m, instance + L"-Persistenz", m_persistenz);
  sea->LookupText(m, instance + L"-Arbeitsverzeichnis", m_arbeitsverzeichnis, kPfadLaenge);
  sea->LookupText(m, instance + L"-FilterTyp", m_nurTyp, kFilterLaenge);
  sea->LookupText(m, instance + L"-FilterSerNr", m_nurSerNr, kFilterLaenge);
  sea->LookupText(m, instance + L"-FilterPrfst", m_nurPrfst, kFilterLaenge);
  const CString zeit = instance + L"-FilterZeit";
  sea->LookupInt(m, zeit, m_ergebnisAuswahl, 0);
  sea->LookupInt(m, zeit, m_zeitBenutzen, 1);
  sea->LookupHex(m, zeit, m_von, 2);
  sea->LookupHex(m, zeit, m_bis, 3);
  sea->LookupInt(m, instance + L"-FilterMindesgroesse", m_mindestgroesse);
  for (int i = 0; i < 3; ++i) {
    CString key;
    key.Format(L"%s-FilterZusatzinfo%d", instance.GetString(), i);
    sea->LookupText(m, key, m_infoName[i], kFilterLaenge, 0);
    sea->LookupText(m, key, m_infoWert[i], kInfoWertLaenge, 1);
  }
  const CString gesucht = instance + L"-FilterGesuchterMode";
  sea->LookupInt(m, gesucht, m_datenArt, 0);
  sea->LookupText(m, gesucht, m_mode, kFilterLaenge, 1);

  CResourceList list(sea, instance + L"-ArchivListe");
  if (m == lookup::write) {
    list.RemoveAll();
    for (POSITION p = m_archive.GetHeadPosition(); p;)
      list.AddLineTail()->SetText(m_archive.GetNext(p), 0);
  } else {
    m_archive.RemoveAll();
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      m_archive.AddTail(list.GetCurrentLine()->GetString(0));
  }
}

void CGtrArLuArchive::ArchiveNeuEinlesen() {}
int CGtrArLuArchive::ArchivAnmelden(const wchar_t*, const wchar_t*) { return -1; }
int CGtrArLuArchive::ArchivEinlesen(int, const wchar_t*, const wchar_t*) { return 0; }
bool CGtrArLuArchive::ArchivHinzufuegen(const wchar_t* path, bool, const wchar_t*) {
  m_uebergeben.AddTail(path ? path : L"");
  return false;
}
bool CGtrArLuArchive::ArchivEntfernen(const wchar_t*) { return false; }
bool CGtrArLuArchive::ArchivEntfernen(int, bool) { return false; }
void CGtrArLuArchive::AlleEntfernen() {}
CMessungReferenz* CGtrArLuArchive::MessungAusArchivLaden(const wchar_t*, std::uint64_t) { return nullptr; }
bool CGtrArLuArchive::ArchivDateiLoeschenFallsLeer(int) { return false; }
void CGtrArLuArchive::ArchiveLadenMitDialog() {}
void CGtrArLuArchive::OrdnerLaden() {}

void CGtrArLuArchive::ArchiveAuflisten(CStringList& list) const {
  for (POSITION p = m_archive.GetHeadPosition(); p;)
    list.AddTail(m_archive.GetNext(p));
}

long CGtrArLuArchive::OnFernbedienung(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
