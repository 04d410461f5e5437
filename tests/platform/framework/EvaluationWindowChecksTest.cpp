// What the evaluation windows ask of pieces the layer already has, in the
// combinations they use them: a settings sheet of five pages in the list
// look, dragging a level list's entries inside a dialog, coloured result
// and combo edit fields, and variant conversions.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "fixtures/EvaluationControlIds.h"
#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace evalchecks {

void Click(HWND hWnd, CPoint point) {
  SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  SendMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// A dialog that reorders the entries of its level list by dragging, as the
// result browser's options do: the begin-drag notification starts the drag
// image over the desktop and takes the capture; the dialog's mouse handlers
// follow the cursor and drop.
class CLevelDialog : public CDialog {
public:
  CLevelDialog() : CDialog(IDD_FX_DRAG) {}
  CListCtrl m_levels;
  CImageList m_dragImages;
  int dragged = -1;
  int target = -1;
  int beginDrags = 0;
  int moves = 0;
  int releases = 0;
  bool captureAtMove = false;
  std::vector<int> targets;  // the drop target at every move
  int dropped = -2;          // the target at the release
  bool highlightAtRelease = false;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_LEVELS, m_levels);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const wchar_t* name : {L"Mode", L"Instrument", L"-----", L"Sensor", L"Location", L"Parameter"})
      m_levels.InsertItem(m_levels.GetItemCount(), name);
    m_dragImages.Create(48, 12, ILC_COLOR8, 1, 1);
    CBitmap picture;
    {
      DibCanvas canvas(48, 12, RGB(0, 90, 200));
      HDC screen = ::GetDC(nullptr);
      picture.Attach(::CreateCompatibleBitmap(screen, 48, 12));
      ::ReleaseDC(nullptr, screen);
      CDC dc;
      dc.CreateCompatibleDC(nullptr);
      CBitmap* old = dc.SelectObject(&picture);
      dc.BitBlt(0, 0, 48, 12, &canvas.dc, 0, 0, SRCCOPY);
      dc.SelectObject(old);
    }
    m_dragImages.Add(&picture, RGB(255, 255, 255));
    return TRUE;
  }
  void OnBeginDrag(NMHDR* header, LRESULT* result) {
    const auto* list = reinterpret_cast<NMLISTVIEW*>(header);
    ++beginDrags;
    dragged = list->iItem;
    target = -1;
    CPoint point = list->ptAction;
    m_levels.ClientToScreen(&point);
    m_dragImages.BeginDrag(0, CPoint(-5, -5));
    CImageList::DragEnter(GetDesktopWindow(), point);
    SetCapture();
    *result = 0;
  }
  void OnMouseMove(UINT nFlags, CPoint point) {
    if (dragged < 0) {
      CDialog::OnMouseMove(nFlags, point);
      return;
    }
    ++moves;
    captureAtMove = ::GetCapture() == m_hWnd;
    CPoint screen = point;
    ClientToScreen(&screen);
    CImageList::DragMove(screen);
    CImageList::DragShowNolock(FALSE);
    CPoint inList = screen;
    m_levels.ScreenToClient(&inList);
    const int hit = ListClient().PtInRect(inList) ? m_levels.HitTest(inList) : -1;
    if (hit != target) {
      if (target >= 0)
        m_levels.SetItemState(target, 0, LVIS_DROPHILITED);
      if (hit >= 0)
        m_levels.SetItemState(hit, LVIS_DROPHILITED, LVIS_DROPHILITED);
      target = hit;
    }
    targets.push_back(target);
    CImageList::DragShowNolock(TRUE);
  }
  void OnLButtonUp(UINT nFlags, CPoint point) {
    if (dragged < 0) {
      CDialog::OnLButtonUp(nFlags, point);
      return;
    }
    ++releases;
    highlightAtRelease = target >= 0 && (m_levels.GetItemState(target, LVIS_DROPHILITED) & LVIS_DROPHILITED);
    ReleaseCapture();
    CImageList::DragLeave(GetDesktopWindow());
    CImageList::EndDrag();
    if (target >= 0)
      m_levels.SetItemState(target, 0, LVIS_DROPHILITED);
    dropped = target;
    dragged = -1;
  }
  CRect ListClient() const {
    CRect rect;
    m_levels.GetClientRect(&rect);
    return rect;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLevelDialog, CDialog)
  ON_NOTIFY(LVN_BEGINDRAG, IDC_FX_LEVELS, OnBeginDrag)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// The result text coloured by status and a code combo whose edit part is
// painted with the DC brush, as the inspector and the settings pages do.
class CColourDialog : public CDialog {
public:
  CColourDialog() : CDialog(IDD_FX_COLOURS), m_statusBrush(RGB(255, 130, 130)) {}
  CEdit m_result;
  CComboBox m_codes;
  CBrush m_statusBrush;
  std::vector<UINT> resultColours;  // the kinds the result text asked with
  std::vector<UINT> comboColours;   // those of the combo's edit part
  static constexpr COLORREF kComboColour = RGB(90, 200, 240);

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_RESULT_TEXT, m_result);
    DDX_Control(pDX, IDC_FX_CODE_COMBO, m_codes);
  }
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (pWnd && pWnd->m_hWnd == m_result.m_hWnd) {
      resultColours.push_back(nCtlColor);
      pDC->SetBkMode(TRANSPARENT);
      return static_cast<HBRUSH>(m_statusBrush.GetSafeHandle());
    }
    if (pWnd && ::GetParent(pWnd->m_hWnd) == m_codes.m_hWnd) {
      comboColours.push_back(nCtlColor);
      pDC->SetBkColor(kComboColour);
      ::SetDCBrushColor(pDC->m_hDC, kComboColour);
      return static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourDialog, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void PrintClient(HWND hWnd, DibCanvas& canvas) {
  canvas.Fill(RGB(1, 2, 3));
  SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
}

}  // namespace evalchecks

using namespace evalchecks;

// The sequencer's sheet: five pages in a list of 150 pixels, two of them on
// one template; no tabs; a click on the third title shows the third page.
TEST(EvaluationWindows, AFivePageSheetInTheListLook) {
  CMFCPropertySheet sheet(L"Sequencer");
  CPropertyPage history(IDD_FX_PAGE_ONE, IDS_FX_HISTORY_PAGE);
  CPropertyPage results(IDD_FX_PAGE_TWO, IDS_FX_RESULTS_PAGE);
  CPropertyPage completeness(IDD_FX_PAGE_THREE, IDS_FX_COMPLETENESS_PAGE);
  CPropertyPage values(IDD_FX_PAGE_ONE, IDS_FX_VALUES_PAGE);
  CPropertyPage modes(IDD_FX_PAGE_ONE, IDS_FX_MODES_PAGE);
  for (CPropertyPage* page : {&history, &results, &completeness, &values, &modes})
    sheet.AddPage(page);
  sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 150);
  ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
  uitest::PumpPending();

  CListBox* list = sheet.GetNavigationList();
  ASSERT_NE(list, nullptr);
  const wchar_t* titles[] = {L"History of measurements", L"Test results", L"Completeness of Measurements",
                             L"Measured values", L"Mode applied"};
  ASSERT_EQ(list->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    CString title;
    list->GetText(i, title);
    EXPECT_EQ(title, titles[i]);
  }
  CRect listRect;
  list->GetWindowRect(&listRect);
  EXPECT_EQ(listRect.Width(), 150);
  CTabCtrl* tabs = sheet.GetTabControl();
  EXPECT_TRUE(!tabs || !tabs->IsWindowVisible());

  CRect item;
  list->SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  Click(list->m_hWnd, item.CenterPoint());
  uitest::PumpPending();
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_EQ(sheet.GetActivePage(), &completeness);
  ASSERT_NE(completeness.m_hWnd, nullptr);
  EXPECT_TRUE(completeness.IsWindowVisible());
  EXPECT_TRUE(!history.m_hWnd || !history.IsWindowVisible());
  CRect pageRect;
  completeness.GetWindowRect(&pageRect);
  EXPECT_GE(pageRect.left, listRect.right);
  sheet.DestroyWindow();
}

// A drag from the second entry of a list-mode list: the list's begin-drag
// reaches the dialog, which then holds the capture and follows the mouse;
// the entry under the cursor is drop-highlighted until the release; the
// drag image is gone afterwards.
TEST(EvaluationWindows, DraggingALevelListEntryInsideTheDialog) {
  CLevelDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_DRAG));
  dialog.ShowWindow(SW_SHOW);
  uitest::PumpPending();
  CListCtrl& levels = dialog.m_levels;
  ASSERT_EQ(levels.GetItemCount(), 6);
  // On the text of an entry (the list counts a row's empty rest as nowhere).
  const auto onEntry = [&](int index) {
    CRect rect;
    EXPECT_TRUE(levels.GetItemRect(index, &rect, LVIR_BOUNDS));
    return CPoint(rect.left + 8, rect.CenterPoint().y);
  };

  // Press on the second entry and move: the list starts the drag.
  const CPoint press = onEntry(1);
  levels.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  for (int step = 1; step <= 3; ++step)
    levels.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y + 4 * step));
  uitest::PumpPending();
  ASSERT_EQ(dialog.beginDrags, 1);
  EXPECT_EQ(dialog.dragged, 1);
  EXPECT_EQ(::GetCapture(), dialog.m_hWnd);
  EXPECT_NE(CImageList::GetDragImage(nullptr, nullptr), nullptr);

  // Over the fifth entry, then outside the list, then back.
  const auto moveTo = [&](CPoint inList) {
    CPoint point = inList;
    levels.ClientToScreen(&point);
    dialog.ScreenToClient(&point);
    dialog.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    return point;
  };
  moveTo(onEntry(4));
  EXPECT_TRUE(dialog.captureAtMove);
  EXPECT_EQ(dialog.target, 4);
  EXPECT_TRUE(levels.GetItemState(4, LVIS_DROPHILITED) & LVIS_DROPHILITED);
  CRect listWindow;
  levels.GetWindowRect(&listWindow);
  moveTo(CPoint(listWindow.Width() + 30, onEntry(4).y));
  EXPECT_EQ(dialog.target, -1);
  EXPECT_FALSE(levels.GetItemState(4, LVIS_DROPHILITED) & LVIS_DROPHILITED);
  const CPoint release = moveTo(onEntry(4));
  EXPECT_EQ(dialog.targets, (std::vector<int>{4, -1, 4}));

  dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
  EXPECT_EQ(dialog.releases, 1);
  EXPECT_EQ(dialog.dropped, 4);
  EXPECT_TRUE(dialog.highlightAtRelease);
  for (int i = 0; i < levels.GetItemCount(); ++i)
    EXPECT_FALSE(levels.GetItemState(i, LVIS_DROPHILITED) & LVIS_DROPHILITED) << i;
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
  EXPECT_FALSE(CImageList::DragMove(CPoint(10, 10))) << "a drag image is left";

  // Without a drag the dialog's handlers pass the mouse on.
  const int moves = dialog.moves;
  dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(release.x, release.y));
  EXPECT_EQ(dialog.moves, moves);
  dialog.DestroyWindow();
}

// The read-only result text asks as a static control and the combo passes
// its edit part's question on; the brushes returned paint the backgrounds.
TEST(EvaluationWindows, ColourMessagesOfAReadOnlyEditAndAComboEditPart) {
  CColourDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_COLOURS));
  dialog.ShowWindow(SW_SHOW);
  dialog.m_result.SetWindowText(L"Parametrized, but no data");
  dialog.m_codes.AddString(L"17: Limit exceeded");
  uitest::PumpPending();

  CRect client;
  dialog.m_result.GetClientRect(&client);
  DibCanvas text(client.Width(), client.Height());
  dialog.resultColours.clear();
  PrintClient(dialog.m_result.m_hWnd, text);
  ASSERT_FALSE(dialog.resultColours.empty());
  for (UINT kind : dialog.resultColours)
    EXPECT_EQ(kind, static_cast<UINT>(CTLCOLOR_STATIC));
  EXPECT_EQ(text.Pixel(client.Width() / 2, client.Height() - 6), RGB(255, 130, 130));

  COMBOBOXINFO info{};
  ASSERT_TRUE(dialog.m_codes.GetComboBoxInfo(&info));
  ASSERT_NE(info.hwndItem, nullptr);
  CRect editClient;
  GetClientRect(info.hwndItem, &editClient);
  DibCanvas edit(editClient.Width(), editClient.Height());
  dialog.comboColours.clear();
  PrintClient(info.hwndItem, edit);
  ASSERT_FALSE(dialog.comboColours.empty());
  for (UINT kind : dialog.comboColours)
    EXPECT_EQ(kind, static_cast<UINT>(CTLCOLOR_EDIT));
  EXPECT_EQ(edit.Pixel(editClient.Width() - 3, editClient.Height() / 2), CColourDialog::kComboColour);
  dialog.DestroyWindow();
}

// The conversions the evaluation windows make of variants.
TEST(EvaluationWindows, VariantsChangeToIntsOrRaiseTypeMismatch) {
  _variant_t twelve(L"12");
  twelve.ChangeType(VT_I4);
  EXPECT_EQ(twelve.vt, VT_I4);
  EXPECT_EQ(twelve.lVal, 12);

  _variant_t word(L"x");
  try {
    word.ChangeType(VT_I4);
    FAIL() << "no error";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
  }
  EXPECT_EQ(word.vt, VT_BSTR) << "a failed change keeps the value";

  // Six ints by reference: read and written through the variant.
  LONG key[6] = {3, 1000, 2, 1, 17, -1};
  _variant_t byReference;
  byReference.vt = VT_BYREF | VT_I4;
  byReference.plVal = key;
  EXPECT_EQ(static_cast<long>(byReference), 3);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(V_I4REF(&byReference)[i], key[i]);
  V_I4REF(&byReference)[4] = 18;
  EXPECT_EQ(key[4], 18);
  byReference.vt = VT_EMPTY;  // the ints are not the variant's to free
}
