/*
 * Lets the user switch a scope's two cursors on and off, type their positions and read the curves'
 * values at each, plus the differences. The cursor manager holds the real state; the members here
 * are a copy that data exchange moves to and from the controls. ReadCursorData fetches that state,
 * ApplyCursorData sends it back and has the curves redrawn, and RefreshLists updates the three
 * lists from the manager's arrays through FillList. An open flag, set while the window is
 * initialised and cleared before it is destroyed, gates the refreshes and the focus handler.
 */
#include "scope/CursorVerwalterDialog.h"

#include <dovrane/LibMgr.h>

#include <sivrane/Edges.h>

#include <algorithm>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/CursorVerwalter.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

namespace {

constexpr COLORREF kSummeText = RGB(80, 80, 80);
constexpr COLORREF kSummeHintergrund = RGB(220, 220, 220);
// Curve ids start at 1, which leaves row data 0 free for the position row of the difference list.
constexpr int kErsteKurve = 1;

void ZeileFaerben(CXListCtrl& liste, int zeile, COLORREF farbe) {
  liste.SetRowColors(zeile, CnCursorVerwalterDialog::TextFarbe(farbe), farbe);
}

}  // namespace

IMPLEMENT_DYNAMIC(CnCursorVerwalterDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CnCursorVerwalterDialog, CDialog3d)
  ON_BN_CLICKED(IDC_CV_CURSOR1, OnCursorKlick)
  ON_BN_CLICKED(IDC_CV_CURSOR2, OnCursorKlick)
  ON_EN_KILLFOCUS(IDC_CV_POSITION1, OnPositionVerlassen)
  ON_EN_KILLFOCUS(IDC_CV_POSITION2, OnPositionVerlassen)
  ON_BN_CLICKED(IDC_CV_UPDATE_FARBEN, OnFarbenAktualisieren)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CnCursorVerwalterDialog::CnCursorVerwalterDialog(CnScope* scope, CnCursorVerwalter* cursors, CWnd* parent)
    : CDialog3d(ScopeDLL, IDD_CURSORVERWALTER, parent), m_cursors(cursors), m_scope(scope) {}

// The window goes while the list and edit members still exist; the base destructor runs only after
// they are gone.
CnCursorVerwalterDialog::~CnCursorVerwalterDialog() { FensterZerstoeren(); }

// Picks black or white text by weighted brightness. The weights add up to 1000, so the limit of
// 130000 stands for a grey level of 130: grey 130 still gets white text, grey 131 black. Strong
// red or green gets black whatever the sum: pure red reaches only 76245 but passes r > 230, while
// pure blue with 29070 gets white.
COLORREF CnCursorVerwalterDialog::TextFarbe(COLORREF h) {
  const int r = GetRValue(h);
  const int g = GetGValue(h);
  const int b = GetBValue(h);
  return 587 * g + 299 * r + 114 * b > 130000 || r > 230 || g > 210 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// ---- opening and closing

void CnCursorVerwalterDialog::Show() {
  if (!m_offen) {
    // With the flag still clear this only loads the members, so the values are ready when the
    // dialog is created.
    ReadCursorData();
    CSwitchResourceDefault resources(ScopeDLL.hResource);
    if (DisplayDialog()) {
      m_offen = true;
      ShowWindow(SW_SHOW);
      RefreshLists();
    }
    return;
  }
  // Already open: the values are refreshed and the window is raised where it stands, with its
  // position and size kept.
  RefreshLists();
  if (GetSafeHwnd())
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

// The flag is cleared before the window is destroyed, because an edit box losing the focus on the
// way down would otherwise make OnPositionVerlassen apply its text once more.
void CnCursorVerwalterDialog::Freigeben() {
  m_offen = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CnCursorVerwalterDialog::FensterZerstoeren() { Freigeben(); }

// The base OnOK is not called: it would end in EndDialog, which only hides a modeless dialog and
// leaves its window alive.
void CnCursorVerwalterDialog::OnOK() {
  ApplyCursorData();
  Freigeben();
}

// Esc applies nothing.
void CnCursorVerwalterDialog::OnCancel() { Freigeben(); }

BOOL CnCursorVerwalterDialog::OnInitDialog() {
  // The base call comes first because its data exchange binds the list members to their controls;
  // columns can be added only after that.
  CDialog3d::OnInitDialog();
  m_tooltip.Create(this);
  m_tooltip.Activate(TRUE);
  for (CXListCtrl* liste : {&m_liste1, &m_liste2}) {
    liste->AddColumn(L"Name", LVCFMT_LEFT, 60);
    liste->AddColumn(L"Wert", LVCFMT_RIGHT, 40);
    SpaltenAnpassen(*liste);
  }
  // FillList addresses these columns by index: 0 name, 1 difference, 2 minimum, 3 maximum. A
  // change of order here must be made there too.
  m_differenz.AddColumn(ScopeStringLaden(IDS_SCOPE_CURSOR_NAME), LVCFMT_LEFT, 100);
  for (const wchar_t* titel : {L"Diff", L"Min", L"Max"})
    m_differenz.AddColumn(titel, LVCFMT_RIGHT, 100);
  SpaltenAnpassen(m_differenz);

  // Anchors for resizing: the cursor lists share the upper half side by side, the difference list
  // takes the lower half across the full width, and the button row stays at the bottom.
  D3dLayoutChild(IDC_CV_HINWEIS1, CEdges::TOP() | CEdges::LEFT_RIGHT());
  D3dLayoutChild(IDC_CV_HINWEIS2, CEdges::TOP() | CEdges::LEFT_RIGHT());
  D3dLayoutChild(IDC_CV_CURSOR1, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_CV_POSITION1, CEdges::TOP() | CEdges::HORI_CENTER());
  D3dLayoutChild(IDC_CV_LISTE1, CEdges::TOP_HALF() | CEdges::LEFT_HALF());
  D3dLayoutChild(IDC_CV_CURSOR2, CEdges::TOP() | CEdges::HORI_CENTER());
  D3dLayoutChild(IDC_CV_POSITION2, CEdges::TOP() | CEdges::RIGHT());
  D3dLayoutChild(IDC_CV_LISTE2, CEdges::TOP_HALF() | CEdges::RIGHT_HALF());
  D3dLayoutChild(IDC_CV_DIFFERENZ, CEdges::BOTTOM_HALF() | CEdges::LEFT_RIGHT());
  D3dLayoutChild(IDC_CV_UPDATE_FARBEN, CEdges::BOTTOM() | CEdges::LEFT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM() | CEdges::RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // Set here and not only in Show, since ReadCursorData stops short of the controls while the flag
  // is clear, and they would not be enabled to match the cursors.
  m_offen = true;
  ReadCursorData();
  return TRUE;
}

void CnCursorVerwalterDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CV_LISTE1, m_liste1);
  DDX_Control(pDX, IDC_CV_LISTE2, m_liste2);
  DDX_Control(pDX, IDC_CV_DIFFERENZ, m_differenz);
  DDX_Control(pDX, IDC_CV_POSITION1, m_edit1);
  DDX_Control(pDX, IDC_CV_POSITION2, m_edit2);
  DDX_Check(pDX, IDC_CV_CURSOR1, m_cursor1);
  DDX_Check(pDX, IDC_CV_CURSOR2, m_cursor2);
  DDX_Text(pDX, IDC_CV_POSITION1, m_x1);
  DDX_Text(pDX, IDC_CV_POSITION2, m_x2);
}

BOOL CnCursorVerwalterDialog::PreTranslateMessage(MSG* pMsg) {
  // A tooltip control sees the mouse only through relayed messages. The handle is tested because
  // messages can pass here before OnInitDialog has created it.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// ---- the cursor data

void CnCursorVerwalterDialog::ReadCursorData() {
  m_cursor1 = m_cursors->CursorAn(0) ? 1 : 0;
  m_cursor2 = m_cursors->CursorAn(1) ? 1 : 0;
  m_x1 = m_cursors->CursorX(0);
  m_x2 = m_cursors->CursorX(1);
  // Without a window only the members are filled; Show relies on this when it reads before
  // creating the dialog.
  if (!m_offen || !GetSafeHwnd())
    return;
  SteuerelementeFreigeben();
  UpdateData(FALSE);
}

// Edit and list of a cursor by its on flag; the difference list needs both.
void CnCursorVerwalterDialog::SteuerelementeFreigeben() {
  m_edit1.EnableWindow(m_cursor1 != 0);
  m_liste1.EnableWindow(m_cursor1 != 0);
  m_edit2.EnableWindow(m_cursor2 != 0);
  m_liste2.EnableWindow(m_cursor2 != 0);
  m_differenz.EnableWindow(m_cursor1 && m_cursor2);
}

// Sends the controls' contents to the manager. Both flags and both positions are read together, so
// one call applies any change the user made. The manager must have the new values before the
// curves are redrawn and the cursors counted and evaluated, as these steps work on its state.
void CnCursorVerwalterDialog::ApplyCursorData() {
  if (!GetSafeHwnd())
    return;
  // A position that is not a number is refused with the framework's message.
  if (!UpdateData(TRUE))
    return;
  m_cursors->CursorenUebernehmen(m_cursor1 != 0, m_x1, m_cursor2 != 0, m_x2);
  SteuerelementeFreigeben();
  m_scope->KurvenNeuMalen();
  m_cursors->AktiveCursorZaehlen();
  m_cursors->CursorAuswerten(-1);
}

// One handler serves both check boxes, as applying reads them both anyway.
void CnCursorVerwalterDialog::OnCursorKlick() { ApplyCursorData(); }

void CnCursorVerwalterDialog::OnPositionVerlassen() {
  if (m_offen)
    ApplyCursorData();
}

// ---- the lists

void CnCursorVerwalterDialog::RefreshLists() {
  // The on flags come from the manager and not from the check box members. Index 0 and 1 are the
  // cursors, 2 their difference. The list of a cursor that is off is emptied, so its rows are
  // created and coloured anew when it returns.
  if (!m_offen || !GetSafeHwnd())
    return;
  const bool an1 = m_cursors->CursorAn(0);
  const bool an2 = m_cursors->CursorAn(1);
  if (an1)
    FillList(m_liste1, m_cursors->Zustaende(0), m_cursors->Werte(0), false);
  else
    m_liste1.DeleteAllItems();
  if (an2)
    FillList(m_liste2, m_cursors->Zustaende(1), m_cursors->Werte(1), false);
  else
    m_liste2.DeleteAllItems();
  if (an1 && an2)
    FillList(m_differenz, m_cursors->Zustaende(2), m_cursors->Werte(2), false);
  else
    m_differenz.DeleteAllItems();
}

// FillList normally leaves the colours of existing rows alone; this passes true to have them taken
// from the curves again. Values are rewritten on the way.
void CnCursorVerwalterDialog::OnFarbenAktualisieren() {
  const bool an1 = m_cursors->CursorAn(0);
  const bool an2 = m_cursors->CursorAn(1);
  if (an1)
    FillList(m_liste1, m_cursors->Zustaende(0), m_cursors->Werte(0), true);
  if (an2)
    FillList(m_liste2, m_cursors->Zustaende(1), m_cursors->Werte(1), true);
  if (an1 && an2)
    FillList(m_differenz, m_cursors->Zustaende(2), m_cursors->Werte(2), true);
}

// Updates a list in place. Both arrays are indexed by curve id: state 0 means no row, 2 a valid
// value, anything else a row showing "n/a". Rows are found by their item data and never by
// position, so their order in the list does not matter.
void CnCursorVerwalterDialog::FillList(CXListCtrl& liste, const unsigned* zustaende, const float* werte,
                                       bool umfaerben) {
  const bool differenz = &liste == &m_differenz;
  // Batch mode must be switched off again at the end, so no path may return in between; the loop
  // leaves early only by continue.
  liste.SetBatchInsertMode(true);
  bool hinzu = false;
  CString text;
  if (differenz) {
    int zeile = liste.FindDataItem(static_cast<__int64>(kPositionsZeile));
    if (zeile < 0) {
      zeile = liste.AddItem(L"Position");
      liste.SetItemData(zeile, static_cast<__int64>(kPositionsZeile));
      hinzu = true;
    }
    // Widened to double before subtracting. With x1 = 2 and x2 = 5 the row reads 3, 2, 5; the
    // first figure turns negative when cursor 2 lies left of cursor 1.
    m_scope->WertFormatieren(static_cast<double>(m_x2) - m_x1, 1, text, true);
    liste.SetItemText(zeile, 1, text);
    m_scope->WertFormatieren(m_x1, 1, text, true);
    liste.SetItemText(zeile, 2, text);
    m_scope->WertFormatieren(m_x2, 1, text, true);
    liste.SetItemText(zeile, 3, text);
  }
  int anzahl = 0;
  float kleinster = 0.0f;
  float groesster = 0.0f;
  for (int id = kErsteKurve; id < CnCursorVerwalter::kKurvenIds; ++id) {
    int zeile = liste.FindDataItem(static_cast<__int64>(id));
    if (zustaende[id] == 0) {
      if (zeile >= 0)
        liste.DeleteItem(zeile);
      continue;
    }
    // The curve is looked up only for a new row or a recolouring. An id without a curve gets no
    // new row, and its value stays out of the minimum and maximum.
    if (zeile < 0 || umfaerben) {
      const CnScopeCurve* kurve = m_scope->FindeKurve(id);
      if (!kurve)
        continue;
      if (zeile < 0) {
        zeile = liste.AddItem(kurve->m_pDaten ? kurve->m_pDaten->Name() : L"");
        liste.SetItemData(zeile, static_cast<__int64>(id));
        hinzu = true;
        // A new row for a black curve keeps the list's own colours.
        if (kurve->m_farbe != RGB(0, 0, 0))
          ZeileFaerben(liste, zeile, kurve->m_farbe);
      } else {
        ZeileFaerben(liste, zeile, kurve->m_farbe);
      }
    }
    if (zustaende[id] == 2) {
      m_scope->WertFormatieren(werte[id], 2, text, true);
      liste.SetItemText(zeile, 1, text);
      if (differenz) {
        // The minimum and maximum come from two further arrays of the manager, indexed by the same
        // curve id.
        m_scope->WertFormatieren(m_cursors->Werte(3)[id], 2, text, false);
        liste.SetItemText(zeile, 2, text);
        m_scope->WertFormatieren(m_cursors->Werte(4)[id], 2, text, false);
        liste.SetItemText(zeile, 3, text);
      }
      // The first value seeds both, so the initial zeros never count: 3, 7 and 5 give 3 and 7, and
      // a spread of 4.
      kleinster = anzahl == 0 ? werte[id] : std::min(kleinster, werte[id]);
      groesster = anzahl == 0 ? werte[id] : std::max(groesster, werte[id]);
      ++anzahl;
    } else {
      liste.SetItemText(zeile, 1, L"n/a");
      if (differenz) {
        liste.SetItemText(zeile, 2, L"n/a");
        liste.SetItemText(zeile, 3, L"n/a");
      }
    }
  }
  if (!differenz) {
    int summe = liste.FindDataItem(static_cast<__int64>(kSummenZeile));
    // The spread needs two values. When curve rows were added, an existing spread row is deleted
    // too, so that it is added again after them.
    if (anzahl < 2 || (hinzu && summe >= 0)) {
      if (summe >= 0)
        liste.DeleteItem(summe);
      summe = -1;
    }
    if (anzahl >= 2) {
      if (summe < 0) {
        summe = liste.AddItem(L"[Max - Min]");
        liste.SetItemData(summe, static_cast<__int64>(kSummenZeile));
        liste.SetRowColors(summe, kSummeText, kSummeHintergrund);
      }
      m_scope->WertFormatieren(static_cast<double>(groesster) - kleinster, 2, text, true);
      liste.SetItemText(summe, 1, text);
    }
  }
  // Widths are fitted only after rows were added; a mere change of values leaves the columns
  // still.
  if (hinzu)
    SpaltenAnpassen(liste);
  liste.SetBatchInsertMode(false);
}

void CnCursorVerwalterDialog::SpaltenAnpassen(CXListCtrl& liste) {
  // Sizing messages can arrive during creation, before the lists are bound to their controls.
  if (!liste.GetSafeHwnd())
    return;
  for (int i = 0; i < liste.GetColumnCount(); ++i)
    liste.AutosizeColumnWidth(i);
}

void CnCursorVerwalterDialog::OnSize(UINT type, int cx, int cy) {
  // The base handles the new size first; the columns are fitted afterwards.
  CDialog3d::OnSize(type, cx, cy);
  for (CXListCtrl* liste : {&m_liste1, &m_liste2, &m_differenz})
    SpaltenAnpassen(*liste);
}
