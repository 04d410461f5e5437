#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <cstring>
#include <string>

#include "support/UiTestHelpers.h"

namespace {

// The bytes of a clipboard format, up to the first zero.
std::string ReadFormat(UINT format) {
  std::string result;
  if (!OpenClipboard(nullptr))
    return "(clipboard not opened)";
  if (HANDLE data = GetClipboardData(format)) {
    const char* p = static_cast<const char*>(GlobalLock(data));
    if (p)
      result.assign(p, strnlen(p, GlobalSize(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return result;
}

std::wstring ReadUnicode() {
  std::wstring result;
  if (!OpenClipboard(nullptr))
    return L"(clipboard not opened)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data));
    if (p)
      result = p;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return result;
}

bool Available(UINT format) {
  // The format test needs no open clipboard.
  return IsClipboardFormatAvailable(format) != FALSE;
}

UINT HtmlFormat() { return RegisterClipboardFormatW(L"HTML Format"); }

// The eight digits behind the key in the header.
unsigned Offset(const std::string& data, const char* key) {
  const size_t at = data.find(key);
  if (at == std::string::npos)
    return 0xFFFFFFFFu;
  return static_cast<unsigned>(std::stoul(data.substr(at + std::strlen(key), 8)));
}

class ClipboardTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
  }
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }
};

// The header offsets of the two ways a text is wrapped, against blocks
// built by hand from the layout: 97 header bytes, then the wrapping.
TEST_F(ClipboardTest, HtmlHeaderOffsets) {
  const std::string header =
      "Version:0.9\r\nStartHTML:%\r\nEndHTML:%\r\nStartFragment:%\r\nEndFragment:%\r\n";
  struct Case {
    const wchar_t* html;
    std::string body;  // what follows the header
    unsigned startHtml, endHtml, startFragment, endFragment;
  } cases[] = {
      {L"abcdefgh",
       "<!DOCTYPE><html><body>\r\n<!--StartFragment -->\r\nabcdefgh\r\n<!--EndFragment -->\r\n"
       "</body>\r\n</html>",
       107, 191, 121, 154},
      {L"<html><body>abcdefgh</html>",
       "<!--StartFragment -->\r\n<html><body>abcdefgh</html>\r\n<!--EndFragment -->\r\n", 120, 147,
       97, 149},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Clipboard::HtmlToClipboard(c.html, nullptr));
    const std::string data = ReadFormat(HtmlFormat());
    char digits[4][9];
    std::snprintf(digits[0], 9, "%08u", c.startHtml);
    std::snprintf(digits[1], 9, "%08u", c.endHtml);
    std::snprintf(digits[2], 9, "%08u", c.startFragment);
    std::snprintf(digits[3], 9, "%08u", c.endFragment);
    std::string expected = header;
    for (auto& d : digits)
      expected.replace(expected.find('%'), 1, d);
    ASSERT_EQ(expected.size(), 97u);
    expected += c.body;
    EXPECT_EQ(data, expected);
    EXPECT_EQ(data.size(), c.endHtml == 191 ? 191u : 170u);
    EXPECT_EQ(data.compare(Offset(data, "StartFragment:"), 21, "<!--StartFragment -->"), 0);
    EXPECT_EQ(data.compare(Offset(data, "EndFragment:"), 19, "<!--EndFragment -->"), 0);
    EXPECT_EQ(data.compare(Offset(data, "StartHTML:"), 6, "<html>"), 0);
    EXPECT_EQ(data.compare(Offset(data, "EndHTML:") - 7, 7, "</html>"), 0);
  }
}

// Three UTF-8 bytes per character would not fit into two bytes per UTF-16
// unit and 400 bytes; the block grows and the offsets count bytes.
TEST_F(ClipboardTest, HtmlOfWideScriptsIsWholeAndCountsBytes) {
  const std::wstring text(600, L'\x4E2D');
  ASSERT_TRUE(Clipboard::HtmlToClipboard(text.c_str(), nullptr));
  const std::string data = ReadFormat(HtmlFormat());
  const unsigned start = Offset(data, "StartFragment:") + 23;
  EXPECT_EQ(Offset(data, "EndFragment:") - 2 - start, 1800u);
  EXPECT_EQ(Offset(data, "EndHTML:"), data.size());
  EXPECT_EQ(data.substr(start, 3), "\xE4\xB8\xAD");
}

TEST_F(ClipboardTest, HtmlWithPlainTextPutsBoth) {
  ASSERT_TRUE(Clipboard::HtmlToClipboard(L"<b>x</b>", L"plain \x00FC"));
  EXPECT_TRUE(Available(HtmlFormat()));
  EXPECT_EQ(ReadUnicode(), L"plain \x00FC");
}

TEST_F(ClipboardTest, EmptyTextsLeaveTheClipboardEmpty) {
  ASSERT_TRUE(Clipboard::StringToClipboard(L"before"));
  EXPECT_TRUE(Clipboard::HtmlToClipboard(L"", L"plain"));
  EXPECT_FALSE(Available(CF_UNICODETEXT)) << "the plain text of an empty HTML is not written";
  EXPECT_FALSE(Available(HtmlFormat()));

  ASSERT_TRUE(Clipboard::StringToClipboard(L"before"));
  EXPECT_TRUE(Clipboard::HtmlToClipboard(nullptr, nullptr));
  EXPECT_FALSE(Available(CF_UNICODETEXT));

  ASSERT_TRUE(Clipboard::StringToClipboard(L"before"));
  EXPECT_TRUE(Clipboard::StringToClipboard(CString()));
  EXPECT_FALSE(Available(CF_UNICODETEXT));
}

TEST_F(ClipboardTest, TextRoundTrip) {
  const CString text(L"Zeile 1\tWert\r\nZeile 2 \x00E4\x00F6\x00FC");
  ASSERT_TRUE(Clipboard::StringToClipboard(text));
  CString back(L"unchanged");
  ASSERT_TRUE(Clipboard::StringFromClipboard(back));
  EXPECT_STREQ(back, text);
}

TEST_F(ClipboardTest, StringFromClipboardReadsLongAnsiText) {
  std::string ansi(2000, 'x');
  for (size_t i = 0; i < ansi.size(); i += 7)
    ansi[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
  std::memcpy(GlobalLock(block), ansi.c_str(), ansi.size() + 1);
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();

  CString text;
  ASSERT_TRUE(Clipboard::StringFromClipboard(text));
  EXPECT_EQ(std::wstring(text.GetString()), std::wstring(ansi.begin(), ansi.end()));
}

TEST_F(ClipboardTest, StringFromEmptyClipboardFailsAndKeepsTheText) {
  CString text(L"kept");
  EXPECT_FALSE(Clipboard::StringFromClipboard(text));
  EXPECT_STREQ(text, L"kept");
}

TEST_F(ClipboardTest, NamedFormatsCarryTheirBytes) {
  const unsigned char bytes[] = {0, 1, 2, 0xFE, 0xFF, 0x80, 7};
  ASSERT_TRUE(Clipboard::DataToClipboard(L"Lumetra.TestBlock", bytes, sizeof bytes));
  const UINT format = RegisterClipboardFormatW(L"Lumetra.TestBlock");
  ASSERT_TRUE(Available(format));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(format);
  ASSERT_NE(data, nullptr);
  ASSERT_GE(GlobalSize(data), sizeof bytes);
  EXPECT_EQ(std::memcmp(GlobalLock(data), bytes, sizeof bytes), 0);
  GlobalUnlock(data);
  CloseClipboard();

  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abc", 4);
  GlobalUnlock(block);
  ASSERT_TRUE(Clipboard::HandleToClipboard(L"Lumetra.OtherBlock", block));
  EXPECT_EQ(ReadFormat(RegisterClipboardFormatW(L"Lumetra.OtherBlock")), "abc");
  EXPECT_FALSE(Available(format)) << "every writer empties the clipboard first";
}

TEST_F(ClipboardTest, MetafileGoesToTheClipboard) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 10, 10);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_TRUE(Clipboard::WmfToClipboard(metafile));
  EXPECT_TRUE(Available(CF_ENHMETAFILE));
}

// While another thread holds the clipboard open, every writer and the
// reader report failure (and show the system's text), never success.
TEST_F(ClipboardTest, ABusyClipboardIsReportedAsFailure) {
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  struct Events {
    HANDLE opened, release;
  } events{opened, release};
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* e = static_cast<Events*>(p);
        HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
        const BOOL ok = OpenClipboard(owner);
        SetEvent(e->opened);
        WaitForSingleObject(e->release, 10000);
        if (ok)
          CloseClipboard();
        DestroyWindow(owner);
        return 0;
      },
      &events, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(opened, 5000), WAIT_OBJECT_0);

  AfxSetMessageBoxSuppressed(true);
  const unsigned char byte = 1;
  CString text;
  EXPECT_FALSE(Clipboard::StringToClipboard(L"x"));
  EXPECT_FALSE(AfxGetLastMessageBoxText().IsEmpty());
  EXPECT_FALSE(Clipboard::HtmlToClipboard(L"x", L"x"));
  EXPECT_FALSE(Clipboard::DataToClipboard(L"Lumetra.TestBlock", &byte, 1));
  EXPECT_FALSE(Clipboard::StringFromClipboard(text));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_FALSE(Clipboard::HandleToClipboard(L"Lumetra.TestBlock", block));
  GlobalFree(block);  // the caller keeps a block the clipboard could not take

  SetEvent(release);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  CloseHandle(opened);
  CloseHandle(release);
}

}  // namespace
