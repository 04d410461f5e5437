// The data page's reading of measurements found in the result database:
// the additional infos, the protocol values (or the single values of the
// archives), the general information and reports, and every curve part
// the archive-data table lists, each under a node of its key, through the
// database page's tables.
#include "orvanel/data/GtrArLuDaten.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <gervanti/Progress.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ProtocolItem.h>
#include <varnholt/format/StorageException.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/AdditionalInfoTable.h>
#include <wessamir/maindata/ArchiveDataTable.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/protocol/ProtocolTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include <cwchar>
#include <map>
#include <unordered_set>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "resource.h"

namespace {

const wchar_t kDbSoftwareVersion[] = L"{SoftwareVersion}";
const wchar_t kDbLocalTimeZone[] = L"{LocalTimeZone}";

// A key text with the name suffix joined, whole.
CString DbMitSuffix(const CString& text, const wchar_t* suffix) {
  CString joined = text;
  if (suffix && *suffix)
    joined += suffix;
  return joined;
}

bool DbHatVersion(const CDatenBox* version, const CMessungReferenz* measurement) {
  return version && measurement && version->HatMessung(measurement, false);
}

// The parameter level of a kind shows a real parameter: an empty one is
// none, "Max" the default.
bool DbEchterParameter(const CString& parameter) { return !parameter.IsEmpty() && parameter != L"Max"; }

}  // namespace

void CGtrArLuDaten::ZusatzInfoSetzen(CMessungReferenz* measurement, const CString& name, const CString& value) {
  CDatenBox* further = m_pWeitereInfos;
  if (!measurement || !further)
    return;
  const int subtype = name == L"WaveFileName" ? 53 : 6;
  CDatenBox* box = further->InfoKindSuchen(name, subtype);
  if (!box)
    box = ZusatzInfoBoxAnlegen(further, name, subtype, 0);
  if (CDatenReferenz* reference = box->NeueReferenz(measurement, 0))
    reference->TextWertSetzen(value);
}

void CGtrArLuDaten::DatenbankMessungEinlesen(CTemporaryTable& table, CContainerProgress& progress, bool values,
                                             const wchar_t* suffix) {
  m_arbeitsClavis = CPalvornMFC::TheAsterisks();
  CNumberProgress infosQueried(progress, 1.0f);
  CNumberProgress infosRead(progress, 3.0f);
  CNumberProgress valuesQueried(progress, values ? 10.0f : 0.0f);
  CNumberProgress valuesRead(progress, values ? 70.0f : 0.0f);
  CNumberProgress curvesQueried(progress, 2.0f);
  CNumberProgress curvesRead(progress, 10.0f);
  CGtrArLuSQL* page = m_pModul ? m_pModul->SQLSeite() : nullptr;
  if (!page || !page->ZusatzinfoTabelle())
    return;
  // One connection for all the queries of the call.
  const COpenConnection connection = page->ZusatzinfoTabelle()->GetOpenConnection();
  page->DatenbankOeffnen();
  const int rows = table.Rows();
  const float divisor = rows > 0 ? static_cast<float>(rows) : 1.0f;
  CMessungReferenzSammlung& collection = m_pModul->Messungen();

  // Step 3: the additional infos, and with them the time-zone correction.
  infosQueried.Info(LoadDllString(IDS_DATEN_ZUSATZINFO_ABFRAGEN));
  CAdditionalInfoTable& infos = *page->ZusatzinfoTabelle();
  {
    CDatabaseReader reader = infos.ReadInfos(table.TableName());
    infosQueried.SetProgress();
    infosRead.Info(LoadDllString(IDS_DATEN_ZUSATZINFO_EINLESEN));
    long current = -1;
    bool first = true;
    int seen = 0;
    CMessungReferenz* measurement = nullptr;
    for (; reader && !reader->Empty(); reader->MoveNext()) {
      if (first || infos.GetIdent() != current) {
        first = false;
        current = infos.GetIdent();
        measurement = collection.FindeMessung(static_cast<int>(current));
        if (measurement)
          measurement->ZeitzonenKorrekturSetzen(m_zeitzonenKorrektur);
        infosRead.SetProgress(static_cast<float>(++seen) / divisor);
      }
      const CString key = infos.GetKey();
      const CString value = infos.GetValue();
      int minutes = 0;
      if (measurement && key == kDbLocalTimeZone && std::swscanf(value, L"%d", &minutes) == 1 && minutes != -1)
        measurement->ZeitzonenKorrekturSetzen(minutes);
      ZusatzInfoSetzen(measurement, key, value);
    }
  }
  infosRead.SetProgress();

  // Step 4: who was written with a software version.
  const CDatenBox* version = m_pWeitereInfos ? m_pWeitereInfos->InfoKindSuchen(kDbSoftwareVersion, 6) : nullptr;

  // Steps 5 and 6: the protocol rows, else the archives' single values.
  valuesQueried.Info(LoadDllString(IDS_DATEN_EINZAHL_ABFRAGEN));
  bool protocolRows = false;
  if (values && page->ProtokollTabelle())
    DatenbankProtokollwerteEinlesen(table, valuesRead, divisor, version, suffix, protocolRows);
  valuesQueried.SetProgress();
  valuesRead.Info(LoadDllString(IDS_DATEN_EINZAHL_EINLESEN));
  if (!protocolRows)
    DatenbankArchivwerteEinlesen(table, valuesRead, divisor, values, suffix);
  valuesRead.SetProgress();

  // Steps 7 to 9: the curve parts.
  DatenbankKurvenEinlesen(table, curvesQueried, curvesRead, divisor, version, suffix);
  curvesQueried.SetProgress();
  curvesRead.SetProgress();
}

void CGtrArLuDaten::DatenbankProtokollwerteEinlesen(CTemporaryTable& table, CNumberProgress& progress, float divisor,
                                                    const CDatenBox* version, const wchar_t* suffix,
                                                    bool& hadRows) {
  CProtocolTable& protocol = *m_pModul->SQLSeite()->ProtokollTabelle();
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  CDatenBox& container = m_einzelwertContainer;
  CDatabaseReader reader = protocol.GetDatabaseReader(table.TableName(), table.TableName() + L".Ident");
  hadRows = reader && !reader->Empty();
  long current = -1;
  bool first = true;
  int seen = 0;
  CMessungReferenz* measurement = nullptr;
  bool currentFormat = false;
  // Old-format rows reuse the nodes of the row before while mode and
  // channel stay.
  CDatenBox* node2 = nullptr;
  CDatenBox* node3 = nullptr;
  CString lastMode;
  CString lastChannel;
  CProtocolItem item;
  for (; reader && !reader->Empty(); reader->MoveNext()) {
    long ident = 0;
    protocol.ReadCurrent(ident, item);
    if (first || ident != current) {
      first = false;
      current = ident;
      measurement = collection.FindeMessung(static_cast<int>(ident));
      currentFormat = DbHatVersion(version, measurement);
      if (measurement && !currentFormat)
        measurement->SetzeVostrelMessung(true);
      progress.SetProgress(static_cast<float>(++seen) / divisor);
    }
    if (!measurement)
      continue;
    const CPalvornMFC& key = item.Palvorn();
    if (currentFormat) {
      CDatenBoxZKT* node4 = InstrumentKnoten(container, key, suffix);
      if (CDatenBoxEzakewe* box = node4->EzakeweBoxAnlegen(key, 1))
        box->WertEintragen(box->NeueReferenz(measurement, 0), item.Value(), item.Limit(), item.Position(),
                           item.Average(), item.Unit(), item.Specification());
      continue;
    }
    const CString channel = DbMitSuffix(key.GetChanPlusSensor(), suffix);
    if (!node2 || !node3 || key.Mode() != lastMode || channel != lastChannel) {
      CPalvornMFC nodeKey = CPalvornMFC::TheAsterisks();
      nodeKey.Mode(key.Mode());
      node2 = container.KurvenBoxAnlegen(nodeKey, 11, nullptr);
      nodeKey.Channel(channel);
      node3 = node2->KurvenBoxAnlegen(nodeKey, 11, nullptr);
      lastMode = key.Mode();
      lastChannel = channel;
    }
    // The item's own key carries the joined channel, as in old archives.
    CPalvornMFC keyed = key;
    keyed.Channel(channel);
    keyed.Sensor(CString());
    item.Palvorn(keyed);
    ProtokollwertEintragen(measurement, *node3, item, 0, channel);
  }
}

void CGtrArLuDaten::DatenbankArchivwerteEinlesen(CTemporaryTable& table, CNumberProgress& progress, float divisor,
                                                 bool values, const wchar_t* suffix) {
  CGtrArLuSQL* page = m_pModul->SQLSeite();
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  CGtrExtraktor* archive = m_pModul->Extraktor();
  if (!page->HauptdatenTabelle())
    return;
  auto [reader, row] = page->MessungsLeser(table);
  CString open;
  int seen = 0;
  for (; reader && !reader->Empty(); reader->MoveNext()) {
    CMessungReferenz* measurement = collection.FindeMessung(static_cast<int>(row->m_ident.m_value));
    progress.SetProgress(static_cast<float>(++seen) / divisor);
    if (!measurement)
      continue;
    if (!values) {
      // Connected on first use: the shared box of the unbound nodes holds
      // every measurement of the root.
      if (!m_nichtGeladenContainer.DatenReferenzBox() ||
          m_nichtGeladenContainer.DatenReferenzBox() == &collection.DRefBoxenContainer().DummyBox())
        m_nichtGeladenContainer.DatenReferenzBoxZuordnen(&collection, true);
      m_nichtGeladenContainer.NeueReferenz(measurement, 0);
      continue;
    }
    CString name;
    if (!archive || !m_pModul->ArchivNamenNennen(measurement, name))
      continue;
    const CExtraktorAusnahmen quiet(*archive, false);
    if (name != open || !archive->IstOffen()) {
      archive->ArchivSchliessen();
      open.Empty();
      if (!archive->ArchivOeffnen(name))
        continue;
      open = name;
    }
    if (auto* main = dynamic_cast<CGtrChunkStore*>(archive->MainChunk()))
      main->ResetContent();
    archive->KurvendatenSollenGelesenWerden(false, false, true);
    bool read = false;
    try {
      CGtrChunkInfo entry;
      entry = *measurement;
      read = archive->ChunkExtrahieren(&entry);
    } catch (const CStorageException&) {
      read = false;
    }
    if (!read)
      continue;
    ProtokollwerteEinlesen(measurement, archive->ProtokollChunk(), suffix);
    EinzahlwerteEinlesen(measurement, archive->EzakeweChunk(), false, suffix);
  }
  if (!open.IsEmpty())
    archive->ArchivSchliessen();
}

// Step 8: the root, the fixed info boxes, the reports and results of one
// measurement of the database.
void CGtrArLuDaten::DatenbankAllgemeinEintragen(CMessungReferenz* measurement) {
  CGtrArLuSQL* page = m_pModul->SQLSeite();
  m_wurzel.NeueReferenz(measurement, 0);
  for (CDatenBox* info : {m_feste[InfoZeitpunkt], m_feste[InfoSeriennummer], m_feste[InfoTyp], m_feste[InfoBasistyp],
                          m_feste[InfoBewertung], m_feste[InfoPruefstand], m_feste[InfoProjekt],
                          m_feste[InfoDateiname], m_feste[InfoMessArt], m_feste[InfoMessEigenschaften]})
    if (info)
      info->NeueReferenz(measurement, 0);
  const int ident = measurement->PkIdent();
  if (CDatenBoxBerichte* all = m_pAlleBerichte) {
    all->NeueReferenz(measurement, 0);
    // The service's lines are its reservoir's, reused by the next call:
    // the box files copies from its own pool.
    CResultDbErrorInfoService::FehlerList list;
    CResultDbErrorInfoService::FehlerReservoir reservoir;
    page->Fehlerliste(ident, list, reservoir);
    all->AktuelleListe().RemoveAll();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      CRdbFehlerBerichtEintrag* copy = all->EintragAusPool();
      *copy = *list.GetNext(pos);
      all->AktuelleListe().AddTail(copy);
    }
    all->BerichteAblegen(measurement);
  }
  if (CDatenBox* report = m_pMessbericht)
    report->NeueReferenz(measurement, 0);
  if (CDatenBox* defects = m_pFehlerberichte)
    defects->NeueReferenz(measurement, 0);
  if (CDatenReferenz* result = m_ergebnisBox.NeueReferenz(measurement, 0)) {
    result->FWertSetzen(static_cast<float>(measurement->BewertungCode()));
    result->TextWertSetzen(measurement->BewertungText());
  }
  // Every mode's result, 2 included: the database names each mode tested.
  std::map<int, int> results;
  if (page->ModeErgebnisse(ident, results))
    for (const auto& [modeId, result] : results)
      ModeErgebnisEintragen(measurement, page->IdNameService().GetName(CResultDbIdNameService::ModeTable, modeId),
                            result, 0);
}

void CGtrArLuDaten::DatenbankKurvenEinlesen(CTemporaryTable& table, CNumberProgress& queried, CNumberProgress& read,
                                            float divisor, const CDatenBox* version, const wchar_t* suffix) {
  CGtrArLuSQL* page = m_pModul->SQLSeite();
  if (!page->HauptdatenTabelle())
    return;
  CArchiveDataTable& archiveData = page->HauptdatenTabelle()->ArchiveDataTable();
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  queried.Info(LoadDllString(IDS_DATEN_KURVEN_ABFRAGEN));
  CResourceSea* application = m_pModul->ApplicationSea();
  const bool maxAlways = application && application->LookupGetBool(L"KurvenParameterMaxImmerZeigen", 0, false);
  CResourceSea* messages = CSeaBase::MessagesSea();
  const bool flatSetting = messages && messages->LookupGetBool(L"MwArchiveKeineInhaltsknoten", 0, false);
  m_maxImmerZeigen = maxAlways;

  // Step 7: whether any spectrum or spectrogram has a parameter of its own.
  bool spectrumLevel = maxAlways;
  bool spectrogramLevel = maxAlways;
  {
    CMeasurementPartReader parts(table, archiveData);
    for (; !parts.Empty() && !(spectrumLevel && spectrogramLevel); parts.MoveNext()) {
      const CString store = parts.StoreModule();
      const bool spectrum = store == L"MCC";
      if (!spectrum && store != L"VMS")
        continue;
      if (DbEchterParameter(parts.Palvorn().Parameter()))
        (spectrum ? spectrumLevel : spectrogramLevel) = true;
    }
  }

  // Steps 8 and 9.
  CMeasurementPartReader parts(table, archiveData);
  queried.SetProgress();
  read.Info(LoadDllString(IDS_DATEN_KURVEN_EINLESEN));
  std::unordered_set<const CMessungReferenz*> entered;
  bool first = true;
  long current = -1;
  int seen = 0;
  CMessungReferenz* measurement = nullptr;
  bool currentFormat = false;
  bool flat = false;
  CPalvornMFC& key = m_arbeitsClavis;
  for (; !parts.Empty(); parts.MoveNext()) {
    if (first || parts.Ident() != current) {
      first = false;
      current = parts.Ident();
      measurement = collection.FindeMessung(static_cast<int>(current));
      if (measurement) {
        currentFormat = DbHatVersion(version, measurement);
        flat = currentFormat && flatSetting &&
               (measurement->MessArtCode() == 5 || measurement->MessArtCode() == 10);
        if (!currentFormat)
          measurement->SetzeVostrelMessung(true);
        // Rows of one measurement need not come together.
        if (entered.insert(measurement).second) {
          DatenbankAllgemeinEintragen(measurement);
          read.SetProgress(static_cast<float>(++seen) / divisor);
        }
      }
    }
    if (!measurement)
      continue;
    const CString store = parts.StoreModule();
    if (store.IsEmpty())
      continue;
    const bool spectrum = store == L"MCC";
    const bool track = store == L"VMC";
    const bool spectrogram = store == L"VMS";
    const CPalvornMFC data = parts.Palvorn();
    const std::uint64_t position = parts.FilePosition();
    if (!spectrum && !track && !spectrogram) {
      PrWin::Output(PrWin::General, PrWin::Warning,
                    L"Reading measurement from database: unknown data type \x2018%s\x2019 encountered!\n", store);
      if (flat)
        continue;
      key = CPalvornMFC::TheAsterisks();
      key.Mode(data.Mode());
      CDatenBoxZKT* node = m_spektrenContainer.KurvenBoxAnlegen(key, 11, nullptr);
      CString unknown;
      unknown.Format(L"%s ?", store.GetString());
      key.Location(unknown);
      CDatenBoxZKT* unknownBox = node->KurvenBoxAnlegen(key, 7, nullptr);
      // An empty box of its own: the shared one of the unbound nodes holds
      // the root's measurements and would show it.
      if (unknownBox->DatenReferenzBox() == &collection.DRefBoxenContainer().DummyBox())
        unknownBox->DatenReferenzBoxZuordnen(&collection, true);
      continue;
    }
    CDatenBox& container = spectrum ? m_spektrenContainer : track ? m_kurvenContainer : m_spektrogrammContainer;
    if (flat) {
      if (CDatenBoxZKT* box = FlacheBox(container, data))
        box->NeueReferenz(measurement, position);
      continue;
    }
    const CString& parameter = data.Parameter();
    // The instrument's node, below it one of the parameter where wanted.
    const auto instrumentBlatt = [&](bool parameterLevel) {
      CDatenBoxZKT* node = InstrumentKnoten(container, data, suffix);
      if (parameter.IsEmpty() || !parameterLevel)
        return node;
      CPalvornMFC withParameter = key;
      withParameter.Parameter(parameter);
      return node->KurvenBoxAnlegen(withParameter, 11, nullptr);
    };
    // Old archives: the mode's node, below it one of channel, location and
    // sensor with the name extension.
    const auto alterKanalKnoten = [&] {
      key = CPalvornMFC::TheAsterisks();
      key.Mode(data.Mode());
      CDatenBoxZKT* node = container.KurvenBoxAnlegen(key, 11, nullptr);
      key.Channel(data.Channel());
      key.Location(data.Location());
      key.Sensor(data.Sensor());
      return node->KurvenBoxAnlegen(key, 11, suffix);
    };
    CDatenBoxZKT* leaf = nullptr;
    int subtype = 7;
    if (spectrum) {
      if (currentFormat) {
        leaf = instrumentBlatt(spectrumLevel);
      } else {
        // Old archives kept the instrument word in the location and the
        // parameter in the location of the key.
        CDatenBoxZKT* node = alterKanalKnoten();
        key.Instrument(CString());
        const CString& instrument = data.Instrument();
        if (instrument != L"EndSpectra" && instrument != L"SpecReport" && instrument != L"SpecProtocol") {
          key.Location(instrument);
          node = node->KurvenBoxAnlegen(key, 11, nullptr);
        }
        const CString& location = data.Location();
        if (!location.IsEmpty() && location[0] != L'-')
          key.Parameter(location);
        leaf = node->KurvenBoxAnlegen(key, 11, nullptr);
      }
    } else if (track) {
      subtype = 8;
      leaf = instrumentBlatt(maxAlways || parameter != L"Max");
    } else {
      subtype = 9;
      leaf = currentFormat ? instrumentBlatt(spectrogramLevel) : alterKanalKnoten();
    }
    BlattBinden(leaf, data, subtype);
    leaf->NeueReferenz(measurement, position);
  }
  m_arbeitsClavis = CPalvornMFC::TheAsterisks();
}
