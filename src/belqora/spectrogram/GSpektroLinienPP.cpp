/*
 * The edit field's text and the line list are converted into each other: leaving the field or
 * applying parses the text into the list, whose own wording then goes back to the field. What the
 * page writes itself is bracketed by m_filling, so only the user's edits mark it as modified.
 * Applying redraws the module and has it store its settings, which leads back to Informieren here.
 */
#include "belqora/spectrogram/GSpektroLinienPP.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaLookup.h>

#include "belqora/BelqoraModule.h"
#include "belqora/spectrogram/GSpektrogramm.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGSpektroLinienPP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CGSpektroLinienPP, CPropertyPage3d)
  ON_EN_KILLFOCUS(IDC_SL_TEXT, OnTextKillFocus)
  ON_EN_CHANGE(IDC_SL_TEXT, OnChange)
  ON_EN_CHANGE(IDC_SL_WIDTH, OnChange)
  ON_BN_CLICKED(IDC_SL_SHOW, OnChange)
  ON_BN_CLICKED(IDC_SL_FREQUENCIES, OnChange)
  ON_BN_CLICKED(IDC_SL_ORDERS, OnChange)
END_MESSAGE_MAP()

CGSpektroLinienPP::CGSpektroLinienPP() : CPropertyPage3d(BelqoraDLL, IDD_SPECTRO_LINES_PP) {}

CGSpektroLinienPP::~CGSpektroLinienPP() = default;

void CGSpektroLinienPP::Verbinden(CGSpektrogramm* module, bool ordersOnAbscissa) {
  m_module = module;
  m_kind = ordersOnAbscissa ? kOrders : kFrequencies;
}

void CGSpektroLinienPP::Informieren(CResourceSea* sea, const wchar_t* name, int mode) {
  if (!sea || !name)
    return;
  const CString base(name);
  const CString options = base + L"_OrdnungslinienOptionen";
  const CString list = base + L"_Ordnungslinien";
  if (mode == lookup::erase) {
    sea->Delete(options);
    m_linien.Informieren(sea, list, mode);
    return;
  }
  const auto lookupMode = static_cast<lookup::mode>(mode);
  // Show, kind and width share one entry and are told apart by the last argument, so a changed
  // index would misread settings already stored.
  sea->LookupInt(lookupMode, options, m_showLines, 0);
  sea->LookupInt(lookupMode, options, m_kind, 1);
  sea->LookupInt(lookupMode, options, m_lineWidth, 2);
  m_linien.Informieren(sea, list, mode);
}

void CGSpektroLinienPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage3d::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_SL_SHOW, m_showLines);
  DDX_Radio(exchange, IDC_SL_FREQUENCIES, m_kind);
  DDX_Text(exchange, IDC_SL_WIDTH, m_lineWidth);
  DDX_Text(exchange, IDC_SL_TEXT, m_listText);
}

void CGSpektroLinienPP::ShowListText() {
  m_listText = m_linien.ToText();
  if (!GetSafeHwnd())
    return;
  // Filling the edit fields sends EN_CHANGE, which OnChange would otherwise take for an edit by
  // the user.
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
}

BOOL CGSpektroLinienPP::OnInitDialog() {
  // The text is set before the base class call because that call transfers the members to the
  // controls.
  m_listText = m_linien.ToText();
  m_filling = true;
  CPropertyPage3d::OnInitDialog();
  m_filling = false;
  return TRUE;
}

BOOL CGSpektroLinienPP::OnSetActive() {
  ShowListText();
  return CPropertyPage3d::OnSetActive();
}

// The text is taken as the user leaves it and shown again in the list's
// own form, so what stays on the page is what will be drawn.
void CGSpektroLinienPP::OnTextKillFocus() {
  if (!GetSafeHwnd())
    return;
  CString text;
  if (CWnd* edit = GetDlgItem(IDC_SL_TEXT))
    edit->GetWindowText(text);
  m_linien.FromText(text);
  const CString normalised = m_linien.ToText();
  if (normalised != text) {
    m_filling = true;
    if (CWnd* edit = GetDlgItem(IDC_SL_TEXT))
      edit->SetWindowText(normalised);
    m_filling = false;
  }
  m_listText = normalised;
}

void CGSpektroLinienPP::OnChange() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGSpektroLinienPP::OnApply() {
  if (GetSafeHwnd()) {
    if (!UpdateData(TRUE))
      return FALSE;
    // Parsed again here because the page can be applied from the keyboard while the field still
    // has the focus, before OnTextKillFocus has run.
    m_linien.FromText(m_listText);
  }
  // Corrected before ShowListText, so that the width field shows 1 as well.
  if (m_lineWidth == 0)
    m_lineWidth = 1;
  if (GetSafeHwnd())
    ShowListText();
  if (m_module) {
    m_module->Invalidate(1);
    m_module->Informieren(lookup::write);
  }
  return CPropertyPage3d::OnApply();
}
