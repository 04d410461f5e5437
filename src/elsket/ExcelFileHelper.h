// Exported tables as HTML that the spreadsheet program opens as a worksheet:
// the Office/Excel header with the worksheet name, headings and tables whose
// number cells carry the exact value for the spreadsheet ("C" locale) and a
// text for the eye (the user's locale). Rows are written by the callers.
#pragma once

#include <framework/FrameworkCore.h>

#include <clocale>

class CUnicodeFile;
namespace FileIO {
class CAtomicTextFile;
}

class ELSKET_API CExcelFileHelper {
public:
  // The displayed numbers follow the user's default locale; a locale name
  // of the C runtime ("German_Germany.1252") may be given instead. The file
  // appears complete or not at all.
  explicit CExcelFileHelper(FileIO::CAtomicTextFile& file, const char* userLocale = "");
  // Writes into a file its caller opened and closes (an export that puts
  // several parts into one file): creating and closing are refused.
  explicit CExcelFileHelper(CUnicodeFile& file, const char* userLocale = "");
  CExcelFileHelper(const CExcelFileHelper&) = delete;
  CExcelFileHelper& operator=(const CExcelFileHelper&) = delete;
  ~CExcelFileHelper();

  // Creates the file (an error box when it cannot be) and writes the header.
  bool CreateExcelFile(const CString& path, const wchar_t* title, const wchar_t* worksheetName = nullptr);
  // The worksheet name defaults to the title.
  void WriteStandardHeader(const wchar_t* title, const wchar_t* worksheetName = nullptr);
  void WriteStandardFooter();
  // The opening html element with its three namespaces, and the head block
  // declaring one worksheet of that name: shared with exports that write
  // the same head into a file of their own.
  static const wchar_t* HtmlOpening();
  static CString HeadBlock(const wchar_t* worksheetName);
  // The footer, then the file takes its place; false (the old file kept)
  // when a step of that failed.
  bool CloseExcelFile();

  void WriteChapterHeader(const wchar_t* text, int level);
  void WriteHtmlTag(const wchar_t* tag, const wchar_t* text);
  void WriteTableStart();
  void WriteTableEnd();
  // Cells are written without line end.
  void WriteTableHeadCell(const wchar_t* text, const wchar_t* attributes = nullptr);
  void WriteTableCell(const wchar_t* text, const wchar_t* attributes = nullptr);
  void WriteTableCell(float value);
  void WriteTableCell(float value, const wchar_t* attributes);
  void WriteTableCellInt(int value);
  void WriteLine(const wchar_t* text);
  void WriteText(const wchar_t* text);

  // "#RRGGBB" of a colour with red in the low byte; valid until the next call.
  const wchar_t* HexColorCode(COLORREF color);

  // The save dialog for an HTML export file; true with the full path when
  // the user confirmed.
  static bool AskForHtmlFilename(CString& result, const wchar_t* defaultName = nullptr,
                                 const wchar_t* title = nullptr, const wchar_t* initialFolder = nullptr);

private:
  CString ValueText(float value) const;
  CString DisplayText(float value) const;

  CUnicodeFile& m_file;
  FileIO::CAtomicTextFile* m_atomic;
  wchar_t m_colorBuffer[100];
  _locale_t m_cLocale;
  _locale_t m_userLocale;
};
