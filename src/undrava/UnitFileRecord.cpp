// The unit's record in binary files: version, the name in code page 1252 and
// the record's fields, packed little-endian. Registered ids are valid only in
// one process, so a reader trusts the name rather than an id from 31 on.
#include "undrava/MeasuringUnit.h"

#include <cstring>

namespace {

constexpr unsigned char kUnitFileVersion = 2;
constexpr unsigned char kUnitFileNewestVersion = 12;

bool UnitFileRead(CFile& file, void* data, UINT size) { return file.Read(data, size) == size; }

template <class T>
bool UnitFileReadValue(CFile& file, T& value) {
  unsigned char bytes[sizeof(T)];
  if (!UnitFileRead(file, bytes, sizeof(T)))
    return false;
  std::memcpy(&value, bytes, sizeof(T));
  return true;
}

CString UnitFileName(const char* bytes, int length) {
  if (length <= 0)
    return CString();
  wchar_t wide[256];
  const int n = MultiByteToWideChar(1252, 0, bytes, length, wide, 256);
  return CString(wide, n > 0 ? n : 0);
}

}  // namespace

bool CMeasuringUnitInterface::WriteToFile(CFile& file) const {
  unsigned char record[18 + 255];
  const CString& name = baseunit();
  const int chars = name.GetLength() < 255 ? name.GetLength() : 255;
  int n = chars > 0 ? WideCharToMultiByte(1252, 0, name, chars, reinterpret_cast<char*>(record + 2), 255, nullptr,
                                          nullptr)
                    : 0;
  if (n < 0)
    n = 0;
  record[0] = kUnitFileVersion;
  record[1] = static_cast<unsigned char>(n);
  unsigned char* p = record + 2 + n;
  const SMeasuringUnitPOD& u = *m_podptr;
  std::memcpy(p, &u.unit, 4);
  std::memcpy(p + 4, &u.exponent, 2);
  std::memcpy(p + 6, &u.power, 2);
  std::memcpy(p + 8, &u.logref, 4);
  std::memcpy(p + 12, &u.flags, 4);
  file.Write(record, static_cast<UINT>(18 + n));
  return true;
}

// Every field is read before anything changes: a short record leaves the unit
// as it was and registers no name.
bool CMeasuringUnitInterface::ReadFromFile(CFile& file) {
  unsigned char version = 0;
  if (!UnitFileReadValue(file, version) || version > kUnitFileNewestVersion)
    return false;
  unsigned char length = 0;
  if (!UnitFileReadValue(file, length))
    return false;
  // The name and the fields behind it in one read: every curve record holds
  // two units.
  const bool empty = version == 0 && length == 0;
  const UINT fields = empty ? 8 : (version >= 1 ? 4 : 0) + 8 + (version >= 2 ? 4 : 0);
  char bytes[255 + 20];
  if (!UnitFileRead(file, bytes, length + fields))
    return false;
  const char* name = bytes;
  const char* p = bytes + length;

  SMeasuringUnitPOD record{cuNone, 0, 1, 1.0f, ufNone};
  if (empty) {
    *m_podptr = record;
    return true;
  }

  std::uint32_t storedId = 0;
  if (version >= 1) {
    std::memcpy(&storedId, p, 4);
    p += 4;
  }
  std::memcpy(&record.exponent, p, 2);
  std::memcpy(&record.power, p + 2, 2);
  std::memcpy(&record.logref, p + 4, 4);
  if (version >= 2)
    std::memcpy(&record.flags, p + 8, 4);
  else
    record.flags = record.logref != 0.0f ? ufDb : ufNone;

  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();
  if (version == 0)
    record.unit = static_cast<std::uint32_t>(list.Lookup(UnitFileName(name, length), true, false));
  else if (storedId >= cuBuiltInCount)
    record.unit = static_cast<std::uint32_t>(list.Lookup(UnitFileName(name, length), true, list.Warnings()));
  else
    record.unit = storedId;
  *m_podptr = record;
  return true;
}
