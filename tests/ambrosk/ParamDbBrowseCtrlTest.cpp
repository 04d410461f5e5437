// The parameter-database browse control as a real control of a dialog: its
// button picture, the file kept from a confirmed browse and the registered
// message posted to the dialog.
#include <ambrosk/ambrosk.h>
#include <ambrosk/paramdb/ParamDbBrowseCtrl.h>

#include <framework/framework.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace paramdbbrowsetest {

// Shared by the template and SubclassDlgItem. If the two ids differed, the browse control would
// find no field to attach to.
constexpr UINT kEditId = 301;

// A dialog template in memory: a label and an edit field (dialog units).
class DialogTemplate {
public:
  // The words must follow in the order Windows reads them: header, menu, class, title, then font
  // size and face, which are expected only because DS_SETFONT is set, and after them the items.
  DialogTemplate() {
    Align(4);
    DLGTEMPLATE dialog{};
    dialog.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Must equal the number of Item calls below, since Windows reads as many items as this says.
    dialog.cdit = 2;
    dialog.cx = 240;
    dialog.cy = 40;
    Append(&dialog, sizeof dialog);
    Word(0);  // no menu
    Word(0);  // standard class
    Text(L"Parameter data base");
    Word(9);
    Text(L"MS Shell Dlg");
    Item(WS_CHILD | WS_VISIBLE | SS_LEFT, 7, 7, 220, 8, 0xFFFF, 0x0082, L"Parameter data base file:");
    Item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18, 226, 14, kEditId, 0x0081, L"");
  }
  // Points into m_words, so it is valid only as long as this object lives and nothing more is
  // appended.
  LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
    // Each item has to start on a four-byte boundary, counted from the start of the template.
    // After 13 words, or 26 bytes, one zero word is added to reach 28.
    Align(4);
    DLGITEMTEMPLATE item{};
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Append(&item, sizeof item);
    // 0xFFFF says that the next word is the atom of a predefined window class and not the start of
    // a class name.
    Word(0xFFFF);
    Word(atom);
    Text(text);
    Word(0);  // no creation data
  }
  void Align(std::size_t bytes) {
    while ((m_words.size() * 2) % bytes)
      m_words.push_back(0);
  }
  // Copies whole words, so the size must be even; the last byte of an odd size would be lost.
  void Append(const void* data, std::size_t size) {
    const auto* words = static_cast<const WORD*>(data);
    m_words.insert(m_words.end(), words, words + size / 2);
  }
  void Word(WORD w) { m_words.push_back(w); }
  // The terminator is written as well, so an empty text still takes one word, as the template
  // format requires.
  void Text(const wchar_t* text) {
    for (; *text; ++text)
      m_words.push_back(static_cast<WORD>(*text));
    m_words.push_back(0);
  }
  std::vector<WORD> m_words;
};

// Collects the parameters of each completion message, so a test can see whether and when one
// arrived.
class CBrowseDialog : public CDialog {
public:
  std::vector<std::pair<WPARAM, LPARAM>> completed;

protected:
  LRESULT OnCompleted(WPARAM w, LPARAM l) {
    completed.push_back({w, l});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// The message number comes from RegisterWindowMessage at run time. The map therefore needs the
// entry for registered messages, which refers to the variable and not to a constant.
BEGIN_MESSAGE_MAP(CBrowseDialog, CDialog)
  ON_REGISTERED_MESSAGE(WM_PARAMDB_BROWSE_COMPLETED, OnCompleted)
END_MESSAGE_MAP()

// Opens the browse and the notification for the tests.
class CTestParamDbBrowse : public CParamDbBrowseCtrl {
public:
  using CParamDbBrowseCtrl::NotifyParent;
  using CParamDbBrowseCtrl::OnBrowse;
};

class ParamDbBrowseCtrlTest : public testing::Test {
protected:
  // The dialog must exist before its edit field can be subclassed. The file dialog seam is reset
  // first, so that no answer left by another test is used.
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CFileDialogSeam::Reset();
    ASSERT_TRUE(m_dialog.CreateIndirect(m_template.Get(), nullptr));
    ASSERT_TRUE(m_browse.SubclassDlgItem(kEditId, &m_dialog));
    m_dialog.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    // The control is detached while its window still exists; DestroyWindow then destroys the
    // dialog together with the field.
    m_browse.UnsubclassWindow();
    m_dialog.DestroyWindow();
    uitest::PumpPending();
    CoUninitialize();
  }

  DialogTemplate m_template;
  CBrowseDialog m_dialog;
  CTestParamDbBrowse m_browse;
};

TEST(ParamDbBrowseMessageTest, RegisteredUnderItsName) {
  // RegisterWindowMessage returns numbers from 0xC000 to 0xFFFF, or 0 on failure, so the lower
  // bound also catches a failed registration.
  EXPECT_GE(WM_PARAMDB_BROWSE_COMPLETED, 0xC000u);
  EXPECT_EQ(WM_PARAMDB_BROWSE_COMPLETED, RegisterWindowMessageW(L"WM_PARAMDB_BROWSE_COMPLETED"));
}

// Null and empty folder both select the default folder. After that the window is drawn into a
// bitmap, and the pixels of the button are searched for the picture's blue.
TEST_F(ParamDbBrowseCtrlTest, TheButtonShowsTheLibrarysPicture) {
  m_browse.PrepareParamDbBrowser(nullptr);
  EXPECT_STREQ(m_browse.GetDefaultFolder(), L"C:\\Korvan\\Measurement\\Dessoly\\");
  m_browse.PrepareParamDbBrowser(L"");
  EXPECT_STREQ(m_browse.GetDefaultFolder(), L"C:\\Korvan\\Measurement\\Dessoly\\");
  EXPECT_EQ(m_browse.GetMode(), CMFCEditBrowseCtrl::BrowseMode_Default);
  m_browse.SetWindowText(L"C:\\Lines\\TestQdb.mdb");
  // RDW_FRAME is needed to have the non-client area painted, which is where the button lies.
  m_browse.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  uitest::PumpPending();

  RECT outer{};
  ::GetWindowRect(m_dialog.m_hWnd, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  HDC screen = ::GetDC(nullptr);
  HDC canvas = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(canvas, bitmap);
  PrintWindowWithChildren(m_dialog.m_hWnd, canvas);
  // The button lies in the field's non-client area, which the client
  // drawing leaves out: the control draws it into its place.
  const CRect button = m_browse.GetBrowseButtonRect();
  ASSERT_FALSE(button.IsRectEmpty());
  {
    CDC dc;
    // Detach below must follow, because the destructor of CDC would otherwise delete the canvas,
    // which is still read afterwards.
    dc.Attach(canvas);
    CRect place = button;
    // The button's rectangle is in screen coordinates. Taking off the dialog's corner gives its
    // place in the bitmap, and the pixel loop does the same.
    place.OffsetRect(-outer.left, -outer.top);
    m_browse.OnDrawBrowseButton(&dc, place, FALSE, FALSE);
    dc.Detach();
  }

  // The picture's cylinder is blue: some pixel of the button shows it.
  int blue = 0;
  for (int y = button.top; y < button.bottom; ++y)
    for (int x = button.left; x < button.right; ++x) {
      const COLORREF c = ::GetPixel(canvas, x - outer.left, y - outer.top);
      if (GetBValue(c) > 150 && GetRValue(c) < 110 && GetGValue(c) < 160)
        ++blue;
    }
  // More than ten pixels are asked for, so that a few stray bluish ones at an edge do not pass for
  // the icon.
  EXPECT_GT(blue, 10) << "the icon on the button";
  ::SelectObject(canvas, old);
  EXPECT_TRUE(SaveTestPicture(bitmap, L"ambrosk-paramdb-browse.png"));
  ::DeleteObject(bitmap);
  ::DeleteDC(canvas);
  ::ReleaseDC(nullptr, screen);
}

// Runs a cancelled browse and then a confirmed one, with the seam answering in place of the file
// dialog.
TEST_F(ParamDbBrowseCtrlTest, AConfirmedBrowseIsPostedToTheDialog) {
  m_browse.PrepareParamDbBrowser(L"D:\\Params\\");
  EXPECT_STREQ(m_browse.GetDefaultFolder(), L"D:\\Params\\");
  m_browse.SetWindowText(L"shown");

  // A name is set beforehand so that the cancelled browse has something to clear.
  m_browse.SetDefaultFilename(L"x");
  EXPECT_EQ(std::wstring(m_browse.GetFileName()), L"x");
  CFileDialogSeam::CancelNext();
  m_browse.OnBrowse();
  EXPECT_TRUE(m_browse.GetFileName().IsEmpty()) << "a cancelled browse leaves the name empty";
  // Messages are pumped before the check, or a message wrongly posted on cancelling would still be
  // waiting unseen in the queue.
  uitest::PumpPending();
  EXPECT_TRUE(m_dialog.completed.empty());
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(std::wstring(request.strInitialDir), L"D:\\Params\\");

  CFileDialogSeam::AnswerNext(L"C:\\Lines\\TestQdb.mdb");
  m_browse.OnBrowse();
  EXPECT_EQ(std::wstring(m_browse.GetFileName()), L"C:\\Lines\\TestQdb.mdb");
  EXPECT_TRUE(m_dialog.completed.empty()) << "posted, not sent";
  uitest::PumpPending();
  ASSERT_EQ(m_dialog.completed.size(), 1u);
  EXPECT_EQ(m_dialog.completed[0].first, 0u);
  EXPECT_EQ(m_dialog.completed[0].second, 0);
  EXPECT_EQ(uitest::WindowText(m_browse.m_hWnd), L"shown") << "the field's text is the owner's";
}

TEST_F(ParamDbBrowseCtrlTest, FoldersThatDoNotFitAreRefused) {
  // 259 characters and the terminator make 260, which is MAX_PATH; one character more is refused
  // and the default folder stays in force.
  const std::wstring fits(259, L'a'), tooLong(260, L'b');
  m_browse.PrepareParamDbBrowser(tooLong.c_str());
  EXPECT_STREQ(m_browse.GetDefaultFolder(), L"C:\\Korvan\\Measurement\\Dessoly\\");
  m_browse.PrepareParamDbBrowser(fits.c_str());
  EXPECT_EQ(std::wstring(m_browse.GetDefaultFolder()), fits);
}

TEST(ParamDbBrowseAloneTest, WithoutParentAndOwnerNothingIsPosted) {
  CTestParamDbBrowse browse;
  // WS_POPUP, since a child window could not be created without a parent.
  ASSERT_TRUE(browse.CreateEx(0, L"EDIT", L"", WS_POPUP, 10, 10, 200, 24, nullptr, nullptr));
  MSG pending;
  // Removes earlier messages of this number first, so that the check below sees only what
  // NotifyParent does.
  while (::PeekMessageW(&pending, nullptr, WM_PARAMDB_BROWSE_COMPLETED, WM_PARAMDB_BROWSE_COMPLETED, PM_REMOVE)) {
  }
  browse.NotifyParent(0, 0);
  // The null handle covers all windows of this thread and also messages posted to the thread
  // itself, which is where a post to a null window would end up.
  EXPECT_FALSE(::PeekMessageW(&pending, nullptr, WM_PARAMDB_BROWSE_COMPLETED, WM_PARAMDB_BROWSE_COMPLETED, PM_REMOVE));
  browse.DestroyWindow();
}

}  // namespace paramdbbrowsetest
