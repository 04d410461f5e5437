// The archive filer as a module dialog: creation with its commands, the
// settings dialog 155 and the manual run with dialog 158.
#include <framework/framework.h>

#include <algorithm>
#include <vector>

#include "FilerResource.h"
#include "cadrimo/CommandNames.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/SeaBase.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/modules/GtrFiler.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

IMPLEMENT_DYNCREATE(CGtrFilerModuleDialog, CModuleDialog)

BEGIN_MESSAGE_MAP(CGtrFilerModuleDialog, CDialog3d)
  ON_BN_CLICKED(IDC_GTRFILER_ACTIVE, OnAktiv)
  ON_BN_CLICKED(IDC_GTRFILER_MOVE_ONLY, OnAktiv)
  ON_BN_CLICKED(IDC_GTRFILER_KEEP_SOURCES, OnAktiv)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_WEEK, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_DAY, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_WEEKDAY, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_TYPE, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_TYPE_WEEK, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_ONE_FILE, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_DAY_TYPE, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_DAY_BENCH, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_DAY_TYPE_BENCH, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_SORT_TYPE_WEEKS_DAYS, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_VERBOSE, OnSortierung)
  ON_BN_CLICKED(IDC_GTRFILER_MANUAL, OnZuFuss)
END_MESSAGE_MAP()

namespace {

const wchar_t kGtrFilerProblems[] = L"Problems occured.\n(See StdOut window)";

// The controls that only an active filer offers, and those of them that
// only gluing uses.
const int kGtrFilerActiveControls[] = {
    IDC_GTRFILER_MOVE_ONLY,          IDC_GTRFILER_SORT_WEEK,           IDC_GTRFILER_SORT_DAY,
    IDC_GTRFILER_SORT_TYPE,          IDC_GTRFILER_SORT_TYPE_WEEK,      IDC_GTRFILER_SORT_WEEKDAY,
    IDC_GTRFILER_SORT_ONE_FILE,      IDC_GTRFILER_SORT_DAY_TYPE,       IDC_GTRFILER_SORT_DAY_BENCH,
    IDC_GTRFILER_SORT_DAY_TYPE_BENCH, IDC_GTRFILER_SORT_TYPE_WEEKS_DAYS, IDC_GTRFILER_TARGET,
    IDC_GTRFILER_BASE_NAME,          IDC_GTRFILER_MAX_SIZE,            IDC_GTRFILER_KEEP_SOURCES};
// These four ids must also stand in the list above. For an inactive filer ControlsAnpassen returns
// before it reaches this list, so an id named only here would stay enabled.
const int kGtrFilerGluingControls[] = {IDC_GTRFILER_SORT_WEEKDAY, IDC_GTRFILER_SORT_ONE_FILE, IDC_GTRFILER_BASE_NAME,
                                       IDC_GTRFILER_MAX_SIZE};

}  // namespace

CGtrFilerModuleDialog::CGtrFilerModuleDialog() : CModuleDialog(VarnholtDLL, IDD_GTRFILER, nullptr, false) {
  m_zielVerzeichnis = CSeaBase::DefaultPath();
}

CGtrFilerModuleDialog::~CGtrFilerModuleDialog() {
  if (CCommandDispatcher* dispatcher = m_boundModule ? CommandDispatcher() : nullptr) {
    dispatcher->RemoveClient(mcSetSpecialMode, this);
    // The command text kept at registration is used again instead of being built anew from the
    // step number, so the removal names the same command that was added. An empty text means that
    // no step command was added.
    if (!m_schrittBefehl.IsEmpty())
      dispatcher->RemoveClient(m_schrittBefehl, this);
    dispatcher->RemoveClient(L"DieseMessungKleben", this);
    // The literal is split because c is a hex digit: written in one piece, the escape for the u
    // umlaut would swallow the letter after it.
    dispatcher->RemoveClient(L"KlebevorgangR\x00FC" L"ckg\x00E4ngig", this);
  }
  CloseWindow();
  // This object owns the raw buffer; array delete accepts null.
  delete[] m_chunkPuffer;
}

void CGtrFilerModuleDialog::Create(CModule* module) {
  CModuleDialog::Create(module);
  if (!module)
    return;
  // Must stay ahead of the registration below: m_schritt, as this call leaves it, picks the step
  // command.
  Informieren(1);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    const CString info = UserIfName();
    dispatcher->AddClient(mcSetSpecialMode, this, &CGtrFilerModuleDialog::OnSpecialMode, info);
    // Bound once: a step changed in the dialog counts from the next start.
    m_schrittBefehl = mcArchivePostProcessing::CommandText(static_cast<unsigned>(m_schritt));
    // A step without a command text is simply not registered; the other commands are.
    if (!m_schrittBefehl.IsEmpty())
      dispatcher->AddClient(m_schrittBefehl, this, &CGtrFilerModuleDialog::Datenverarbeitung, info);
    dispatcher->AddClient(L"DieseMessungKleben", this, &CGtrFilerModuleDialog::DieseMessungKleben_CD, info);
    dispatcher->AddClient(L"KlebevorgangR\x00FC" L"ckg\x00E4ngig", this,
                          &CGtrFilerModuleDialog::KlebevorgangRueckgaengig_CD, info);
  }
  m_leser = std::make_unique<CGtrExtraktor>();
  m_leser->Initialisieren(true);
}

// ------------------------------------------------------------- the dialog

void CGtrFilerModuleDialog::OpenDialog() {
  // The dialog edits a copy of the step, so OnOK can compare it with m_schritt, from which the
  // registered command was built.
  m_schrittAnzeige = m_schritt;
  DisplayDialog();
}

BOOL CGtrFilerModuleDialog::OnInitDialog() {
  const BOOL result = CModuleDialog::OnInitDialog();
  if (m_zielEdit.SubclassDlgItem(IDC_GTRFILER_TARGET, this))
    m_zielEdit.EnableFolderBrowseButton();
  // The range holds for the spin arrows only. A number typed into the step field can lie outside
  // it, so OnOK clamps it again.
  if (m_schrittSpin.SubclassDlgItem(IDC_GTRFILER_STEP_SPIN, this))
    m_schrittSpin.SetRange(static_cast<short>(mcArchivePostProcessing::FirstStep),
                           static_cast<short>(mcArchivePostProcessing::LastStep));
  ControlsAnpassen();
  return result;
}

void CGtrFilerModuleDialog::DoDataExchange(CDataExchange* pDX) {
  CModuleDialog::DoDataExchange(pDX);
  // DDX_Check works on int, so the bool members travel through locals. They are written back only
  // when the dialog is being read; filling the controls leaves them alone.
  int aktiv = m_aktiv, nurVerschieben = m_nurVerschieben, behalten = m_quellenBehalten, verbose = m_verbose,
      popups = m_popups;
  DDX_Check(pDX, IDC_GTRFILER_ACTIVE, aktiv);
  DDX_Check(pDX, IDC_GTRFILER_MOVE_ONLY, nurVerschieben);
  DDX_Check(pDX, IDC_GTRFILER_KEEP_SOURCES, behalten);
  DDX_Check(pDX, IDC_GTRFILER_VERBOSE, verbose);
  DDX_Check(pDX, IDC_GTRFILER_POPUPS, popups);
  // The sort buttons are one group in template order, whatever their ids.
  DDX_Radio(pDX, IDC_GTRFILER_SORT_WEEK, m_sortierung);
  DDX_Text(pDX, IDC_GTRFILER_BASE_NAME, m_basisName);
  DDX_Text(pDX, IDC_GTRFILER_TARGET, m_zielVerzeichnis);
  DDX_Text(pDX, IDC_GTRFILER_LAST_FILE, m_letzteDatei);
  DDX_Text(pDX, IDC_GTRFILER_GLUED_TO, m_geklebtNach);
  DDX_Text(pDX, IDC_GTRFILER_MAX_SIZE, m_maxGroesse);
  DDX_Text(pDX, IDC_GTRFILER_STEP, m_schrittAnzeige);
  if (pDX->m_bSaveAndValidate) {
    m_aktiv = aktiv != 0;
    m_nurVerschieben = nurVerschieben != 0;
    m_quellenBehalten = behalten != 0;
    m_verbose = verbose != 0;
    m_popups = popups != 0;
    // DDX_Radio yields the index of the checked button in its group, 0 for the first one, and -1
    // when none is checked. The -1 is replaced so that the member names a sort order after every
    // read.
    if (m_sortierung < 0)
      m_sortierung = NachWoche;
  }
}

void CGtrFilerModuleDialog::ControlsAnAus(bool an) {
  for (int id : kGtrFilerActiveControls)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(an);
}

void CGtrFilerModuleDialog::ControlsAnpassen() {
  // Without a window there is nothing to enable; OnInitDialog calls this method again once the
  // controls exist.
  if (!GetSafeHwnd())
    return;
  ControlsAnAus(m_aktiv);
  if (!m_aktiv)
    return;
  // The second pass narrows the first. With an active filer that only moves, ControlsAnAus enables
  // all fifteen controls and this loop then disables the four that belong to gluing.
  for (int id : kGtrFilerGluingControls)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(!m_nurVerschieben);
}

void CGtrFilerModuleDialog::OnAktiv() {
  // The members must be read first, since ControlsAnpassen decides by them and not by the check
  // boxes.
  UpdateData(TRUE);
  ControlsAnpassen();
}

// Takes the click into the members at once, without waiting for OK. No control is enabled or
// disabled by these choices.
void CGtrFilerModuleDialog::OnSortierung() { UpdateData(TRUE); }

void CGtrFilerModuleDialog::OnOK() {
  // A failed validation keeps the dialog open, and nothing below runs.
  if (!UpdateData(TRUE))
    return;
  m_zielVerzeichnis.Trim();
  FileIO::ensureLimitedPath(m_zielVerzeichnis);
  m_maxGroesse = std::clamp(m_maxGroesse, 0, kMaxGroesseGrenze);
  // A typed step outside the range moves to the nearer end, as the spin control cannot prevent
  // such input.
  m_schrittAnzeige = std::clamp(m_schrittAnzeige, static_cast<int>(mcArchivePostProcessing::FirstStep),
                                static_cast<int>(mcArchivePostProcessing::LastStep));
  if (m_schrittAnzeige != m_schritt)
    Nachfrage(L"Changes of 'Archive post processing step'\nwill take effect only after program restart!",
              MB_OK | MB_ICONINFORMATION);
  // Called after trimming and clamping, so the values it meets are already within their limits.
  Informieren(2);
  CModuleDialog::OnOK();
}

int CGtrFilerModuleDialog::Nachfrage(const CString& text, UINT typ) { return AfxMessageBox(text, typ); }

// ------------------------------------------------------------- manual run

INT_PTR CGtrFilerModuleDialog::ZuFussDialogZeigen(CString& quellVerzeichnis) {
  // The filer is passed twice, as the object that files a single archive and as the parent window.
  // The folder comes back even after a cancel; the caller has to look at the result.
  CGtrFilerZuFussDialog dialog(this, this);
  dialog.m_quellVerzeichnis = quellVerzeichnis;
  const INT_PTR result = dialog.DoModal();
  quellVerzeichnis = dialog.m_quellVerzeichnis;
  return result;
}

void CGtrFilerModuleDialog::OnZuFuss() {
  // Reads the controls so that the manual run uses the settings now on screen, even if they were
  // not confirmed with OK.
  UpdateData(TRUE);
  CString quelle = CSeaBase::DefaultPath();
  if (ZuFussDialogZeigen(quelle) == IDOK)
    ZuFussVerzeichnis(quelle);
}

int CGtrFilerModuleDialog::ZuFussEineDatei(const CString& pfad) {
  // Both branches return the code that ZuFussVerzeichnis reads: 0 for a problem, -1 to end the
  // run. Keeping the sources turns the second argument of the move branch to false.
  return m_nurVerschieben ? EineDateiKleben(pfad, !m_quellenBehalten) : EinArchivKleben(pfad);
}

void CGtrFilerModuleDialog::ZuFussVerzeichnis(const CString& quellVerzeichnis) {
  CString ordner = quellVerzeichnis;
  FileIO::ensureLimitedPath(ordner);
  // The list is taken before the first glue, so that targets made in the
  // same folder are not filed again.
  std::vector<CString> dateien;
  WIN32_FIND_DATAW gefunden;
  // The call also fails when no file matches, which leaves the list empty and leads to the message
  // below.
  HANDLE suche = FindFirstFileW(ordner + L"*.rdt", &gefunden);
  if (suche != INVALID_HANDLE_VALUE) {
    do {
      const DWORD a = gefunden.dwFileAttributes;
      // FILE_ATTRIBUTE_NORMAL is valid only on its own, hence the comparison for equality. An
      // archive bit with read-only (0x21) is taken, read-only alone (0x01) is not.
      if (!(a & FILE_ATTRIBUTE_DIRECTORY) && (a == FILE_ATTRIBUTE_NORMAL || (a & FILE_ATTRIBUTE_ARCHIVE)))
        dateien.push_back(ordner + gefunden.cFileName);
    } while (FindNextFileW(suche, &gefunden));
    FindClose(suche);
  }
  if (dateien.empty()) {
    CString text = L"No archives (*.rdt) found in\n'%1'.";
    text.Replace(L"%1", ordner);
    Nachfrage(text, MB_OK | MB_ICONINFORMATION);
    return;
  }
  int bearbeitet = 0;
  bool probleme = false;
  for (const CString& datei : dateien) {
    // A 0 does not stop the loop. Results of 1, 0 and 1 give "2 files processed." with the problem
    // text added, unless m_popups is set.
    const int result = ZuFussEineDatei(datei);
    if (result != 0)
      ++bearbeitet;
    if (result == 0)
      probleme = true;
    if (result == -1) {
      if (!m_popups)
        Nachfrage(kGtrFilerProblems, MB_OK | MB_ICONEXCLAMATION);
      break;
    }
  }
  CString text;
  text.Format(L"%d %s", bearbeitet, L"files processed.");
  if (probleme && !m_popups)
    text += CString(L"\n") + kGtrFilerProblems;
  PrWin::Output(PrWin::General, PrWin::Notice, L"%s: %s\n", UserIfName(), text);
}

// ------------------------------------------------------------- dialog 158

BEGIN_MESSAGE_MAP(CGtrFilerZuFussDialog, CDialog3d)
  ON_BN_CLICKED(IDC_GTRFILER_MANUAL_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_GTRFILER_MANUAL_SINGLE, OnEinzeldatei)
END_MESSAGE_MAP()

CGtrFilerZuFussDialog::CGtrFilerZuFussDialog(CGtrFilerModuleDialog* filer, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_GTRFILER_MANUAL, parent), m_filer(filer) {}

BOOL CGtrFilerZuFussDialog::OnInitDialog() {
  const BOOL result = CDialog3d::OnInitDialog();
  // Filing a single archive is done by the filer, so without one the button is disabled.
  if (CWnd* single = GetDlgItem(IDC_GTRFILER_MANUAL_SINGLE))
    single->EnableWindow(m_filer != nullptr);
  return result;
}

void CGtrFilerZuFussDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_GTRFILER_MANUAL_FOLDER, m_quellVerzeichnis);
}

void CGtrFilerZuFussDialog::OnBrowse() {
  // Reads the folder field first, so that the picker opens in a folder just typed.
  UpdateData(TRUE);
  CFolderPickerDialog dialog(m_quellVerzeichnis, 0, this);
  dialog.GetOFN().lpstrTitle = L"Load archive files from this folder:";
  if (dialog.DoModal() != IDOK)
    return;
  // The picked path gets a closing backslash before it goes back into the folder field.
  m_quellVerzeichnis = dialog.GetPathName() + L"\\";
  UpdateData(FALSE);
}

void CGtrFilerZuFussDialog::OnEinzeldatei() {
  if (!m_filer)
    return;
  UpdateData(TRUE);
  CFileDialog dialog(TRUE, L"rdt", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     L"Measurem. Archives (*.rdt)|*.rdt|All Files (*.*)|*.*||", this);
  // The structure holds a bare pointer into the member's buffer, so the member must not change
  // until DoModal has returned.
  dialog.GetOFN().lpstrInitialDir = m_quellVerzeichnis;
  if (dialog.DoModal() != IDOK)
    return;
  m_filer->ZuFussEineDatei(dialog.GetPathName());
  // Ends with IDCANCEL although a file was handled: with IDOK, OnZuFuss would go on to file the
  // whole folder.
  EndDialog(IDCANCEL);
}
