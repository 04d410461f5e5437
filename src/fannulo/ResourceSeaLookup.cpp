#include "fannulo/fannulo.h"

#include <cwchar>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaAccessLog.h"
#include "elsket/FilePaths.h"

// Typed lookups of a sea by identifier and value index. One call serves both
// directions: mode read takes the stored value (creating the entry with the
// caller's value when it is missing), mode write stores the caller's value.

lookup::result CResourceSea::LookupEntry(CResourceEntry*& entry, lookup::mode mode, const wchar_t* identifier,
                                         int flags) {
  // A read that creates a missing entry with the caller's value is a read.
  const SeaAccessLog::COperation reported(*this,
                                          mode == lookup::write   ? SeaAccessLog::Access::Write
                                          : mode == lookup::erase ? SeaAccessLog::Access::Erase
                                                                  : SeaAccessLog::Access::Read,
                                          identifier);
  entry = FindEntry(identifier);
  if (mode == lookup::read_only || mode == lookup::erase)
    return entry ? lookup::found : lookup::missing;
  if (entry)
    return lookup::found;
  entry = CreateEntry(identifier, flags);
  return lookup::created;
}

// The common steps of the scalar lookups: find (or create), then erase,
// write or read through the fallback getter.
template <class T, class Read, class Write>
lookup::result CResourceSea::LookupValue(lookup::mode mode, const wchar_t* identifier, T& value, Read read,
                                         Write write) {
  CResourceEntry* entry = nullptr;
  lookup::result result = LookupEntry(entry, mode, identifier);
  if (!entry)
    return result;
  if (mode == lookup::erase) {
    DeleteSeaLine(entry);
    return lookup::found;
  }
  if (mode == lookup::write)
    write(*entry, value);
  else
    read(*entry, value);
  return result;
}

lookup::result CResourceSea::LookupBool(lookup::mode mode, const wchar_t* identifier, bool& value,
                                        std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, bool& v) { v = e.GetBoolFb(index, v); },
      [index](CResourceEntry& e, bool& v) { e.SetBool(v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, int& value, std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, int& v) { v = e.GetIntFb(index, v); },
      [index](CResourceEntry& e, int& v) { e.SetInt(v, index); });
}

namespace {

// Narrower and unsigned integers travel through the int or long forms.
template <class Wide, class Narrow, class Lookup>
lookup::result Through(Narrow& value, Lookup call) {
  Wide wide = static_cast<Wide>(value);
  lookup::result result = call(wide);
  value = static_cast<Narrow>(wide);
  return result;
}

}  // namespace

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned int& value,
                                       std::size_t index) {
  return Through<int>(value, [&](int& v) { return LookupInt(mode, identifier, v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, char& value, std::size_t index) {
  return Through<int>(value, [&](int& v) { return LookupInt(mode, identifier, v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned char& value,
                                       std::size_t index) {
  return Through<int>(value, [&](int& v) { return LookupInt(mode, identifier, v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, long& value,
                                       std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, long& v) { v = e.GetLongFb(index, v); },
      [index](CResourceEntry& e, long& v) { e.SetLong(v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, unsigned long& value,
                                       std::size_t index) {
  return Through<long>(value, [&](long& v) { return LookupInt(mode, identifier, v, index); });
}

// The 64-bit form reads only in the modes read and read_only; other modes
// than those, write and erase leave the value alone.
lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, std::int64_t& value,
                                       std::size_t index) {
  return LookupValue(
      mode, identifier, value,
      [index, mode](CResourceEntry& e, std::int64_t& v) {
        if (mode == lookup::read || mode == lookup::read_only)
          v = e.GetInt64Fb(index, v);
      },
      [index](CResourceEntry& e, std::int64_t& v) { e.SetInt64(v, index); });
}

lookup::result CResourceSea::LookupInt(lookup::mode mode, const wchar_t* identifier, std::uint64_t& value,
                                       std::size_t index) {
  return Through<std::int64_t>(value, [&](std::int64_t& v) { return LookupInt(mode, identifier, v, index); });
}

lookup::result CResourceSea::LookupFloat(lookup::mode mode, const wchar_t* identifier, float& value,
                                         std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, float& v) { v = e.GetFloatFb(index, v); },
      [index](CResourceEntry& e, float& v) { e.SetFloat(v, index); });
}

lookup::result CResourceSea::LookupDouble(lookup::mode mode, const wchar_t* identifier, double& value,
                                          std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, double& v) { v = e.GetDoubleFb(index, v); },
      [index](CResourceEntry& e, double& v) { e.SetDouble(v, index); });
}

lookup::result CResourceSea::LookupHex(lookup::mode mode, const wchar_t* identifier, std::int64_t& value,
                                       std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, std::int64_t& v) { v = e.GetHexFb(index, v); },
      [index](CResourceEntry& e, std::int64_t& v) { e.SetHex(v, index); });
}

lookup::result CResourceSea::LookupRgbColor(lookup::mode mode, const wchar_t* identifier, COLORREF& value,
                                            std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, COLORREF& v) { v = e.GetRgbColorFb(index, v); },
      [index](CResourceEntry& e, COLORREF& v) { e.SetRgbColor(v, index); });
}

lookup::result CResourceSea::LookupString(lookup::mode mode, const wchar_t* identifier, CString& value,
                                          std::size_t index) {
  return LookupValue(
      mode, identifier, value, [index](CResourceEntry& e, CString& v) { v = e.GetStringFb(index, v); },
      [index](CResourceEntry& e, CString& v) { e.SetText(v, index); });
}

// A text that does not fit the caller's buffer is cut to it.
lookup::result CResourceSea::LookupText(lookup::mode mode, const wchar_t* identifier, wchar_t* buffer,
                                        std::size_t size, std::size_t index) {
  if (!buffer || size == 0)
    return lookup::missing;
  CString text = buffer;
  lookup::result result = LookupString(mode, identifier, text, index);
  if (mode != lookup::write && mode != lookup::erase && result != lookup::missing) {
    std::size_t length = static_cast<std::size_t>(text.GetLength());
    if (length > size - 1)
      length = size - 1;
    wmemcpy(buffer, text.GetString(), length);
    buffer[length] = L'\0';
  }
  return result;
}

lookup::result CResourceSea::LookupFilename(lookup::mode mode, const wchar_t* identifier, CString& path,
                                            const wchar_t* baseFolder, std::size_t index) {
  CString stored = path;
  if (baseFolder && *baseFolder)
    FileIO::makePathRelative(stored, baseFolder);
  lookup::result result = LookupString(mode, identifier, stored, index);
  if (mode != lookup::write && mode != lookup::erase && result != lookup::missing) {
    if (baseFolder && *baseFolder)
      FileIO::makePathAbsolute(stored, baseFolder);
    path = stored;
  }
  return result;
}

// ------------------------------------------------------------ collections

namespace {

// Collections are written in mode write and when the entry was just made,
// else read.
template <class Read, class Write>
lookup::result Collection(CResourceSea& sea, CResourceEntry* entry, lookup::result result, lookup::mode mode,
                          Read read, Write write, void (CResourceSea::*erase)(CResourceEntry*)) {
  if (!entry)
    return result;
  if (mode == lookup::erase) {
    (sea.*erase)(entry);
    return lookup::found;
  }
  if (mode == lookup::write || result == lookup::created)
    write(*entry);
  else
    read(*entry);
  return result;
}

}  // namespace

lookup::result CResourceSea::LookupIntVector(lookup::mode mode, const wchar_t* identifier, int* values,
                                             std::size_t& count) {
  CResourceEntry* entry = nullptr;
  lookup::result result = LookupEntry(entry, mode, identifier);
  return Collection(
      *this, entry, result, mode, [&](CResourceEntry& e) { count = e.GetIntVector(values, count); },
      [&](CResourceEntry& e) { e.SetIntVector(values, count); }, &CResourceSea::DeleteSeaLine);
}

lookup::result CResourceSea::LookupIntSet(lookup::mode mode, const wchar_t* identifier, std::set<int>& values) {
  CResourceEntry* entry = nullptr;
  lookup::result result = LookupEntry(entry, mode, identifier);
  return Collection(
      *this, entry, result, mode, [&](CResourceEntry& e) { e.GetIntSet(values); },
      [&](CResourceEntry& e) { e.SetIntSet(values); }, &CResourceSea::DeleteSeaLine);
}

lookup::result CResourceSea::LookupIntMap(lookup::mode mode, const wchar_t* identifier, std::map<int, int>& values) {
  CResourceEntry* entry = nullptr;
  lookup::result result = LookupEntry(entry, mode, identifier);
  return Collection(
      *this, entry, result, mode, [&](CResourceEntry& e) { e.GetIntMap(values); },
      [&](CResourceEntry& e) { e.SetIntMap(values); }, &CResourceSea::DeleteSeaLine);
}

lookup::result CResourceSea::LookupIntMap(lookup::mode mode, const wchar_t* identifier,
                                          std::map<int, unsigned>& values) {
  CResourceEntry* entry = nullptr;
  lookup::result result = LookupEntry(entry, mode, identifier);
  return Collection(
      *this, entry, result, mode, [&](CResourceEntry& e) { e.GetIntMap(values); },
      [&](CResourceEntry& e) { e.SetIntMap(values); }, &CResourceSea::DeleteSeaLine);
}

// ------------------------------------------------------------ reading only

bool CResourceSea::LookupGetBool(const wchar_t* identifier, std::size_t index, bool defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetBoolFb(index, defaultValue) : defaultValue;
}

int CResourceSea::LookupGetInt(const wchar_t* identifier, std::size_t index, int defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetIntFb(index, defaultValue) : defaultValue;
}

float CResourceSea::LookupGetFloat(const wchar_t* identifier, std::size_t index, float defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetFloatFb(index, defaultValue) : defaultValue;
}

double CResourceSea::LookupGetDouble(const wchar_t* identifier, std::size_t index, double defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetDoubleFb(index, defaultValue) : defaultValue;
}

std::int64_t CResourceSea::LookupGetHex(const wchar_t* identifier, std::size_t index, std::int64_t defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetHexFb(index, defaultValue) : defaultValue;
}

COLORREF CResourceSea::LookupGetRgbColor(const wchar_t* identifier, std::size_t index, COLORREF defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  return entry ? entry->GetRgbColorFb(index, defaultValue) : defaultValue;
}

// Never appends: a missing value gives the default.
CString CResourceSea::LookupGetString(const wchar_t* identifier, std::size_t index, const CString& defaultValue) {
  CResourceEntry* entry = FindEntry(identifier);
  if (entry && index < entry->NValues())
    return entry->GetString(index);
  return defaultValue;
}

CString CResourceSea::LookupGetFilename(const wchar_t* identifier, const wchar_t* baseFolder, std::size_t index,
                                        const CString& defaultValue) {
  CString path = LookupGetString(identifier, index, defaultValue);
  if (baseFolder && *baseFolder)
    FileIO::makePathAbsolute(path, baseFolder);
  return path;
}

// ------------------------------------------------------------ writing only

namespace {

template <class Set>
lookup::result SetValue(CResourceSea& sea, const wchar_t* identifier, Set set) {
  const SeaAccessLog::COperation reported(sea, SeaAccessLog::Access::Write, identifier);
  const bool existed = sea.FindEntry(identifier) != nullptr;
  set(*sea.CreateEntry(identifier));
  return existed ? lookup::found : lookup::created;
}

}  // namespace

lookup::result CResourceSea::LookupSetBool(const wchar_t* identifier, bool value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetBool(value, index); });
}

lookup::result CResourceSea::LookupSetInt(const wchar_t* identifier, int value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetInt(value, index); });
}

lookup::result CResourceSea::LookupSetFloat(const wchar_t* identifier, float value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetFloat(value, index); });
}

lookup::result CResourceSea::LookupSetDouble(const wchar_t* identifier, double value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetDouble(value, index); });
}

lookup::result CResourceSea::LookupSetHex(const wchar_t* identifier, std::int64_t value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetHex(value, index); });
}

lookup::result CResourceSea::LookupSetRgbColor(const wchar_t* identifier, COLORREF value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetRgbColor(value, index); });
}

lookup::result CResourceSea::LookupSetString(const wchar_t* identifier, const CString& value, std::size_t index) {
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetText(value, index); });
}

lookup::result CResourceSea::LookupSetFilename(const wchar_t* identifier, const CString& path,
                                               const wchar_t* baseFolder, std::size_t index) {
  CString stored = path;
  if (baseFolder && *baseFolder)
    FileIO::makePathRelative(stored, baseFolder);
  return SetValue(*this, identifier, [&](CResourceEntry& e) { e.SetText(stored, index); });
}
