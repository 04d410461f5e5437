// The spectral value extraction dialog: the source scan, the extraction
// chunk by chunk, the curve display and the spreadsheet export.
#include "orvanel/wizards/WizardSpektralExtraktion.h"

#include <ambrosk/idname/WunekDbIdNameTable.h>
#include <ambrosk/services/ResultDbArchiveFileService.h>
#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <fannulo/ResourceSea.h>
#include <scope/CnScope.h>
#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairs.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/TrackStores.h>
#include <wessamir/tables/TemporaryTable.h>

#include <ctime>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/wizards/SpektralWerte.h"
#include "resource.h"

namespace {

using CIds = CResultDbIdNameService;

const wchar_t kKopfFarbe[] = L"bgcolor=\"#D0D0FF\"";

CString Meldung(const wchar_t* format, const wchar_t* text) {
  CString out;
  out.Format(format, text);
  return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWizardSpektralExtraktion, CDialog3d)

BEGIN_MESSAGE_MAP(CWizardSpektralExtraktion, CDialog3d)
ON_BN_CLICKED(IDC_SPX_STARTEN, OnStartenKlick)
ON_BN_CLICKED(IDC_SPX_EXPORT, OnExportKlick)
END_MESSAGE_MAP()

CWizardSpektralExtraktion::CWizardSpektralExtraktion(CGtrArchivLumetra* module, CGtrArLuSQL* page, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_SPEKTRAL_EXTRAKTION, parent), m_pModul(module), m_pSeite(page) {
  m_berechnungsName = LoadDllString(IDS_SPX_SPEKTRALWERTE);
  for (int& id : m_kurvenIds)
    id = -1;
}

CWizardSpektralExtraktion::~CWizardSpektralExtraktion() = default;

void CWizardSpektralExtraktion::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_SPX_PRUEFSCHRITT, m_pruefschrittCombo);
  DDX_Control(dx, IDC_SPX_KANAL, m_kanalCombo);
  DDX_Control(dx, IDC_SPX_INSTRUMENT, m_instrumentCombo);
  DDX_Control(dx, IDC_SPX_ORT, m_ortCombo);
  DDX_Control(dx, IDC_SPX_BERECHNUNG, m_berechnungCombo);
  DDX_Control(dx, IDC_SPX_FORTSCHRITT, m_fortschrittBalken);
  DDX_Control(dx, IDC_SPX_ANZEIGE, m_anzeige);
  DDX_Text(dx, IDC_SPX_POSITION, m_position);
  DDX_Text(dx, IDC_SPX_BREITE, m_breite);
  DDX_Text(dx, IDC_SPX_VIELFACHE, m_vielfache);
  DDX_Check(dx, IDC_SPX_TYP_PRUEFSTAND, m_typUndPruefstand);
}

// ------------------------------------------------------------ preparation

void CWizardSpektralExtraktion::DatenbankVorbereiten(CTemporaryTable& table, const CResultDbConnectionInfo& connection) {
  if (Vorbereiten(table, connection))
    DoModal();
  m_verbindung.CloseConnection();
}

bool CWizardSpektralExtraktion::Vorbereiten(CTemporaryTable& table, const CResultDbConnectionInfo& connection) {
  m_hatDaten = false;
  m_exportiert = false;
  m_idents.clear();
  table.ReadData(m_idents);
  if (m_idents.empty())
    return false;
  m_verbindungsInfo = connection;
  if (!m_verbindung.OpenResultDb(&m_verbindungsInfo)) {
    CString text;
    text.Format(L"Failed to open connection to database '%s' (server '%s', user '%s')!",
                m_verbindungsInfo.Database.GetString(), m_verbindungsInfo.Server.GetString(),
                m_verbindungsInfo.UserName.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_idNames.ReadData(&m_verbindung, false);
  m_pruefschritte.clear();
  m_kanaele.clear();
  m_orte.clear();
  m_instrumente.clear();
  m_endspektren.clear();
  m_spektrogramme.clear();
  m_tracks.clear();
  m_standardInstrument = -1;
  CGtrExtraktor* reader = m_pModul ? m_pModul->Extraktor2() : nullptr;
  if (reader) {
    reader->ExceptionsWerfen(false);
    if (reader->MainChunk())
      reader->MainChunk()->ResetContent();
    if (reader->CurveChunk())
      reader->CurveChunk()->InhaltBereinigen();
    if (CGtrValMonStore* tracks = reader->TracksChunk()) {
      tracks->InhaltBereinigen();
      tracks->VmsInhaltBereinigen();
    }
  }
  return QuellenSichten(3);
}

int CWizardSpektralExtraktion::SchluesselEintragen(const wchar_t* instrument, const wchar_t* parameter,
                                                   int preferredId) {
  int instrumentId = m_idNames.GetId(CIds::InstrumentTable, instrument);
  if (instrumentId < 0 && preferredId >= 0)
    instrumentId = m_idNames.IdNameTable(CIds::InstrumentTable).AddEntry(instrument, preferredId);
  const int parameterId = m_idNames.GetId(CIds::InstrParamTable, parameter);
  const int key = SpektralWerte::InstrumentSchluessel(instrumentId, parameterId);
  if (m_instrumente.find(key) == m_instrumente.end())
    m_instrumente[key] = CString(instrument) + L" (" + parameter + L")";
  return key;
}

void CWizardSpektralExtraktion::QuelleEintragen(const wchar_t* mode, const wchar_t* channel, const wchar_t* sensor,
                                                const wchar_t* location) {
  const int step = m_idNames.GetId(CIds::ModeTable, mode);
  if (m_pruefschritte.find(step) == m_pruefschritte.end())
    m_pruefschritte[step] = mode;
  const int place = m_idNames.GetId(CIds::LocationTable, location);
  if (m_orte.find(place) == m_orte.end())
    m_orte[place] = location;
  // The comma stands also for an empty sensor.
  const CString text = CString(channel) + L"," + sensor;
  const int id = m_idNames.GetId(CIds::InstanceTable, text);
  if (m_kanaele.find(id) == m_kanaele.end())
    m_kanaele[id] = text;
}

bool CWizardSpektralExtraktion::QuellenSichten(unsigned maximum) {
  CGtrExtraktor* reader = m_pModul ? m_pModul->Extraktor2() : nullptr;
  if (!reader || !m_pSeite)
    return false;
  reader->KurvendatenSollenGelesenWerden(false, false, true);
  CResultDbArchiveFileService& archives = m_pSeite->ArchivDateiService();
  unsigned examined = 0;
  for (int ident : m_idents) {
    if (examined++ >= maximum)
      break;
    if (!archives.GetArchiveInfo(&m_verbindung, ident, -1)) {
      AfxMessageBox(L"Failed to retrieve archive file name from database.", MB_OK | MB_ICONSTOP);
      return false;
    }
    CString path;
    if (!archives.ArchivPfadBilden(path, archives.ArchivName())) {
      AfxMessageBox(Meldung(L"Failed to build archive source path for \x2018%s\x2019. Check archive search path list.",
                            archives.ArchivName()),
                    MB_OK | MB_ICONSTOP);
      return false;
    }
    CGtrChunkInfo entry;
    entry.position = archives.StartImFile();
    if (!reader->ChunkExtrahierenAusFile(path, &entry)) {
      AfxMessageBox(Meldung(L"Failed to read archive content from \x2018%s\x2019.", path), MB_OK | MB_ICONSTOP);
      return false;
    }
    if (CGtrCurveStore* curves = reader->CurveChunk())
      for (POSITION pos = curves->StartMCCs(); pos;) {
        CGtrMCCStore* store = curves->NaechstesMCC(pos);
        if (!store)
          continue;
        QuelleEintragen(store->Mode(), store->Chan(), store->Sensor(), store->Location());
        const int key = SchluesselEintragen(store->Instrument(), store->Parameter(), -1);
        m_endspektren.insert(key);
        if (m_standardInstrument == -1)
          m_standardInstrument = key;
      }
    if (CGtrValMonStore* tracks = reader->TracksChunk()) {
      for (POSITION pos = tracks->StartVMSs(); pos;) {
        CGtrVMSStore* store = tracks->NaechstesVMS(pos);
        if (!store || !*store->Location() || !*store->Sensor() || !*store->Parameter())
          continue;
        QuelleEintragen(store->Mode(), store->Chan(), store->Sensor(), store->Location());
        m_spektrogramme.insert(SchluesselEintragen(store->Instrument(), store->Parameter(), 3500));
      }
      for (POSITION pos = tracks->StartVMCs(); pos;) {
        CGtrVMCStore* store = tracks->NaechstesVMC(pos);
        if (!store || !*store->Location() || !*store->Sensor())
          continue;
        QuelleEintragen(store->Mode(), store->Chan(), store->Sensor(), store->Location());
        m_tracks.insert(SchluesselEintragen(store->Instrument(), store->Parameter(), 2100));
      }
    }
  }
  return true;
}

// ------------------------------------------------------------ the dialog

void CWizardSpektralExtraktion::KombosFuellen() {
  m_berechnungCombo.ResetContent();
  const std::pair<UINT, int> calculations[] = {{IDS_AUSW_MAXIMUM, SpektralWerte::kMaximum},
                                               {IDS_AUSW_MINIMUM, SpektralWerte::kMinimum},
                                               {IDS_SPX_LIN_SUMME, SpektralWerte::kLinSumme},
                                               {IDS_SPX_LOG_SUMME, SpektralWerte::kLogSumme},
                                               {IDS_MW_STANDARDABW_MW, SpektralWerte::kMittelwert}};
  for (const auto& [text, data] : calculations)
    m_berechnungCombo.AddItem(LoadDllString(text), data);
  m_berechnungCombo.SelectItemData(m_berechnung);
  auto fill = [](CComboBoxX& combo, const std::map<int, CString>& items, int& chosen) {
    combo.ResetContent();
    combo.FillItems(items, false);
    if (items.size() == 1)
      chosen = items.begin()->first;
    combo.SelectItemData(chosen);
  };
  fill(m_pruefschrittCombo, m_pruefschritte, m_pruefschritt);
  fill(m_kanalCombo, m_kanaele, m_kanal);
  fill(m_ortCombo, m_orte, m_ort);
  m_instrumentCombo.ResetContent();
  m_instrumentCombo.FillItems(m_instrumente, false);
  if (m_instrumente.size() == 1)
    m_instrument = m_instrumente.begin()->first;
  else if (m_standardInstrument != -1)
    m_instrument = m_standardInstrument;
  m_instrumentCombo.SelectItemData(m_instrument);
}

BOOL CWizardSpektralExtraktion::OnInitDialog() {
  CDialog3d::OnInitDialog();
  const CEdges top_lr = CEdges::TOP_LEFT_RIGHT();
  D3dLayoutChild(IDC_SPX_KOPF, top_lr);
  D3dLayoutChild(IDC_SPX_QUELLE_GRUPPE, top_lr);
  for (UINT id : {IDC_SPX_PRUEFSCHRITT_TEXT, IDC_SPX_INSTRUMENT_TEXT})
    D3dLayoutChild(id, CEdges::TOP_LEFT());
  for (UINT id : {IDC_SPX_PRUEFSCHRITT, IDC_SPX_INSTRUMENT})
    D3dLayoutChild(id, CEdges::TOP() | CEdges::LEFT_HALF());
  for (UINT id : {IDC_SPX_KANAL_TEXT, IDC_SPX_ORT_TEXT})
    D3dLayoutChild(id, CEdges::TOP_CENTER());
  for (UINT id : {IDC_SPX_KANAL, IDC_SPX_ORT})
    D3dLayoutChild(id, CEdges::TOP() | CEdges::RIGHT_HALF());
  for (UINT id : {IDC_SPX_ORDNUNG_GRUPPE, IDC_SPX_POSITION_TEXT, IDC_SPX_POSITION, IDC_SPX_BREITE_TEXT, IDC_SPX_BREITE,
                  IDC_SPX_VIELFACHE_TEXT, IDC_SPX_VIELFACHE, IDC_SPX_BERECHNUNG_TEXT, IDC_SPX_BERECHNUNG})
    D3dLayoutChild(id, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_SPX_STARTEN, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_SPX_FORTSCHRITT, top_lr);
  D3dLayoutChild(IDC_SPX_ANZEIGE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_SPX_EXPORT, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_CENTER());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  if (CWnd* button = GetDlgItem(IDC_SPX_EXPORT))
    button->EnableWindow(m_hatDaten);
  KombosFuellen();
  CString header;
  header.Format(LoadDllString(IDS_SPX_KOPF), static_cast<int>(m_idents.size()));
  SetDlgItemText(IDC_SPX_KOPF, header);
  for (int& id : m_kurvenIds)
    id = -1;
  CRect rect;
  m_anzeige.GetClientRect(&rect);
  m_anzeige.Create(rect);
  m_fortschrittBalken.SetRange(0, 100);
  m_fortschrittBalken.SetPos(0);
  return TRUE;
}

void CWizardSpektralExtraktion::Fortschritt(int percent) {
  if (percent == m_fortschritt)
    return;
  m_fortschritt = percent;
  if (m_fortschrittBalken.GetSafeHwnd())
    m_fortschrittBalken.SetPos(percent);
}

void CWizardSpektralExtraktion::AnzeigeLeeren() {
  if (m_anzeige.GetSafeHwnd())
    m_anzeige.AlleKurvenAbmelden();
  for (int& id : m_kurvenIds)
    id = -1;
}

void CWizardSpektralExtraktion::OnBerechnungStarten() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  m_hatDaten = false;
  if (m_idents.empty())
    return;
  auto chosen = [](CComboBoxX& combo, int current) {
    return combo.GetSafeHwnd() ? combo.GetSelectedItemData(-1) : current;
  };
  const int sel = m_berechnungCombo.GetSafeHwnd() ? m_berechnungCombo.GetCurSel() : CB_ERR;
  if (m_berechnungCombo.GetSafeHwnd()) {
    m_berechnung = sel == CB_ERR ? 0 : m_berechnungCombo.GetSelectedItemData(0);
    if (sel == CB_ERR)
      m_berechnungsName = LoadDllString(IDS_ABV_EVALUATION);
    else
      m_berechnungCombo.GetLBText(sel, m_berechnungsName);
  } else {
    const UINT names[5] = {IDS_AUSW_MAXIMUM, IDS_SPX_LIN_SUMME, IDS_SPX_LOG_SUMME, IDS_MW_STANDARDABW_MW,
                           IDS_AUSW_MINIMUM};
    m_berechnungsName = LoadDllString(m_berechnung >= 0 && m_berechnung < 5 ? names[m_berechnung] : IDS_ABV_EVALUATION);
  }
  m_pruefschritt = chosen(m_pruefschrittCombo, m_pruefschritt);
  m_kanal = chosen(m_kanalCombo, m_kanal);
  m_instrument = chosen(m_instrumentCombo, m_instrument);
  m_ort = chosen(m_ortCombo, m_ort);
  const bool unknownInstrument = m_instrument != -1 && SpektralWerte::InstrumentUnbekannt(m_instrument);
  if (m_pruefschritt == -1 || m_kanal == -1 || m_instrument == -1 || m_ort == -1 || unknownInstrument) {
    CString text = L"Please specify a valid combination of test step, channel, instrument and location.";
    if (unknownInstrument)
      text += L"\r\n(Instrument selection invalid)";
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const CString& step = m_idNames.GetName(CIds::ModeTable, m_pruefschritt);
  const CString& channel = m_idNames.GetName(CIds::InstanceTable, m_kanal);
  const CString& place = m_idNames.GetName(CIds::LocationTable, m_ort);
  const CString& instrument = m_idNames.GetName(CIds::InstrumentTable, SpektralWerte::InstrumentTeil(m_instrument));
  const CString& parameter = m_idNames.GetName(CIds::InstrParamTable, SpektralWerte::ParameterTeil(m_instrument));
  const int keyId = m_idNames.GetPalvornKey(&m_verbindung, step, channel, place, instrument, parameter);
  if (keyId == -1) {
    AfxMessageBox(L"Please select a valid (existing) combination for test step, channel, instrument and location.",
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_quelle = QuelleKeine;
  if (m_endspektren.count(m_instrument))
    m_quelle = QuelleEndspektrum;
  if (m_spektrogramme.count(m_instrument))
    m_quelle = QuelleSpektrogramm;
  if (m_tracks.count(m_instrument))
    m_quelle = QuelleTrack;
  m_fortschritt = -1;
  Fortschritt(1);
  m_titel.Format(L"%s (%s), %s, %s %s", instrument.GetString(), parameter.GetString(), step.GetString(),
                 channel.GetString(), place.GetString());
  m_anzahl = 0;
  const unsigned needed = static_cast<unsigned>(m_idents.size());
  if (m_kapazitaet < needed) {
    m_ergebnisse = std::make_unique<CExtraktionsErgebnis[]>(needed);
    m_kapazitaet = needed;
  }
  const unsigned count = WerteExtrahieren(keyId);
  m_hatDaten = count > 0;
  if (count > 0) {
    KurvenAnzeigen(count);
    Fortschritt(100);
    if (CWnd* button = GetDlgItem(IDC_SPX_EXPORT))
      button->EnableWindow(TRUE);
  } else {
    Fortschritt(0);
    AnzeigeLeeren();
    AfxMessageBox(L"No data extracted. Make sure that the given position is within the source curves.",
                  MB_OK | MB_ICONINFORMATION);
  }
}

void CWizardSpektralExtraktion::KurvenAnzeigen(unsigned count) {
  const bool shown = m_anzeige.GetSafeHwnd() != nullptr;
  CnScope* scope = shown ? m_anzeige.DasScope() : nullptr;
  auto progress = [this, count](unsigned i) { Fortschritt(90 + static_cast<int>(10ull * i / count)); };
  if (m_quelle != QuelleSpektrogramm) {
    // A single value changes nothing in the display.
    if (count < 2)
      return;
    m_summe.FormatCurve(count, 0.0f, 1.0f);
    m_summe.SetName(m_berechnungsName);
    m_summe.XUnit().set(1, 0, 1, 1.0f, static_cast<unitFlags>(0));
    for (unsigned i = 0; i < count; ++i) {
      m_summe.SetAt(i, m_ergebnisse[i].m_wert);
      progress(i);
    }
    m_summe.CalcRange(7);
    if (!shown)
      return;
    if (m_kurvenIds[0] == -1) {
      m_kurvenIds[0] = m_anzeige.NeueKurveAnmelden(&m_summe, false, 3, 0, -1);
      if (scope)
        scope->AutoscaleAusfuehren(7, -1);
    } else {
      m_anzeige.NeueDaten(m_kurvenIds[0], &m_summe);
    }
    return;
  }
  AnzeigeLeeren();
  if (!shown)
    return;
  const unsigned n = std::min<unsigned>(count, kKurvenPlaetze);
  for (unsigned i = 0; i < n; ++i) {
    m_kurvenIds[i] = m_anzeige.NeueKurveAnmelden(&m_ergebnisse[i].m_kurve, false, 3, 0, -1);
    progress(i);
  }
  if (scope)
    scope->AutoscaleAusfuehren(7, -1);
}

// ------------------------------------------------------------ the extraction

bool CWizardSpektralExtraktion::Berechnen(CExtraktionsErgebnis& result, void* store, bool first) {
  switch (m_quelle) {
    case QuelleTrack: {
      auto* track = static_cast<CGtrVMCStore*>(store);
      if (!SpektralWerte::TrackWert(*track->DieDaten(), m_position, m_breite, m_berechnung, result.m_wert))
        return false;
      if (first)
        m_summe.YUnit() = track->DieDaten()->YUnit();
      return true;
    }
    case QuelleEndspektrum: {
      auto* spectrum = static_cast<CGtrMCCStore*>(store);
      if (!SpektralWerte::EndspektrumWert(*spectrum->Kurve(), m_position, m_breite, m_vielfache, m_berechnung,
                                          result.m_wert))
        return false;
      if (first)
        m_summe.YUnit() = spectrum->Kurve()->YUnit();
      return true;
    }
    default: {
      const CSigCurveArray& array = *static_cast<CGtrVMSStore*>(store)->Kurven();
      const size_t m = array.ALen();
      std::int64_t index = 0;
      if (m == 0 || !array[size_t{0}]->GetIndexValidate(m_position, index))
        return false;
      const float t0 = array.TMin();
      const float step = (array.TMax() - t0) / static_cast<float>(m);
      result.m_kurve.FormatCurve(m, t0, step);
      result.m_kurve.XUnit() = array.TUnit();
      result.m_kurve.YUnit() = array.YUnit();
      for (size_t j = 0; j < m; ++j) {
        float value = 0.0f;
        if (!SpektralWerte::EndspektrumWert(*array[j], m_position, m_breite, m_vielfache, m_berechnung, value))
          value = 0.0f;
        result.m_kurve.SetAt(j, value);
      }
      result.m_kurve.CalcRange(7);
      result.m_wert = 0.0f;
      return true;
    }
  }
}

unsigned CWizardSpektralExtraktion::WerteExtrahieren(int keyId) {
  CGtrExtraktor* reader = m_pModul ? m_pModul->Extraktor2() : nullptr;
  if (!reader || !m_pSeite)
    return 0;
  reader->KurvendatenSollenGelesenWerden(true, false, true);
  m_vielfache = SpektralWerte::MehrfachBegrenzen(m_vielfache);
  CGtrMCCStore* spectrum = nullptr;
  CGtrVMSStore* spectrogram = nullptr;
  CGtrVMCStore* track = nullptr;
  if (CGtrCurveStore* curves = reader->CurveChunk()) {
    POSITION pos = curves->StartMCCs();
    spectrum = pos ? curves->NaechstesMCC(pos) : nullptr;
  }
  if (CGtrValMonStore* tracks = reader->TracksChunk()) {
    POSITION pos = tracks->StartVMSs();
    spectrogram = pos ? tracks->NaechstesVMS(pos) : nullptr;
    pos = tracks->StartVMCs();
    track = pos ? tracks->NaechstesVMC(pos) : nullptr;
  }
  CStoreModule* target = m_quelle == QuelleTrack          ? static_cast<CStoreModule*>(track)
                         : m_quelle == QuelleSpektrogramm ? static_cast<CStoreModule*>(spectrogram)
                         : m_quelle == QuelleEndspektrum  ? static_cast<CStoreModule*>(spectrum)
                                                          : nullptr;
  if (!target) {
    AfxMessageBox(L"Selected instrument has no data.", MB_OK | MB_ICONSTOP);
    return 0;
  }
  const wchar_t* const readError = m_quelle == QuelleTrack ? L"Failed to read archive content (track) from %s."
                                   : m_quelle == QuelleSpektrogramm
                                       ? L"Failed to read archive content (spectrogram) from %s."
                                       : L"Failed to read archive content (spectrum) from %s.";
  CResultDbArchiveFileService& archives = m_pSeite->ArchivDateiService();
  const unsigned total = static_cast<unsigned>(m_idents.size());
  unsigned i = 0;
  for (int ident : m_idents) {
    ++i;
    Fortschritt(static_cast<int>(90ull * i / total));
    if (!archives.GetArchiveInfo(&m_verbindung, ident, keyId))
      continue;
    CString path;
    if (!archives.ArchivPfadBilden(path, archives.ArchivName())) {
      AfxMessageBox(Meldung(L"Failed to build archive source path for '%s'. Check archive search path list.",
                            archives.ArchivName()),
                    MB_OK | MB_ICONSTOP);
      break;
    }
    // Consecutive idents mostly lie in one archive: it stays open.
    if (!reader->IstOffen() || path.CompareNoCase(reader->Pfad()) != 0) {
      if (reader->IstOffen())
        reader->ArchivSchliessen();
      if (!reader->ArchivOeffnen(path)) {
        AfxMessageBox(Meldung(L"Failed to open archive file %s", path), MB_OK | MB_ICONSTOP);
        break;
      }
    }
    if (!reader->DatenChunkExtrahieren(target, archives.StartImFile())) {
      AfxMessageBox(Meldung(readError, path), MB_OK | MB_ICONSTOP);
      break;
    }
    CExtraktionsErgebnis& result = m_ergebnisse[m_anzahl];
    if (!Berechnen(result, target, m_anzahl == 0))
      continue;
    if (m_hauptdaten.ReadData(&m_verbindung, ident) && m_hauptdaten.Count() > 0) {
      const CResultDbMainTableEntry* row = m_hauptdaten[0];
      result.m_zeit = row->Time;
      result.m_kurve.SetName(row->Serial);
      result.m_typ = row->Type;
      result.m_pruefstand = row->TestBench;
    } else {
      result.m_zeit = 0;
      result.m_kurve.SetName(L"Query Failed");
      result.m_typ = -1;
      result.m_pruefstand = -1;
    }
    ++m_anzahl;
  }
  if (reader->IstOffen())
    reader->ArchivSchliessen();
  return m_anzahl;
}

// ------------------------------------------------------------ the export

CString CWizardSpektralExtraktion::VorgeschlagenerName() const {
  CString name;
  name.Format(L"%s %g.htm", m_berechnungsName.GetString(), static_cast<double>(m_position));
  return name;
}

void CWizardSpektralExtraktion::OnExcelExport() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (m_anzahl == 0)
    return;
  CString folder = L"C:\\Korvan\\";
  if (m_pModul && m_pModul->ApplicationSea())
    m_pModul->ApplicationSea()->LookupFilename(lookup::read, L"WorkspaceFolder", folder, nullptr);
  CString path;
  if (!CExcelFileHelper::AskForHtmlFilename(path, VorgeschlagenerName(), nullptr, folder))
    return;
  ExportierenNach(path);
}

bool CWizardSpektralExtraktion::ExportierenNach(const CString& path) {
  if (m_anzahl == 0)
    return false;
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePageUtf16);
  CExcelFileHelper excel(file);
  CString title;
  title.Format(L"%s %g", m_berechnungsName.GetString(), static_cast<double>(m_position));
  if (!excel.CreateExcelFile(path, title))
    return false;
  excel.WriteChapterHeader(m_titel, 3);
  CString heading;
  heading.Format(L"%s %g \x00B1 %g, %s", LoadDllString(IDS_EZAKEWE_POSITION).GetString(),
                 static_cast<double>(m_position), static_cast<double>(m_breite), m_berechnungsName.GetString());
  excel.WriteChapterHeader(heading, 3);
  excel.WriteTableStart();
  excel.WriteText(L"<br/><tr> ");
  const bool extra = m_typUndPruefstand != FALSE;
  const bool spectrogram = m_quelle == QuelleSpektrogramm;
  auto head = [&](const wchar_t* text, const wchar_t* more) {
    CString attributes = kKopfFarbe;
    if (more)
      attributes += more;
    excel.WriteTableCell(text, attributes);
  };
  head(L"N", L" width=\"50\" align=\"left\"");
  head(LoadDllString(IDS_SPALTE_SERIENNUMMER), L" width=\"250\"");
  head(LoadDllString(IDS_SPALTE_ZEITPUNKT), L" width=\"200\"");
  if (extra) {
    head(LoadDllString(IDS_SPALTE_TYP), L" width=\"100\"");
    head(LoadDllString(IDS_SPALTE_PRUEFSTAND), L" width=\"100\"");
  }
  const CExtraktionsErgebnis& first = m_ergebnisse[0];
  const CString unit = spectrogram ? first.m_kurve.YUnit().prefixunit(false) : m_summe.YUnit().prefixunit(false);
  CString valueHead;
  valueHead.Format(L"%s [%s]", LoadDllString(IDS_EZAKEWE_WERT).GetString(), unit.GetString());
  head(valueHead, nullptr);
  excel.WriteLine(L" </tr>");
  if (spectrogram) {
    const wchar_t xColour[] = L"bgcolor=\"#E0E0EF\"";
    excel.WriteText(L"<tr> ");
    excel.WriteTableCell(L"", xColour);
    excel.WriteTableCell(first.m_kurve.XUnit().prefixunit(false), xColour);
    excel.WriteTableCell(L"(approximated)", xColour);
    if (extra) {
      excel.WriteTableCell(L"");
      excel.WriteTableCell(L"");
    }
    for (std::uint64_t k = 0; k < first.m_kurve.DLen(); ++k)
      excel.WriteTableCell(first.m_kurve.GetPoint(static_cast<std::int64_t>(k)), xColour);
    excel.WriteLine(L" </tr>");
  }
  CResultDbIdNameService* names = m_pSeite ? &m_pSeite->IdNameService() : nullptr;
  for (unsigned i = 0; i < m_anzahl; ++i) {
    const CExtraktionsErgebnis& result = m_ergebnisse[i];
    excel.WriteText(L"<tr> ");
    CString number;
    number.Format(L"%u", i);
    excel.WriteTableCell(number, L"align=\"left\" x:num");
    excel.WriteTableCell(result.m_kurve.Name());
    std::tm local{};
    const __time64_t when = result.m_zeit;
    CString time;
    if (_localtime64_s(&local, &when) == 0)
      time.Format(L"%d-%02d-%02d %d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    excel.WriteTableCell(time);
    if (extra) {
      excel.WriteTableCell(names ? names->GetName(CIds::TypeTable, result.m_typ) : CString());
      excel.WriteTableCell(names ? names->GetName(CIds::BenchTable, result.m_pruefstand) : CString());
    }
    if (spectrogram)
      for (std::uint64_t k = 0; k < result.m_kurve.DLen(); ++k)
        excel.WriteTableCell(result.m_kurve[k]);
    else
      excel.WriteTableCell(result.m_wert);
    excel.WriteLine(L" </tr>");
  }
  excel.WriteTableEnd();
  // The older file stays when the new one could not take its place.
  if (!excel.CloseExcelFile()) {
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONSTOP);
    return false;
  }
  m_exportiert = true;
  return true;
}

// ------------------------------------------------------------ closing

void CWizardSpektralExtraktion::ErgebnisseFreigeben() {
  if (m_kapazitaet > kBehalteneErgebnisse) {
    m_ergebnisse.reset();
    m_kapazitaet = 0;
  }
  m_anzahl = 0;
}

void CWizardSpektralExtraktion::OnOK() {
  UpdateData(TRUE);
  if (m_hatDaten && !m_exportiert &&
      AfxMessageBox(L"Do you want to save your result as Excel/Html table?", MB_YESNO) == IDYES)
    OnExcelExport();
  ErgebnisseFreigeben();
  CDialog3d::OnOK();
}

void CWizardSpektralExtraktion::OnCancel() {
  ErgebnisseFreigeben();
  CDialog3d::OnCancel();
}
