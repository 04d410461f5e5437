// The text file of the system: a binary stdio file that knows the code page of
// its text (UTF-16 LE, UTF-8, Windows-1252 or the ANSI code page), reads and
// writes byte-order marks, reads line by line and token by token, and converts
// between the program's wide text and the file's bytes.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class ELSKET_API CUnicodeFile : public CStdioFile {
  DECLARE_DYNAMIC(CUnicodeFile)
public:
  // Code pages with a meaning of their own here.
  enum : unsigned { CodePageAnsi = 0, CodePageUtf16 = 1200, CodePage1252 = 1252, CodePageUtf8 = 65001 };

  CUnicodeFile();
  explicit CUnicodeFile(unsigned codePage);
  ~CUnicodeFile() override;

  unsigned Coding() const { return m_codePage; }
  void SetCoding(unsigned codePage) { m_codePage = codePage; }
  unsigned CurrentLineNumber() const { return m_lineNumber; }
  bool LineOverflow() const { return m_overflow; }

  using CStdioFile::Open;
  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* pTM,
            CFileException* pError) override;

  bool OpenForRead(const wchar_t* path, bool showError = false, bool forceUtf8 = false);
  bool CreateForWrite(const wchar_t* path, bool showError = false);
  unsigned ReadBOM();
  void WriteBOM();

  // Reading; false means nothing could be read.
  bool ReadNextLine(wchar_t* buffer, size_t capacity);
  bool ReadNextLine(CString& line);
  bool ReadNextLine(char* buffer, size_t capacity);
  bool ReadNextJsonItem(wchar_t* buffer, size_t capacity);
  bool ReadUntilNext(wchar_t delimiter, wchar_t* buffer, size_t capacity, bool skipLeadingWhiteSpace,
                     bool crossLines);
  bool AdvanceUntilNext(wchar_t delimiter, bool crossLines);
  bool AdvanceUntilNextNonSpace(wchar_t* found);
  bool AppendFile(CUnicodeFile& source);

  // Writing; failures throw the framework's file exception.
  void WriteLine(const wchar_t* text);
  void WriteLine(const char* text);
  void WriteText(const wchar_t* text);
  void WriteText(const char* text);
  void WriteCrLf();
  void WriteSpaces(unsigned count);

  // Standard file dialog for text (or, with the filter "Json", JSON) files:
  // mode 1 opens, 0 saves. True when the user confirmed.
  static bool AskForFilename(CString& result, unsigned mode, const wchar_t* filter = nullptr,
                             const wchar_t* defaultName = nullptr, const wchar_t* title = nullptr,
                             const wchar_t* initialFolder = nullptr);

private:
  enum class Stop { LineEnd, JsonItem };

  bool IsWide() const { return m_codePage == CodePageUtf16; }
  bool IsDoubleByteCodePage();
  void UseReadBlocks();
  bool NextBlock(const char*& bytes, size_t& count);
  void Consume(size_t count);
  int PeekByte();
  bool ReadByteLine(CString& line);
  bool ReadWideLine(CString& line);
  int GetByte();
  void ThrowIfReadFailed();
  bool GetUnit(unsigned& unit);
  void UnreadUnit(unsigned unit);
  void SwallowLineEnd(unsigned first);
  bool TakeUnit(unsigned unit, size_t limit, bool narrow);
  bool CollectLine(size_t limit, Stop stop, bool narrow);
  bool CopyCollected(wchar_t* buffer, size_t capacity);
  bool IsDelimiter(unsigned unit, const char* encoded, int encodedLength);
  int EncodeDelimiter(wchar_t delimiter, char* encoded);

  size_t KonvertiereNachChar(const wchar_t* text, unsigned codePage, size_t count);
  size_t KonvertiereNachWChar(const char* text, unsigned codePage, size_t count);
  void WriteWide(const wchar_t* text, size_t length);
  void WriteLineEnd();

  unsigned m_codePage;
  unsigned m_lineNumber = 0;
  bool m_overflow = false;
  // Line and conversion buffers of this object: grown on demand and kept for
  // the next call, never shared between files, so that files used on several
  // threads at once do not disturb each other.
  std::vector<char> m_bytes;           // bytes of a byte-encoded line as collected
  std::vector<wchar_t> m_units;        // units of a UTF-16 line as collected
  std::vector<char> m_charConvert;     // wide text converted for writing
  std::vector<wchar_t> m_wcharConvert; // byte text converted for reading
  // State of the character counting while a line is collected.
  size_t m_used = 0;                   // units (or bytes) the caller's buffer holds so far
  int m_pendingTrail = 0;              // trail units of the current character still due
  unsigned m_dbcsCodePage = ~0u;       // code page m_dbcs was found for
  bool m_dbcs = false;                 // that code page has lead bytes
};
