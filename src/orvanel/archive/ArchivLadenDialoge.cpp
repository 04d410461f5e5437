/*
 * Asks for a name extension and shows the progress of a folder load. The question starts with the
 * extension last accepted in this run and replaces it only when OK passes the check in Geeignet.
 * The progress window is fed by its caller through m_gesamt and Aktualisieren, and reports a wish
 * to stop through m_stopGewuenscht.
 */
#include "orvanel/archive/ArchivLadenDialoge.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CNamenszusatzFragenDialog, CDialog3d)
IMPLEMENT_DYNAMIC(OrdnerLadenFortschrittDialog, CDialog3d)

namespace {
// One text for the whole program run, shared by every question.
CString& LetzterAkzeptierterZusatz() {
  static CString text;
  return text;
}
}  // namespace

CNamenszusatzFragenDialog::CNamenszusatzFragenDialog(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_NAMENSZUSATZ, parent), m_namenszusatz(LetzterAkzeptierterZusatz()) {}

// Only the blank is refused among the white space: a tab passes.
bool CNamenszusatzFragenDialog::Geeignet(const CString& extension) {
  // FindOneOf gives -1 when no listed character occurs: "Lauf 2" is refused for the blank at index
  // 4, "Lauf_2" passes.
  return !extension.IsEmpty() && extension.FindOneOf(L" :[]{}") < 0;
}

CString CNamenszusatzFragenDialog::LetzterZusatz() { return LetzterAkzeptierterZusatz(); }

BOOL CNamenszusatzFragenDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_NAMENSZUSATZ)))
    edit->SetSel(0, -1);
  return TRUE;
}

void CNamenszusatzFragenDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Text(dx, IDC_NAMENSZUSATZ, m_namenszusatz);
}

void CNamenszusatzFragenDialog::OnOK() {
  UpdateData(TRUE);
  if (!Geeignet(m_namenszusatz)) {
    AfxMessageBox(LoadDllString(IDS_NAMENSZUSATZ_UNGEEIGNET), MB_OK | MB_ICONSTOP);
    return;
  }
  // Reached only by a suitable text, so Cancel or a refusal keeps the earlier proposal.
  LetzterAkzeptierterZusatz() = m_namenszusatz;
  EndDialog(IDOK);
}

OrdnerLadenFortschrittDialog::OrdnerLadenFortschrittDialog(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_ORDNER_LADEN, parent) {}

OrdnerLadenFortschrittDialog::~OrdnerLadenFortschrittDialog() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void OrdnerLadenFortschrittDialog::Zeigen() {
  if (!m_gezeigt) {
    m_gezeigt = true;
    DisplayDialog();
  } else if (GetSafeHwnd()) {
    BringWindowToTop();
  }
}

void OrdnerLadenFortschrittDialog::Aktualisieren(const wchar_t* fileTitle, int loaded, int rejected) {
  m_aktuelleDatei = fileTitle ? fileTitle : L"";
  m_geladen = loaded;
  m_verworfen = rejected;
  // With m_gesamt 10, 6 loaded and 1 rejected, 3 remain; m_gesamt has to be set before the call.
  m_noch = m_gesamt - loaded - rejected;
  if (!m_gezeigt || !GetSafeHwnd())
    return;
  UpdateData(FALSE);
  // The loading goes on in this thread: repaint now, not after it.
  PumpPaintMessages(false);
}

void OrdnerLadenFortschrittDialog::Schliessen() {
  // Goes through OnOK and not OnCancel, so closing from code does not set the stop flag.
  if (m_gezeigt)
    OnOK();
}

void OrdnerLadenFortschrittDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Text(dx, IDC_ORDNER_GELADEN, m_geladen);
  DDX_Text(dx, IDC_ORDNER_VERWORFEN, m_verworfen);
  DDX_Text(dx, IDC_ORDNER_AKTUELL, m_aktuelleDatei);
  DDX_Text(dx, IDC_ORDNER_NOCH, m_noch);
}

// A modeless window: both buttons destroy it.
void OrdnerLadenFortschrittDialog::OnOK() {
  // Cleared so that Zeigen can open the window again and Aktualisieren only stores.
  m_gezeigt = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void OrdnerLadenFortschrittDialog::OnCancel() {
  m_stopGewuenscht = true;
  OnOK();
}
