#include "wessamir/errors/ErrorCodeSea.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <cwchar>

namespace ErrorCodeSea {

namespace {

// The text of the field when it is there and fits the buffer.
bool FittingText(CResourceEntry& line, std::size_t index, CString& text) {
  wchar_t buffer[kGeneralFieldLength];
  buffer[0] = L'\0';
  if (!line.GetString(buffer, kGeneralFieldLength, index))
    return false;
  text = buffer;
  return true;
}

// The text of the field cut to 999 characters; empty when it is missing.
CString CutText(CResourceEntry& line, std::size_t index) {
  wchar_t buffer[kCollectorFieldLength];
  buffer[0] = L'\0';
  line.GetString(buffer, kCollectorFieldLength, index);
  buffer[kCollectorFieldLength - 1] = L'\0';
  return buffer;
}

}  // namespace

std::vector<CGroupLine> ReadGeneralGroups(const CResourceSea& sea) {
  std::vector<CGroupLine> groups;
  CResourceList list(&sea, L"<TErrorGroup>");
  for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    CGroupLine group;
    group.group = line->GetIntFb(0, -1);
    group.kind = line->GetIntFb(1, 0);
    if (group.group < 0 || !FittingText(*line, 4, group.name))
      continue;
    groups.push_back(group);
  }
  return groups;
}

std::vector<CCodeLine> ReadGeneralCodes(const CResourceSea& sea) {
  std::vector<CCodeLine> codes;
  CResourceList list(&sea, L"<TErrorCode>");
  for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    CCodeLine code;
    code.code = line->GetIntFb(0, -1);
    if (code.code < 0 || !FittingText(*line, 2, code.text))
      continue;
    code.extCode = line->GetIntFb(1, -1);
    code.group = line->GetIntFb(4, -1);
    codes.push_back(code);
  }
  return codes;
}

int GroupKindResult(int kind) {
  switch (kind) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 4;
    default:
      return 2;
  }
}

std::vector<CCategoryLine> ReadCollectorCategories(CResourceSea& sea) {
  std::vector<CCategoryLine> categories;
  CResourceList list(static_cast<const CResourceSea*>(&sea), L"ErrorCategories");
  for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    categories.push_back({line->GetInt(0), CutText(*line, 1)});
  }
  return categories;
}

bool IdentifierCode(const CString& identifier, int& code) {
  int value = 0;
  int read = 0;
  if (identifier.IsEmpty() || swscanf(identifier, L"%d%n", &value, &read) != 1 || read != identifier.GetLength())
    return false;
  code = value;
  return true;
}

std::vector<CCollectorCode> ReadCollectorCodes(CResourceSea& sea) {
  std::vector<CCollectorCode> codes;
  CString identifier;
  for (POSITION position = sea.GetEntriesStartPosition(); position;) {
    CResourceEntry* entry = sea.GetNextEntry(identifier, position);
    int code = 0;
    if (!entry || !IdentifierCode(identifier, code))
      continue;
    codes.push_back({code, CutText(*entry, 1), entry->GetIntFb(3, -1)});
  }
  return codes;
}

std::vector<CNameLine> ReadGeneralNames(const CResourceSea& sea, const wchar_t* listName) {
  std::vector<CNameLine> names;
  CResourceList list(&sea, listName);
  for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    CNameLine name;
    name.id = line->GetIntFb(0, -1);
    if (!FittingText(*line, 1, name.name) || name.name.IsEmpty())
      continue;
    names.push_back(name);
  }
  return names;
}

}  // namespace ErrorCodeSea
