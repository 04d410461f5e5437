/*
 * Edits a text box on a copy of its text, font, colour, alignment and clearing option.
 * RefreshFromBox takes the copy and clears the change flags, UpdateControls shows it once the
 * window exists, and the handlers raise a flag for an edit of text, font or colour. OnApply uses
 * these flags to decide which of the three to write back, then clears them. Connect must come
 * before the refresh, which does nothing without a box.
 */
#include "zandrel/text/GTextBoxPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/text/GTextBox.h"

IMPLEMENT_DYNAMIC(CGTextBoxPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxPP, CPropertyPage)
  ON_EN_CHANGE(IDC_TB_TEXT, OnTextChanged)
  ON_CBN_SELCHANGE(IDC_TB_ALIGNMENT, OnChanged)
  ON_CBN_EDITCHANGE(IDC_TB_ALIGNMENT, OnChanged)
  ON_BN_CLICKED(IDC_TB_CLEARABLE, OnClearableClicked)
  ON_BN_CLICKED(IDC_TB_CHANGE_COLOR, OnColour)
  ON_BN_CLICKED(IDC_TB_FONT, OnFont)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGTextBoxPP::CGTextBoxPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GTEXTBOX_PP);
}

CGTextBoxPP::~CGTextBoxPP() = default;

// The list's entries: flush left, center, flush right, fully centered, left
// centered, right centered.
int CGTextBoxPP::ListIndexOf(unsigned int horizontal, unsigned int vertical) {
  // Both tables are indexed by the horizontal value. Horizontal 0 with vertical 36 gives entry 4,
  // which AlignmentOf turns back into 0 and 36; a vertical value other than 36 uses the first
  // table.
  static const int single[3] = {0, 1, 2};
  static const int centred[3] = {4, 3, 5};
  if (horizontal > 2)
    return -1;
  return vertical == 36 ? centred[horizontal] : single[horizontal];
}

void CGTextBoxPP::AlignmentOf(int index, unsigned int& horizontal, unsigned int& vertical) {
  static const unsigned int pairs[6][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 36}, {0, 36}, {2, 36}};
  if (index < 0 || index > 5) {
    horizontal = 0;
    vertical = 0;
    return;
  }
  horizontal = pairs[index][0];
  vertical = pairs[index][1];
}

void CGTextBoxPP::RefreshFromBox() {
  if (!m_box)
    return;
  m_color = m_box->TextColor();
  m_text = m_box->TextContent();
  m_font = m_box->TextFont();
  m_clearable = m_box->MayBeCleared() ? 1 : 0;
  // This pair stays as the box gave it, so that OnApply can compare the chosen entry with it.
  m_horizontal = m_box->HorizontalAlignment();
  m_vertical = m_box->VerticalAlignment();
  m_fontChanged = m_colorChanged = m_textChanged = false;
  m_listIndex = ListIndexOf(m_horizontal, m_vertical);
}

void CGTextBoxPP::UpdateControls() {
  if (!GetSafeHwnd())
    return;
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
}

BOOL CGTextBoxPP::OnInitDialog() {
  if (CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_TB_ALIGNMENT))) {
    list->ResetContent();
    // The ids must be consecutive and in the order of the tables in ListIndexOf and AlignmentOf,
    // since the page knows an entry only by its position.
    for (UINT id = IDS_TB_ALIGN_LEFT; id <= IDS_TB_ALIGN_RIGHT_CENTRED; ++id)
      list->AddString(LoadZandrelString(id));
  }
  m_filling = true;
  const BOOL result = CPropertyPage::OnInitDialog();
  m_filling = false;
  return result;
}

void CGTextBoxPP::DoDataExchange(CDataExchange* exchange) {
  const bool filling = m_filling;
  // Loading the controls raises change notifications, and the flag keeps OnTextChanged from taking
  // them for typing. The earlier value is put back afterwards, so a caller that set the flag
  // itself still finds it set.
  m_filling = filling || !exchange->m_bSaveAndValidate;
  Exchange(exchange);
  m_filling = filling;
}

void CGTextBoxPP::Exchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_CBIndex(exchange, IDC_TB_ALIGNMENT, m_listIndex);
  DDX_Text(exchange, IDC_TB_TEXT, m_text);
  DDX_Check(exchange, IDC_TB_CLEARABLE, m_clearable);
}

void CGTextBoxPP::OnTextChanged() {
  if (m_filling)
    return;
  m_textChanged = true;
  SetModified(TRUE);
}

void CGTextBoxPP::OnChanged() { SetModified(TRUE); }

void CGTextBoxPP::OnClearableClicked() {
  UpdateData(TRUE);
  SetModified(TRUE);
}

void CGTextBoxPP::OnColour() {
  PageColor::Choose(*this, m_color);
  m_colorChanged = true;
}

// The dialog opens on the size in points as the screen shows it; the page
// keeps the chosen size in points, which the box converts when drawing.
void CGTextBoxPP::OnFont() {
  CFont arial;
  // lfHeight is in points here and CreatePointFont wants tenths of a point, so 12 is passed as
  // 120. The font it makes supplies the height in device units for the dialog.
  if (arial.CreatePointFont(m_font.lfHeight * 10, L"Arial")) {
    LOGFONTW logical{};
    arial.GetLogFont(&logical);
    m_font.lfHeight = logical.lfHeight;
  }
  CFontDialog dialog(&m_font, 0x43, nullptr, this);
  if (dialog.DoModal() == IDOK) {
    if (GetSafeHwnd()) {
      SetModified(TRUE);
      m_font = dialog.m_lf;
      // GetSize answers in tenths of a point: 120 becomes 12.
      m_font.lfHeight = dialog.GetSize() / 10;
    }
  } else if (m_box) {
    // The height was converted above, so after a cancel the font is fetched from the box again.
    m_font = m_box->TextFont();
  }
  m_fontChanged = true;
}

HBRUSH CGTextBoxPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatchBrush, dc, window, IDC_TB_COLOR, m_color))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGTextBoxPP::OnApply() {
  if (m_box) {
    if (GetSafeHwnd())
      UpdateData(TRUE);
    if (m_colorChanged)
      m_box->SetTextColor(m_color);
    if (m_fontChanged)
      m_box->SetTextFont(m_font);
    m_box->SetMayBeCleared(m_clearable != 0);
    unsigned int horizontal = 0;
    unsigned int vertical = 0;
    AlignmentOf(m_listIndex, horizontal, vertical);
    const bool aligned = horizontal != m_horizontal || vertical != m_vertical;
    if (aligned) {
      m_box->SetAlignment(horizontal, vertical);
      m_horizontal = horizontal;
      m_vertical = vertical;
    }
    if (aligned || m_colorChanged || m_fontChanged)
      m_box->SetLayoutModified();
    // Text that was not edited here is not sent, so applying a colour alone leaves the box's text
    // as it stands.
    if (m_textChanged)
      m_box->SetTextStr(m_text);
    m_fontChanged = m_colorChanged = m_textChanged = false;
    m_box->Invalidate(1);
    m_box->LookupParams(2);
  }
  return CPropertyPage::OnApply();
}

void CGTextBoxPP::OnCancel() {
  RefreshFromBox();
  CPropertyPage::OnCancel();
}
