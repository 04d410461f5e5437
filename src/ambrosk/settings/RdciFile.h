// What both kinds of ".rdci" connection-info file share: writing through the
// atomic text file, opening the file for reading, and finding the kind's
// member with the format's messages when it is not there.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

class CJsonDataContainer;
class CJsonDataItem;
class CUnicodeFile;

namespace RdciFile {

// Writes the file in UTF-8 with its mark; a file that cannot be written is
// named in a message box and the earlier file stays as it was.
void Export(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& write);
// Reads the file (a mark skipped, decoded as UTF-8); false when it cannot be
// opened or the reading refuses it.
bool Import(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& read);
// Reads the document and finds the map of the kind's member; without one
// (no JSON, the other kind, nothing of either) the format's message is
// shown and the result is null.
const CJsonDataItem* ReadSettings(CJsonDataContainer& json, CUnicodeFile& file, const wchar_t* member,
                                  const wchar_t* otherMember, const wchar_t* otherKindMessage,
                                  const wchar_t* missingMessage);
// The proposed file name: the label and the kind's ending, cut to 99
// characters.
CString ProposedName(const CString& label, const wchar_t* ending);

}  // namespace RdciFile
