// The result browser's options dialog: the order of the tree levels (by
// dragging), the selection of modes, instruments and locations, the mosaic's
// layout and tile texts, and the error list's order and columns.
#include "tobrekk/windows/DiggerWindow.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <undrava/ClavisNames.h>

#include "tobrekk/TobrekkModule.h"
#include "tobrekk/windows/DiggerWindowTexts.h"
#include "tobrekk/windows/LibResources.h"

using namespace diggerwindow;

namespace {

// kLayoutFirst and kShowValuesFirst name the first button of a radio group; DDX_Radio turns the
// group into a zero-based index.
enum : int {
  kLevelList = 10079,
  kModeList = 10024,
  kInstrumentList = 10025,
  kLocationList = 10026,
  kLayoutFirst = 10084,
  kColourAtEnd = 10118,
  kShowValuesFirst = 10088,
  kSensitivity = 10008,
  kSortCombo = 10020,
  kSensorColumn = 10076,
  kApply = 10009,
};

// The name of a level kind in the level list.
CString LevelName(int kind) {
  CString name;
  switch (kind) {
    case CDiggerWindowModule::level_separator:
      return CString(L'\x2014', 20);
    case CDiggerWindowModule::level_mode:
      return LoadLibString(kModeName);
    case CDiggerWindowModule::level_phys_mode:
      return LoadLibString(kPhysModeName);
    case CDiggerWindowModule::level_control_1:
    case CDiggerWindowModule::level_control_2:
    case CDiggerWindowModule::level_control_3:
      // The control kinds are 8, 10 and 12, so (10 - 8) / 2 + 1 gives 2 for the second. The
      // formula relies on their even spacing.
      name.Format(L"%s %d...", LoadLibString(kControlValue).GetString(),
                  (kind - CDiggerWindowModule::level_control_1) / 2 + 1);
      return name;
    case CDiggerWindowModule::level_rotor:
      return LoadLibString(kRotorName);
    case CDiggerWindowModule::level_instrument:
      return LoadLibString(kInstrumentName);
    case CDiggerWindowModule::level_sensor:
      return LoadLibString(kSensorName);
    default:
      return name;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CDiggerWindowDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CDiggerWindowDialog, CDialog3d)
  ON_BN_CLICKED(kApply, OnApply)
  ON_NOTIFY(LVN_BEGINDRAG, kLevelList, OnBeginDragLevel)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CDiggerWindowDialog::CDiggerWindowDialog(CDiggerWindowModule* module, std::set<int>* selections)
    : CDialog3d(TobrekkDLL, kTemplate, nullptr), m_module(module), m_selections(selections) {
  m_dragImages.Create(48, 12, ILC_COLOR8, 1, 1);
  {
    CSwitchResourceDefault source(TobrekkInstanceHandle());
    CBitmap bitmap;
    if (bitmap.LoadBitmap(kDragBitmap))
      m_dragImages.Add(&bitmap, CLR_NONE);
  }
  m_dragImages.SetBkColor(RGB(255, 255, 255));
}

CDiggerWindowDialog::~CDiggerWindowDialog() {
  // The window is destroyed here, while the members its handlers use still exist.
  if (m_hWnd)
    DestroyWindow();
}

void CDiggerWindowDialog::LookupSettings(const CString& instanceName, lookup::mode mode) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  // Each key holds two settings, told apart by the last argument, 0 or 1. The colouring switch and
  // the sort order go straight to the module, the rest into this dialog's members.
  application->LookupInt(mode, instanceName + L"-MosaikAufbau", m_layout, 0);
  application->LookupBool(mode, instanceName + L"-MosaikAufbau", m_module->m_colourAtEnd, 1);
  application->LookupInt(mode, instanceName + L"-MosaikOptionen", m_showValues, 0);
  application->LookupFloat(mode, instanceName + L"-MosaikOptionen", m_sensitivity, 1);
  application->LookupInt(mode, instanceName + L"-BerichtsOptionen", m_sensorColumn, 0);
  application->LookupInt(mode, instanceName + L"-BerichtsOptionen", m_module->m_sortOrder, 1);
}

void CDiggerWindowDialog::Show() {
  if (m_hWnd) {
    // An open dialog gets the current member values written into its controls, which replaces
    // entries not yet applied.
    UpdateData(FALSE);
    BringWindowToTop();
    return;
  }
  m_shown = true;
  DisplayDialog();
}

void CDiggerWindowDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  // The first exchange attaches the control members to their windows; later ones leave them
  // attached. Until then the lists have no window handle, which FillLevelList and OnApply test
  // for.
  DDX_Control(pDX, kLevelList, m_levelList);
  DDX_Control(pDX, kModeList, m_selectionLists[0]);
  DDX_Control(pDX, kInstrumentList, m_selectionLists[1]);
  DDX_Control(pDX, kLocationList, m_selectionLists[2]);
  DDX_Radio(pDX, kLayoutFirst, m_layout);
  DDX_Radio(pDX, kShowValuesFirst, m_showValues);
  DDX_Text(pDX, kSensitivity, m_sensitivity);
  DDX_Check(pDX, kSensorColumn, m_sensorColumn);
  DDX_Control(pDX, kSortCombo, m_sortCombo);
  DDX_Check(pDX, kColourAtEnd, m_colourAtEnd);
}

BOOL CDiggerWindowDialog::OnInitDialog() {
  // Copied before the base call, because the exchange that runs there sets the check box from this
  // member. The lists are filled after it, when their controls are attached.
  m_colourAtEnd = m_module->m_colourAtEnd ? 1 : 0;
  CDialog3d::OnInitDialog();
  m_levelList.SetImageList(&m_module->TreeImages(), LVSIL_SMALL);
  FillLevelList();

  // The order must be that of m_selections and m_selectionLists: modes, instruments, locations.
  const Clavis::qOrder elements[3] = {Clavis::qMode, Clavis::qInstrument, Clavis::qLocation};
  for (int i = 0; i < 3; ++i) {
    m_selectionLists[i].Init(elements[i]);
    m_selectionLists[i].Fill(m_selections[i], 0);
  }

  struct sort_t {
    CString text;
    int order;
  };
  // The place in the box is not the sort order: priority stands second but has the number 2,
  // instruments third with 1. The number therefore travels as item data, and OnApply reads it from
  // there.
  const sort_t sorts[] = {{Clavis::ModeName(), 0},     {LoadLibString(kPriority), 2}, {Clavis::InstrumentName(), 1},
                          {Clavis::LocationName(), 3}, {Clavis::SensorName(), 5},     {LoadLibString(kDefectCode), 4}};
  m_sortCombo.ResetContent();
  m_sortCombo.SetCurSel(-1);
  for (const sort_t& s : sorts) {
    const int item = m_sortCombo.AddString(s.text);
    m_sortCombo.SetItemData(item, static_cast<DWORD_PTR>(s.order));
    if (s.order == m_module->m_sortOrder)
      m_sortCombo.SetCurSel(item);
  }
  return TRUE;
}

void CDiggerWindowDialog::FillLevelList() {
  if (!m_levelList.GetSafeHwnd())
    return;
  m_levelList.DeleteAllItems();
  const unsigned count = std::min(m_module->m_levelCount, CDiggerWindowModule::kLevels);
  for (unsigned i = 0; i < count; ++i) {
    const int kind = m_module->m_levels[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = m_levelList.GetItemCount();
    const CString name = LevelName(kind);
    item.pszText = const_cast<wchar_t*>(name.GetString());
    // The kind serves as image index as well as item data. MoveLevelEntry reads it back from the
    // image index, so the two must stay equal.
    item.iImage = kind;
    item.lParam = kind;
    m_levelList.InsertItem(&item);
  }
}

void CDiggerWindowDialog::OnApply() {
  // When an entry cannot be converted, such as letters in the sensitivity field, the exchange
  // fails and the module keeps its settings.
  if (!UpdateData(TRUE))
    return;
  // A list without a window or without rows says nothing about the selection, so the former set is
  // kept.
  for (int i = 0; i < 3; ++i)
    if (m_selectionLists[i].GetSafeHwnd() && m_selectionLists[i].GetItemCount() > 0) {
      std::set<int> ids;
      m_selectionLists[i].Retrieve(ids);
      m_selections[i] = ids;
    }
  const int sort = m_sortCombo.GetSafeHwnd() ? m_sortCombo.GetCurSel() : CB_ERR;
  if (sort != CB_ERR)
    m_module->m_sortOrder = static_cast<int>(m_sortCombo.GetItemData(sort));
  m_module->m_colourAtEnd = m_colourAtEnd != 0;
  // The full refresh also brings a level order changed by dragging into the tree. Without an open
  // result window it returns at once.
  m_module->Refresh(true);
}

void CDiggerWindowDialog::Close() {
  m_shown = false;
  // This clears the window handle, so the next Show creates the window again, while the object and
  // its settings live on.
  DestroyWindow();
}

// The base handler is not called: CDialog's own would end in EndDialog, which hides a modeless
// dialog without destroying it.
void CDiggerWindowDialog::OnOK() {
  OnApply();
  Close();
}

// Control entries not yet applied are dropped, but a level order changed by dragging stays, as
// MoveLevelEntry has already written it to the module.
void CDiggerWindowDialog::OnCancel() { Close(); }

// ---------------------------------------------------------------------------
// Dragging a level entry

int CDiggerWindowDialog::LevelEntryAt(CPoint screenPoint) const {
  LVHITTESTINFO hit{};
  hit.pt = screenPoint;
  ::ScreenToClient(m_levelList.m_hWnd, &hit.pt);
  // Gives -1 when the point lies on no entry, for instance below the last one.
  return ListView_HitTest(m_levelList.m_hWnd, &hit);
}

void CDiggerWindowDialog::OnBeginDragLevel(NMHDR* notification, LRESULT* result) {
  const auto* list = reinterpret_cast<const NMLISTVIEW*>(notification);
  // A value of 0 or more marks a running drag for the two mouse handlers.
  m_dragged = list->iItem;
  m_dragImages.BeginDrag(0, CPoint(-5, -5));
  CPoint point = list->ptAction;
  // The notification gives the point relative to the list, but DragEnter without a window works in
  // screen coordinates.
  m_levelList.ClientToScreen(&point);
  CImageList::DragEnter(nullptr, point);
  m_dropTarget = -1;
  m_underCursor = &m_levelList;
  // The capture sends mouse moves and the button release to this dialog even when the pointer is
  // outside it.
  SetCapture();
  *result = 0;
}

void CDiggerWindowDialog::OnMouseMove(UINT flags, CPoint point) {
  if (m_dragged < 0) {
    CDialog3d::OnMouseMove(flags, point);
    return;
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  CImageList::DragMove(screen);
  // The drag image is hidden while the list repaints; otherwise remains of it could be left on the
  // screen. It is shown again at the end.
  CImageList::DragShowNolock(FALSE);
  CWnd* under = WindowFromPoint(screen);
  // The cursor changes only when the window under the pointer does. Leaving the list gives the
  // "no" sign; any other change, such as coming back to it, gives the arrow.
  if (under != m_underCursor) {
    ::SetCursor(::LoadCursorW(nullptr, m_underCursor == &m_levelList ? IDC_NO : IDC_ARROW));
    m_underCursor = under;
  }
  const bool overList = under && under->m_hWnd == m_levelList.m_hWnd;
  const int target = overList ? LevelEntryAt(screen) : -1;
  // The highlight moves only when the target entry changes, which avoids a repaint at each mouse
  // move.
  if (target != m_dropTarget) {
    if (m_dropTarget >= 0)
      m_levelList.SetItemState(m_dropTarget, 0, LVIS_DROPHILITED);
    if (target >= 0)
      m_levelList.SetItemState(target, LVIS_DROPHILITED, LVIS_DROPHILITED);
    m_dropTarget = target;
    m_levelList.Invalidate();
    // Paints at once, while the drag image is still hidden.
    m_levelList.UpdateWindow();
  }
  CImageList::DragShowNolock(TRUE);
}

void CDiggerWindowDialog::OnLButtonUp(UINT flags, CPoint point) {
  if (m_dragged < 0) {
    CDialog3d::OnLButtonUp(flags, point);
    return;
  }
  ::ReleaseCapture();
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  if (m_dropTarget >= 0)
    m_levelList.SetItemState(m_dropTarget, 0, LVIS_DROPHILITED);
  // The index is saved and the drag marked as over before the entry is moved.
  const int dragged = m_dragged;
  m_dragged = -1;
  CPoint screen = point;
  ClientToScreen(&screen);
  CWnd* under = WindowFromPoint(screen);
  // A release outside the list cancels the move. Inside the list but below the entries the target
  // is -1, which moves the entry to the end.
  if (!under || under->m_hWnd != m_levelList.m_hWnd)
    return;
  MoveLevelEntry(dragged, LevelEntryAt(screen));
}

bool CDiggerWindowDialog::MoveLevelEntry(int dragged, int target) {
  const int count = m_levelList.GetItemCount();
  // Placing an entry before itself or before its successor would leave the order as it is, so both
  // are turned away. A target of -1 passes, as it means the end.
  if (dragged < 0 || dragged >= count || target >= count || target == dragged || target == dragged + 1)
    return false;
  wchar_t text[256] = {};
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = dragged;
  item.pszText = text;
  item.cchTextMax = 256;
  // If the entry cannot be read, nothing has been deleted yet and the list stays whole.
  if (!m_levelList.GetItem(&item))
    return false;
  m_levelList.DeleteItem(dragged);
  // Deleting the entry moves those behind it up by one. Dragging 1 before 4 therefore inserts at
  // 3, while dragging 3 before 1 inserts at 1, since the entries ahead of it have not moved.
  int at = target < 0 ? m_levelList.GetItemCount() : (dragged < target ? target - 1 : target);
  item.iItem = at;
  at = m_levelList.InsertItem(&item);
  m_levelList.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The new order counts at once; the tree follows at the next full refresh.
  const int n = std::min(m_levelList.GetItemCount(), static_cast<int>(CDiggerWindowModule::kLevels));
  // The move leaves the number of entries unchanged, so m_levelCount still fits.
  for (int i = 0; i < n; ++i) {
    LVITEMW entry{};
    entry.mask = LVIF_IMAGE;
    entry.iItem = i;
    if (m_levelList.GetItem(&entry))
      m_module->m_levels[i] = entry.iImage;
  }
  return true;
}
