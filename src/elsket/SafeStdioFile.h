// FileIO::CSafeStdioFile: a stdio file that never throws. Each failure is
// caught; its system error code and text stay in the object for the caller
// to show.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

namespace FileIO {

class ELSKET_API CSafeStdioFile : public CStdioFile {
public:
  CSafeStdioFile();
  ~CSafeStdioFile() override;
  CSafeStdioFile(const CSafeStdioFile&) = delete;
  CSafeStdioFile& operator=(const CSafeStdioFile&) = delete;

  // Non-zero on success.
  virtual BOOL Open(const wchar_t* path, UINT openFlags);
  virtual BOOL CloseFile();
  // The bytes read, or the count written; -1 on failure.
  virtual std::int32_t Read(char* buffer, UINT count);
  virtual std::int32_t Write(const char* data, UINT count);
  // The line's length without its line feed; -1 at the end or on failure.
  virtual int ReadLine(CString& line);
  // Appends a line feed unless the text ends with one; returns the
  // characters written including it, or -1 on failure.
  virtual int WriteLine(const CString& line);
  // Refused (0) while a file is open.
  virtual BOOL Remove(const wchar_t* path);
  virtual BOOL Rename(const wchar_t* oldPath, const wchar_t* newPath);

  void Close() override;
  // 0 on failure.
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* data, UINT count) override;

  std::int32_t GetErrorCode() const { return m_errorCode; }
  const wchar_t* GetErrorMessage() const { return m_errorText; }

  static constexpr int ErrorTextSize = 2048;

private:
  void Keep(CFileException* e);
  bool RefuseWithoutFile();

  CFileException m_openException;
  wchar_t m_errorText[ErrorTextSize] = {};
  std::int32_t m_errorCode = 0;
};

}  // namespace FileIO
