#include "orvanel/db/DbSchnellabfrageDialog.h"

#include <ambrosk/measurements/ResultDbTableInfo.h>
#include <ambrosk/query/ResultDbQueryInfo.h>
#include <ambrosk/results/ResultDbMainTable.h>
#include <dovrane/DateTimeFormat.h>
#include <irvesko/QevraClient.h>

#include <string>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDbSchnellabfrageDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CDbSchnellabfrageDialog, CDialog3d)
END_MESSAGE_MAP()

namespace {

constexpr unsigned kSchnellN[CDbSchnellabfrageDialog::kNButtons] = {1, 5, 20, 50, 100};
constexpr const wchar_t* kSchnellTipps[CDbSchnellabfrageDialog::kNButtons] = {L"1", L"5", L"20", L"50", L"100"};
constexpr int kSchnellMeldungLaenge = 199;

// The item's own "no time" (0) stays an empty text rather than 1970.
CString SchnellZeit(__time64_t time) {
  if (time <= 0)
    return CString();
  return DateTimeFormat_Imp::UserDefaultFormat(CTime(time), DateTimeFormat_Imp::dtf_DateTime);
}

CString SchnellZeile1(int ident, __time64_t time, const wchar_t* serial) {
  CString text;
  text.Format(L"[%d] %s \x2014\x2014 %s", ident, SchnellZeit(time).GetString(), serial);
  return text;
}

CString SchnellZeile2(const wchar_t* type, const wchar_t* bench) {
  CString text;
  text.Format(L"%s  @  %s", type, bench);
  return text;
}

}  // namespace

CDbSchnellabfrageDialog::CDbSchnellabfrageDialog(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_DB_SCHNELLABFRAGE, parent) {}

CDbSchnellabfrageDialog::~CDbSchnellabfrageDialog() { SqlVerbindungSchliessen(); }

unsigned CDbSchnellabfrageDialog::NFuerKnopf(int index) {
  return index >= 0 && index < kNButtons ? kSchnellN[index] : 1;
}

// The ident table goes before its connection: a table object left ready
// would only be emptied, never made, on the next connection.
void CDbSchnellabfrageDialog::SqlVerbindungSchliessen() {
  m_identTabelle.Close();
  m_verbindung.CloseConnection();
  m_verbindungOffen = false;
  m_tabellenGeladen = false;
}

void CDbSchnellabfrageDialog::CloseConnection() { SqlVerbindungSchliessen(); }

void CDbSchnellabfrageDialog::SetResultDbConnection(const CResultDbConnectionInfo& connection) {
  m_serverQuelle = false;
  m_serverGetestet = false;
  SqlVerbindungSchliessen();
  m_sqlVerbindung = connection;
  if (!m_sqlVerbindung.OpenConnection(m_verbindung) || !m_verbindung.StartSession()) {
    m_verbindung.CloseConnection();
    m_verbindungOffen = false;
    return;
  }
  m_verbindungOffen = true;
  if (m_identTabelle.Create(&m_verbindung)) {
    m_identTabelle.DeleteOldInstances();
    SqlTabellenLesen(true);
  } else {
    CString text = L"Error creating temporary table \x201C" + m_identTabelle.TableName() + L"\x201D!";
    if (text.GetLength() > kSchnellMeldungLaenge)
      text = text.Left(kSchnellMeldungLaenge);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CDbSchnellabfrageDialog::SetYmbraConnection(const COstrelConnectionInfo& connection) {
  m_serverQuelle = true;
  SqlVerbindungSchliessen();
  m_ymbraVerbindung = connection;
  {
    CWaitCursor wait;
    m_serverGetestet = m_ymbraVerbindung.TestConnection(true);
  }
  if (m_serverGetestet)
    ServerTabellenLesen(true);
}

bool CDbSchnellabfrageDialog::TabellenLesen(bool erzwungen) {
  return m_serverQuelle ? ServerTabellenLesen(erzwungen) : SqlTabellenLesen(erzwungen);
}

// Without an open session the tables stay empty: the lists then hold only
// the special entries.
bool CDbSchnellabfrageDialog::SqlTabellenLesen(bool erzwungen) {
  if (m_tabellenGeladen && !erzwungen)
    return true;
  const std::pair<CWunekDbIdNameTable*, const wchar_t*> tabellen[] = {
      {&m_typen, CResultDbTableInfo::TypeIdTableName()},
      {&m_basistypen, CResultDbTableInfo::BaseTypeIdTableName()},
      {&m_pruefstaende, CResultDbTableInfo::BenchIdTableName()}};
  for (const auto& [tabelle, name] : tabellen) {
    tabelle->Reset();
    tabelle->IgnoreSpecialId(0, true);
    tabelle->ReadData(&m_verbindung, name, 1, 2, 0);
  }
  m_tabellenGeladen = true;
  return true;
}

bool CDbSchnellabfrageDialog::ServerTabellenLesen(bool erzwungen) {
  if (m_tabellenGeladen && !erzwungen)
    return true;
  m_tabellenGeladen = false;
  CWaitCursor wait;
  QevraClient::IdNameTableStore store;
  try {
    QevraClient client(std::wstring(m_ymbraVerbindung.ServerUrl.GetString()), std::wstring());
    store = client.QueryResultDbIdNameTables(std::wstring(m_ymbraVerbindung.Factory.GetString()),
                                             std::wstring(m_ymbraVerbindung.Line.GetString()));
  } catch (const QevraClient::Exception& error) {
    AfxMessageBox(error.Message().c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  if (store.tables.empty())
    return false;
  for (const QevraClient::IdNameTable& tabelle : store.tables) {
    CWunekDbIdNameTable* ziel = nullptr;
    if (tabelle.name == L"TypeId")
      ziel = &m_typen;
    else if (tabelle.name == L"BaseTypeId")
      ziel = &m_basistypen;
    else if (tabelle.name == L"BenchId")
      ziel = &m_pruefstaende;
    if (!ziel)
      continue;
    ziel->Reset();
    for (const QevraClient::IdNameRow& zeile : tabelle.rows)
      ziel->AddEntry(CString(zeile.name.c_str()), zeile.id);
  }
  m_tabellenGeladen = true;
  return true;
}

void CDbSchnellabfrageDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCHNELL_TYP, m_typListe);
  DDX_Control(pDX, IDC_SCHNELL_PRUEFSTAND, m_pruefstandListe);
  DDX_Radio(pDX, IDC_SCHNELL_N1, m_knopf);
  DDX_Text(pDX, IDC_SCHNELL_SERIENNUMMER, m_seriennummer);
}

BOOL CDbSchnellabfrageDialog::OnInitDialog() {
  m_gefunden = 0;
  m_seriennummer.Empty();
  CDialog3d::OnInitDialog();

  if (m_tooltips.Create(this)) {
    m_tooltips.Activate(TRUE);
    for (int i = 0; i < kNButtons; ++i)
      if (CWnd* knopf = GetDlgItem(IDC_SCHNELL_N1 + i))
        m_tooltips.AddTool(knopf, kSchnellTipps[i]);
  }

  if (TabellenLesen(false)) {
    ListenFuellen();
    LetzteMessungZeigen();
  } else {
    m_typListe.ResetContent();
    m_pruefstandListe.ResetContent();
    m_status1 = L"Database connection failure.";
    m_status2.Empty();
    StatusZeigen();
    if (CWnd* los = GetDlgItem(IDOK))
      los->EnableWindow(FALSE);
  }
  return TRUE;
}

BOOL CDbSchnellabfrageDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltips.GetSafeHwnd())
    m_tooltips.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CDbSchnellabfrageDialog::ListeFuellen(CComboBox& liste, const CWunekDbIdNameTable* tabelle, int auswahl) {
  liste.ResetContent();
  const auto eintragen = [&liste](const CString& name, int id) {
    const int index = liste.AddString(name);
    if (index >= 0)
      liste.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
  };
  eintragen(LoadDllString(IDS_WIE_LETZTE_MESSUNG), kWieLetzteMessung);
  eintragen(LoadDllString(IDS_ALLE), kAlle);
  if (tabelle)
    for (const auto& [id, name] : tabelle->TheMap())
      eintragen(name, id);
  for (int i = 0; i < liste.GetCount(); ++i)
    if (static_cast<int>(static_cast<INT_PTR>(liste.GetItemData(i))) == auswahl) {
      liste.SetCurSel(i);
      break;
    }
}

void CDbSchnellabfrageDialog::ListenFuellen() {
  ListeFuellen(m_typListe, m_basisTypen ? &m_basistypen : &m_typen, m_typAuswahl);
  ListeFuellen(m_pruefstandListe, &m_pruefstaende, m_pruefstandAuswahl);
}

int CDbSchnellabfrageDialog::Auswahl(CComboBox& liste) {
  const int index = liste.GetCurSel();
  if (index < 0)
    return kWieLetzteMessung;
  return static_cast<int>(static_cast<INT_PTR>(liste.GetItemData(index)));
}

void CDbSchnellabfrageDialog::StatusZeigen() {
  if (!GetSafeHwnd())
    return;
  SetDlgItemText(IDC_SCHNELL_INFO1, m_status1);
  SetDlgItemText(IDC_SCHNELL_INFO2, m_status2);
}

// A display that finds nothing forgets the earlier ident, so that "I" then
// runs a real query instead of answering with a measurement no longer shown.
void CDbSchnellabfrageDialog::LetzteMessungZeigen() {
  m_letzteIdent = -1;
  m_identTabelle.Reset();
  m_messungen.ReturnAll();
  CResultDbQueryInfo abfrage;
  abfrage.SetToLastNOfType(1, -1, -1, -1);
  m_status2.Empty();
  if (m_serverQuelle) {
    abfrage.CollectMatchingIdents(&m_messungen, &m_ymbraVerbindung);
    if (m_messungen.Count() > 0) {
      const CYmbraMeasurementInfoItem* item = m_messungen[0];
      m_letzteIdent = item->Ident;
      m_letzterTypName = item->TypeName;
      m_letzterBasistypName = item->BaseTypeName;
      m_letzterPruefstandName = item->BenchName;
      m_status1 = SchnellZeile1(item->Ident, item->Time, item->Serial);
      m_status2 = SchnellZeile2(m_basisTypen ? m_letzterBasistypName : m_letzterTypName, m_letzterPruefstandName);
    } else {
      m_status1 = L"Failed to retrieve last measurement Id from YMBRA server.";
    }
  } else {
    bool gefunden = false;
    if (m_identTabelle.TableReady()) {
      abfrage.CollectMatchingIdents(&m_identTabelle);
      CResultDbMainTable hauptdaten;
      if (m_identTabelle.Count() > 0 && hauptdaten.ReadData(m_identTabelle) && hauptdaten.Count() > 0) {
        const CResultDbMainTableEntry* zeile = hauptdaten.Entry(0);
        m_letzteIdent = zeile->PkIdent;
        m_letzterTyp = zeile->Type;
        m_letzterBasistyp = zeile->BaseType;
        m_letzterPruefstand = zeile->TestBench;
        m_status1 = SchnellZeile1(zeile->PkIdent, zeile->Time, zeile->Serial);
        m_status2 = SchnellZeile2(m_basisTypen ? m_basistypen.GetName(zeile->BaseType) : m_typen.GetName(zeile->Type),
                                  m_pruefstaende.GetName(zeile->TestBench));
        gefunden = true;
      }
    }
    if (!gefunden)
      m_status1 = L"Failed to retrieve last measurement Id from MainData.";
  }
  StatusZeigen();
}

void CDbSchnellabfrageDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_n = NFuerKnopf(m_knopf);
  m_typAuswahl = Auswahl(m_typListe);
  m_pruefstandAuswahl = Auswahl(m_pruefstandListe);
  if (!AbfrageAusfuehren())
    return;
  EndDialog(IDOK);
}

bool CDbSchnellabfrageDialog::AbfrageAusfuehren() {
  // The newest one alone is what the status lines already show.
  if (m_n == 1 && m_typAuswahl < 0 && m_pruefstandAuswahl < 0 && m_letzteIdent >= 0 && m_seriennummer.IsEmpty()) {
    m_gefunden = 1;
    return true;
  }
  int typ = m_basisTypen ? kAlle : m_typAuswahl;
  int basistyp = m_basisTypen ? m_typAuswahl : kAlle;
  int pruefstand = m_pruefstandAuswahl;
  if (typ == kWieLetzteMessung)
    typ = m_letzterTyp;
  if (basistyp == kWieLetzteMessung)
    basistyp = m_letzterBasistyp;
  if (pruefstand == kWieLetzteMessung)
    pruefstand = m_letzterPruefstand;

  CWaitCursor wait;
  m_identTabelle.Reset();
  m_messungen.ReturnAll();
  CResultDbQueryInfo abfrage;
  abfrage.SetToLastNOfType(m_n, typ, basistyp, pruefstand);
  if (!m_seriennummer.IsEmpty())
    abfrage.m_serial = m_seriennummer;
  if (m_serverQuelle) {
    abfrage.AttachIdNameTables(&m_typen, &m_basistypen, &m_pruefstaende, nullptr, nullptr, nullptr, nullptr);
    abfrage.CollectMatchingIdents(&m_messungen, &m_ymbraVerbindung);
    return true;
  }
  if (m_identTabelle.TableReady())
    abfrage.CollectMatchingIdents(&m_identTabelle);
  m_gefunden = m_identTabelle.TableReady() ? m_identTabelle.Count() : 0;
  if (m_gefunden == 0) {
    m_status1 = CString(L"Failed to retrieve ") + L"measurement Ids from MainData.";
    StatusZeigen();
    return false;
  }
  return true;
}

void CDbSchnellabfrageDialog::OnCancel() {
  SqlVerbindungSchliessen();
  CDialog3d::OnCancel();
}
