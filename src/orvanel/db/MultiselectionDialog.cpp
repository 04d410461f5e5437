#include "orvanel/db/MultiselectionDialog.h"

#include <algorithm>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMultiselectionDialog, CDialog)
  ON_BN_CLICKED(IDC_QUERY_MOVE_RIGHT, OnMoveRight)
  ON_BN_CLICKED(IDC_QUERY_MOVE_LEFT, OnMoveLeft)
  ON_BN_CLICKED(IDC_QUERY_SELECT_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_QUERY_SELECT_NONE, OnSelectNone)
  ON_LBN_DBLCLK(IDC_QUERY_NOT_SELECTED, OnMoveRight)
  ON_LBN_DBLCLK(IDC_QUERY_SELECTED, OnMoveLeft)
  ON_LBN_SELCHANGE(IDC_QUERY_NOT_SELECTED, OnNotSelectedChange)
  ON_LBN_SELCHANGE(IDC_QUERY_SELECTED, OnSelectedChange)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMultiselectionDialog::CMultiselectionDialog(CIdNamePairSelection& selection, bool allowEmpty, CWnd* parent)
    : CDialog(IDD_QUERY_MULTISELECTION, parent),
      m_selection(selection),
      m_allowEmpty(allowEmpty),
      m_working(selection.Selected()),
      m_notSelectedAssi(m_notSelected),
      m_selectedAssi(m_selected),
      m_selectedBrush(CreateSolidBrush(kSelectedColour)),
      m_notSelectedBrush(CreateSolidBrush(kNotSelectedColour)) {}

CMultiselectionDialog::~CMultiselectionDialog() {
  DeleteObject(m_selectedBrush);
  DeleteObject(m_notSelectedBrush);
}

void CMultiselectionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QUERY_NOT_SELECTED, m_notSelected);
  DDX_Control(pDX, IDC_QUERY_SELECTED, m_selected);
}

// The icons are shared resources of the library: the system keeps them.
void CMultiselectionDialog::SetButtonIcon(int buttonId, int iconId) {
  HANDLE icon = LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, LR_SHARED);
  if (icon)
    ::SendDlgItemMessageW(GetSafeHwnd(), buttonId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

BOOL CMultiselectionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetButtonIcon(IDC_QUERY_MOVE_RIGHT, IDI_QUERY_MOVE_RIGHT);
  SetButtonIcon(IDC_QUERY_MOVE_LEFT, IDI_QUERY_MOVE_LEFT);
  SetButtonIcon(IDC_QUERY_SELECT_ALL, IDI_QUERY_SELECT_ALL);
  SetButtonIcon(IDC_QUERY_SELECT_NONE, IDI_QUERY_SELECT_NONE);
  m_selectedAssi.Clear();
  m_notSelectedAssi.Fill(m_selection.Available());
  for (const CIdNamePair& pair : m_working) {
    m_notSelectedAssi.RemovePair(pair);
    m_selectedAssi.AddPair(pair);
  }
  OnNotSelectedChange();
  OnSelectedChange();
  return TRUE;
}

void CMultiselectionDialog::OnNotSelectedChange() {
  if (CWnd* button = GetDlgItem(IDC_QUERY_MOVE_RIGHT))
    button->EnableWindow(m_notSelected.GetSelCount() > 0);
}

void CMultiselectionDialog::OnSelectedChange() {
  if (CWnd* button = GetDlgItem(IDC_QUERY_MOVE_LEFT))
    button->EnableWindow(m_selected.GetSelCount() > 0);
}

// The buttons are not re-evaluated after a move: a disabled arrow comes
// back with the next click into its list.
void CMultiselectionDialog::OnMoveRight() {
  for (const CListBoxAssistant::PairPtr& pair : m_notSelectedAssi.GetSelectedPairs()) {
    m_notSelectedAssi.RemovePair(*pair);
    m_selectedAssi.AddPair(*pair);
    m_working.push_back(*pair);
  }
}

void CMultiselectionDialog::OnMoveLeft() {
  for (const CListBoxAssistant::PairPtr& pair : m_selectedAssi.GetSelectedPairs()) {
    m_selectedAssi.RemovePair(*pair);
    m_working.remove_if(CIdNamePair::HasIdAndName(pair->ID(), pair->Name()));
    m_notSelectedAssi.AddPair(*pair);
  }
}

void CMultiselectionDialog::OnSelectAll() {
  m_notSelectedAssi.Clear();
  m_selectedAssi.Fill(m_selection.Available());
  CopyIdNamePairs(m_selection.Available(), m_working);
}

void CMultiselectionDialog::OnSelectNone() {
  m_selectedAssi.Clear();
  m_notSelectedAssi.Fill(m_selection.Available());
  m_working.clear();
}

void CMultiselectionDialog::OnOK() {
  if (!m_allowEmpty && m_working.empty() && !m_selection.Available().empty()) {
    AfxMessageBox(LoadDllString(IDS_QUERY_SELECT_ONE_VALUE), MB_OK);
    return;
  }
  m_selection.SetSelected(m_working);
  EndDialog(IDOK);
}

HBRUSH CMultiselectionDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_LISTBOX && pWnd) {
    const int id = pWnd->GetDlgCtrlID();
    if (id == IDC_QUERY_SELECTED || id == IDC_QUERY_NOT_SELECTED) {
      const bool selected = id == IDC_QUERY_SELECTED;
      pDC->SetBkColor(selected ? kSelectedColour : kNotSelectedColour);
      return selected ? m_selectedBrush : m_notSelectedBrush;
    }
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
