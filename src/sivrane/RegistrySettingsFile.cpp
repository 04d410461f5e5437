#include "sivrane/RegistrySettingsFile.h"

#include <framework/framework.h>

#include <cstring>

namespace drc {

namespace {

// Names of values and subkeys are at most this long in the registry.
constexpr DWORD kNameBuffer = 16384;

void PutU16(std::vector<BYTE>& out, uint16_t v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void PutU32(std::vector<BYTE>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<BYTE>(v >> shift));
}

// A little-endian reader that never reads past the end.
class Reader {
public:
  explicit Reader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}
  bool Has(size_t size) const { return size <= m_bytes.size() - m_pos; }
  bool U16(uint16_t& v) {
    if (!Has(2))
      return false;
    v = static_cast<uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
    m_pos += 2;
    return true;
  }
  bool U32(uint32_t& v) {
    if (!Has(4))
      return false;
    v = 0;
    for (int i = 3; i >= 0; --i)
      v = (v << 8) | m_bytes[m_pos + static_cast<size_t>(i)];
    m_pos += 4;
    return true;
  }
  bool Bytes(size_t size, const BYTE*& data) {
    if (!Has(size))
      return false;
    data = m_bytes.data() + m_pos;
    m_pos += size;
    return true;
  }
  bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
  const std::vector<BYTE>& m_bytes;
  size_t m_pos = 0;
};

bool ReadRecord(Reader& reader, Record& record) {
  uint16_t length = 0;
  const BYTE* name = nullptr;
  uint32_t kind = 0;
  uint32_t size = 0;
  const BYTE* data = nullptr;
  if (!reader.U16(length) || !reader.Bytes(size_t{length} * 2, name) || !reader.U32(kind) ||
      !reader.U32(record.type) || !reader.U32(size) || !reader.Bytes(size, data))
    return false;
  record.name.resize(length);
  for (size_t i = 0; i < length; ++i)
    record.name[i] = static_cast<wchar_t>(name[2 * i] | (name[2 * i + 1] << 8));
  record.kind = static_cast<int32_t>(kind);
  record.data.assign(data, data + size);
  return true;
}

}  // namespace

HKEY OpenApplicationKey(REGSAM rights) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pszRegistryKey || !*app->m_pszRegistryKey || !app->m_pszProfileName ||
      !*app->m_pszProfileName)
    return nullptr;
  CString path;
  path.Format(L"Software\\%s\\%s", app->m_pszRegistryKey, app->m_pszProfileName);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, rights, &key) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

bool ReadKey(HKEY key, std::vector<Record>& records) {
  std::vector<wchar_t> name(kNameBuffer);
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = kNameBuffer;
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, nullptr, &size);
    if (status == ERROR_NO_MORE_ITEMS)
      break;
    if (status != ERROR_SUCCESS || type == REG_NONE)
      return false;
    Record record;
    record.name.assign(name.data(), nameLength);
    record.kind = Value;
    record.type = type;
    record.data.resize(size);
    DWORD read = size;
    status = RegQueryValueExW(key, record.name.c_str(), nullptr, &type, record.data.data(), &read);
    if (status != ERROR_SUCCESS || read != size)
      return false;
    records.push_back(std::move(record));
  }
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = kNameBuffer;
    const LSTATUS status =
        RegEnumKeyExW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS)
      break;
    if (status != ERROR_SUCCESS)
      return false;
    const std::wstring subName(name.data(), nameLength);
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, subName.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS)
      return false;
    records.push_back(Record{subName, KeyBegin, 0, {}});
    const bool ok = ReadKey(sub, records);
    RegCloseKey(sub);
    if (!ok)
      return false;
    records.push_back(Record{std::wstring(), KeyEnd, 0, {}});
  }
  return true;
}

std::vector<BYTE> Serialize(const std::vector<Record>& records) {
  std::vector<BYTE> out;
  out.push_back(kVersion);
  for (const Record& record : records) {
    PutU16(out, static_cast<uint16_t>(record.name.size()));
    for (wchar_t c : record.name)
      PutU16(out, static_cast<uint16_t>(c));
    PutU32(out, static_cast<uint32_t>(record.kind));
    PutU32(out, record.type);
    PutU32(out, static_cast<uint32_t>(record.data.size()));
    out.insert(out.end(), record.data.begin(), record.data.end());
  }
  return out;
}

bool Parse(const std::vector<BYTE>& bytes, std::vector<Record>& records) {
  if (bytes.empty() || bytes[0] != kVersion)
    return false;
  const std::vector<BYTE> body(bytes.begin() + 1, bytes.end());
  Reader reader(body);
  for (;;) {
    Record record;
    if (!ReadRecord(reader, record))
      break;
    records.push_back(std::move(record));
  }
  return true;
}

bool IsReplayable(const std::vector<Record>& records) {
  int depth = 0;
  for (const Record& record : records) {
    if (record.kind == KeyBegin)
      ++depth;
    else if (record.kind == KeyEnd) {
      if (depth == 0)
        return true;  // the replay ends here
      --depth;
    } else if (record.kind != Value)
      return false;
  }
  return true;
}

// The keys opened on the way down are closed on every path.
bool Replay(HKEY key, const std::vector<Record>& records) {
  std::vector<HKEY> open{key};
  bool ok = true;
  for (const Record& record : records) {
    HKEY current = open.back();
    if (record.kind == Value) {
      if (record.data.size() > MAXDWORD ||
          RegSetValueExW(current, record.name.c_str(), 0, record.type,
                         record.data.empty() ? nullptr : record.data.data(),
                         static_cast<DWORD>(record.data.size())) != ERROR_SUCCESS) {
        ok = false;
        break;
      }
    } else if (record.kind == KeyBegin) {
      HKEY sub = nullptr;
      if (RegCreateKeyExW(current, record.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &sub, nullptr) != ERROR_SUCCESS) {
        ok = false;
        break;
      }
      open.push_back(sub);
    } else if (record.kind == KeyEnd) {
      if (open.size() == 1)
        break;
      RegCloseKey(open.back());
      open.pop_back();
    } else {
      ok = false;
      break;
    }
  }
  for (size_t i = 1; i < open.size(); ++i)
    RegCloseKey(open[i]);
  return ok;
}

}  // namespace drc
