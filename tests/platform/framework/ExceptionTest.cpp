/*
 * Checks what the framework's exceptions carry and say: the cause, the system code, the file name
 * and the text that GetErrorMessage makes of them. The tests throw through the AfxThrow functions,
 * the static Throw functions or a failing open, or build an exception on the stack. MessageOf and
 * SystemReason supply the two sides of many text comparisons, so these hold in whatever language
 * the system speaks. A caught pointer is released with Delete() once its fields have been read.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cerrno>

#include "support/Printers.h"

namespace {

// No arguments are passed for placeholders such as %1, so FORMAT_MESSAGE_IGNORE_INSERTS is needed
// to keep a message that contains them from failing. System messages end in a line break, which
// TrimRight takes off. A code without a text leaves the zeroed buffer and so gives an empty
// string.
CString SystemReason(DWORD code) {
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 512, nullptr);
  CString reason(text);
  reason.TrimRight();
  return reason;
}

// The marker tells a refused message from one that is granted but empty.
CString MessageOf(const CException& e) {
  wchar_t text[1024];
  if (!e.GetErrorMessage(text, 1024))
    return CString(L"<none>");
  return CString(text);
}

// The temporary folder comes with its closing backslash, so the format adds none. Process id and
// tick count keep the name clear of files that exist; the file itself is not created here.
CString MissingPath() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  CString path;
  path.Format(L"%sfw-missing-%lu-%lu.txt", folder, GetCurrentProcessId(), GetTickCount());
  return path;
}

}  // namespace

TEST(FileException, OpeningAMissingFileThrowsWithCauseNameAndSystemReason) {
  CString path = MissingPath();
  try {
    CFile file(path, CFile::modeRead);
    FAIL() << "no exception";
  } catch (CException* e) {
    // A wrong type ends the test here, before the cast below could read fields that are not there.
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    auto* fe = static_cast<CFileException*>(e);
    EXPECT_EQ(fe->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(fe->m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(fe->m_strFileName, path);
    CString reason = SystemReason(ERROR_FILE_NOT_FOUND);
    // With an empty reason the next comparison would accept a message that explains nothing.
    ASSERT_FALSE(reason.IsEmpty());
    EXPECT_EQ(MessageOf(*fe), path + L": " + reason);
    e->Delete();
  }
}

TEST(FileException, CatchableAsTheDerivedPointer) {
  // The flag makes a constructor that does not throw fail the test, which the catch block alone
  // could not do.
  bool caught = false;
  try {
    CStdioFile file(MissingPath(), CFile::modeRead | CFile::typeText);
  } catch (CFileException* e) {
    caught = e->m_cause == CFileException::fileNotFound;
    e->Delete();
  }
  EXPECT_TRUE(caught);
  try {
    AfxThrowFileException(CFileException::diskFull, -1, L"x.dat");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    EXPECT_EQ(e->m_lOsError, -1);
    // Without a system code the cause gives the reason.
    EXPECT_EQ(MessageOf(*e), CString(L"x.dat: The disk is full."));
    e->Delete();
  }
}

// Several codes may share a cause, as the two for badPath do, so a cause cannot be turned back
// into its code. That is why exceptions keep m_lOsError beside m_cause.
TEST(FileException, SystemCodesMapToCauses) {
  struct Case {
    LONG code;
    int cause;
  } cases[] = {
      {NO_ERROR, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_INVALID_NAME, CFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_INVALID_HANDLE, CFileException::invalidFile},
      {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
      {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
      {ERROR_CRC, CFileException::hardIO},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_NOT_SUPPORTED, CFileException::genericException},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CFileException::OsErrorToException(c.code), c.cause) << c.code;

  // The runtime's numbers need a mapping of their own, because they overlap the system's with
  // other meanings: EACCES is 13, while ERROR_ACCESS_DENIED is 5.
  EXPECT_EQ(CFileException::ErrnoToException(ENOENT), CFileException::fileNotFound);
  EXPECT_EQ(CFileException::ErrnoToException(EACCES), CFileException::accessDenied);
  EXPECT_EQ(CFileException::ErrnoToException(ENOSPC), CFileException::diskFull);
  EXPECT_EQ(CFileException::ErrnoToException(EBADF), CFileException::invalidFile);
}

TEST(FileException, ThrowOsErrorAndThrowErrnoFillTheFields) {
  try {
    CFileException::ThrowOsError(ERROR_ACCESS_DENIED, L"C:\\a.txt");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::accessDenied);
    EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(MessageOf(*e), L"C:\\a.txt: " + SystemReason(ERROR_ACCESS_DENIED));
    e->Delete();
  }
  try {
    // No file name is given here, so the expected message is the bare reason without the "name: "
    // in front.
    CFileException::ThrowErrno(ENOENT);
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e->m_lOsError, ENOENT);
    // The runtime's text for its own number, not the system text of code 2.
    EXPECT_EQ(MessageOf(*e), CString(_wcserror(ENOENT)));
    e->Delete();
  }
}

// Five places hold four characters and the terminator, so a message that begins with "abcdef"
// arrives as "abcd" and still counts as success. The x's and the 99 show that terminator and help
// id are written by the call.
TEST(Exceptions, MessagesAreCutToTheBuffer) {
  CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"abcdef");
  wchar_t text[5] = {L'x', L'x', L'x', L'x', L'x'};
  UINT help = 99;
  EXPECT_TRUE(e.GetErrorMessage(text, 5, &help));
  EXPECT_STREQ(text, L"abcd");
  EXPECT_EQ(help, 0u);
  // With no buffer or no room even for the terminator the call reports failure.
  EXPECT_FALSE(e.GetErrorMessage(nullptr, 5));
  EXPECT_FALSE(e.GetErrorMessage(text, 0));
}

TEST(Exceptions, SimpleExceptionsAndTheirTexts) {
  try {
    AfxThrowInvalidArgException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
    EXPECT_FALSE(MessageOf(*e).IsEmpty());
    e->Delete();
  }
  try {
    AfxThrowUserException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CUserException)));
    // The user has been told already: no text of its own.
    wchar_t text[8] = L"junk";
    // The buffer is emptied even though the result is FALSE, so a caller that ignores the result
    // does not show the old "junk".
    EXPECT_FALSE(e->GetErrorMessage(text, 8));
    EXPECT_STREQ(text, L"");
    e->Delete();
  }
}

TEST(Exceptions, OutOfMemoryUsesOneObjectThatDeleteLeavesAlone) {
  CException* first = nullptr;
  CException* second = nullptr;
  try {
    AfxThrowMemoryException();
  } catch (CMemoryException* e) {
    first = e;
    e->Delete();
  }
  try {
    AfxThrowMemoryException();
  } catch (CException* e) {
    second = e;
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    EXPECT_EQ(MessageOf(*e), CString(L"Out of memory."));
    e->Delete();
  }
  // Only the two addresses are compared at this point; equal ones show that both throws used the
  // same object.
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
}

TEST(Exceptions, OleExceptionCarriesTheResultCode) {
  try {
    AfxThrowOleException(E_INVALIDARG);
  } catch (COleException* e) {
    EXPECT_EQ(e->m_sc, E_INVALIDARG);
    EXPECT_EQ(MessageOf(*e), SystemReason(static_cast<DWORD>(E_INVALIDARG)));
    e->Delete();
  }
  // The system has no text for this code, so the message falls back to the number in hexadecimal.
  COleException unknown(static_cast<SCODE>(0xA0001234));
  EXPECT_EQ(MessageOf(unknown), CString(L"Error 0xA0001234."));
}

TEST(Exceptions, ReportErrorShowsTheReasonInAMessageBox) {
  // The suppressed box answers IDCANCEL, which ReportError has to hand on. The setting outlives
  // the test's objects, so the last line turns it off again for the tests that follow.
  AfxSetMessageBoxSuppressed(true, IDCANCEL);
  CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"locked.txt");
  EXPECT_EQ(e.ReportError(MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
  EXPECT_EQ(AfxGetLastMessageBoxText(), MessageOf(e));
  EXPECT_EQ(AfxGetLastMessageBoxType(), static_cast<UINT>(MB_OKCANCEL | MB_ICONERROR));

  // An exception that offers no message still gets a box, with a fixed sentence in it.
  CUserException silent(FALSE);
  silent.ReportError();
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"No error message is available."));
  AfxSetMessageBoxSuppressed(false);
}
