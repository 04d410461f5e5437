/*
 * Edits one table cell at a time on a property page. Activating the page clamps the chosen cell to
 * the table, then sets the sliders and the controls. Releasing a slider goes through GotoCell,
 * which stores the new cell and shows its values. ApplyCell takes the opposite path, from the
 * controls through the members into the entry, and then has the table redrawn. The members m_row
 * and m_column are shared by both paths.
 */
#include "zandrel/tables/GTabelleInhaltPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/tables/GTabelle.h"

IMPLEMENT_DYNAMIC(CGTabelleInhaltPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTabelleInhaltPP, CPropertyPage)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_BN_CLICKED(IDC_TABI_APPLY, ApplyCell)
END_MESSAGE_MAP()

CGTabelleInhaltPP::CGTabelleInhaltPP() {
  // Construct looks up the dialog template through the current resource handle, so the switch has
  // to be alive before that call.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GTABELLE_INHALT_PP);
}

CGTabelleInhaltPP::~CGTabelleInhaltPP() = default;

void CGTabelleInhaltPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_TABI_CONTENTS, m_contents);
  DDX_Text(exchange, IDC_TABI_FIELD_WIDTH, m_fieldWidth);
  DDX_CBIndex(exchange, IDC_TABI_ALIGNMENT, m_alignment);
  DDX_Check(exchange, IDC_TABI_HEADING, m_heading);
  DDX_Check(exchange, IDC_TABI_MARK, m_marked);
  DDX_Check(exchange, IDC_TABI_STORE, m_store);
}

BOOL CGTabelleInhaltPP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  if (CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_TABI_ALIGNMENT))) {
    // The page can be activated repeatedly, so the list is filled just once. The order matters:
    // the index 0, 1 or 2 is stored as the alignment.
    if (list->GetCount() == 0) {
      list->AddString(L"left");
      list->AddString(L"center");
      list->AddString(L"right");
    }
  }
  if (m_table) {
    // The upper limit comes first and zero last: with 4 rows, row 6 becomes 3, and with no rows
    // the -1 is raised to 0.
    if (m_row > m_table->NrZeilen() - 1)
      m_row = m_table->NrZeilen() - 1;
    if (m_column > m_table->NrSpalten() - 1)
      m_column = m_table->NrSpalten() - 1;
    if (m_row < 0)
      m_row = 0;
    if (m_column < 0)
      m_column = 0;
  }
  SetSliders();
  ShowCell();
  return result;
}

void CGTabelleInhaltPP::SetSliders() {
  if (!GetSafeHwnd() || !m_table)
    return;
  if (auto* columns = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TABI_COLUMN_SLIDER))) {
    columns->SetRange(0, m_table->NrSpalten() - 1, TRUE);
    columns->SetPos(m_column);
  }
  if (auto* rows = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TABI_ROW_SLIDER))) {
    rows->SetRange(0, m_table->NrZeilen() - 1, TRUE);
    rows->SetPos(m_row);
  }
}

void CGTabelleInhaltPP::ShowCell() {
  if (!m_table)
    return;
  CGTabellenEintrag* entry = m_table->FindeEintrag(m_row, m_column);
  if (entry) {
    m_contents = entry->Text();
    m_heading = entry->Titel();
    m_marked = entry->Hervorgehoben();
    m_store = entry->Speichern();
    m_alignment = static_cast<int>(entry->Eingenschaften() & 3);
    // The width belongs to the whole column, so it comes from the table and not from the entry.
    m_fieldWidth = m_table->SpaltenBreite(m_column);
  } else {
    m_contents.Empty();
    m_heading = m_marked = m_store = 0;
    m_alignment = 0;
    m_fieldWidth = 0;
  }
  // The members are filled by now, so a page without a window still holds the cell's values.
  if (!GetSafeHwnd())
    return;
  CString number;
  number.Format(L"%d", m_row);
  SetDlgItemText(IDC_TABI_ROW_TEXT, number);
  number.Format(L"%d", m_column);
  SetDlgItemText(IDC_TABI_COLUMN_TEXT, number);
  UpdateData(FALSE);
}

void CGTabelleInhaltPP::GotoCell(int row, int column) {
  m_row = row;
  m_column = column;
  ShowCell();
  SetSliders();
}

void CGTabelleInhaltPP::ApplyCell() {
  if (!m_table)
    return;
  // A field that does not parse stops here, before the table is touched.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  // Empty text makes an existing entry invalid and creates none; the other fields are then
  // ignored.
  if (m_contents.IsEmpty()) {
    if (CGTabellenEintrag* entry = m_table->FindeEintrag(m_row, m_column))
      entry->WirdGueltig(0);
  } else {
    CGTabellenEintrag* entry = m_table->TabellenEintrag(m_row, m_column, 1);
    entry->TextIst(m_contents);
    entry->WirdTitel(m_heading);
    entry->Hervorheben(m_marked);
    entry->SollSpeichern(m_store);
    // A list without a selection gives -1, which is stored as 0, left.
    entry->Ausrichtung(m_alignment < 0 ? 0 : m_alignment);
    m_table->SetSpaltenBreite(m_column, m_fieldWidth);
  }
  m_table->Invalidate(1);
}

// The sliders choose the cell when they are released.
void CGTabelleInhaltPP::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  // With this code the position argument is not the slider's position, so the handler asks the
  // slider itself.
  if (code == TB_ENDTRACK)
    if (auto* columns = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TABI_COLUMN_SLIDER)))
      GotoCell(m_row, columns->GetPos());
  CPropertyPage::OnHScroll(code, position, scrollBar);
}

void CGTabelleInhaltPP::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  if (code == TB_ENDTRACK)
    if (auto* rows = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TABI_ROW_SLIDER)))
      GotoCell(rows->GetPos(), m_column);
  CPropertyPage::OnVScroll(code, position, scrollBar);
}
