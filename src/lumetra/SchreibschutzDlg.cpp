#include "lumetra/SchreibschutzDlg.h"

#include "resource.h"

namespace {

HICON Symbol(UINT id) {
  return static_cast<HICON>(
      ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

}  // namespace

BEGIN_MESSAGE_MAP(CSchreibschutzDlg, CDialogEx)
  ON_BN_CLICKED(IDC_SCHUTZ_GLOBAL, OnGlobalClicked)
  ON_BN_CLICKED(IDC_SCHUTZ_AKTUELL, OnAktuellClicked)
END_MESSAGE_MAP()

CSchreibschutzDlg::CSchreibschutzDlg(CWnd* parent) : CDialogEx(IDD_SCHREIBSCHUTZ, parent) {}

void CSchreibschutzDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCHUTZ_GLOBAL, m_global);
  DDX_Control(pDX, IDC_SCHUTZ_AKTUELL, m_aktuell);
  DDX_Control(pDX, IDC_SCHUTZ_FENSTER, m_fenster);
  DDX_Control(pDX, IDC_SCHUTZ_AUTOSPEICHERN, m_autoSpeichern);
  DDX_Check(pDX, IDC_SCHUTZ_GLOBAL, globalerSchutz);
  DDX_Check(pDX, IDC_SCHUTZ_AKTUELL, aktuellerSchutz);
  DDX_Check(pDX, IDC_SCHUTZ_FENSTER, fensterGesperrt);
  DDX_Check(pDX, IDC_SCHUTZ_AUTOSPEICHERN, autoSpeichern);
}

BOOL CSchreibschutzDlg::OnInitDialog() {
  globalerSchutz = globalVorgabe ? 1 : 0;
  CDialogEx::OnInitDialog();
  for (CMFCButton* button : {&m_global, &m_aktuell, &m_fenster}) {
    button->SetImage(Symbol(IDI_SCHUTZ_OFFEN));
    button->SetCheckedImage(Symbol(IDI_SCHUTZ_GESPERRT));
  }
  m_autoSpeichern.SetImage(Symbol(IDI_AUTOSPEICHERN_AUS));
  m_autoSpeichern.SetCheckedImage(Symbol(IDI_AUTOSPEICHERN_AN));
  if (globalVorgabe) {
    m_aktuell.EnableWindow(FALSE);
    m_fenster.EnableWindow(FALSE);
    m_autoSpeichern.EnableWindow(FALSE);
  } else {
    FensterSperreFreigeben();
  }
  UpdateData(FALSE);
  return TRUE;
}

// The global switch is configured outside the program: a click only shows
// the preset again.
void CSchreibschutzDlg::OnGlobalClicked() {
  globalerSchutz = globalVorgabe ? 1 : 0;
  UpdateData(FALSE);
}

void CSchreibschutzDlg::OnAktuellClicked() {
  UpdateData(TRUE);
  FensterSperreFreigeben();
}

// While the current protection holds, the window-position switch keeps its
// state.
void CSchreibschutzDlg::FensterSperreFreigeben() {
  m_fenster.EnableWindow(aktuellerSchutz == 0);
}
