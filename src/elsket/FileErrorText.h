// Texts of file errors shown to the user: the error kind from Elsket's string
// table in the interface language, the file name(s) and the system's reason.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

namespace FileIO {

class ELSKET_API CFileErrorText {
public:
  enum FileErrorId : std::uint32_t {
    ErrorOpen = 0,
    ErrorRead = 1,
    ErrorWrite = 2,
    ErrorCreate = 3,
    ErrorDelete = 4,
    ErrorRename = 5,
    ErrorMove = 6,
    ErrorCopy = 7,
    ErrorCreateDirectory = 8,
    ErrorRemoveDirectory = 9,
    ErrorNotExisting = 10,
    ErrorZeroLength = 11,
    ErrorFormat = 12,
  };

  // Empty for an id outside the table.
  static CString GetText(FileErrorId id);

private:
  static const UINT m_errorTextIndex[];
};

// "<error text> '<name>'", then ": <system reason>" when asked for and the
// calling thread's last error code is not 0.
ELSKET_API CString FormatFileErrorMessage(CFileErrorText::FileErrorId id, const wchar_t* name,
                                          bool withSystemText = true);
// "<error text>" CR LF "'<first>' to '<second>'", then CR LF and the system's
// reason, or "." without one.
ELSKET_API CString FormatFileErrorMessage(CFileErrorText::FileErrorId id, const wchar_t* firstName,
                                          const wchar_t* secondName, bool withSystemText = true);

// The system's text for an error code on one line; empty for an unknown code.
ELSKET_API CString GetLastErrorMessage(std::uint32_t code);

}  // namespace FileIO
