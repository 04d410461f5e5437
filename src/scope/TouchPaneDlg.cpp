/*
 * Runs a modal dialog whose buttons act on one pane and its scope. On opening, WerteLesen copies
 * the current state into m_werte and InSteuerelemente puts it on the check buttons. A click goes
 * the other way: AusSteuerelementen reads the checks back and the handler writes its one value to
 * the scope. The running spectrogram belongs to the pane, which decides its state itself.
 * kCheckIds and the two local arrays called werte share one index order and must be changed
 * together.
 */
#include "scope/TouchPaneDlg.h"

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"

namespace {

// The check buttons in the order of CnTouchPaneDlg::Werte.
constexpr UINT kCheckIds[6] = {IDC_STP_DOPPELTIPP, IDC_STP_ABS_X,  IDC_STP_GLOBALE_Y,
                               IDC_STP_DURCHLAUF,  IDC_STP_TREPPE, IDC_STP_EINFRIEREN};

}  // namespace

IMPLEMENT_DYNAMIC(CnTouchPaneDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CnTouchPaneDlg, CDialogEx)
  ON_BN_CLICKED(IDC_STP_AUTOSCALE, OnAutoscale)
  ON_BN_CLICKED(IDC_STP_SKALA_MERKEN, OnSkalaMerken)
  ON_BN_CLICKED(IDC_STP_SKALA_SETZEN, OnSkalaSetzen)
  ON_BN_CLICKED(IDC_STP_DOPPELTIPP, OnDoppeltipp)
  ON_BN_CLICKED(IDC_STP_ABS_X, OnAbsX)
  ON_BN_CLICKED(IDC_STP_GLOBALE_Y, OnGlobaleY)
  ON_BN_CLICKED(IDC_STP_DURCHLAUF, OnDurchlauf)
  ON_BN_CLICKED(IDC_STP_TREPPE, OnTreppe)
  ON_BN_CLICKED(IDC_STP_EINFRIEREN, OnEinfrieren)
END_MESSAGE_MAP()

CnTouchPaneDlg::CnTouchPaneDlg(CnScopeWndBase* pane)
    : CDialogEx(IDD_SCOPE_TOUCH, pane), m_pane(pane), m_scope(pane ? pane->DasScope() : nullptr) {}

INT_PTR CnTouchPaneDlg::DoModal() {
  // The switch is a local object, so it holds for the whole modal loop until CDialogEx::DoModal
  // returns.
  CSwitchResourceDefault resources(ScopeDLL.hResource);
  return CDialogEx::DoModal();
}

BOOL CnTouchPaneDlg::OnInitDialog() {
  CSwitchResourceDefault resources(ScopeDLL.hResource);
  CDialogEx::OnInitDialog();
  WerteLesen();
  CFont* schrift = GetFont();
  m_autoscale.SubclassDlgItem(IDC_STP_AUTOSCALE, this);
  m_autoscale.SetFont(schrift);
  for (int i = 0; i < 6; ++i) {
    m_checks[i].SubclassDlgItem(kCheckIds[i], this);
    m_checks[i].SetFont(schrift);
    m_checks[i].SetImage(IDB_SCOPE_TOUCH_AUS);
    m_checks[i].SetCheckedImage(IDB_SCOPE_TOUCH_AN);
  }
  // Comes last, so that the check states reach buttons that are already subclassed and have both
  // images.
  InSteuerelemente();
  return TRUE;
}

void CnTouchPaneDlg::WerteLesen() {
  // Without a scope m_werte keeps its defaults, all false.
  if (!m_scope)
    return;
  const CnScope& s = *m_scope;
  m_werte.doppeltipp = s.m_autoscaleDoppeltipp;
  m_werte.absX = s.m_absX;
  m_werte.globaleY = s.m_globaleY;
  m_werte.durchlauf = m_pane->DurchlaufSpektrogramm();
  // m_treppe is not a plain switch: any value but 0 shows as checked.
  m_werte.treppe = s.m_treppe != 0;
  m_werte.eingefroren = s.m_eingefroren;
}

void CnTouchPaneDlg::InSteuerelemente() {
  const bool werte[6] = {m_werte.doppeltipp, m_werte.absX,   m_werte.globaleY,
                         m_werte.durchlauf,  m_werte.treppe, m_werte.eingefroren};
  for (int i = 0; i < 6; ++i)
    CheckDlgButton(kCheckIds[i], werte[i] ? BST_CHECKED : BST_UNCHECKED);
}

void CnTouchPaneDlg::AusSteuerelementen() {
  bool* werte[6] = {&m_werte.doppeltipp, &m_werte.absX,   &m_werte.globaleY,
                    &m_werte.durchlauf,  &m_werte.treppe, &m_werte.eingefroren};
  // All six are read although a handler uses just one. Only BST_CHECKED counts as on; an
  // indeterminate button would read as off.
  for (int i = 0; i < 6; ++i)
    *werte[i] = IsDlgButtonChecked(kCheckIds[i]) == BST_CHECKED;
}

void CnTouchPaneDlg::OnAutoscale() { m_scope->AutoscaleAusfuehren(7, -1); }

// The two scale buttons close the dialog after acting; the other buttons leave it open for further
// clicks.
void CnTouchPaneDlg::OnSkalaMerken() {
  m_scope->SkalaMerken();
  EndDialog(IDOK);
}

void CnTouchPaneDlg::OnSkalaSetzen() {
  m_scope->SkalaWiederherstellen();
  EndDialog(IDOK);
}

void CnTouchPaneDlg::OnDoppeltipp() {
  AusSteuerelementen();
  m_scope->m_autoscaleDoppeltipp = m_werte.doppeltipp;
}

void CnTouchPaneDlg::OnAbsX() {
  AusSteuerelementen();
  m_scope->m_absX = m_werte.absX;
  // m_absX is a bare field, so writing it repaints nothing by itself.
  m_scope->KurvenNeuMalen();
}

void CnTouchPaneDlg::OnGlobaleY() {
  AusSteuerelementen();
  m_scope->GlobaleYAchseSetzen(m_werte.globaleY);
}

// The running spectrogram whatever the pane's popup variant offers; the
// check then shows what the pane made of it (a 3-D spectrogram pane keeps
// it off).
void CnTouchPaneDlg::OnDurchlauf() {
  AusSteuerelementen();
  // Takes no value: the new state comes from the pane and not from the check, so m_werte is read
  // afresh afterwards.
  m_pane->DurchlaufUmschalten();
  WerteLesen();
  InSteuerelemente();
}

void CnTouchPaneDlg::OnTreppe() {
  AusSteuerelementen();
  m_scope->TreppenDarstellung(m_werte.treppe);
}

void CnTouchPaneDlg::OnEinfrieren() {
  AusSteuerelementen();
  m_scope->m_eingefroren = m_werte.eingefroren;
}
