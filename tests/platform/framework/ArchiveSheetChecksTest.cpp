// What the archive module's modeless sheet and its pages rely on: close and
// OK of a modeless sheet, pages added and removed while it is shown, the
// sheet's own background, and the small pieces its dialogs use.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// A page that counts what the sheet asks of it.
class CCountedPage : public CPropertyPage {
  // The run-time class made here is what lets a test build the page through RUNTIME_CLASS and
  // CreateObject, which needs the constructor without arguments below.
  DECLARE_DYNCREATE(CCountedPage)
public:
  CCountedPage() : CPropertyPage(IDD_FX_PAGE_TWO) {}
  // Goes up with each window made for the page, not with each page object, so showing the same
  // page again counts again.
  int inits = 0;
  int applies = 0;
  int oks = 0;
  int resets = 0;
  int cancels = 0;

protected:
  BOOL OnInitDialog() override {
    ++inits;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnApply() override {
    ++applies;
    // The base handler is what leads on to OnOK, as in MFC, so applies and oks rise together;
    // returning without it would leave oks at 0.
    return CPropertyPage::OnApply();
  }
  void OnOK() override { ++oks; }
  void OnReset() override {
    ++resets;
    // The base reset calls OnCancel in the same way, which is why one Cancel raises both resets
    // and cancels.
    CPropertyPage::OnReset();
  }
  void OnCancel() override { ++cancels; }
};

IMPLEMENT_DYNCREATE(CCountedPage, CPropertyPage)

// A modeless sheet as the archive module has it: its own OK and Cancel
// handlers may keep the control from closing it.
class CModuleSheet : public CPropertySheet {
public:
  CModuleSheet() : CPropertySheet(L"Archive") {}
  int destroys = 0;
  int cancelCommands = 0;
  bool handleOk = false;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Counted before the message goes on, so a Cancel shows here even when the base handler then
    // closes the sheet.
    if (LOWORD(wParam) == IDCANCEL)
      ++cancelCommands;
    // Returning TRUE here keeps IDOK from the property sheet control: no page is asked to apply
    // and the sheet stays open.
    if (handleOk && LOWORD(wParam) == IDOK)
      return TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
  }
  void OnDestroy() {
    ++destroys;
    CPropertySheet::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModuleSheet, CPropertySheet)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void PressOk(CWnd& sheet) {
  // Sends the notification a click on the button would cause, with the button's handle in lParam.
  // SendMessage returns only after the sheet has handled it, though the closing itself may come
  // later.
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(sheet.m_hWnd, IDOK)));
}

}  // namespace

TEST(ArchiveSheet, CloseDestroysAModelessSheetOnceAndItCanBeShownAgain) {
  // Declared before the sheet, so it is destructed after it; the sheet keeps using the page it was
  // given by address.
  CCountedPage page;
  CModuleSheet sheet;
  sheet.AddPage(&page);
  // Both rounds use the same sheet and page objects, so the counters add up: after round 2 there
  // are 2 destroys and 2 inits. A count beyond the round number would mean a window was destroyed
  // or made twice.
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    // Sent, not posted: the handle must be null as soon as the call returns, before any other
    // message is pumped.
    sheet.SendMessage(WM_CLOSE);
    EXPECT_EQ(sheet.m_hWnd, nullptr) << "destroyed at once";
    // Gives a late second destroy or a stray Cancel time to arrive before the counts are read.
    uitest::PumpFor(50);
    EXPECT_EQ(sheet.destroys, round);
    EXPECT_EQ(sheet.cancelCommands, 0) << "no Cancel runs on close";
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(page.inits, round);
  }
}

TEST(ArchiveSheet, CloseEndsAModalSheetWithCancel) {
  CCountedPage page;
  CModuleSheet sheet;
  sheet.AddPage(&page);
  // Has to be in place before DoModal, which does not return until the sheet has closed. The close
  // is posted so that the modal loop handles it, not the callback.
  uitest::WhenShown close(uitest::kDialogClass, [](HWND shown) { PostMessageW(shown, WM_CLOSE, 0, 0); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(close.Fired());
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(sheet.destroys, 1);
  EXPECT_EQ(page.applies, 0);
}

// The control applies every page it has made, once, then the layer closes
// the sheet; a sheet that takes OK itself keeps all of that from happening.
TEST(ArchiveSheet, OkAppliesEachShownPageOnceUnlessTheSheetTakesIt) {
  for (const bool handled : {false, true}) {
    SCOPED_TRACE(handled ? "the sheet takes OK" : "the control takes OK");
    CCountedPage first;
    CCountedPage second;
    CCountedPage third;
    CModuleSheet sheet;
    sheet.handleOk = handled;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    // Index 1 is the second page. The first got its window when the sheet was created, the second
    // gets it here, and the third never has one, so OK must leave all its counts at 0.
    ASSERT_TRUE(sheet.SetActivePage(1));
    uitest::PumpPending();
    EXPECT_EQ(third.m_hWnd, nullptr);

    PressOk(sheet);
    if (!handled) {
      // The sheet may still exist when PressOk returns, so the test pumps until its handle is
      // gone.
      ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
      EXPECT_EQ(sheet.destroys, 1);
    } else {
      // There is no event to wait for when nothing should happen; 100 ms of pumping lets an
      // unwanted close show itself.
      uitest::PumpFor(100);
      EXPECT_NE(sheet.m_hWnd, nullptr) << "stays open";
      EXPECT_NE(sheet.GetActivePage(), nullptr);
    }
    const int expected = handled ? 0 : 1;
    EXPECT_EQ(first.applies, expected);
    EXPECT_EQ(first.oks, expected);
    EXPECT_EQ(second.applies, expected);
    EXPECT_EQ(second.oks, expected);
    EXPECT_EQ(third.applies, 0);
    EXPECT_EQ(third.oks, 0);
    EXPECT_EQ(third.inits, 0);
    if (handled) {
      // The sheet is still open in this case, so it is closed by hand, and this is its first and
      // only destroy.
      sheet.DestroyWindow();
      EXPECT_EQ(sheet.destroys, 1);
    }
  }
}

TEST(ArchiveSheet, CancelResetsEveryShownPageAndClosesTheSheet) {
  CCountedPage first;
  CCountedPage second;
  CModuleSheet sheet;
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  // Unlike WM_CLOSE on the modeless sheet, this command does pass through OnCommand, so
  // cancelCommands becomes 1 here.
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(sheet.m_hWnd, IDCANCEL)));
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  // Only the page with a window hears of the Cancel; the second was never activated and has
  // nothing to reset.
  EXPECT_EQ(first.resets, 1);
  EXPECT_EQ(first.cancels, 1);
  EXPECT_EQ(second.resets, 0) << "never shown";
  EXPECT_EQ(sheet.cancelCommands, 1);
  EXPECT_EQ(sheet.destroys, 1);
}

TEST(ArchiveSheet, PagesComeAndGoWhileTheSheetIsShown) {
  for (const bool byClass : {false, true}) {
    SCOPED_TRACE(byClass ? "pages made by run-time class" : "pages as members");
    CCountedPage firstMember;
    CCountedPage secondMember;
    CCountedPage* first = &firstMember;
    CCountedPage* second = &secondMember;
    if (byClass) {
      // CreateObject returns a CObject pointer to a page on the heap. The test owns both pages and
      // deletes them at the end of the round.
      first = static_cast<CCountedPage*>(RUNTIME_CLASS(CCountedPage)->CreateObject());
      second = static_cast<CCountedPage*>(RUNTIME_CLASS(CCountedPage)->CreateObject());
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    }
    CModuleSheet sheet;
    sheet.AddPage(first);
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    CWnd* tab = reinterpret_cast<CWnd*>(sheet.GetTabControl());
    ASSERT_NE(tab, nullptr);

    sheet.AddPage(second);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    // Asks the tab control itself, so the tabs on screen are compared with the sheet's own page
    // count.
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(second->m_hWnd, nullptr) << "made when first shown";
    EXPECT_EQ(second->inits, 0);
    ASSERT_TRUE(sheet.SetActivePage(second));
    EXPECT_EQ(second->inits, 1);
    EXPECT_NE(second->m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), second);

    // Kept because RemovePage clears the page's m_hWnd; without the copy there would be no way to
    // check that the window itself was destroyed.
    HWND removed = second->m_hWnd;
    sheet.RemovePage(second);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 1);
    EXPECT_FALSE(IsWindow(removed));
    EXPECT_EQ(second->m_hWnd, nullptr);
    // With the active page removed, the remaining one must become active.
    EXPECT_EQ(sheet.GetActivePage(), first);

    sheet.AddPage(second);  // again: the last tab
    EXPECT_EQ(sheet.GetPageIndex(second), 1);
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 2);
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), second);
    // Removing the page destroyed its window but not the object, so activating it again builds a
    // new window and runs OnInitDialog a second time.
    EXPECT_EQ(second->inits, 2);
    // The sheet's windows go first; deleting the heap pages while the sheet still showed them
    // would leave it with dangling pointers.
    sheet.DestroyWindow();
    if (byClass) {
      delete first;
      delete second;
    }
  }
}

TEST(Time, ComponentsOutOfRangeRaiseTheLayersException) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  // Each case has one part outside its range and the rest valid: month 13, hour 24, month 0, day
  // 32, minute 60. So no failure can hide behind another.
  for (const Case& c : {Case{2026, 13, 1, 0, 0, 0}, Case{2026, 1, 1, 24, 0, 0}, Case{2026, 0, 1, 0, 0, 0},
                        Case{2026, 1, 32, 0, 0, 0}, Case{2026, 1, 1, 0, 60, 0}}) {
    bool thrown = false;
    try {
      // The object is made only for its constructor, which must throw before the block ends.
      CTime time(c.year, c.month, c.day, c.hour, c.minute, c.second);
    } catch (COleException* e) {
      thrown = true;
      // The exception is caught by pointer, so it has to be released with Delete, as MFC
      // exceptions are.
      e->Delete();
    }
    EXPECT_TRUE(thrown) << c.month << " " << c.hour;
  }
  // The largest value of every part except the year is still accepted, which fixes the upper
  // limits from the inside.
  CTime fine(2026, 12, 31, 23, 59, 59);
  EXPECT_EQ(fine.GetMonth(), 12);
  EXPECT_EQ(fine.GetHour(), 23);
}

TEST(ImageLists, AListOfFifteenPixelImagesGrowsBeyondItsFirstSize) {
  const int count = 30;
  // One strip of 450 by 15 pixels, 6750 in all. Magenta reads the same in red-green-blue and
  // blue-green-red order, so it matches the mask colour RGB(255, 0, 255) given to Add.
  std::vector<DWORD> pixels(static_cast<size_t>(15 * count) * 15, 0x00FF00FF);  // magenta, masked
  // Marks one pixel in the top row of each image, at its column 7: image 0 at index 7, image 1 at
  // 22, image 2 at 37.
  for (int i = 0; i < count; ++i)
    pixels[static_cast<size_t>(i * 15 + 7)] = 0x00000080;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 15 * count;
  // A negative height makes the rows run from the top down, so the first 450 values are the top
  // row.
  info.bmiHeader.biHeight = -15;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HBITMAP strip = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(strip, nullptr);
  CBitmap bitmap;
  // The CBitmap takes over the handle and deletes it when it goes out of scope.
  bitmap.Attach(strip);

  CImageList images;
  // Room for 21 images at first, growing by 5. The first Add brings 30, so the list has to grow
  // within a single call, and again for the next 30.
  ASSERT_TRUE(images.Create(15, 15, ILC_COLOR8 | ILC_MASK, 21, 5));
  EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), count);
  // Add returns the index of the first image it added: 0 for the first strip, 30 for the second.
  EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), count);
  EXPECT_EQ(images.GetImageCount(), 2 * count);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(images.GetSafeHandle(), &cx, &cy);
  EXPECT_EQ(cx, 15);
  EXPECT_EQ(cy, 15);
}

namespace {

// A sheet that paints its own background with a checkered pattern brush.
class CPatternSheet : public CPropertySheet {
public:
  CPatternSheet() : CPropertySheet(L"Checkered") {
    // One bit per pixel, with the highest bit of a byte leftmost: 0x55 is 01010101 and sets
    // columns 1, 3, 5 and 7, while 0xAA sets 0, 2, 4 and 6. The rows are WORDs because
    // CreateBitmap expects each row padded to 16 bits.
    static const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    m_pattern.CreateBitmap(8, 8, 1, 1, rows);
    m_brush.CreatePatternBrush(&m_pattern);
  }
  // Starts at a value no control colour message uses, so an answer that was never asked for is
  // told apart from CTLCOLOR_DLG.
  UINT ownType = 0xFFFF;

protected:
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // Only the sheet's own background takes the pattern; its child controls get the colours of the
    // base class. Handles are compared, so it does not matter which CWnd object stands for the
    // window.
    if (pWnd && pWnd->m_hWnd == m_hWnd) {
      ownType = nCtlColor;
      // A monochrome pattern brush has no colours of its own: its 0 bits are painted in the text
      // colour and its 1 bits in the background colour of the device context. The colour must
      // therefore be set on the DC the brush is returned for.
      pDC->SetTextColor(RGB(200, 80, 50));
      return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CPropertySheet::OnCtlColor(pDC, pWnd, nCtlColor);
  }
  DECLARE_MESSAGE_MAP()

private:
  CBitmap m_pattern;
  // A member, so the brush outlives each OnCtlColor call; the system paints with the returned
  // handle after the handler has finished.
  CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CPatternSheet, CPropertySheet)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace

TEST(ArchiveSheet, ASheetPaintsItsBackgroundWithThePatternBrushItReturns) {
  CCountedPage page;
  CPatternSheet sheet;
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  CRect client;
  sheet.GetClientRect(&client);
  // Starts out black, which is neither colour of the pattern, so an unpainted pixel fails the
  // check.
  DibCanvas background(client.Width(), client.Height(), RGB(0, 0, 0));
  // The handler sets only the text colour, so the test supplies the background colour for the 1
  // bits.
  background.dc.SetBkColor(RGB(255, 255, 255));
  sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.dc.m_hDC));
  EXPECT_EQ(sheet.ownType, static_cast<UINT>(CTLCOLOR_DLG));
  const COLORREF text = RGB(200, 80, 50);
  const COLORREF back = RGB(255, 255, 255);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row 0x55: the bits set (shown in the background colour) are the odd columns.
      EXPECT_EQ(background.Pixel(x, y), (x + y) % 2 == 0 ? text : back) << x << "," << y;
    }
  }
  CRect outer;
  sheet.GetWindowRect(&outer);
  // Sized by the window rectangle, not the client area, as the picture is to include the frame.
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(sheet.m_hWnd, picture.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"framework-sheet-checkerboard.png"));
  sheet.DestroyWindow();
}

namespace {

const UINT kTreeId = 21;

// The tree's parent: takes double clicks when told, counts the tree's
// notifications.
class CTreeParent : public CWnd {
public:
  BOOL Open() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Tree", WS_POPUP | WS_VISIBLE, 60, 60, 260, 200, nullptr, nullptr);
  }
  bool takeDoubleClick = true;
  int doubleClicks = 0;
  int rightClicks = 0;
  int selectionChanges = 0;
  HTREEITEM selected = nullptr;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->idFrom == kTreeId) {
      // Returning TRUE makes *pResult the answer to the notification. An answer of 1 stops the
      // tree from opening or closing the item, and 0 lets it go on.
      if (header->code == NM_DBLCLK) {
        ++doubleClicks;
        *pResult = takeDoubleClick ? 1 : 0;
        return TRUE;
      }
      if (header->code == NM_RCLICK) {
        ++rightClicks;
        *pResult = 1;
        return TRUE;
      }
      // Only recorded; the notification still goes to the base class below.
      if (header->code == TVN_SELCHANGEDW) {
        ++selectionChanges;
        selected = reinterpret_cast<NMTREEVIEWW*>(lParam)->itemNew.hItem;
      }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

// A strip of count square images of one colour each.
HBITMAP ColourStrip(int size, const std::vector<COLORREF>& colours) {
  const int count = static_cast<int>(colours.size());
  std::vector<DWORD> pixels(static_cast<size_t>(size * count * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size * count; ++x) {
      // Integer division picks the image: with size 12, columns 0 to 11 give colour 0 and column
      // 25 gives colour 2.
      const COLORREF c = colours[static_cast<size_t>(x / size)];
      // A COLORREF holds red in its lowest byte, a 32-bit DIB pixel holds blue there, so the parts
      // are swapped: RGB(200, 0, 0) is 0x000000C8 and becomes 0x00C80000.
      pixels[static_cast<size_t>(y * size * count + x)] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size * count;
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HBITMAP strip = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return strip;
}

}  // namespace

TEST(ArchiveSheet, ATreeDrawsItsStateImagesAndAnswersAsTheSystemsControl) {
  CTreeParent parent;
  ASSERT_TRUE(parent.Open());
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          CRect(0, 0, 260, 200), &parent, kTreeId));
  // State image 0 means "no state image", so the white first entry is only a filler and the four
  // items use entries 1 to 4.
  const std::vector<COLORREF> stateColours = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 160, 0),
                                              RGB(0, 0, 200), RGB(220, 160, 0)};
  CBitmap stateStrip;
  stateStrip.Attach(ColourStrip(12, stateColours));
  CImageList states;
  ASSERT_TRUE(states.Create(12, 12, ILC_COLOR24, 5, 1));
  // The list has no mask, and the typed null selects the overload that takes a mask bitmap.
  states.Add(&stateStrip, static_cast<CBitmap*>(nullptr));
  CBitmap normalStrip;
  normalStrip.Attach(ColourStrip(12, {RGB(128, 128, 128)}));
  CImageList normal;
  ASSERT_TRUE(normal.Create(12, 12, ILC_COLOR24, 1, 1));
  normal.Add(&normalStrip, static_cast<CBitmap*>(nullptr));
  tree.SetImageList(&normal, TVSIL_NORMAL);
  tree.SetImageList(&states, TVSIL_STATE);
  EXPECT_EQ(tree.GetImageList(TVSIL_STATE)->GetSafeHandle(), states.GetSafeHandle());

  std::vector<HTREEITEM> items;
  for (int i = 1; i <= 4; ++i) {
    const std::wstring text = L"Channel " + std::to_wstring(i);
    HTREEITEM item = tree.InsertItem(text.c_str(), 0, 0);
    // The state image index sits in bits 12 to 15 of the item state: index 3 gives 0x3000, which
    // the next check reads back as 3 * 0x1000.
    ASSERT_TRUE(tree.SetItemState(item, INDEXTOSTATEIMAGEMASK(i), TVIS_STATEIMAGEMASK));
    EXPECT_EQ(tree.GetItemState(item, TVIS_STATEIMAGEMASK), static_cast<UINT>(i) * 0x1000);
    items.push_back(item);
  }
  // Gives the first item something to expand, which the double clicks below depend on.
  HTREEITEM child = tree.InsertItem(L"Values", items[0]);
  ASSERT_NE(child, nullptr);
  uitest::PumpPending();

  CRect area;
  tree.GetClientRect(&area);
  DibCanvas canvas(area.Width(), area.Height());
  // Makes the tree draw into the canvas, so the picture does not depend on other windows covering
  // it on the screen.
  tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  for (int i = 0; i < 4; ++i) {
    CRect textRect;
    ASSERT_TRUE(tree.GetItemRect(items[static_cast<size_t>(i)], &textRect, TRUE));
    CRect whole;
    ASSERT_TRUE(tree.GetItemRect(items[static_cast<size_t>(i)], &whole, FALSE));
    EXPECT_LT(whole.left, textRect.left);
    EXPECT_EQ(whole.top, textRect.top);
    // The state image lies left of the normal image, itself left of the text.
    const int y = (textRect.top + textRect.bottom) / 2;
    bool found = false;
    // Searches the item's middle row from the left edge up to the text, since the exact place
    // depends on the tree's indent and buttons. Item i carries state image i + 1, hence the
    // shifted colour index.
    for (int x = 0; x < textRect.left && !found; ++x)
      found = canvas.Pixel(x, y) == stateColours[static_cast<size_t>(i + 1)];
    EXPECT_TRUE(found) << "state image " << i + 1;
  }
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"framework-tree-state-images.png"));

  // A double click the parent answers with 1 leaves the item closed.
  CRect first;
  tree.GetItemRect(items[0], &first, TRUE);
  const LPARAM at = MAKELPARAM(first.left + 2, (first.top + first.bottom) / 2);
  tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(parent.doubleClicks, 1);
  EXPECT_EQ(tree.GetItemState(items[0], TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
  // The same click is answered with 0 this time, so the tree does its usual work and opens the
  // item.
  parent.takeDoubleClick = false;
  tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  EXPECT_EQ(parent.doubleClicks, 2);
  EXPECT_NE(tree.GetItemState(items[0], TVIS_EXPANDED) & TVIS_EXPANDED, 0u);

  // The double clicks may already have changed the selection, so only the difference from here on
  // is checked.
  const int changesBefore = parent.selectionChanges;
  EXPECT_TRUE(tree.SelectItem(items[2]));
  EXPECT_EQ(parent.selectionChanges, changesBefore + 1);
  EXPECT_EQ(parent.selected, items[2]);
  EXPECT_EQ(tree.GetSelectedItem(), items[2]);

  EXPECT_TRUE(tree.SelectDropTarget(items[3]));
  EXPECT_EQ(tree.GetDropHilightItem(), items[3]);
  EXPECT_TRUE(tree.SelectDropTarget(nullptr));
  EXPECT_EQ(tree.GetDropHilightItem(), nullptr);

  CRect third;
  // The click goes to the fourth item, two pixels inside its label.
  tree.GetItemRect(items[3], &third, TRUE);
  const LPARAM right = MAKELPARAM(third.left + 2, (third.top + third.bottom) / 2);
  // Posted before the button goes down, because the tree waits for the button's release in a loop
  // of its own while handling WM_RBUTTONDOWN. Without it in the queue the SendMessage below would
  // not return.
  tree.PostMessage(WM_RBUTTONUP, 0, right);
  tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, right);
  uitest::PumpPending();
  EXPECT_EQ(parent.rightClicks, 1);
  // The windows are destroyed while the image lists the tree draws from still exist; the locals
  // would otherwise be destructed lists first.
  tree.DestroyWindow();
  parent.DestroyWindow();
}

namespace {

const UINT kFirstKeyCommand = 41100;

// The main window: its accelerator table turns F1 to F12 into commands.
class CKeyedMain : public CWnd {
public:
  HACCEL accel = nullptr;
  std::vector<UINT> commands;
  ~CKeyedMain() override {
    if (accel)
      DestroyAcceleratorTable(accel);
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The table is applied for the main window's handle, so the command arrives in its OnCommand
    // although the key was meant for a control in the sheet.
    if (accel && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAcceleratorW(m_hWnd, accel, pMsg))
      return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
  }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    if (id >= kFirstKeyCommand && id < kFirstKeyCommand + 12) {
      // Turns the command back into its key: 41103 is 3 after the first and becomes VK_F1 + 3,
      // which is VK_F4.
      commands.push_back(id - kFirstKeyCommand + VK_F1);
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

// The module's sheet lets the function keys but F1 pass to the main window.
class CKeySheet : public CPropertySheet {
public:
  CKeySheet() : CPropertySheet(L"Keys") {}
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // FALSE means the message is not used up, so the search goes on to the main window. The base
    // class is skipped for these keys, as it could take them as dialog input.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) && pMsg->wParam >= VK_F2 &&
        pMsg->wParam <= VK_F12)
      return FALSE;
    return CPropertySheet::PreTranslateMessage(pMsg);
  }
};

// Supplies the edit control that holds the focus while the keys are pressed.
class CNumberEditPage : public CPropertyPage {
public:
  CNumberEditPage() : CPropertyPage(IDD_FX_PAGE_ONE) {}
};

}  // namespace

TEST(ArchiveSheet, FunctionKeysTheSheetLetsPassReachTheMainWindowsAccelerators) {
  CWinApp app(L"FxSheetKeys");
  CKeyedMain main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"FxKeyedMain", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                            nullptr, nullptr));
  ACCEL table[12];
  for (int i = 0; i < 12; ++i)
    table[i] = ACCEL{FVIRTKEY, static_cast<WORD>(VK_F1 + i), static_cast<WORD>(kFirstKeyCommand + i)};
  main.accel = CreateAcceleratorTableW(table, 12);
  ASSERT_NE(main.accel, nullptr);
  // Set before the sheet is created, as the sheet takes the main window for its owner, and needed
  // while pumping, as the keys are offered to this window.
  app.m_pMainWnd = &main;

  CNumberEditPage page;
  CKeySheet sheet;
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(::GetWindow(sheet.m_hWnd, GW_OWNER), main.m_hWnd);
  uitest::PumpThroughApp(app);
  CWnd* edit = page.GetDlgItem(IDC_FX_NUMBER);
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();

  for (UINT key = VK_F2; key <= VK_F12; ++key)
    uitest::PressKey(edit->m_hWnd, key);
  // Accelerators are handled in PreTranslateMessage, so the messages have to run through the
  // application's own pump.
  uitest::PumpThroughApp(app);
  std::vector<UINT> expected;
  for (UINT key = VK_F2; key <= VK_F12; ++key)
    expected.push_back(key);
  EXPECT_EQ(main.commands, expected);

  main.commands.clear();
  // The main window's table has an entry for F1 too, so an empty command list shows that the sheet
  // kept the key from getting there.
  uitest::PressKey(edit->m_hWnd, VK_F1);
  uitest::PumpThroughApp(app);
  EXPECT_TRUE(main.commands.empty()) << "F1 stays with the sheet";
  EXPECT_NE(sheet.m_hWnd, nullptr);

  sheet.DestroyWindow();
  // Cleared before the window goes: destroying the application's main window posts WM_QUIT, which
  // would stay in the thread's queue and could end the loop of a later test.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST(ArchiveSheet, AListSizesItsColumnsToCellsOrHeaderAndItsLabelEditMoves) {
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));
  CListCtrl control;
  ASSERT_TRUE(control.SubclassDlgItem(IDC_FX_LIST, &dialog));
  // Without this style the list refuses to edit a label and EditLabel gives no edit control.
  control.ModifyStyle(0, LVS_EDITLABELS);
  const wchar_t* longHeader = L"A rather long header of the column";
  const wchar_t* longCell = L"The longest cell of all";
  control.InsertColumn(0, L"N", LVCFMT_LEFT, 20);
  control.InsertColumn(1, longHeader, LVCFMT_LEFT, 20);
  control.InsertColumn(2, L"Z", LVCFMT_LEFT, 20);  // the last column would fill the rest
  control.InsertItem(0, L"a");
  control.InsertItem(1, longCell);
  control.SetItemText(0, 1, L"x");
  control.SetItemText(1, 1, L"y");

  ASSERT_TRUE(control.SetColumnWidth(0, LVSCW_AUTOSIZE));
  const int cellWidth = control.GetStringWidth(longCell);
  EXPECT_GE(control.GetColumnWidth(0), cellWidth);
  // The upper limit shows the column was fitted to the cell and not just made wide; the 40 pixels
  // leave room for the list's margins.
  EXPECT_LT(control.GetColumnWidth(0), cellWidth + 40);

  // Column 1 is the reverse case, short cells under a long header: the plain autosize looks at the
  // cells only, and the next one takes the header into account as well.
  ASSERT_TRUE(control.SetColumnWidth(1, LVSCW_AUTOSIZE));
  const int shortWidth = control.GetColumnWidth(1);
  EXPECT_LT(shortWidth, control.GetStringWidth(longHeader));
  ASSERT_TRUE(control.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER));
  EXPECT_GE(control.GetColumnWidth(1), control.GetStringWidth(longHeader));
  EXPECT_GT(control.GetColumnWidth(1), shortWidth);

  // The label's edit can be put over the second column.
  control.SetFocus();
  CEdit* edit = control.EditLabel(1);
  ASSERT_NE(edit, nullptr);
  CRect cell;
  ASSERT_TRUE(control.GetSubItemRect(1, 1, LVIR_LABEL, cell));
  // The edit is a child of the list and the cell rectangle is in the list's client coordinates, so
  // it can be used as it stands.
  edit->MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
  CRect placed;
  edit->GetWindowRect(&placed);
  control.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, cell.left);
  EXPECT_EQ(placed.Width(), cell.Width());
  // Ends the edit while the list is still attached, before the control object lets go of the
  // window.
  control.SendMessage(LVM_CANCELEDITLABEL);
  control.UnsubclassWindow();
  dialog.DestroyWindow();
}

namespace {

const UINT kComboId = 77;

// A combo box that draws its own items when its parent hands them on.
class CSelfDrawnCombo : public CComboBox {
public:
  int draws = 0;
  // Counts instead of painting, so any draw seen here was handed on by the dialog.
  void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
};

// A dialog with an owner-drawn fixed combo box made when it opens.
class COwnerDrawDialog : public CDialog {
public:
  COwnerDrawDialog() : CDialog(IDD_FX_CONTROLS) {}
  std::vector<int> measuredIds;
  std::vector<int> drawnIds;
  bool passOn = false;
  CSelfDrawnCombo combo;

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The parent is asked for the item height while the combo box is being created, so the
    // dialog's handler already runs inside this call. CBS_HASSTRINGS makes the owner-drawn box
    // store the texts added below.
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                 CRect(80, 7, 200, 120), this, kComboId);
    combo.AddString(L"Red");
    combo.AddString(L"Green");
    combo.SetCurSel(1);
    return TRUE;
  }
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    measuredIds.push_back(nIDCtl);
    // The height applies to every item, since the box is of the fixed kind; the test reads 14 back
    // from the control.
    lpMeasureItemStruct->itemHeight = 14;
  }
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    drawnIds.push_back(nIDCtl);
    if (passOn) {
      CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
      return;
    }
    FillRect(lpDrawItemStruct->hDC, &lpDrawItemStruct->rcItem, GetSysColorBrush(COLOR_WINDOW));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDrawDialog, CDialog)
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

}  // namespace

TEST(ArchiveSheet, AnOwnerDrawnComboTellsItsDialogMeasureAndDrawing) {
  COwnerDrawDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));
  dialog.ShowWindow(SW_SHOW);
  // Marks the box for painting, and UpdateWindow then has it painted at once, so the draw requests
  // have reached the dialog before the lists are read.
  dialog.combo.RedrawWindow();
  dialog.combo.UpdateWindow();
  uitest::PumpPending();
  ASSERT_FALSE(dialog.measuredIds.empty());
  for (int id : dialog.measuredIds)
    EXPECT_EQ(id, static_cast<int>(kComboId));
  ASSERT_FALSE(dialog.drawnIds.empty());
  for (int id : dialog.drawnIds)
    EXPECT_EQ(id, static_cast<int>(kComboId));
  EXPECT_EQ(dialog.combo.SendMessage(CB_GETITEMHEIGHT, 0), 14);
  // So far the dialog painted the items itself, so the combo's own DrawItem must not have run.
  EXPECT_EQ(dialog.combo.draws, 0);

  // The base handler hands the item on to the control.
  dialog.passOn = true;
  dialog.combo.RedrawWindow();
  dialog.combo.UpdateWindow();
  uitest::PumpPending();
  EXPECT_GT(dialog.combo.draws, 0);
  dialog.DestroyWindow();
}
