// FileIO::CAtomicFile: a file that appears complete or not at all. It is
// written as a temporary file in the target's folder and put in the target's
// place only by Commit; until then the target stays as it was.
// FileIO::CAtomicTextFile writes text files of the system the same way.
#pragma once

#include <framework/FrameworkCore.h>

#include "elsket/UnicodeFile.h"

namespace FileIO {

class ELSKET_API CAtomicFile : public CFile {
public:
  // The steps of a write that can fail; a test names one to fail.
  // FlushAhead is a flush made while writing (FlushWhileWriting).
  enum class Step { Write, Flush, Replace, FlushAhead };
  class IFaultSeam {
  public:
    virtual ~IFaultSeam() = default;
    // True when this step is to fail as though the system had refused it.
    virtual bool Fails(Step step) = 0;
    // True makes Open write the target itself, emptied first, with no
    // temporary file: the unsafe writer that the tests of killed writers
    // must be able to catch.
    virtual bool WritesInPlace() { return false; }
  };

  CAtomicFile();
  // Without Commit the temporary file is removed.
  ~CAtomicFile() override;
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  // Creates the temporary file beside the target (which need not exist).
  // False when the folder takes no new file; Error() says why. Temporary
  // files of the same target left by writers that have ended (a process
  // killed half-way) are removed first.
  bool Open(const wchar_t* target);
  // Flushes the temporary file to the disk and replaces the target with it.
  // False when a step failed: the temporary file is gone and the target is
  // as it was. Either way the object is closed afterwards.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

  // For large files: when the target Commit replaces holds at least
  // `fromBytes`, its space is given back by a thread of its own after the
  // replace, since nobody needs to wait for that.
  void ReleaseReplacedInBackground(ULONGLONG fromBytes);
  // Waits until the space of every target replaced so has been given back.
  static void WaitForReleases();
  // For large files: each time `everyBytes` more have been written, a thread
  // of its own flushes what is written so far while later bytes are still
  // being written, so that the flush of Commit has little left. A failure
  // there fails Commit.
  void FlushWhileWriting(ULONGLONG everyBytes);

  bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
  const CString& Target() const { return m_target; }
  const CString& TemporaryPath() const { return m_temporary; }
  // The system's error code of the last failure.
  DWORD Error() const { return m_error; }

  // A failed write throws the framework's file exception.
  void Write(const void* lpBuf, UINT nCount) override;
  // Close commits and throws the framework's file exception when that fails;
  // Abort discards.
  void Close() override;
  void Abort() override;

  // For tests: every atomic file of the process asks the seam before each
  // step (null: no seam).
  static void SetFaultSeam(IFaultSeam* seam);

  // True when name (a file name without folder) is a temporary file of
  // the target's, named as Open names them; the writer's process id then
  // comes back in writer.
  static bool IsTemporaryOf(const wchar_t* targetName, const wchar_t* name, DWORD* writer = nullptr);

private:
  bool Fails(Step step);
  CString LinkToReplaced() const;
  struct SFlushAhead;
  // Waits for a flush made while writing; false when one failed (Error()
  // says why).
  bool EndFlushAhead();

  CString m_target;
  CString m_temporary;
  DWORD m_error = ERROR_SUCCESS;
  ULONGLONG m_releaseFrom = ~0ull;
  ULONGLONG m_flushEvery = ~0ull;
  ULONGLONG m_unflushed = 0;
  SFlushAhead* m_flushAhead = nullptr;
  // Written straight into the target (the planted fault of the seam).
  bool m_inPlace = false;
};

// A text file of the system (code page and byte-order mark as CUnicodeFile
// writes them) that appears complete or not at all: every byte goes into an
// atomic file. Only for writing; it is opened only by its own Open.
class ELSKET_API CAtomicTextFile : public CUnicodeFile {
public:
  explicit CAtomicTextFile(unsigned codePage = CodePageUtf8);
  ~CAtomicTextFile() override;

  // With the mark, the code page's byte-order mark is written first.
  bool Open(const wchar_t* target, bool withMark = true);
  bool Commit() { return m_file.Commit(); }
  void Discard() { m_file.Discard(); }
  // The file beneath, for bytes that are written as they are.
  CAtomicFile& File() { return m_file; }

  void Write(const void* lpBuf, UINT nCount) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

private:
  CAtomicFile m_file;
};

}  // namespace FileIO
