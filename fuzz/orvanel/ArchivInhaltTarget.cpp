// Every measurement of an archive read from memory into a fresh data tree,
// as the data page reads what the archive page loads: the input opened as
// one archive, each measurement it lists entered into the module's
// collection and read with DatenInhaltEinlesen (a name suffix on every
// third input, the reader's exception switch on odd ones). Every box that
// holds a reference must lie below the tree's root, and once every
// measurement is removed again no box may hold one. Nothing of one input
// stays for the next: the page and its tree are made for each, and the
// order of additional infos goes back to what the module made.
#include <framework/FrameworkCore.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "driver/FuzzTarget.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace FuzzArchivInhalt {

// The module is made once: its seas live in memory, its Rapport store in a
// folder of the temporary files, and the association file's name is too
// long to be opened, so that no page reads or writes a file.
CGtrArchivLumetra& Modul() {
  static CGtrArchivLumetra* modul = [] {
    CSeaBase::InitMemoryOnly();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"lumetra-fuzz-archivinhalt\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea* application = CSeaBase::ApplicationSea();
    application->SetLine(CRapportSpeicher::kPfadSchluessel, (L"\"" + folder + L"Rapports.sea\"").c_str());
    application->LookupSetString(L"GraphAssociateSeaFile", CString(std::wstring(300, L'a').c_str()));
    static CCommandDispatcher dispatcher;
    auto* made = new CGtrArchivLumetra;
    made->ConnectCommandDispatcher(&dispatcher);
    made->Create(L"ArchivLumetra", nullptr);
    return made;
  }();
  return *modul;
}

// The order of additional infos in the Application sea, as the module left
// it: reading adds a line for every info name it has not seen, so without
// this each input would find the names of all inputs before it there (and
// walk them for every new info box).
class CInfoOrdnung {
public:
  explicit CInfoOrdnung(CResourceSea* sea) : m_sea(sea) {
    CResourceList list(m_sea, kName);
    for (bool valid = list.GotoHead(); valid; valid = list.GotoNext())
      if (CResourceEntry* line = list.GetCurrentLine())
        m_zeilen.emplace_back(line->GetString(0), line->GetBool(1));
  }
  void Zuruecksetzen() {
    CResourceList list(m_sea, kName);
    if (list.NrElements() == m_zeilen.size())
      return;
    list.RemoveAll();
    for (const auto& [name, flag] : m_zeilen)
      if (CResourceEntry* line = list.AddLineTail()) {
        line->SetString(name, 0);
        line->SetBool(flag, 1);
      }
  }

private:
  static constexpr const wchar_t* kName = L"AdditionalInfoOrder";
  CResourceSea* m_sea;
  std::vector<std::pair<CString, bool>> m_zeilen;
};

bool HaeltReferenz(const CDatenBox* box) {
  const CDatenReferenzBox* references = box->DatenReferenzBox();
  return references && !references->IsEmpty();
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  CGtrArchivLumetra& modul = Modul();
  static CInfoOrdnung ordnung(modul.ApplicationSea());
  CMessungReferenzSammlung& collection = modul.Messungen();
  CGtrExtraktor* reader = modul.Extraktor();
  modul.ExtraktorExceptions(size % 2 == 1);
  const wchar_t* suffix = size % 3 == 0 ? L"_x" : nullptr;

  std::vector<CGtrChunkInfo> entries;
  try {
    reader->ExceptionsWerfen(false);
    if (reader->ArchivOeffnenAusSpeicher(data, size) && reader->ArchivBesichtigen() > 0)
      for (POSITION p = reader->StartEintraege(); p;)
        entries.push_back(*reader->NaechsterEintrag(p));
  } catch (const CStorageException&) {
  }

  auto page = std::make_unique<CGtrArLuDaten>(nullptr);
  page->DatenbaumAnlegen(&modul);
  std::vector<CMessungReferenz*> measurements;
  const int archive = collection.ArchivEintragen(L"fuzz.rdt");
  for (const CGtrChunkInfo& entry : entries) {
    CMessungReferenz* m = collection.NeueMessung();
    m->EigenschaftenSetzen(entry.time, entry.serial, entry.type, entry.baseType, entry.bench, entry.line);
    m->HerkunftSetzen(-1, 0, archive, entry.position);
    measurements.push_back(m);
    page->DatenInhaltEinlesen(m, L"fuzz.rdt", suffix);
  }

  CDatenBoxWurzel& root = page->Wurzel();
  const CObList& boxes = root.AlleBoxen();
  for (POSITION p = boxes.GetHeadPosition(); p;) {
    const auto* box = static_cast<const CDatenBox*>(boxes.GetNext(p));
    Fuzz::Check(!HaeltReferenz(box) || box->IstNachfahreVon(&root), "a box with data outside the tree");
  }
  for (CMessungReferenz* m : measurements)
    page->MessungEntfernen(m);
  Fuzz::Check(!HaeltReferenz(&root), "the root keeps a reference");
  for (POSITION p = boxes.GetHeadPosition(); p;)
    Fuzz::Check(!HaeltReferenz(static_cast<const CDatenBox*>(boxes.GetNext(p))),
                "a reference left after every measurement was removed");
  Fuzz::Check(collection.DRefBoxenContainer().DummyBox().IsEmpty(), "the shared empty box holds a reference");

  page.reset();
  for (CMessungReferenz* m : measurements)
    collection.MessungEntfernen(m);
  collection.Neustart(true);
  reader->ArchivSchliessen();
  if (size % 2 == 1)
    reader->KurvenSpeicherFreigeben();
  ordnung.Zuruecksetzen();
  return 0;
}

const Fuzz::CRegistration registration("archivinhalt", FuzzOne,
                                       {"Gtr ", "GtIS", "GtCS", "GtMC", "GtVS", "GtVC", "GtVs", "Ezkw", "GtPS",
                                        "RpSt", "GtRS", "ChnI", "{SoftwareVersion}", "{LocalTimeZone}",
                                        "WaveFileName"},
                                       8192);

}  // namespace FuzzArchivInhalt
