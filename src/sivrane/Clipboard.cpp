#include "sivrane/Clipboard.h"

#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

namespace Clipboard {

namespace {

// A movable block holding the text with its terminator, or null.
HGLOBAL CopyText(const wchar_t* text, size_t length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2 * length + 2);
  if (!block)
    return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, text, 2 * length + 2);
  GlobalUnlock(block);
  return block;
}

std::string ToUtf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1)
    return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// Writes the offset as eight decimal digits in place of the zeros behind key.
void FillOffset(std::string& data, const char* key, size_t value) {
  const size_t at = data.find(key);
  if (at == std::string::npos)
    return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(value));
  data.replace(at + std::strlen(key), 8, digits, 8);
}

UINT HtmlFormat() {
  static UINT format = RegisterClipboardFormatW(L"HTML Format");
  return format;
}

}  // namespace

// The "HTML Format" block: a header of four byte offsets, then the HTML in
// UTF-8. A fragment is wrapped into a document of its own; a whole document
// (with "<body>") only gets the fragment comments around it. The offsets
// count from the start of the block: StartHTML at the first "<html>",
// EndHTML just behind the first "</html>", StartFragment at the start
// comment itself and EndFragment at the end comment. A document without
// "<html>" starts right behind the header, one without "</html>" ends with
// the block's text.
bool HtmlToClipboard(const wchar_t* html, const wchar_t* plain) {
  if (!OpenForWriting())
    return false;
  if (!html || !*html) {
    CloseClipboard();
    return true;
  }
  const UINT format = HtmlFormat();

  static const char kHeader[] =
      "Version:0.9\r\nStartHTML:00000000\r\nEndHTML:00000000\r\n"
      "StartFragment:00000000\r\nEndFragment:00000000\r\n";
  static const char kStart[] = "<!--StartFragment -->";
  static const char kEnd[] = "<!--EndFragment -->";
  const std::wstring wide(html);
  std::string data(kHeader);
  const size_t headerLength = data.size();
  if (wide.find(L"<body>") != std::wstring::npos) {
    data += kStart;
    data += "\r\n";
    data += ToUtf8(html);
    data += "\r\n";
    data += kEnd;
    data += "\r\n";
  } else {
    data += "<!DOCTYPE><html><body>\r\n";
    data += kStart;
    data += "\r\n";
    data += ToUtf8(html);
    data += "\r\n";
    data += kEnd;
    data += "\r\n</body>\r\n</html>";
  }
  const size_t startHtml = data.find("<html>", headerLength);
  const size_t endHtml = data.find("</html>", headerLength);
  FillOffset(data, "StartHTML:", startHtml == std::string::npos ? headerLength : startHtml);
  FillOffset(data, "EndHTML:", endHtml == std::string::npos ? data.size() : endHtml + 7);
  FillOffset(data, "StartFragment:", data.find(kStart, headerLength));
  FillOffset(data, "EndFragment:", data.find(kEnd, headerLength));

  // Two bytes per UTF-16 unit and 400 for header and wrapping, grown when
  // the UTF-8 form needs more (three bytes per unit in many scripts).
  const size_t size = std::max(2 * wide.size() + 400, data.size() + 1);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  char* p = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (block)
      GlobalFree(block);
    CloseAndShowLastError();
    return false;
  }
  std::memset(p, 0, size);
  std::memcpy(p, data.c_str(), data.size() + 1);
  GlobalUnlock(block);
  if (!SetClipboardData(format, block)) {
    ShowLastError();
    GlobalFree(block);
  }

  if (plain) {
    if (HGLOBAL text = CopyText(plain, std::wcslen(plain))) {
      if (!SetClipboardData(CF_UNICODETEXT, text))
        GlobalFree(text);
    }
  }
  CloseClipboard();
  return true;
}

bool WmfToClipboard(HENHMETAFILE metafile) {
  if (!OpenForWriting())
    return false;
  const bool handedOver = SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr;
  if (!handedOver) {
    ShowLastError();
    DeleteEnhMetaFile(metafile);
  }
  CloseClipboard();
  return handedOver;
}

bool HandleToClipboard(const wchar_t* formatName, HGLOBAL block) {
  if (!OpenForWriting())
    return false;
  const UINT format = RegisterClipboardFormatW(formatName);
  const bool handedOver = format != 0 && SetClipboardData(format, block) != nullptr;
  if (!handedOver) {
    ShowLastError();
    GlobalFree(block);
  }
  CloseClipboard();
  return handedOver;
}

bool DataToClipboard(const wchar_t* formatName, const void* bytes, unsigned count) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, count);
  if (!block)
    return false;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return false;
  }
  if (count)
    std::memcpy(p, bytes, count);
  GlobalUnlock(block);
  return HandleToClipboard(formatName, block);
}

bool StringFromClipboard(CString& text) {
  if (!OpenClipboard(nullptr)) {
    ShowLastError();
    return false;
  }
  bool found = false;
  if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
        // The block may be larger than the text; it ends at the first zero
        // or at the block's end, whichever comes first.
        const size_t units = GlobalSize(data) / sizeof(wchar_t);
        text = CString(p, static_cast<int>(wcsnlen(p, units)));
        GlobalUnlock(data);
        found = true;
      }
    }
  } else if (IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT)) {
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* p = static_cast<const char*>(GlobalLock(data))) {
        const int bytes = static_cast<int>(strnlen(p, GlobalSize(data)));
        std::wstring wide(static_cast<size_t>(bytes), L'\0');
        const int n = MultiByteToWideChar(CP_ACP, 0, p, bytes, wide.data(), bytes);
        wide.resize(static_cast<size_t>(n > 0 ? n : 0));
        text = CString(wide.data(), static_cast<int>(wide.size()));
        GlobalUnlock(data);
        found = true;
      }
    }
  }
  CloseClipboard();
  return found;
}

}  // namespace Clipboard
