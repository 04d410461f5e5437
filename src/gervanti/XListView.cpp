#include "gervanti/XListView.h"

#include <sivrane/StandaloneFrame.h>

#include "gervanti/GervantiModule.h"

#include "resource.h"

namespace {

// The result colours of the system, by colour index; 0 follows the system's buttons.
constexpr COLORREF kTextFeldFarben[7] = {0,
                                         RGB(130, 255, 130),
                                         RGB(255, 255, 100),
                                         RGB(255, 200, 100),
                                         RGB(255, 130, 130),
                                         RGB(255, 100, 250),
                                         RGB(130, 130, 255)};

}  // namespace

IMPLEMENT_DYNCREATE(CXListView, CView)

BEGIN_MESSAGE_MAP(CXListView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(CXListView::kButtonId, OnButton)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_ITEM_DBLCLICKED, OnDoppelklick)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_CHECKBOX_CLICKED, OnCheckbox)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COMBO_SELECTION, OnCombobox)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, OnEditEnde)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnHyperlink)
END_MESSAGE_MAP()

CXListView::CXListView() {
  m_pinsel[0].CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  for (int i = 1; i < 7; ++i)
    m_pinsel[i].CreateSolidBrush(kTextFeldFarben[i]);
}

CXListView::~CXListView() = default;

int CXListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  CSwitchResourceDefault quelle(GervantiDLL.hResource);
  CRect client;
  GetClientRect(&client);
  const int textBreite = client.Width() - (m_buttonZeigen ? m_buttonBreite : 0);
  if (!m_textFeld.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, textBreite, m_textFeldHoehe), this,
                         kTextFeldId))
    return -1;
  CString beschriftung;
  beschriftung.LoadString(IDS_BERICHT_EINSTELLUNGEN);
  const DWORD buttonStil = WS_CHILD | BS_PUSHBUTTON | (m_buttonZeigen ? WS_VISIBLE : 0);
  if (!m_button.Create(beschriftung, buttonStil, CRect(textBreite, 0, client.Width(), m_textFeldHoehe), this,
                       kButtonId))
    return -1;
  if (!m_liste.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                      CRect(0, m_textFeldHoehe, client.Width(), client.Height()), this, kListeId))
    return -1;
  m_liste.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE | LVS_EX_DOUBLEBUFFER);
  return 0;
}

void CXListView::OnDraw(CDC*) {}

void CXListView::Anordnen() {
  if (!m_liste.GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(&client);
  const int textBreite = client.Width() - (m_buttonZeigen ? m_buttonBreite : 0);
  m_textFeld.MoveWindow(0, 0, textBreite, m_textFeldHoehe);
  m_button.MoveWindow(textBreite, 0, client.Width() - textBreite, m_textFeldHoehe);
  m_liste.MoveWindow(0, m_textFeldHoehe, client.Width(), client.Height() - m_textFeldHoehe);
  if (m_autosize)
    m_liste.AutosizeColumnWidth(-1);
}

void CXListView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  Anordnen();
}

void CXListView::SetInfoText(const wchar_t* text) {
  if (!m_textFeld.GetSafeHwnd())
    return;
  m_textFeld.SetWindowText(text ? text : L"");
  m_textFeld.Invalidate();
}

void CXListView::SetButtonText(const wchar_t* text) {
  if (!m_button.GetSafeHwnd())
    return;
  m_button.SetWindowText(text ? text : L"");
  m_button.Invalidate();
}

void CXListView::SetTextFieldColor(unsigned index) {
  m_farbIndex = index > 6 ? 6 : index;
  if (m_textFeld.GetSafeHwnd())
    m_textFeld.Invalidate();
}

void CXListView::SetTextFieldFont(CFont* font) {
  if (m_textFeld.GetSafeHwnd())
    m_textFeld.SetFont(font);
}

void CXListView::SetTextFieldHeight(int height) {
  if (height == m_textFeldHoehe)
    return;
  m_textFeldHoehe = height;
  Anordnen();
}

void CXListView::RemoveButton(bool remove) {
  m_buttonZeigen = !remove;
  if (m_button.GetSafeHwnd())
    m_button.ShowWindow(m_buttonZeigen ? SW_SHOW : SW_HIDE);
  Anordnen();
}

void CXListView::SetAutosizeColumns(bool autosize) {
  m_autosize = autosize;
  if (autosize && m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

// The text stands on the colour of the current result.
HBRUSH CXListView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd && pWnd->GetSafeHwnd() == m_textFeld.GetSafeHwnd()) {
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_pinsel[m_farbIndex].GetSafeHandle());
  }
  return CView::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CXListView::OnButton() {
  if (m_benutzer)
    m_benutzer->MenueKommando(-1, -1);
}

bool CXListView::OnListFieldEvent(int, int, int) { return false; }

void CXListView::Zellereignis(int row, int column, int kind, const ZellHandler& handler) {
  if (!OnListFieldEvent(row, column, kind) && handler)
    handler(row, column);
}

// The frame's user hears of the double click first, with the cell as the point.
LRESULT CXListView::OnDoppelklick(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  const int column = static_cast<int>(lParam);
  if (m_benutzer)
    m_benutzer->MausLDoppelKlick(0, CPoint(column, row), -1);
  Zellereignis(row, column, Doppelklick, DoppelklickHandler);
  return 1;
}

LRESULT CXListView::OnCheckbox(WPARAM wParam, LPARAM lParam) {
  Zellereignis(static_cast<int>(wParam), static_cast<int>(lParam), Checkbox, CheckboxHandler);
  return 1;
}

LRESULT CXListView::OnCombobox(WPARAM wParam, LPARAM lParam) {
  Zellereignis(static_cast<int>(wParam), static_cast<int>(lParam), Combobox, ComboboxHandler);
  return 1;
}

LRESULT CXListView::OnEditEnde(WPARAM wParam, LPARAM lParam) {
  Zellereignis(static_cast<int>(wParam), static_cast<int>(lParam), Edit, EditHandler);
  return 1;
}

LRESULT CXListView::OnHyperlink(WPARAM wParam, LPARAM lParam) {
  Zellereignis(static_cast<int>(wParam), static_cast<int>(lParam), Hyperlink, HyperlinkHandler);
  return 1;
}
