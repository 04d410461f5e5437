/*
 * Edits a copy of the module's drawing settings and hands them over when the user applies them.
 * The check boxes and edits report changes through OnCheck and OnEdit, which mark the page as
 * modified; DoDataExchange moves the values between controls and members, and OnApply passes them
 * to the connected module, has it write them and redraws it. The line colour has no control of its
 * own value: it lives in m_lineColour with a matching brush and shows as the background of the
 * line width edit. While m_filling is set, notifications caused by the page's own filling are
 * ignored.
 */
#include "belqora/spectrogram/GSpektrogrammPP.h"

#include <dovrane/LibMgr.h>
#include <fannulo/SeaLookup.h>

#include "belqora/BelqoraModule.h"
#include "belqora/LibResources.h"
#include "belqora/spectrogram/GSpektrogramm.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGSpektrogrammPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGSpektrogrammPP, CPropertyPage)
  ON_BN_CLICKED(IDC_SE_H_SECTION, OnCheck)
  ON_BN_CLICKED(IDC_SE_V_SECTION, OnCheck)
  ON_BN_CLICKED(IDC_SE_SCALE, OnCheck)
  ON_BN_CLICKED(IDC_SE_COLOUR, OnColour)
  ON_EN_CHANGE(IDC_SE_H_DISTANCE, OnEdit)
  ON_EN_CHANGE(IDC_SE_V_DISTANCE, OnEdit)
  ON_EN_CHANGE(IDC_SE_SCALE_DISTANCE, OnEdit)
  ON_EN_CHANGE(IDC_SE_TICK_LENGTH, OnEdit)
  ON_EN_CHANGE(IDC_SE_TICK_WIDTH, OnEdit)
  ON_EN_CHANGE(IDC_SE_LINE_WIDTH, OnEdit)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGSpektrogrammPP::CGSpektrogrammPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_SPECTRO_ELEMENTS_PP);
  m_psp.dwFlags &= ~PSP_HASHELP;
  m_lineBrush.CreateSolidBrush(m_lineColour);
}

CGSpektrogrammPP::~CGSpektrogrammPP() = default;

void CGSpektrogrammPP::SetLineColour(COLORREF colour) {
  m_lineColour = colour;
  // The old GDI brush has to go before the object can take a new one.
  m_lineBrush.DeleteObject();
  m_lineBrush.CreateSolidBrush(colour);
  if (GetSafeHwnd())
    Invalidate(TRUE);
}

COLORREF CGSpektrogrammPP::LineWidthTextColour(COLORREF background) {
  // One bright channel is enough to count as light: RGB(255, 0, 0) gets black text, while RGB(180,
  // 180, 180) still gets white.
  const bool light = GetRValue(background) > 180 || GetGValue(background) > 180 || GetBValue(background) > 180;
  return light ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CGSpektrogrammPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_SE_H_SECTION, m_hSection);
  DDX_Text(exchange, IDC_SE_H_DISTANCE, m_hDistance);
  DDX_Check(exchange, IDC_SE_V_SECTION, m_vSection);
  DDX_Text(exchange, IDC_SE_V_DISTANCE, m_vDistance);
  DDX_Check(exchange, IDC_SE_SCALE, m_scale);
  DDX_Text(exchange, IDC_SE_SCALE_DISTANCE, m_scaleDistance);
  DDX_Text(exchange, IDC_SE_TICK_LENGTH, m_tickLength);
  DDX_Text(exchange, IDC_SE_TICK_WIDTH, m_tickWidth);
  DDX_Text(exchange, IDC_SE_LINE_WIDTH, m_lineWidth);
}

// Each distance counts only while its element is drawn.
void CGSpektrogrammPP::EnableDistances() {
  // The state is read from the buttons, since the members keep their old values until the next
  // UpdateData.
  const struct {
    int check, edit;
  } pairs[] = {{IDC_SE_H_SECTION, IDC_SE_H_DISTANCE},
               {IDC_SE_V_SECTION, IDC_SE_V_DISTANCE},
               {IDC_SE_SCALE, IDC_SE_SCALE_DISTANCE}};
  for (const auto& pair : pairs)
    if (CWnd* edit = GetDlgItem(pair.edit))
      edit->EnableWindow(IsDlgButtonChecked(pair.check) == BST_CHECKED);
}

BOOL CGSpektrogrammPP::OnInitDialog() {
  // The base class fills the edits here, and each filled edit sends EN_CHANGE; without the flag
  // the page would open as already modified.
  m_filling = true;
  CPropertyPage::OnInitDialog();
  m_filling = false;
  EnableDistances();
  return TRUE;
}

void CGSpektrogrammPP::OnCheck() {
  if (m_filling)
    return;
  SetModified(TRUE);
  EnableDistances();
}

void CGSpektrogrammPP::OnEdit() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGSpektrogrammPP::OnColour() {
  CColorDialog dialog(m_lineColour, 0, this);
  // The page can be gone when the modal dialog returns, so its handle is tested before it is
  // touched.
  if (dialog.DoModal() == IDOK && GetSafeHwnd()) {
    SetModified(TRUE);
    SetLineColour(dialog.GetColor());
  }
  if (GetSafeHwnd())
    SetFocus();
}

HBRUSH CGSpektrogrammPP::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (control && control->GetDlgCtrlID() == IDC_SE_LINE_WIDTH && (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_MSGBOX)) {
    dc->SetBkColor(m_lineColour);
    dc->SetTextColor(LineWidthTextColour(m_lineColour));
    return m_lineBrush;
  }
  return CPropertyPage::OnCtlColor(dc, control, kind);
}

BOOL CGSpektrogrammPP::OnApply() {
  // An entry that cannot be read keeps the sheet open, and nothing reaches the module.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  if (m_lineWidth == 0)
    m_lineWidth = 1;
  // Writes the values back so that a width of 0 shows as the 1 that is used.
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
  if (m_module) {
    m_module->SkalaAnAus(m_scale, 1);
    m_module->SchnitteAnAus(m_hSection, m_vSection, 1);
    m_module->SetSectionLine(m_lineWidth, m_lineColour);
    m_module->Abstaende(m_hDistance, m_vDistance, m_scaleDistance, 1);
    m_module->TickMarks(m_tickLength, m_tickWidth, 1);
    // Writing comes after all the setters, because it stores what the module holds at that moment.
    m_module->Informieren(lookup::write);
    m_module->Invalidate(1);
  }
  return CPropertyPage::OnApply();
}
