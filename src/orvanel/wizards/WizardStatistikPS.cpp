// The statistics wizard's sheet: its accessors, items, boxes and life cycle.
#include "orvanel/wizards/WizardStatistikPS.h"

#include <fannulo/PrWin.h>
#include <fannulo/SeaLookup.h>
#include <sivrane/FensterManager.h>
#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/protocol/ProtocolTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/wizards/WizardStatistikPpDarstellung.h"
#include "orvanel/wizards/WizardStatistikPpDaten.h"
#include "orvanel/wizards/WizardStatistikPpGrafik.h"
#include "orvanel/wizards/WizardStatistikPpTabelle.h"
#include "orvanel/wizards/WizardStatistikPpWerte.h"
#include "resource.h"

#include <algorithm>
#include <cmath>

CStatistikBox::CStatistikBox(UINT nameId, int sourceKind) : m_quellArt(sourceKind) {
  Init(3, 0);
  m_name = LoadDllString(nameId);
}

IMPLEMENT_DYNAMIC(CWizardStatistikPS, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardStatistikPS, CPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizardStatistikPS::CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, const wchar_t* caption,
                                       CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_pModul(module), m_pDatenbank(page) {
  SeitenAnlegen();
}

CWizardStatistikPS::CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, UINT caption, CWnd* parent,
                                       UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_pModul(module), m_pDatenbank(page) {
  SeitenAnlegen();
}

void CWizardStatistikPS::SeitenAnlegen() {
  m_pFenster = std::make_unique<CFensterManager>(L"WizardStatistik", CFensterManager::FixedSizeWindow);
  m_pDaten = std::make_unique<CWizardStatistikPpDaten>(this);
  m_pWerte = std::make_unique<CWizardStatistikPpWerte>(this);
  m_pDarstellung = std::make_unique<CWizardStatistikPpDarstellung>(this);
  m_pGrafik = std::make_unique<CWizardStatistikPpGrafik>(this);
  m_pTabelle = std::make_unique<CWizardStatistikPpTabelle>(this);
  AddPage(m_pDaten.get());
  AddPage(m_pWerte.get());
  AddPage(m_pDarstellung.get());
  m_boxen[0] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_ZEITREIHE, 8);
  m_boxen[1] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_VERTEILUNG, 8);
  m_boxen[2] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_VERTEILUNG, 8);
  m_boxen[3] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_TABELLE, 1);
  m_boxen[4] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_LEGENDE, 1);
}

CWizardStatistikPS::~CWizardStatistikPS() {
  if (GetSafeHwnd())
    DestroyWindow();
  m_pFenster.reset();
  ZugriffeFreigeben();
  for (auto& box : m_boxen)
    if (box)
      box->AlleGraphZuordnungenLoesen();
}

BOOL CWizardStatistikPS::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  m_fensterExistiert = true;
  m_pFenster->PreferedPosition(this);
  m_pFenster->ReadMyPosition(this);
  return result;
}

void CWizardStatistikPS::OnDestroy() {
  m_pFenster->CalcMyPosition(this);
  m_pFenster->SaveMyPosition(true);
  m_fensterExistiert = false;
  CPropertySheet::OnDestroy();
}

// OK is swallowed; Cancel and an agreed Finish write the settings, let the
// accessors go and close the window (the sheet object stays).
BOOL CWizardStatistikPS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDOK)
    return TRUE;
  if (id == IDCANCEL) {
    Schliessen();
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  if (id == ID_WIZFINISH) {
    if (m_pDarstellung->OnWizardFinish()) {
      Schliessen();
      PostMessage(WM_CLOSE);
    }
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

void CWizardStatistikPS::ZugriffeFreigeben() {
  m_pTemporaer.reset();
  m_pProtokoll.reset();
  m_pHauptdaten.reset();
}

void CWizardStatistikPS::DatenbankAnbinden(const CDatabaseConnectionData& connection) {
  ZugriffeFreigeben();
  m_verbindung = connection;
  m_pHauptdaten = std::make_unique<CMainDataTable>(m_verbindung);
  m_pProtokoll = std::make_unique<CProtocolTable>(m_verbindung);
  m_pTemporaer = std::make_unique<CTemporaryTable>(m_verbindung, L"StatistikWizard");
  if (m_pDatenbank)
    m_pDatenbank->AbfrageErgebnisHolen(*m_pTemporaer, true);
}

void CWizardStatistikPS::Neustart() {
  CModule* layouts = m_pModul ? m_pModul->LayoutWurzel() : nullptr;
  for (auto& box : m_boxen) {
    box->AlleGraphenWischen(false);
    box->GraphWurzelSetzen(m_pModul, layouts);
  }
  m_zeitachse = CSigPairsTm();
  EinstellungenLookup(lookup::read_only);
  SetActivePage(0);
}

namespace {

void Meldung(UINT id, const CString& name, UINT style) { AfxMessageBox(FormatDllString1(id, name), style); }

// The item's curves over time start empty on the common span.
void ReihenNeustarten(CStatistikEintrag& item, CSigPairsTm::Zeit start, CSigPairsTm::Zeit end) {
  item.KurvenAnlegen();
  item.m_pWerteZeit->Neustart(start, end, 1.0);
  item.m_pGrenzenZeit->Neustart(start, end, 1.0);
}

}  // namespace

void CWizardStatistikPS::StatistikBerechnen() {
  const CSigPairsTm::Zeit start = CTime(2000, 1, 1, 0, 0, 0).GetTime();
  const CSigPairsTm::Zeit end = CTime::GetCurrentTime().GetTime();
  m_zeitachse = CSigPairsTm();
  bool first = true;
  bool disjoint = false;
  CSigPairsTm::Zeit firstTime = 0;
  CSigPairsTm::Zeit lastTime = 0;
  for (auto& entry : m_eintraege) {
    CStatistikEintrag& item = *entry;
    ReihenNeustarten(item, start, end);
    if (WerteAbfragen(item) < 2) {
      Meldung(IDS_STATISTIK_KEINE_DATEN, item.m_name, MB_OK | MB_ICONINFORMATION);
      item.m_aktiv = 0;
      continue;
    }
    const CSigPairsTm& werte = *item.m_pWerteZeit;
    const float lower = item.m_mittelwert - 3.0f * item.m_abweichung;
    const float upper = item.m_mittelwert + 3.0f * item.m_abweichung;
    if (first) {
      m_zeitachse = werte;
      werte.YBereich(m_wertMin, m_wertMax, 1);
      firstTime = werte.ErsteZeit();
      lastTime = werte.LetzteZeit();
      m_sigmaVon = lower;
      m_sigmaBis = upper;
      first = false;
    } else {
      m_zeitachse |= werte;
      if (m_zeitachse.NPaare() == 0)
        disjoint = true;
      werte.YBereich(m_wertMin, m_wertMax, 0);
      firstTime = std::min(firstTime, werte.ErsteZeit());
      lastTime = std::max(lastTime, werte.LetzteZeit());
      m_sigmaVon = std::min(m_sigmaVon, lower);
      m_sigmaBis = std::max(m_sigmaBis, upper);
    }
    if (item.m_grenzFarbe >= 1)
      item.m_pGrenzenZeit->YBereich(m_wertMin, m_wertMax, 0);
  }
  if (disjoint)
    AfxMessageBox(LoadDllString(IDS_STATISTIK_UEBERSCHNEIDUNG), MB_OK | MB_ICONERROR);
  if (first) {
    // No item with data: nothing to show, the ranges stay as they were.
    m_zeitspanne = 0.0;
    return;
  }
  m_zeitachse.ZeitraumAendern(firstTime, lastTime);
  for (auto& entry : m_eintraege) {
    CStatistikEintrag& item = *entry;
    if (!item.m_pWerteZeit)
      continue;
    const bool withValues = item.m_pWerteZeit->NPaare() > 0;
    const CSigPairsTm::Zeit itemFirst = item.m_pWerteZeit->ErsteZeit();
    const CSigPairsTm::Zeit itemLast = item.m_pWerteZeit->LetzteZeit();
    item.m_pWerteZeit->ZeitraumAendern(firstTime, lastTime);
    item.m_pGrenzenZeit->ZeitraumAendern(firstTime, lastTime);
    if (!withValues || m_zeitachse.NPaare() == 0)
      continue;
    const float from = static_cast<float>(m_zeitachse.IndexZu(itemFirst, 2));
    const float to = static_cast<float>(m_zeitachse.IndexZu(itemLast, 2) + 1);
    item.m_pWerteIndex->SetXMinMax(from, to);
    item.m_pGrenzenIndex->SetXMinMax(from, to);
  }
  m_zeitspanne = static_cast<double>(lastTime - firstTime);
  m_sigmaVon = std::max(m_sigmaVon, m_wertMin);
  m_sigmaBis = std::min(m_sigmaBis, m_wertMax);
  float from = m_sigmaVon;
  float to = m_sigmaBis;
  long long classes = 0;
  StatistikKlassen::Einteilen(from, to, 100, classes);
  for (auto& entry : m_eintraege)
    VerteilungenAnlegen(*entry, classes, from, to);
  m_verteilungVon = from;
  m_verteilungBis = to;
  m_pDarstellung->m_von = from;
  m_pDarstellung->m_bis = to;
  m_pDarstellung->m_neuInitialisieren = true;
}

void CWizardStatistikPS::VerteilungenAnlegen(CStatistikEintrag& item, long long classes, float from, float to) {
  item.KurvenAnlegen();
  StatistikKlassen::Anlegen(*item.m_pWerteVerteilung, classes, from, to);
  StatistikKlassen::Anlegen(*item.m_pGrenzenVerteilung, classes, from, to);
  StatistikKlassen::Anlegen(*item.m_pSummenhaeufigkeit, classes, from, to);
}

int CWizardStatistikPS::WerteAbfragen(CStatistikEintrag& item) {
  CWaitCursor wait;
  item.KurvenAnlegen();
  CSigPairsTm& werte = *item.m_pWerteZeit;
  CSigPairsTm& grenzen = *item.m_pGrenzenZeit;
  const CString any = CPalvornMFC::Asterisk();
  // Without a binding there is nothing to read.
  if (!m_pHauptdaten || !m_pProtokoll || !m_pTemporaer)
    return item.StatistikAusReihen();
  try {
    const CIdNamePair type = m_pHauptdaten->GetType(item.m_typ);
    const CIdNamePair bench = m_pHauptdaten->GetBench(item.m_pruefstand);
    const CPalvornMFC& key = item.m_schluessel;
    PrWin::OutputFormat(PrWin::General, PrWin::Plain,
                        L"StatisticsWizard: querying for Mode %s Instrument %s Location %s Channel %s Parameter %s "
                        L"Sensor %s, Type %s Bench %s...\n",
                        key.Mode().GetString(), key.Instrument().GetString(), key.Location().GetString(),
                        key.Channel().GetString(), key.Parameter().GetString(), key.Sensor().GetString(),
                        item.m_typ.GetString(), item.m_pruefstand.GetString());
    const std::shared_ptr<CProtocolReader_Obj> reader = m_pProtokoll->GetProtocolReader(key, *m_pTemporaer);
    PrWin::OutputFormat(PrWin::General, PrWin::Plain, L"%d entries found.\n", static_cast<int>(reader->Rows()));
    const bool byType = item.m_typ != any && type.ID() > 0;
    const bool byBench = item.m_pruefstand != any && bench.ID() > 0;
    for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
      if (byType && reader->Type() != type.ID())
        continue;
      if (byBench && reader->Bench() != bench.ID())
        continue;
      // A value that is not finite is stored as NULL: it counts nowhere.
      if (!std::isfinite(reader->Value()))
        continue;
      const CSigPairsTm::Zeit time = reader->Time().GetTime();
      werte.NeuesPaar(time, reader->Value());
      grenzen.NeuesPaar(time, reader->UpperLimit());
      if (item.m_einheit.IsEmpty())
        item.m_einheit = reader->Unit();
    }
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  }
  return item.StatistikAusReihen();
}

float CWizardStatistikPS::KlassenEinteilen(unsigned n) {
  float from = m_pDarstellung->m_von;
  float to = m_pDarstellung->m_bis;
  long long classes = 0;
  const float width = StatistikKlassen::Einteilen(from, to, n, classes);
  for (auto& entry : m_eintraege)
    VerteilungenAnlegen(*entry, classes, from, to);
  m_pDarstellung->m_von = from;
  m_pDarstellung->m_bis = to;
  m_verteilungVon = from;
  m_verteilungBis = to;
  return width;
}

bool CWizardStatistikPS::KlassenAnlegen(float from, float to, float width) {
  const long long classes = StatistikKlassen::Anzahl(from, to, width);
  if (classes <= 0)
    return false;
  for (auto& entry : m_eintraege)
    VerteilungenAnlegen(*entry, classes, from, to);
  m_verteilungVon = from;
  m_verteilungBis = to;
  return true;
}

void CWizardStatistikPS::VerteilungenBerechnen(float& largest) {
  for (auto& entry : m_eintraege) {
    CStatistikEintrag& item = *entry;
    if (!item.m_pWerteZeit)
      continue;
    item.KurvenAnlegen();
    VerteilungFuellen(*item.m_pWerteZeit, *item.m_pWerteVerteilung, item.m_pSummenhaeufigkeit.get());
    if (item.m_grenzFarbe >= 1)
      VerteilungFuellen(*item.m_pGrenzenZeit, *item.m_pGrenzenVerteilung, nullptr);
    const CSigCurveExt& verteilung = *item.m_pWerteVerteilung;
    const float* klassen = verteilung.FData();
    for (size_t i = 0; klassen && i < verteilung.DLen(); ++i)
      largest = std::max(largest, klassen[i]);
    item.m_pWerteVerteilung->SetColor(item.m_wertFarbe);
    item.m_pSummenhaeufigkeit->SetColor(item.m_wertFarbe);
    item.m_pGrenzenVerteilung->SetColor(item.m_grenzFarbe);
  }
}

void CWizardStatistikPS::VerteilungFuellen(const CSigPairsTm& series, CSigCurveExt& distribution,
                                           CSigCurveExt* cumulative) {
  StatistikKlassen::VerteilungFuellen(series, distribution, cumulative, m_pDarstellung->m_ohneAussen != 0);
}

void CWizardStatistikPS::GrafikenWischen() {
  for (auto& box : m_boxen)
    box->AlleGraphenWischen(false);
}

bool CWizardStatistikPS::ZeitreiheAktiv() const {
  return m_pGrafik->m_zeitreihe && m_boxen[0]->ModulAnzahl() > 0;
}
bool CWizardStatistikPS::VerteilungAktiv() const {
  return m_pGrafik->m_verteilung && m_boxen[1]->ModulAnzahl() > 0;
}
bool CWizardStatistikPS::SummenhaeufigkeitAktiv() const {
  return m_pGrafik->m_verteilung && m_boxen[2]->ModulAnzahl() > 0;
}
bool CWizardStatistikPS::TabelleAktiv() const { return m_pGrafik->m_tabelle && m_boxen[3]->ModulAnzahl() > 0; }
bool CWizardStatistikPS::LegendeAktiv() const { return m_pGrafik->m_legende && m_boxen[4]->ModulAnzahl() > 0; }

void CWizardStatistikPS::Schliessen() {
  EinstellungenLookup(lookup::write);
  ZugriffeFreigeben();
}

CStatistikEintrag* CWizardStatistikPS::EintragAnhaengen(std::unique_ptr<CStatistikEintrag> item) {
  m_eintraege.push_back(std::move(item));
  return m_eintraege.back().get();
}

void CWizardStatistikPS::EintragLoeschen(const CStatistikEintrag* item) {
  for (auto it = m_eintraege.begin(); it != m_eintraege.end(); ++it)
    if (it->get() == item) {
      m_eintraege.erase(it);
      return;
    }
}

void CWizardStatistikPS::AlleEintraegeLoeschen() { m_eintraege.clear(); }
