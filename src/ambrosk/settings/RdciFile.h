// The two ends of a ".rdci" connection-info file that both kinds of
// connection share: writing through the atomic text file, and opening the
// file for reading with the format's message for a text that is no JSON.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

class CUnicodeFile;

namespace RdciFile {

// Writes the file in UTF-8 with its mark; a file that cannot be written is
// named in a message box and the earlier file stays as it was.
void Export(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& write);
// Reads the file (a mark skipped, decoded as UTF-8); false when it cannot be
// opened or the reading refuses it.
bool Import(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& read);
// The message of a text that is no JSON.
void ReportNoJson();
// The proposed file name: the label and the kind's ending, cut to 99
// characters.
CString ProposedName(const CString& label, const wchar_t* ending);

}  // namespace RdciFile
