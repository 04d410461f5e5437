/*
 * Holds a working copy of a layout page's format values and moves it between that page and the
 * dialog controls. RefreshFromPage copies unit, borders, multi-page flag, scale and colour into
 * members, and ShowValues puts them in the controls; FillPaperSizes takes the paper size when the
 * dialog opens. OnApply goes the other way: ReadControls, the page's setters, then LookupData(2)
 * to store them and a repaint. The layout page stays unchanged until then, so OnCancel can simply
 * copy its values again.
 */
#include "zandrel/PageFormatPP.h"

#include <algorithm>
#include <cmath>

#include "dovrane/LibMgr.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/PageColor.h"

IMPLEMENT_DYNAMIC(CPageFormatPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CPageFormatPP, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_PF_PAPER, OnChanged)
  ON_CBN_SELCHANGE(IDC_PF_UNIT, OnChanged)
  ON_BN_CLICKED(IDC_PF_BORDERS, OnChanged)
  ON_BN_CLICKED(IDC_PF_MULTIPAGE, OnChanged)
  ON_EN_CHANGE(IDC_PF_SCALE, OnChanged)
  ON_BN_CLICKED(IDC_PF_CHANGE_COLOR, OnChangeColor)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PF_SPIN, OnSpin)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {
// Each line of this list holds a name, a width and a height, at positions 0 to 2.
const wchar_t kPaperSizes[] = L"GOutputWnd_PaperSizes";
// A list this long is cut to its first 46 sizes, leaving room for the two
// entries of a page size the list lacks.
constexpr int kLongList = 48;
constexpr int kUsedOfLongList = 46;
constexpr int kMinScale = 5;
constexpr int kMaxScale = 200;

CComboBox* PageCombo(CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id)); }
}  // namespace

CPageFormatPP::CPageFormatPP() {
  // Construct is called in the body so that the dialog template is looked up while this library's
  // resources are the default; a base initializer would run before the switch.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_PAGE_FORMAT_PP);
}

CPageFormatPP::~CPageFormatPP() = default;

void CPageFormatPP::Connect(CGOutputWndContainer* page) {
  m_page = page;
  RefreshFromPage();
}

void CPageFormatPP::RefreshFromPage() {
  if (!m_page)
    return;
  // Any other mapping mode leaves the unit text as it was.
  if (m_page->TheUnitMode() == MM_LOENGLISH)
    m_unitText = L"inch";
  else if (m_page->TheUnitMode() == MM_LOMETRIC)
    m_unitText = L"cm";
  m_showBorders = m_page->ShowPageBorders();
  m_multiPage = m_page->MultiPagePrinting();
  m_printScale = m_page->PrintScale();
  m_paperColor = m_page->GetPaperColor();
  // Before the window exists only the members are set; OnInitDialog shows them later.
  if (GetSafeHwnd())
    ShowValues();
}

BOOL CPageFormatPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CComboBox* unit = PageCombo(this, IDC_PF_UNIT);
  unit->AddString(L"cm");
  unit->AddString(L"inch");
  FillPaperSizes();
  auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_PF_SPIN));
  spin->SetRange(10, 200);
  ShowValues();
  return TRUE;
}

// A combo index is also the index into m_widths and m_heights, so every AddString needs its two
// push_back calls and the combo must keep the order of insertion.
void CPageFormatPP::FillPaperSizes() {
  CComboBox* paper = PageCombo(this, IDC_PF_PAPER);
  paper->ResetContent();
  m_widths.clear();
  m_heights.clear();
  m_selected = -1;
  const float pageWidth = m_page ? m_page->PageWidth() : 0.0f;
  const float pageHeight = m_page ? m_page->PageHeight() : 0.0f;
  CResourceSea* sea = m_page ? m_page->TheProjectSea() : nullptr;
  if (sea && sea->IsListEntry(kPaperSizes)) {
    CResourceList list(sea, kPaperSizes);
    const int count = static_cast<int>(list.NrElements());
    // 47 sizes are all used, while 48 or more are cut to 46.
    const int used = count >= kLongList ? kUsedOfLongList : count;
    int index = 0;
    for (bool valid = list.GotoHead(); valid && index < used; valid = list.GotoNext(), ++index) {
      CResourceEntry* line = list.GetCurrentLine();
      const float width = static_cast<float>(line->GetFloat(1));
      const float height = static_cast<float>(line->GetFloat(2));
      paper->AddString(line->GetString(0));
      m_widths.push_back(width);
      m_heights.push_back(height);
      // The tolerance absorbs rounding: a page of 21.0 by 29.7 matches a listed 20.99 by 29.7, but
      // not the turned 29.7 by 21.0. If several sizes match, the last one is selected.
      if (std::fabs(width - pageWidth) < 0.1f && std::fabs(height - pageHeight) < 0.1f)
        m_selected = index;
    }
  }
  if (m_selected < 0) {
    // The page's own size, upright and turned, when no listed size fits.
    CString upright;
    upright.Format(L"%.2f %s  x  %.2f %s", pageWidth, m_unitText.GetString(), pageHeight, m_unitText.GetString());
    CString turned;
    turned.Format(L"%.2f %s  x  %.2f %s", pageHeight, m_unitText.GetString(), pageWidth, m_unitText.GetString());
    // Taken before the sizes are added, so it points at the upright entry: after 46 listed sizes
    // it is 46, and the turned entry is 47.
    m_selected = static_cast<int>(m_widths.size());
    paper->AddString(upright);
    m_widths.push_back(pageWidth);
    m_heights.push_back(pageHeight);
    paper->AddString(turned);
    m_widths.push_back(pageHeight);
    m_heights.push_back(pageWidth);
  }
  paper->SetCurSel(m_selected);
}

void CPageFormatPP::ShowValues() {
  // Setting the scale text raises a change notice that the message map sends to OnChanged; the
  // flag is up while the page itself fills the controls.
  m_filling = true;
  PageCombo(this, IDC_PF_UNIT)->SelectString(-1, m_unitText);
  CheckDlgButton(IDC_PF_BORDERS, m_showBorders ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PF_MULTIPAGE, m_multiPage ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(IDC_PF_SCALE, m_printScale);
  if (CWnd* swatch = GetDlgItem(IDC_PF_COLOR))
    swatch->Invalidate(TRUE);
  m_filling = false;
}

// A combo without a selection, or a scale that is empty or not a number, leaves the earlier value
// in place.
void CPageFormatPP::ReadControls() {
  const int unit = PageCombo(this, IDC_PF_UNIT)->GetCurSel();
  if (unit >= 0)
    PageCombo(this, IDC_PF_UNIT)->GetLBText(unit, m_unitText);
  const int paper = PageCombo(this, IDC_PF_PAPER)->GetCurSel();
  if (paper >= 0)
    m_selected = paper;
  m_showBorders = IsDlgButtonChecked(IDC_PF_BORDERS) == BST_CHECKED ? 1 : 0;
  m_multiPage = IsDlgButtonChecked(IDC_PF_MULTIPAGE) == BST_CHECKED ? 1 : 0;
  BOOL valid = FALSE;
  const int scale = static_cast<int>(GetDlgItemInt(IDC_PF_SCALE, &valid, FALSE));
  if (valid)
    m_printScale = scale;
}

// A typed scale is taken over first, so the step starts from what the user sees. One step is 5:
// 100 with -1 gives 95, and 198 with 1 gives 203, which is limited to 200. Without a window the
// member alone changes.
void CPageFormatPP::StepPrintScale(int steps) {
  if (GetSafeHwnd()) {
    BOOL valid = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(IDC_PF_SCALE, &valid, FALSE));
    if (valid)
      m_printScale = typed;
  }
  m_printScale = std::clamp(m_printScale + 5 * steps, kMinScale, kMaxScale);
  if (GetSafeHwnd()) {
    SetDlgItemInt(IDC_PF_SCALE, m_printScale);
    SetModified(TRUE);
  }
}

// The scale follows the spin itself, so the spin's own position does not move.
void CPageFormatPP::OnSpin(NMHDR* header, LRESULT* result) {
  StepPrintScale(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 1;
}

void CPageFormatPP::OnChangeColor() { PageColor::Choose(*this, m_paperColor); }

// A null brush means that the control is not the swatch, and the default colouring applies.
HBRUSH CPageFormatPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatchBrush, dc, window, IDC_PF_COLOR, m_paperColor))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CPageFormatPP::OnApply() {
  if (m_page) {
    // If the window was never made, the members still hold the values copied from the layout page,
    // and those are written back.
    if (GetSafeHwnd())
      ReadControls();
    if (m_unitText == L"inch")
      m_page->SetUnitMode(MM_LOENGLISH);
    else if (m_unitText == L"cm")
      m_page->SetUnitMode(MM_LOMETRIC);
    // The index is checked because the size vectors are empty until FillPaperSizes has run; the
    // layout page then keeps its size.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_widths.size()))
      m_page->SetPageSize(m_widths[m_selected], m_heights[m_selected]);
    m_page->ShowPageBorders(m_showBorders);
    m_page->MultiPagePrinting(m_multiPage);
    m_page->PrintScale(m_printScale);
    m_page->SetPaperColor(m_paperColor);
    // Stored after all setters, since mode 2 writes the layout page's present values.
    m_page->LookupData(2);
    m_page->Invalidate(TRUE);
  }
  return CPropertyPage::OnApply();
}

void CPageFormatPP::OnCancel() {
  RefreshFromPage();
  CPropertyPage::OnCancel();
}
