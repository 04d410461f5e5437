// What both connection dialogs do alike with connection-info files: asking
// for the file, exporting with the boxes of a refusal, and showing the
// refusal of an import.
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

#include "wessamir/connectioninfo/ConnectionInfoFile.h"

class CDatabaseConnectionData;

namespace ConnectionInfoDialogs {

// The file dialog with the connection-info filter; false on Cancel.
bool AskForFile(CWnd* owner, bool open, const CString& proposal, CString& path);
// Asks for the file and writes it; a login too long or a file that cannot
// be written is named in an error box.
void ExportAsked(CWnd* owner, const CDatabaseConnectionData& settings, const ConnectionInfoFile::WriteRequest& request);
// The error box of a refused file; true when the file was read.
bool Accepted(ConnectionInfoFile::Result result);

}  // namespace ConnectionInfoDialogs
