#include "orvanel/db/GtrArLuSQL.h"

#include <ambrosk/querydialog/ResultDbQueryDialog.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <wessamir/maindata/AdditionalInfoTable.h>
#include <wessamir/protocol/ProtocolTable.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/db/DbSchnellabfrageDialog.h"
#include "orvanel/wizards/WizardAbVergleichPS.h"
#include "orvanel/wizards/WizardSpektralExtraktion.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuSQL, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuSQL, CGtrArLuSeite)
ON_BN_CLICKED(IDC_SQL_EINSTELLUNGEN, OnVerbindungseinstellungen)
ON_BN_CLICKED(IDC_SQL_ABFRAGE, OnDatenbankAbfrage)
ON_BN_CLICKED(IDC_SQL_SCHNELLABFRAGE, OnSchnellabfrage)
ON_BN_CLICKED(IDC_SQL_VERZEICHNISSE, OnArchivVerzeichnisse)
ON_MESSAGE(CGtrArLuSQL::kAbfrageDialogErneuern, OnAbfrageDialogErneuern)
END_MESSAGE_MAP()

const wchar_t* const CGtrArLuSQL::kSettingKey = L"Software\\Lumetra\\Orvanel";
const wchar_t* const CGtrArLuSQL::kDefaultPasswordValue = L"DefaultAddInfoEditPassword";

namespace {

const wchar_t kVerbindungSchluessel[] = L"WunekResultDbConnection";
const wchar_t kAbfrageSchluessel[] = L"WunekResultDbQuery";
const wchar_t kPasswortSchluessel[] = L"AddInfoEditPassword";
const wchar_t kVerzeichnisListe[] = L"GtrArchivLumetra-DirectoryList";
const wchar_t kNichtInOrdnung[] = L"Database connection not working. Please check database connection settings.";
const wchar_t kTestMeldung[] = L"Result Database connection test: %s\n";
const wchar_t kFehlerMeldung[] = L"Result Database connection failed: %s\n";

// The connection's state in words of the user's language.
CString StatusWort(const CResultDbConnectionInfo& connection) {
  switch (connection.ConnectionStatus()) {
    case CResultDbConnectionInfo::CnOk:
      return LoadDllString(IDS_SQL_STATUS_VERBUNDEN);
    case CResultDbConnectionInfo::CnIncomplete:
      return LoadDllString(IDS_SQL_STATUS_UNVOLLSTAENDIG);
    case CResultDbConnectionInfo::CnServerFailed:
    case CResultDbConnectionInfo::CnFailed:
      return LoadDllString(IDS_SQL_STATUS_FEHLGESCHLAGEN);
    case CResultDbConnectionInfo::CnNotTested:
    default:
      return LoadDllString(IDS_SQL_STATUS_UNGETESTET);
  }
}

}  // namespace

CString CGtrArLuSQL::StandardPasswort() {
  wchar_t value[512] = L"";
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSettingKey, kDefaultPasswordValue, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return CString();
  return CString(value);
}

CGtrArLuSQL::CGtrArLuSQL() : CGtrArLuSeite(IDD_GTRARLU_SQL), m_passwort(StandardPasswort()) {}

CGtrArLuSQL::~CGtrArLuSQL() {
  m_pAbVergleich.reset();
  m_pSpektralExtraktion.reset();
  AbfrageDialogLoeschen();
  TabellenLoeschen();
}

// ---------------------------------------------------------------------------
// The page's window.

BOOL CGtrArLuSQL::OnInitDialog() {
  StatusTextBilden();
  CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  auto mitte = [](UINT id) { return CLayoutPane(Horizontal).Stretch().Item(id).Stretch(); };
  SetLayout(CLayoutPane(Vertical)
                .Add(mitte(IDC_SQL_EINSTELLUNGEN))
                .Item(IDC_SQL_STATUS, GrowWidth)
                .Space(24)
                .Add(mitte(IDC_SQL_ABFRAGE))
                .Add(mitte(IDC_SQL_PERSOLT))
                .Add(mitte(IDC_SQL_SCHNELLABFRAGE))
                .Space(42)
                .Add(mitte(IDC_SQL_VERZEICHNISSE))
                .Stretch());
  if (CWnd* persolt = GetDlgItem(IDC_SQL_PERSOLT))
    persolt->ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CGtrArLuSQL::OnSetActive() {
  const BOOL result = CGtrArLuSeite::OnSetActive();
  StatusTextBilden();
  SteuerelementeAktualisieren();
  return result;
}

void CGtrArLuSQL::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SQL_STATUS, m_statusText);
}

void CGtrArLuSQL::SteuerelementeAktualisieren() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void CGtrArLuSQL::OnVerbindungseinstellungen() {
  VerbindungAuswaehlen();
  SteuerelementeAktualisieren();
}

void CGtrArLuSQL::OnDatenbankAbfrage() { DatenbankAssistentRufen(); }

void CGtrArLuSQL::OnArchivVerzeichnisse() { ArchivSuchpfadeOrganisieren(); }

// ---------------------------------------------------------------------------
// Binding and settings.

void CGtrArLuSQL::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  CResourceSea* sea = module ? module->ApplicationSea() : nullptr;
  if (sea) {
    // A missing key leaves the installation's password in force.
    sea->LookupString(lookup::read_only, kPasswortSchluessel, m_passwort);
    m_verbindungen.SeaLookup(sea, kVerbindungSchluessel, lookup::read);
    m_abfrageInfo.SeaLookup(sea, kAbfrageSchluessel, lookup::read);
    CResourceList folders(sea, kVerzeichnisListe);
    m_archivService.ArchivSuchpfadeLookup(folders, lookup::read);
  }
  m_verbindungen.EnsureNotEmpty();
  m_verbindungsdaten.CopySettings(m_verbindungen.ActiveConnection());
  TabellenAnlegen();
  StatusTextBilden();
}

void CGtrArLuSQL::SeaLookup(int mode) {
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  if (how == lookup::read)
    sea->LookupString(lookup::read_only, kPasswortSchluessel, m_passwort);
  m_verbindungen.SeaLookup(sea, kVerbindungSchluessel, how);
  m_abfrageInfo.SeaLookup(sea, kAbfrageSchluessel, mode);
  if (how == lookup::write)
    if (CResultDbConnectionInfo* active = m_verbindungen.ActiveConnection())
      active->SeaLookupLegacy(sea, lookup::write);
  CResourceList folders(sea, kVerzeichnisListe);
  m_archivService.ArchivSuchpfadeLookup(folders, mode);
  if (how == lookup::read)
    m_verbindungen.EnsureNotEmpty();
}

void CGtrArLuSQL::TabellenAnlegen() {
  m_pHauptdaten = new CMainDataTable(m_verbindungsdaten);
  m_pProtokoll = new CProtocolTable(m_verbindungsdaten);
  m_pZusatzinfo = new CAdditionalInfoTable(m_verbindungsdaten);
}

void CGtrArLuSQL::TabellenLoeschen() {
  delete m_pZusatzinfo;
  m_pZusatzinfo = nullptr;
  delete m_pProtokoll;
  m_pProtokoll = nullptr;
  delete m_pHauptdaten;
  m_pHauptdaten = nullptr;
}

// ---------------------------------------------------------------------------
// The connection.

void CGtrArLuSQL::StatusTextBilden() {
  const CResultDbConnectionInfo* active = m_verbindungen.ActiveConnection();
  if (!active) {
    m_statusText.Empty();
    return;
  }
  // The marks come as UTF-16 units so that the text does not hang on the
  // source file's encoding.
  m_statusText.Format(L"%s (%s) \x00BB %s %s", active->Server.GetString(), StatusWort(*active).GetString(),
                      active->Database.GetString(), m_verbindungOk ? L"\x2714" : L"\x274C");
}

void CGtrArLuSQL::TestMelden(const wchar_t* format) {
  StatusTextBilden();
  PrWin::Output(PrWin::General, format, m_statusText);
}

void CGtrArLuSQL::VerbindungNichtInOrdnungMelden() { AfxMessageBox(kNichtInOrdnung, MB_OK | MB_ICONINFORMATION); }

void CGtrArLuSQL::VerbindungAuswaehlen() { VerbindungAuswaehlen(nullptr); }

void CGtrArLuSQL::VerbindungAuswaehlen(const wchar_t* text) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  const bool reveal = messages && messages->LookupGetBool(L"gStorageDebugVerobse", 0, false);
  m_verbindungen.ShowSelectionDialog(reveal, text);
  VerbindungUebernehmen();
}

void CGtrArLuSQL::VerbindungUebernehmen() { VerbindungUebernehmen(m_verbindungen.ActiveConnectionChanged()); }

void CGtrArLuSQL::VerbindungUebernehmen(bool changed) {
  m_verbindungen.EnsureNotEmpty();
  CResultDbConnectionInfo* active = m_verbindungen.ActiveConnection();
  if (!changed) {
    m_verbindungOk = active->ConnectionOK();
    StatusTextBilden();
    SteuerelementeAktualisieren();
    return;
  }
  if (m_pModul) {
    m_pModul->SetProjectModified();
    DatenbankMessungenEntfernen();
    m_pModul->AlleSeitenWischen();
    if (CResultDbQueryDialog* resultDialog = m_pModul->ResultDbQueryDialog())
      resultDialog->ResetDbConnection();
  }
  AbfrageDialogLoeschen();

  m_verbindungOk = active->TestConnection(false);
  m_getestet = true;
  TestMelden(kTestMeldung);
  if (m_verbindungOk && !DatenbankOeffnen()) {
    m_verbindungOk = false;
    TestMelden(kFehlerMeldung);
    SteuerelementeAktualisieren();
    return;
  }
  // After a failed test the services find no session and stay empty until
  // the next successful check.
  HilfstabellenLesen();

  m_verbindungsdaten.CopySettings(active);
  TabellenLoeschen();
  TabellenAnlegen();
  SteuerelementeAktualisieren();
  if (m_pModul)
    m_pModul->DatenbankVerbindungInfoUpdate();
}

void CGtrArLuSQL::HilfstabellenLesen() {
  m_idNameService.ReadData(&m_verbindung, true);
  m_fehlerService.ReadInfoTables(&m_verbindung, true);
  m_verbindung.CloseConnection();
}

bool CGtrArLuSQL::VerbindungPruefen() {
  if (m_getestet) {
    if (!m_verbindungOk)
      VerbindungNichtInOrdnungMelden();
    return m_verbindungOk;
  }
  m_verbindungen.EnsureNotEmpty();
  m_verbindungOk = m_verbindungen.ActiveConnection()->TestConnection(true);
  m_getestet = true;
  TestMelden(kTestMeldung);
  SteuerelementeAktualisieren();
  if (!m_verbindungOk) {
    VerbindungNichtInOrdnungMelden();
    return false;
  }
  if (DatenbankOeffnen()) {
    HilfstabellenLesen();
    Uebernehmen(*m_verbindungen.ActiveConnection());
    if (m_pModul)
      m_pModul->DatenbankVerbindungInfoUpdate();
    return true;
  }
  m_verbindungOk = false;
  TestMelden(kFehlerMeldung);
  SteuerelementeAktualisieren();
  return false;
}

bool CGtrArLuSQL::VerbindungOk() {
  if (m_getestet && m_verbindungOk)
    return true;
  m_verbindungen.EnsureNotEmpty();
  CResultDbConnectionInfo& active = *m_verbindungen.ActiveConnection();
  m_verbindungOk = active.TestConnection(true);
  m_getestet = true;
  if (m_verbindungOk)
    Uebernehmen(active);
  return m_verbindungOk;
}

// The test finds the provider that answers; the accessors need it in their
// connection string. Settings already equal are not stored again.
void CGtrArLuSQL::Uebernehmen(const CResultDbConnectionInfo& active) {
  CDatabaseConnectionData taken;
  taken.CopySettings(&active);
  if (taken.ConnectionString() != m_verbindungsdaten.ConnectionString() ||
      taken.UserName() != m_verbindungsdaten.UserName() || taken.Password() != m_verbindungsdaten.Password())
    m_verbindungsdaten.CopySettings(&active);
}

bool CGtrArLuSQL::DatenbankOeffnen() {
  if (m_verbindung.Connected())
    return true;
  if (!m_verbindung.OpenResultDb(m_verbindungen.ActiveConnection()))
    return false;
  if (m_verbindung.StartSession())
    return true;
  m_verbindung.CloseConnection();
  return false;
}

void CGtrArLuSQL::VerbindungSchliessen() { m_verbindung.CloseConnection(); }
