/*
 * Edits a cover's stored area and its appearance on a property page. Load, Save and Delete act on
 * the cover at once, while colours, sizes, shape and fill wait in the page's members until OnApply
 * passes them to SetAppearance. Refresh copies the cover's state back into members and controls,
 * which is also how refused or cancelled input is dropped. The name in the combo box may differ
 * from the cover's current area, so OnSave asks before switching to it, and OnApply saves the
 * current area before loading the named one.
 */
#include <commctrl.h>

#include "belqora/LibResources.h"
#include "belqora/cover/GCoverSpektro.h"
#include "belqora/cover/GCoverSpektroPages.h"
#include "dovrane/LibMgr.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGCoverSpektroPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGCoverSpektroPP, CPropertyPage)
  ON_BN_CLICKED(IDC_CA_LOAD, OnLoad)
  ON_BN_CLICKED(IDC_CA_SAVE, OnSave)
  ON_BN_CLICKED(IDC_CA_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_CA_CHOOSE, OnChoose)
  ON_BN_CLICKED(IDC_CA_LINE_COLOUR, OnLineColour)
  ON_BN_CLICKED(IDC_CA_FILL_COLOUR, OnFillColour)
  ON_BN_CLICKED(IDC_CA_FILL, OnFill)
  ON_BN_CLICKED(IDC_CA_SHAPE0, OnChanged)
  ON_BN_CLICKED(IDC_CA_SHAPE1, OnChanged)
  ON_BN_CLICKED(IDC_CA_SHAPE2, OnChanged)
  ON_BN_CLICKED(IDC_CA_SHAPE3, OnChanged)
  ON_EN_CHANGE(IDC_CA_POINT_SIZE, OnChanged)
  ON_EN_CHANGE(IDC_CA_LINE_WIDTH, OnChanged)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGCoverSpektroPP::CGCoverSpektroPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_COVER_AREA_PP);
}

CGCoverSpektroPP::~CGCoverSpektroPP() = default;

// Can run before the page has a window: the members are then set and OnInitDialog shows them
// later.
void CGCoverSpektroPP::Refresh() {
  if (!m_cover)
    return;
  m_file = m_cover->CurveSeaFile();
  m_area = m_cover->CurrentArea();
  m_lineColour = m_cover->LineColour();
  m_fillColour = m_cover->FillColour();
  m_pointSize = m_cover->PointSize();
  m_lineWidth = m_cover->LineWidth();
  m_fill = m_cover->Fill() ? 1 : 0;
  // The radio group knows 0 to 3 only. Another number, say 7, is shown as 1, the cross that
  // DrawMark uses for it too.
  m_shape = m_cover->PointShape() >= 0 && m_cover->PointShape() <= 3 ? m_cover->PointShape() : 1;
  // The old brush has to be released before the CBrush object can take a new one.
  m_lineBrush.DeleteObject();
  m_lineBrush.CreateSolidBrush(m_lineColour);
  m_fillBrush.DeleteObject();
  m_fillBrush.CreateSolidBrush(m_fillColour);
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    Invalidate();
  }
}

BOOL CGCoverSpektroPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int shapes[] = {IDC_CA_SHAPE0, IDC_CA_SHAPE1, IDC_CA_SHAPE2, IDC_CA_SHAPE3};
  const int icons[] = {IDI_CA_SHAPE_CIRCLE, IDI_CA_SHAPE_CROSS, IDI_CA_SHAPE_SQUARE, IDI_CA_SHAPE_DISC};
  for (int i = 0; i < 4; ++i) {
    // LR_SHARED leaves the icons to the system, so nothing here destroys them.
    HICON icon = static_cast<HICON>(
        ::LoadImageW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(icons[i]), IMAGE_ICON, 16, 16, LR_SHARED));
    ::SendDlgItemMessageW(GetSafeHwnd(), shapes[i], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  const struct {
    int id;
    UINT tip;
  } tips[] = {{IDC_CA_POINT_SIZE, IDS_BQ_COVER_TIP_POINT_SIZE},   {IDC_CA_LINE_WIDTH, IDS_BQ_COVER_TIP_LINE_WIDTH},
              {IDC_CA_SHAPE0, IDS_BQ_COVER_TIP_POINT_SHAPE},      {IDC_CA_SHAPE1, IDS_BQ_COVER_TIP_POINT_SHAPE},
              {IDC_CA_SHAPE2, IDS_BQ_COVER_TIP_POINT_SHAPE},      {IDC_CA_SHAPE3, IDS_BQ_COVER_TIP_POINT_SHAPE},
              {IDC_CA_LINE_SAMPLE, IDS_BQ_COVER_TIP_LINE_COLOUR}, {IDC_CA_LINE_COLOUR, IDS_BQ_COVER_TIP_LINE_COLOUR},
              {IDC_CA_FILL_SAMPLE, IDS_BQ_COVER_TIP_FILL_COLOUR}, {IDC_CA_FILL_COLOUR, IDS_BQ_COVER_TIP_FILL_COLOUR}};
  m_tooltip.Create(this);
  for (const auto& tip : tips)
    if (CWnd* control = GetDlgItem(tip.id))
      m_tooltip.AddTool(control, LoadModuleString(tip.tip).GetString());
  m_tooltip.Activate(TRUE);
  // The names must be in the box before ShowArea looks for the one to select.
  FillCombo();
  Refresh();
  ShowArea(m_area);
  return TRUE;
}

BOOL CGCoverSpektroPP::PreTranslateMessage(MSG* message) {
  // The tooltip sees the mouse only through relayed messages; the test covers messages that arrive
  // before OnInitDialog has made it.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGCoverSpektroPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_CA_FILE, m_file);
  DDX_CBString(exchange, IDC_CA_AREA, m_area);
  DDX_Text(exchange, IDC_CA_POINT_SIZE, m_pointSize);
  DDX_Text(exchange, IDC_CA_LINE_WIDTH, m_lineWidth);
  DDX_Check(exchange, IDC_CA_FILL, m_fill);
  // m_shape is the position within the radio group, from 0 at the first button, and -1 if none is
  // set.
  DDX_Radio(exchange, IDC_CA_SHAPE0, m_shape);
}

// The two colour samples are painted with the page's own brushes, which remain its property, so
// ChooseColour only has to swap the brush and invalidate the control.
HBRUSH CGCoverSpektroPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (window && window->GetDlgCtrlID() == IDC_CA_LINE_SAMPLE)
    return static_cast<HBRUSH>(m_lineBrush.GetSafeHandle());
  if (window && window->GetDlgCtrlID() == IDC_CA_FILL_SAMPLE)
    return static_cast<HBRUSH>(m_fillBrush.GetSafeHandle());
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

// True means the caller must stop. Refresh puts the cover's values back over what the user had
// entered.
bool CGCoverSpektroPP::RefusedWhileLocked() {
  if (!m_locked)
    return false;
  ShowCoverLockedMessage();
  Refresh();
  return true;
}

void CGCoverSpektroPP::FillCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CA_AREA));
  if (combo && m_cover)
    m_cover->ComboBoxFuellen(*combo);
}

// The name in the combo box's edit, its line selected when listed.
void CGCoverSpektroPP::ShowArea(const CString& name) {
  m_area = name;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CA_AREA));
  if (!combo)
    return;
  // A name that isn't listed gives -1, which clears the selection; the text is then written into
  // the edit directly.
  const int index = combo->FindStringExact(-1, name);
  combo->SetCurSel(index);
  if (index < 0)
    combo->SetWindowText(name);
}

// Needs m_cover set, which the callers check beforehand.
void CGCoverSpektroPP::ReportWriteFailure() {
  CString message;
  FormatModuleString1(message, IDS_BQ_COVER_SEA_WRITE_ERROR, m_cover->CurveSeaFile());
  AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void CGCoverSpektroPP::OnLoad() {
  if (RefusedWhileLocked() || !m_cover || !UpdateData(TRUE) || m_area.IsEmpty())
    return;
  const CString name = m_area;
  // A copy, because TypDatenLaden replaces the cover's current name even when it fails.
  const CString previous = m_cover->CurrentArea();
  if (!m_cover->TypDatenLaden(name, false)) {
    CString question;
    FormatModuleString1(question, IDS_BQ_COVER_AREA_NOT_FOUND, name);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // The failed load has already emptied the cover, so declining has to load the earlier area
      // again.
      m_cover->TypDatenLaden(previous, false);
      ShowArea(previous);
      return;
    }
    // The second try passes true, the user having agreed to a new area.
    m_cover->TypDatenLaden(name, true);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CA_AREA));
    if (combo && combo->FindStringExact(-1, name) < 0)
      combo->AddString(name);
    ShowArea(name);
  }
  // Stores the new current area's name among the settings.
  m_cover->Informieren(2);
  m_cover->Invalidate(1);
}

void CGCoverSpektroPP::OnSave() {
  if (RefusedWhileLocked() || !m_cover || !UpdateData(TRUE) || m_area.IsEmpty())
    return;
  // Saving under another name makes it the current area and stores the points in memory there; the
  // area saved under the old name stays in the file.
  if (m_area != m_cover->CurrentArea()) {
    CString question;
    FormatModuleString1(question, IDS_BQ_COVER_SAVE_AS, m_area);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    m_cover->SetCurrentArea(m_area);
    m_cover->Informieren(2);
  }
  if (!m_cover->TypDatenSpeichern())
    ReportWriteFailure();
}

void CGCoverSpektroPP::OnDelete() {
  if (RefusedWhileLocked() || !m_cover || !UpdateData(TRUE) || m_area.IsEmpty())
    return;
  CString question;
  FormatModuleString1(question, IDS_BQ_COVER_REALLY_DELETE, m_area);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!m_cover->TypDatenLoeschen(m_area)) {
    ReportWriteFailure();
    return;
  }
  // The list is read again from the file, so the deleted name disappears from the box.
  FillCombo();
  m_cover->Invalidate(1);
}

// Another cover keeps its file's name in the Messages sea's list while it
// has the file open: the user is warned before both write it.
void CGCoverSpektroPP::OnChoose() {
  if (!m_cover)
    return;
  UpdateData(TRUE);
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN,
                     L"Sea Files (*.sea)|*.sea|All Files (*.*)|*.*||", this);
  // Kept in a variable because the dialog holds only a pointer to the text until it closes.
  const CString folder = CSeaBase::DefaultPath();
  dialog.GetOFN().lpstrTitle = L"See-Datei laden";
  dialog.GetOFN().lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK)
    return;
  const CString path = dialog.GetPathName();
  SetModified(TRUE);
  m_file = path;
  SetDlgItemText(IDC_CA_FILE, m_file);
  // Paths that differ in case alone name the same file, so there is nothing to switch.
  if (path.CompareNoCase(m_cover->CurveSeaFile()) == 0)
    return;
  bool inUse = false;
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    CResourceList loaded(messages, CGCoverSpektro::kLoadedFilesList);
    for (bool at = loaded.GotoHead(); at && !inUse; at = loaded.GotoNext())
      inUse = loaded.GetCurrentLine() && loaded.GetCurrentLine()->GetString(0).CompareNoCase(path) == 0;
  }
  if (inUse && AfxMessageBox(LoadModuleString(IDS_BQ_COVER_SEA_IN_USE), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Has to happen before the switch, while the cover still writes to the old file.
  if (!m_area.IsEmpty() && !m_cover->TypDatenSpeichern())
    ReportWriteFailure();
  m_cover->KurvenSeeWechseln(path);
  // Loading "0" empties the cover, so that the old file's points aren't saved into the new one.
  m_cover->TypDatenLaden(L"0", true);
  m_cover->Invalidate(1);
  FillCombo();
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CA_AREA))) {
    combo->SetCurSel(-1);
    combo->SetWindowText(L"");
  }
  m_area.Empty();
}

// Changes the page's copy and its sample only; the cover takes the colour in OnApply.
void CGCoverSpektroPP::ChooseColour(COLORREF& colour, CBrush& brush, int sample) {
  CColorDialog dialog(colour, CC_FULLOPEN, this);
  if (dialog.DoModal() == IDOK && GetSafeHwnd()) {
    SetModified(TRUE);
    colour = dialog.m_cc.rgbResult;
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
    if (CWnd* control = GetDlgItem(sample))
      control->Invalidate();
  }
  SetFocus();
}

void CGCoverSpektroPP::OnLineColour() { ChooseColour(m_lineColour, m_lineBrush, IDC_CA_LINE_SAMPLE); }

void CGCoverSpektroPP::OnFillColour() { ChooseColour(m_fillColour, m_fillBrush, IDC_CA_FILL_SAMPLE); }

void CGCoverSpektroPP::OnFill() {
  UpdateData(TRUE);
  SetModified(TRUE);
}

void CGCoverSpektroPP::OnChanged() { SetModified(TRUE); }

// No lock check: Apply saves and loads as it always did.
BOOL CGCoverSpektroPP::OnApply() {
  // Input that can't be read, such as letters in a size field, refuses the Apply and leaves the
  // cover unchanged.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  if (m_cover) {
    // The points go to the cover's current area first, because the load that follows discards
    // them.
    if (!m_cover->TypDatenSpeichern())
      ReportWriteFailure();
    m_cover->TypDatenLaden(m_area, false);
    m_cover->SetAppearance(m_lineColour, m_fillColour, m_pointSize, m_lineWidth, m_fill, m_shape < 0 ? 1 : m_shape);
    m_cover->Informieren(2);
    m_cover->Invalidate(1);
  }
  return CPropertyPage::OnApply();
}

// Drops entries not yet applied. What Load, Save or Delete did is not undone.
void CGCoverSpektroPP::OnCancel() {
  Refresh();
  CPropertyPage::OnCancel();
}
