#include "ambrosk/settings/RdciFile.h"

#include <elsket/AtomicFile.h>
#include <elsket/FileErrorText.h>
#include <elsket/JsonData.h>
#include <elsket/UnicodeFile.h>

namespace RdciFile {

void Export(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& write) {
  FileIO::CAtomicTextFile file;
  bool written = file.Open(path);
  if (written) {
    try {
      written = write(file) && file.Commit();
    } catch (CException* error) {
      error->Delete();
      written = false;
    }
    if (!written)
      file.Discard();
  }
  if (!written)
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path), MB_OK | MB_ICONERROR);
}

bool Import(const wchar_t* path, const std::function<bool(CUnicodeFile&)>& read) {
  CUnicodeFile file;
  if (!file.OpenForRead(path, true, true))
    return false;
  bool done = false;
  try {
    done = read(file);
  } catch (CException* error) {
    // A file that breaks off while its text is read holds no JSON either.
    error->Delete();
    AfxMessageBox(L"File does not contain Json content.", MB_OK | MB_ICONERROR);
  }
  file.Close();
  return done;
}

const CJsonDataItem* ReadSettings(CJsonDataContainer& json, CUnicodeFile& file, const wchar_t* member,
                                  const wchar_t* otherMember, const wchar_t* otherKindMessage,
                                  const wchar_t* missingMessage) {
  if (!json.ReadFromFile(file)) {
    AfxMessageBox(L"File does not contain Json content.", MB_OK | MB_ICONERROR);
    return nullptr;
  }
  const CJsonDataItem* top = json.FirstTopLevelItem();
  const CJsonDataItem* settings = top ? top->GetValueFromMap(member) : nullptr;
  if (settings && settings->DataType() == CJsonDataItem::TypeMap)
    return settings;
  AfxMessageBox(top && top->GetValueFromMap(otherMember) ? otherKindMessage : missingMessage, MB_OK | MB_ICONERROR);
  return nullptr;
}

CString ProposedName(const CString& label, const wchar_t* ending) {
  CString name = label + ending;
  if (name.GetLength() > 99)
    name = name.Left(99);
  return name;
}

}  // namespace RdciFile
