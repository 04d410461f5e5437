#include "lumetra/ProjektOptionenDialog.h"

#include <dovrane/DateTimeFormat.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <map>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace {

const wchar_t* const kExportSchluessel = L"StandardExportFormat";
const wchar_t* const kOptTrack = L"TrackExportFormat";
const wchar_t* const kOptCodepage = L"UseAnsiCodepage";
const wchar_t* const kOptZeitzone = L"ZeitzonenOrtszeitKorrektur";
const wchar_t* const kOptInhaltsknoten = L"MwArchiveKeineInhaltsknoten";
const wchar_t* const kOptErgebnisse = L"LongResultNames";
const wchar_t* const kOptWorkspace = L"WorkspaceFolder";
const wchar_t* const kOptionenKorvanOrdner = L"C:\\Korvan\\";

int OptFormatCode(const CString& word) {
  if (word == L"json")
    return 4;
  if (word == L"csv-ansi")
    return 3;
  if (word == L"csv")
    return 2;
  if (word == L"text")
    return 0;
  return 1;
}

const wchar_t* OptFormatWort(int code) {
  switch (code) {
    case 0:
      return L"text";
    case 2:
      return L"csv";
    case 3:
      return L"csv-ansi";
    case 4:
      return L"json";
    default:
      return L"htm";
  }
}

const int kOptErgebnisIds[4] = {IDC_OPT_ERGEBNIS_OK, IDC_OPT_ERGEBNIS_NOK, IDC_OPT_ERGEBNIS_NEV,
                             IDC_OPT_ERGEBNIS_SYSERR};

}  // namespace

BEGIN_MESSAGE_MAP(CProjektOptionenDialog, CDialog3d)
  ON_BN_CLICKED(IDC_OPT_RUNDEN, OnRundenClicked)
END_MESSAGE_MAP()

CProjektOptionenDialog::CProjektOptionenDialog(CWnd* parent)
    : CDialog3d(CDialog3d::NO_DLL, IDD_PROJEKT_OPTIONEN, parent) {}

void CProjektOptionenDialog::Einlesen() {
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  CString word = L"htm";
  application->LookupString(lookup::read_only, kExportSchluessel, word, 0);
  m_exportFormat = OptFormatCode(word);
  CString orientation = L"cols";
  application->LookupString(lookup::read_only, kExportSchluessel, orientation, 1);
  m_orientierung = !orientation.IsEmpty() && (orientation[0] == L'r' || orientation[0] == L'R') ? 1 : 0;
  m_runden = 0;
  application->LookupInt(lookup::read_only, kExportSchluessel, m_runden, 2);
  m_stellen = 2;
  application->LookupInt(lookup::read_only, kExportSchluessel, m_stellen, 3);
  m_spaltenTrenner = L"; ";
  application->LookupString(lookup::read_only, kExportSchluessel, m_spaltenTrenner, 4);
  m_dezimalTrenner = 0;
  application->LookupInt(lookup::read_only, kExportSchluessel, m_dezimalTrenner, 5);
  m_titel = 1;
  application->LookupInt(lookup::read_only, kExportSchluessel, m_titel, 6);
  m_festeSchritte = 0;
  application->LookupInt(lookup::read_only, kOptTrack, m_festeSchritte, 0);
  m_schrittweite = 10.0f;
  application->LookupFloat(lookup::read_only, kOptTrack, m_schrittweite, 1);
  application->LookupInt(lookup::read_only, kOptCodepage, m_codepage, 0);
  application->LookupInt(lookup::read_only, kOptZeitzone, m_zeitzonenModus, 0);
  application->LookupInt(lookup::read_only, kOptZeitzone, m_vorgabeZeitzone, 1);
  bool keineKnoten = false;
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupBool(lookup::read_only, kOptInhaltsknoten, keineKnoten, 0);
  m_keineInhaltsknoten = keineKnoten ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    CString name;
    application->LookupString(lookup::read_only, kOptErgebnisse, name, static_cast<std::size_t>(i));
    m_ergebnisNamen[i] = name.IsEmpty() || name == L"-" ? CString(kStandardName) : name;
  }
  m_workspaceOrdner = kOptionenKorvanOrdner;
  application->LookupFilename(lookup::read_only, kOptWorkspace, m_workspaceOrdner, kOptionenKorvanOrdner);
}

BOOL CProjektOptionenDialog::OnInitDialog() {
  Einlesen();
  CDialog3d::OnInitDialog();
  m_ordnerEdit.EnableFolderBrowseButton();
  m_ordnerEdit.SetWindowText(m_workspaceOrdner);

  m_formatCombo.ResetContent();
  m_formatCombo.AddItem(L"Html (Excel)", 1);
  m_formatCombo.AddItem(L"Json", 4);
  m_formatCombo.AddItem(L"Csv (UTF-8)", 2);
  m_formatCombo.AddItem(L"Csv (ANSI)", 3);
  m_formatCombo.AddItem(L"Text", 0);
  m_formatCombo.SelectItemData(m_exportFormat);

  const bool german = AfxGetResourceLanguage() == 1031;
  m_dezimalCombo.ResetContent();
  m_dezimalCombo.AddItem(german ? L". (Punkt)" : L". (point)", 0);
  m_dezimalCombo.AddItem(german ? L", (Komma)" : L", (comma)", 1);
  m_dezimalCombo.SetCurSel(m_dezimalTrenner);

  m_stellenSpin.SetRange(0, 10);
  StellenFreigeben();
  if (CWnd* unicode = GetDlgItem(IDC_OPT_UNICODE))
    unicode->EnableWindow(CSeaBase::GlobalWriteProtectionStatus() < 2);

  m_zeitzoneCombo.ResetContent();
  m_zeitzoneCombo.AddItem(LumetraSupport::Text(IDS_ZEITZONE_NICHT_GESETZT), -1);
  std::map<int, CString> zones;
  DateTimeFormat::GenerateTimezoneList(zones);
  for (const auto& [id, name] : zones)
    m_zeitzoneCombo.AddItem(name, id);
  m_zeitzoneCombo.SelectItemData(m_vorgabeZeitzone);
  return TRUE;
}

void CProjektOptionenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OPT_EXPORTFORMAT, m_formatCombo);
  DDX_Control(pDX, IDC_OPT_DEZIMALTRENNER, m_dezimalCombo);
  DDX_Control(pDX, IDC_OPT_ZEITZONE_VORGABE, m_zeitzoneCombo);
  DDX_Control(pDX, IDC_OPT_WORKSPACE_ORDNER, m_ordnerEdit);
  DDX_Control(pDX, IDC_OPT_STELLEN_SPIN, m_stellenSpin);
  DDX_Radio(pDX, IDC_OPT_SPALTEN, m_orientierung);
  DDX_Check(pDX, IDC_OPT_RUNDEN, m_runden);
  DDX_Text(pDX, IDC_OPT_STELLEN, m_stellen);
  DDX_Text(pDX, IDC_OPT_SPALTENTRENNER, m_spaltenTrenner);
  DDX_Check(pDX, IDC_OPT_TITEL, m_titel);
  DDX_Check(pDX, IDC_OPT_FESTE_SCHRITTE, m_festeSchritte);
  DDX_Text(pDX, IDC_OPT_SCHRITTWEITE, m_schrittweite);
  DDX_Text(pDX, IDC_OPT_CODEPAGE, m_codepage);
  DDX_Radio(pDX, IDC_OPT_ZEITZONE_LOKAL, m_zeitzonenModus);
  DDX_Check(pDX, IDC_OPT_KEINE_INHALTSKNOTEN, m_keineInhaltsknoten);
  for (int i = 0; i < 4; ++i)
    DDX_Text(pDX, kOptErgebnisIds[i], m_ergebnisNamen[i]);
  DDX_Text(pDX, IDC_OPT_WORKSPACE_ORDNER, m_workspaceOrdner);
  DDX_Check(pDX, IDC_OPT_EXTRAKTOR_FEHLER, m_extraktorFehler);
  DDX_Check(pDX, IDC_OPT_UNICODE, m_unicode);
  DDX_Check(pDX, IDC_OPT_AUTO_REFRESH, m_autoRefresh);
}

void CProjektOptionenDialog::OnRundenClicked() {
  UpdateData(TRUE);
  StellenFreigeben();
}

void CProjektOptionenDialog::StellenFreigeben() {
  if (CWnd* digits = GetDlgItem(IDC_OPT_STELLEN))
    digits->EnableWindow(m_runden != 0);
  if (m_stellenSpin.GetSafeHwnd())
    m_stellenSpin.EnableWindow(m_runden != 0);
}

void CProjektOptionenDialog::OnOK() {
  const CString vorOrdner = m_workspaceOrdner;
  const int vorFormat = m_exportFormat, vorOrientierung = m_orientierung, vorDezimal = m_dezimalTrenner;
  const CString vorTrenner = m_spaltenTrenner;
  const int vorRunden = m_runden, vorStellen = m_stellen, vorFest = m_festeSchritte, vorModus = m_zeitzonenModus;
  const float vorSchritt = m_schrittweite;
  CString vorNamen[4];
  for (int i = 0; i < 4; ++i)
    vorNamen[i] = m_ergebnisNamen[i];
  if (!UpdateData(TRUE))
    return;

  m_exportFormat = m_formatCombo.GetSelectedItemData(1);
  const int dezimal = m_dezimalCombo.GetCurSel();
  m_dezimalTrenner = dezimal < 0 ? 0 : dezimal;
  if (m_spaltenTrenner.IsEmpty())
    m_spaltenTrenner = L"; ";
  m_vorgabeZeitzone = m_zeitzoneCombo.GetSelectedItemData(-1);

  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    CString folder = m_workspaceOrdner.IsEmpty() ? CString(kOptionenKorvanOrdner) : m_workspaceOrdner;
    application->LookupFilename(lookup::write, kOptWorkspace, folder, kOptionenKorvanOrdner);
    application->Delete(kExportSchluessel);
    application->LookupSetString(kExportSchluessel, OptFormatWort(m_exportFormat), 0);
    application->LookupSetString(kExportSchluessel, m_orientierung == 1 ? L"rows" : L"cols", 1);
    application->LookupSetInt(kExportSchluessel, m_runden, 2);
    application->LookupSetInt(kExportSchluessel, m_stellen, 3);
    application->LookupSetString(kExportSchluessel, m_spaltenTrenner, 4);
    application->LookupSetInt(kExportSchluessel, m_dezimalTrenner, 5);
    application->LookupSetInt(kExportSchluessel, m_titel, 6);
    application->Delete(kOptTrack);
    application->LookupSetInt(kOptTrack, m_festeSchritte, 0);
    application->LookupSetFloat(kOptTrack, m_schrittweite, 1);
    application->LookupSetInt(kOptCodepage, m_codepage, 0);
    application->LookupSetInt(kOptZeitzone, m_zeitzonenModus, 0);
    application->LookupSetInt(kOptZeitzone, m_vorgabeZeitzone, 1);
    for (int i = 0; i < 4; ++i) {
      const CString& name = m_ergebnisNamen[i];
      const bool standard = name.IsEmpty() || name == L"-" || name == kStandardName;
      application->LookupSetString(kOptErgebnisse, standard ? CString(L"-") : name, static_cast<std::size_t>(i));
    }
  }
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupSetBool(kOptInhaltsknoten, m_keineInhaltsknoten == 1, 0);
  m_zeitzoneGeaendert = m_zeitzonenModus != vorModus;

  bool changed = m_workspaceOrdner != vorOrdner || m_exportFormat != vorFormat || m_orientierung != vorOrientierung ||
                 m_dezimalTrenner != vorDezimal || m_spaltenTrenner != vorTrenner || m_runden != vorRunden ||
                 m_stellen != vorStellen || m_festeSchritte != vorFest || m_schrittweite != vorSchritt ||
                 m_zeitzonenModus != vorModus;
  for (int i = 0; i < 4; ++i)
    changed = changed || m_ergebnisNamen[i] != vorNamen[i];
  if (changed)
    if (CLumetraApp* app = LumetraApp())
      app->SetProjectDirty(true);
  CDialog3d::OnOK();
}
