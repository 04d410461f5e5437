// The production database's subset of the ".rdci" connection-info file:
// writing one settings object as "ResultDbConnectionSettings" and reading
// such a file into a scratch settings object. Windowless, so that the
// dialogs, the tests and the fuzz target share one reading; the dialogs show
// the refusals.
#pragma once

#include <framework/FrameworkCore.h>

class CDatabaseConnectionData;
class CUnicodeFile;

namespace ConnectionInfoFile {

WESSAMIR_API extern const wchar_t* const kFilter;
WESSAMIR_API extern const wchar_t* const kNotJson;
WESSAMIR_API extern const wchar_t* const kNoSettings;
WESSAMIR_API extern const wchar_t* const kLoginTooLong;
// "Login1" and "Login2" are scrambled into buffers of this many characters.
constexpr std::size_t kLoginBuffer = 200;

enum class Result { Done, NotJson, NoSettings, LoginTooLong, CannotWrite, CannotOpen };

// What a file holds besides the login: the label and, when wanted, both
// time-outs (connection, command).
struct WriteRequest {
  CString label;
  bool withTimeouts = false;
  long connectionTimeout = 0;
  long commandTimeout = 0;
};

// The catalog followed by " DbConnectionInfo.rdci", cut to 99 characters.
WESSAMIR_API CString ProposedFileName(const CString& catalog);

// The document into an open file; LoginTooLong (nothing written) when a
// login does not fit its buffer.
WESSAMIR_API Result Write(CUnicodeFile& file, const CDatabaseConnectionData& settings, const WriteRequest& request);
// The same through the atomic text file (UTF-8 with its mark): the file is
// complete or the old one stays.
WESSAMIR_API Result Export(const wchar_t* path, const CDatabaseConnectionData& settings,
                           const WriteRequest& request);

// What was read besides the scratch object's settings.
struct ReadOutcome {
  CString name;  // "Name", else "Database"
};

// Reads the open file into the scratch object (authentication and login,
// server and catalog, and with withTimeouts the time-outs the file has).
// NotJson or NoSettings leave the scratch object as it was.
WESSAMIR_API Result Read(CUnicodeFile& file, bool withTimeouts, CDatabaseConnectionData& scratch,
                         ReadOutcome& outcome);
// The file of the path; CannotOpen when it cannot be opened.
WESSAMIR_API Result Import(const wchar_t* path, bool withTimeouts, CDatabaseConnectionData& scratch,
                           ReadOutcome& outcome);

// The message box text of a refusal, or null for Done and CannotOpen
// (a file that cannot be opened is passed over silently).
WESSAMIR_API const wchar_t* RefusalText(Result result);

}  // namespace ConnectionInfoFile
