/*
 * Takes the user's choices from a modal dialog and joins the matching files into one target.
 * OnPopupDialog copies the module's settings into the dialog, takes them back on OK and calls
 * DateienVereinigen, which walks the source folder and hands each accepted file to
 * EineDateiAnhaengen. Create has to run first, as it makes the dialog and loads the stored
 * settings. Those are written back only once a joining has passed its first check, so a cancelled
 * dialog stores nothing.
 */
#include "varnholt/modules/SimpleStorageFiler.h"

#include "FilerResource.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

IMPLEMENT_DYNCREATE(CSimpleStorageFiler, CModule)

namespace {

const wchar_t kSimpleFilerDefaultFolder[] = L"C:\\tmp\\";

// Looks in the library's own resources first, then in the default ones; the text stays empty when
// neither holds the id.
CString SimpleFilerText(UINT id) {
  CString text;
  if (!text.LoadString(VarnholtDLL.hResource, id))
    text.LoadString(id);
  return text;
}

// An empty folder stays empty, since a lone backslash would mean the root of the current drive.
// "D:\data" becomes "D:\data\", and "D:\data\" is left alone.
void SimpleFilerEndWithSeparator(CString& folder) {
  if (!folder.IsEmpty() && folder.Right(1) != L"\\")
    folder += L"\\";
}

}  // namespace

// ------------------------------------------------------------- dialog 153

BEGIN_MESSAGE_MAP(CSimpleStorageFilerDlg, CDialog3d)
END_MESSAGE_MAP()

CSimpleStorageFilerDlg::CSimpleStorageFilerDlg(CWnd* parent) : CDialog3d(VarnholtDLL, IDD_SIMPLEFILER, parent) {}

CSimpleStorageFilerDlg::~CSimpleStorageFilerDlg() = default;

void CSimpleStorageFilerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SIMPLEFILER_FILTER, m_filter);
  DDX_Text(pDX, IDC_SIMPLEFILER_SOURCE, m_quelle);
  DDX_Check(pDX, IDC_SIMPLEFILER_DELETE, m_loeschen);
  DDX_Text(pDX, IDC_SIMPLEFILER_TARGET_FILE, m_zielDatei);
  DDX_Text(pDX, IDC_SIMPLEFILER_TARGET_FOLDER, m_zielVerzeichnis);
}

// Each early return leaves the dialog open for correction. A file name of blanks only counts as
// missing, because the trimming comes before the checks. Another UpdateData(TRUE) after this would
// replace the trimmed and completed texts with the raw contents of the controls.
void CSimpleStorageFilerDlg::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_zielDatei.Trim(L" ");
  m_quelle.Trim(L" ");
  if (m_zielDatei.IsEmpty()) {
    Meldung(IDS_SIMPLEFILER_NO_FILE_NAME);
    return;
  }
  if (m_quelle.IsEmpty() || m_zielVerzeichnis.IsEmpty()) {
    Meldung(IDS_SIMPLEFILER_NO_FOLDERS);
    return;
  }
  // OnPopupDialog puts folder and file name together without adding a separator, so it has to be
  // in place here.
  SimpleFilerEndWithSeparator(m_quelle);
  SimpleFilerEndWithSeparator(m_zielVerzeichnis);
  // The texts stay as taken here: no second exchange.
  EndDialog(IDOK);
}

int CSimpleStorageFilerDlg::Meldung(UINT textId) { return AfxMessageBox(SimpleFilerText(textId), MB_OK); }

// ------------------------------------------------------------- the module

CSimpleStorageFiler::CSimpleStorageFiler() = default;

CSimpleStorageFiler::~CSimpleStorageFiler() {
  if (m_dialog && m_dialog->GetSafeHwnd())
    m_dialog->DestroyWindow();
}

void CSimpleStorageFiler::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  // The defaults are set before the read, so they remain in force when there is no application sea
  // to read from.
  m_quelle = kSimpleFilerDefaultFolder;
  m_zielVerzeichnis = kSimpleFilerDefaultFolder;
  m_filter = L"*.rdt";
  Parameter(lookup::read);
  m_dialog = std::make_unique<CSimpleStorageFilerDlg>();
}

// The keys follow the instance name without a hyphen.
void CSimpleStorageFiler::Parameter(lookup::mode mode) {
  // For an instance named "Filer1" the source folder is kept under "Filer1Quelle". Without a sea
  // the members keep their values and nothing is stored.
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  sea->LookupString(mode, Name() + L"Quelle", m_quelle);
  sea->LookupString(mode, Name() + L"Ziel", m_zielVerzeichnis);
  sea->LookupString(mode, Name() + L"Filter", m_filter);
  sea->LookupInt(mode, Name() + L"Optionen", m_optionen);
}

INT_PTR CSimpleStorageFiler::DialogZeigen() { return m_dialog->DoModal(); }

int CSimpleStorageFiler::Meldung(const CString& text, UINT typ) { return AfxMessageBox(text, typ); }

void CSimpleStorageFiler::OnPopupDialog() {
  if (!m_dialog)
    return;
  m_dialog->m_quelle = m_quelle;
  m_dialog->m_zielVerzeichnis = m_zielVerzeichnis;
  m_dialog->m_filter = m_filter;
  // Any non-zero option shows as a ticked box. The target name starts empty each time, and the
  // dialog's OnOK insists on one, so an earlier target is not reused by accident.
  m_dialog->m_loeschen = m_optionen != 0 ? 1 : 0;
  m_dialog->m_zielDatei.Empty();
  if (DialogZeigen() != IDOK)
    return;
  m_quelle = m_dialog->m_quelle;
  m_zielVerzeichnis = m_dialog->m_zielVerzeichnis;
  m_filter = m_dialog->m_filter;
  // The dialog holds the bare file name, the module the full path: "C:\tmp\" and "all.rdt" give
  // "C:\tmp\all.rdt".
  m_zielDatei = m_zielVerzeichnis + m_dialog->m_zielDatei;
  m_optionen = m_dialog->m_loeschen;
  const int count = DateienVereinigen();
  CString text;
  text.Format(L"%d %s", count, SimpleFilerText(IDS_SIMPLEFILER_DONE).GetString());
  Meldung(text, MB_OK | MB_ICONINFORMATION);
}

int CSimpleStorageFiler::DateienVereinigen() {
  if (m_optionen == 0 && m_quelle == m_zielVerzeichnis) {
    Meldung(L"Achtung: Quell- und Zielverzeichnis sind identisch,\nund die Quelldateien sollen nicht gel\x00F6scht "
            L"werden.\nDies f\x00FChrt zu einer Schleife.\nOperation wird nicht ausgef\x00FChrt.",
            MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  Parameter(lookup::write);
  // The target is held exclusively, so that it skips itself when it lies
  // in the source folder. Its content is not judged: any file may be joined.
  CArchivAnhaengen ziel;
  if (!ziel.Oeffnen(m_zielDatei, CArchivAnhaengen::Unbesehen))
    return 0;
  // This method is public and m_quelle may come straight from the stored settings, without the
  // separator the dialog adds, so it is ensured again on a copy.
  CString ordner = m_quelle;
  SimpleFilerEndWithSeparator(ordner);
  const CString muster = ordner + m_filter;
  WIN32_FIND_DATAW gefunden;
  HANDLE suche = FindFirstFileW(muster, &gefunden);
  if (suche == INVALID_HANDLE_VALUE)
    return 0;
  PrWin::Output(PrWin::General, L"Files aus %s sammeln...\n", muster);
  int count = 0;
  do {
    // Accepted are files whose only attribute is NORMAL and files with the ARCHIVE bit. Read-only
    // plus archive (0x21) passes, read-only alone (0x01) is skipped.
    const DWORD a = gefunden.dwFileAttributes;
    if ((a & FILE_ATTRIBUTE_DIRECTORY) || !(a == FILE_ATTRIBUTE_NORMAL || (a & FILE_ATTRIBUTE_ARCHIVE)))
      continue;
    const int result = EineDateiAnhaengen(ziel, ordner + gefunden.cFileName);
    if (result > 0)
      ++count;
    if (result < 0)
      break;
  } while (FindNextFileW(suche, &gefunden));
  FindClose(suche);
  ziel.Schliessen();
  PrWin::Output(PrWin::General, L"%d Files in %s vereiningt.\n", count, m_zielDatei);
  return count;
}

int CSimpleStorageFiler::EineDateiAnhaengen(CArchivAnhaengen& ziel, const CString& pfad) {
  CFile quelle;
  // The exclusive open fails for a file in use elsewhere; such a file is skipped with 0 and the
  // loop goes on.
  if (!quelle.Open(pfad, CFile::modeRead | CFile::shareExclusive))
    return 0;
  // A target that takes no more bytes ends the joining; it is cut back to
  // the files joined so far and the source stays.
  try {
    ziel.DateiAnhaengen(quelle);
  } catch (CFileException* e) {
    wchar_t text[1000] = L"";
    e->GetErrorMessage(text, 1000);
    e->Delete();
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", CString(text));
    return -1;
  }
  // The exclusive handle has to be closed before the delete below, which would otherwise fail on
  // the file still open here.
  quelle.Close();
  if (!ziel.Festschreiben()) {
    // The exception object serves only to turn the system error into text. It is a local that is
    // never thrown, so unlike the caught one above it needs no Delete.
    const CFileException fehler(CFileException::OsErrorToException(static_cast<LONG>(ziel.Fehler())),
                                static_cast<LONG>(ziel.Fehler()), m_zielDatei);
    wchar_t text[1000] = L"";
    fehler.GetErrorMessage(text, 1000);
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", CString(text));
    return -1;
  }
  PrWin::Output(PrWin::General, L"\t%s\n", pfad);
  // Deleting comes last, after Festschreiben has succeeded. A failed delete returns -1 and so ends
  // the joining, although this file's bytes are already in the target.
  if (m_optionen != 0 && !DeleteFileW(pfad)) {
    PrWin::Output(PrWin::General, L"Datei %s kann nicht geloescht werden!\n", pfad);
    CString text = SimpleFilerText(IDS_SIMPLEFILER_NOT_DELETED);
    // Replace rather than Format, so a percent sign in the path is not taken as a format
    // specification.
    text.Replace(L"%s", pfad);
    Meldung(text, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  return 1;
}
