#include "dovrane/IdNameDoubleMap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

const CString CIdNameDoubleMap::m_emptyString;

namespace {

// Limits of the file form: a 16-bit count and a length byte per name.
const size_t MaxFileEntries = 0xFFFF;
const int MaxNameBytes = 255;

void putBytes(std::vector<uint8_t>& out, uint32_t value, int count) {
  for (int i = 0; i < count; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t getBytes(const uint8_t* in, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i)
    value |= static_cast<uint32_t>(in[i]) << (8 * i);
  return value;
}

// UTF-8 of a name, cut at the last whole character that fits the length byte.
std::vector<char> nameToUtf8(const CString& name) {
  std::vector<char> bytes;
  const int length = name.GetLength();
  if (length == 0)
    return bytes;
  const int needed = WideCharToMultiByte(CP_UTF8, 0, name, length, nullptr, 0, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(needed));
  WideCharToMultiByte(CP_UTF8, 0, name, length, bytes.data(), needed, nullptr, nullptr);
  if (bytes.size() > MaxNameBytes) {
    size_t cut = MaxNameBytes;
    while (cut > 0 && (static_cast<uint8_t>(bytes[cut]) & 0xC0) == 0x80)
      --cut;  // bytes[cut] is a continuation byte: step back to its lead byte
    bytes.resize(cut);
  }
  return bytes;
}

// Reads exactly count bytes or reports the form as cut short.
void readExactly(CFile& file, void* buffer, UINT count) {
  if (count == 0)
    return;
  if (file.Read(buffer, count) != count)
    AfxThrowFileException(CFileException::endOfFile, -1, file.GetFilePath());
}

// The last revision handed out, across every map of the process.
std::atomic<uint64_t> lastRevision{0};

}  // namespace

CIdNameDoubleMap::CIdNameDoubleMap() = default;
// The slots point into the other map's nodes: they are made anew.
CIdNameDoubleMap::CIdNameDoubleMap(const CIdNameDoubleMap& other)
    : m_idName(other.m_idName), m_nameId(other.m_nameId), m_unusedIds(other.m_unusedIds),
      m_revision(other.m_revision) {
  slotsErneuern();
}
CIdNameDoubleMap::~CIdNameDoubleMap() = default;

CIdNameDoubleMap& CIdNameDoubleMap::operator=(const CIdNameDoubleMap& other) {
  if (this != &other) {
    m_idName = other.m_idName;
    m_nameId = other.m_nameId;
    m_unusedIds = other.m_unusedIds;
    m_revision = other.m_revision;
    slotsErneuern();
  }
  return *this;
}

// Registers the pair. An id that carries another name is renamed: the id that
// carried the new name loses it, and the name lookup follows this id.
void CIdNameDoubleMap::insert(int32_t id, const CString& name) {
  renew();
  auto found = m_idName.find(id);
  if (found == m_idName.end()) {
    slotSetzen(id, &m_idName.emplace(id, name).first->second);
    // A name registered under another id keeps that id in the name lookup.
    m_nameId.emplace(name, id);
    return;
  }
  if (found->second == name)
    return;

  for (auto it = m_idName.begin(); it != m_idName.end(); ++it) {
    if (it->second == name) {
      slotSetzen(it->first, nullptr);
      m_idName.erase(it);
      break;
    }
  }
  m_idName[id] = name;
  eraseNameOf(id);
  m_nameId[name] = id;
}

// A new name gets the smallest id that has no name.
int32_t CIdNameDoubleMap::insert(const CString& name) {
  const int32_t known = get_id(name);
  if (known >= 0)
    return known;
  // Mostly the ids are 0..n-1 without a gap: then n is the smallest free
  // one, without a look at every id before it (a table of thousands of
  // names is filled name by name).
  const bool dense = !m_idName.empty() && m_idName.begin()->first == 0 &&
                     static_cast<std::size_t>(m_idName.rbegin()->first) == m_idName.size() - 1;
  int32_t id = dense ? static_cast<int32_t>(m_idName.size()) : 0;
  while (m_idName.count(id) != 0)
    ++id;
  insert(id, name);
  return id;
}

int32_t CIdNameDoubleMap::get_id(const CString& name) const {
  const auto found = m_nameId.find(name);
  return found == m_nameId.end() ? -1 : found->second;
}

const CString& CIdNameDoubleMap::get_name(int32_t id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < m_byId.size()) {
    const CString* name = m_byId[static_cast<std::size_t>(id)];
    return name ? *name : m_emptyString;
  }
  const auto found = m_idName.find(id);
  return found == m_idName.end() ? m_emptyString : found->second;
}

int32_t CIdNameDoubleMap::get_id(const_iterator position) const {
  return position->first;
}

const CString& CIdNameDoubleMap::get_name(const_iterator position) const {
  return position->second;
}

bool CIdNameDoubleMap::knows_id(int32_t id) const {
  return m_idName.count(id) != 0;
}

// Drops the first name (in name order) that looks up this id.
void CIdNameDoubleMap::eraseNameOf(int32_t id) {
  renew();
  for (auto it = m_nameId.begin(); it != m_nameId.end(); ++it) {
    if (it->second == id) {
      m_nameId.erase(it);
      return;
    }
  }
}

void CIdNameDoubleMap::erase(int32_t id) {
  renew();
  slotSetzen(id, nullptr);
  m_idName.erase(id);
  eraseNameOf(id);
}

void CIdNameDoubleMap::reset() {
  renew();
  m_idName.clear();
  m_nameId.clear();
  m_unusedIds.clear();
  m_byId.clear();
}

size_t CIdNameDoubleMap::size() const {
  return m_idName.size();
}

bool CIdNameDoubleMap::empty() const {
  return m_idName.empty();
}

CIdNameDoubleMap::const_iterator CIdNameDoubleMap::begin() const {
  return m_idName.begin();
}

CIdNameDoubleMap::const_iterator CIdNameDoubleMap::end() const {
  return m_idName.end();
}

const CIdNameDoubleMap::IdNameMap& CIdNameDoubleMap::TheIdNameMap() const {
  return m_idName;
}

const CIdNameDoubleMap::NameIdMap& CIdNameDoubleMap::TheNameIdMap() const {
  return m_nameId;
}

// Mark and sweep: collect_ids marks every id as unused, id_in_use keeps one,
// remove_unused_ids drops the rest.
void CIdNameDoubleMap::collect_ids() {
  m_unusedIds.clear();
  for (const auto& pair : m_idName)
    m_unusedIds.insert(pair.first);
}

void CIdNameDoubleMap::id_in_use(int32_t id) {
  m_unusedIds.erase(id);
}

void CIdNameDoubleMap::remove_unused_ids() {
  for (int32_t id : m_unusedIds)
    erase(id);
  m_unusedIds.clear();
}

void CIdNameDoubleMap::DumpString(CString& output, const CString& title) const {
  output = title;
  output += L"\n";
  CString line;
  for (const auto& pair : m_idName) {
    line.Format(L"\t%3d \t%s\n", pair.first, static_cast<const wchar_t*>(pair.second));
    output += line;
  }
}

void CIdNameDoubleMap::DumpTrace(const CString&) const {}

// Layout (little-endian, packed): reserved u32 (0), count u16, then per id in
// ascending order: id i32, byte length u8, the name in UTF-8.
void CIdNameDoubleMap::to_file(CFile& file) const {
  // A larger count would not fit the 16-bit field and make the whole form
  // unreadable; refuse before writing anything.
  if (m_idName.size() > MaxFileEntries)
    throw std::length_error("CIdNameDoubleMap::to_file: more than 65535 ids");
  std::vector<uint8_t> form;
  putBytes(form, 0, 4);
  putBytes(form, static_cast<uint32_t>(m_idName.size()), 2);
  for (const auto& pair : m_idName) {
    const std::vector<char> utf8 = nameToUtf8(pair.second);
    putBytes(form, static_cast<uint32_t>(pair.first), 4);
    putBytes(form, static_cast<uint32_t>(utf8.size()), 1);
    form.insert(form.end(), utf8.begin(), utf8.end());
  }
  file.Write(form.data(), static_cast<UINT>(form.size()));
}

// The whole form is read before the map changes, so a form that ends early or
// holds a name that is no UTF-8 or holds a zero byte is reported (the framework's file exception,
// endOfFile or invalidFile) and leaves the map as it was. A complete form
// then renames and prunes the map until it holds exactly the file's pairs.
void CIdNameDoubleMap::from_file(CFile& file) {
  uint8_t header[6];
  readExactly(file, header, sizeof header);
  const uint32_t count = getBytes(header + 4, 2);

  std::vector<std::pair<int32_t, CString>> entries;
  entries.reserve(count);
  char utf8[MaxNameBytes];
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t head[5];
    readExactly(file, head, sizeof head);
    const int32_t id = static_cast<int32_t>(getBytes(head, 4));
    const int length = head[4];
    readExactly(file, utf8, static_cast<UINT>(length));
    CString name;
    if (length > 0) {
      // A zero byte would end the name for every comparison but not for its
      // length, so one name could look up as two.
      if (std::memchr(utf8, 0, static_cast<size_t>(length)))
        AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
      const int chars = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, length, nullptr, 0);
      if (chars <= 0)
        AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
      wchar_t* buffer = name.GetBufferSetLength(chars);
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, length, buffer, chars);
      name.ReleaseBuffer(chars);
    }
    entries.emplace_back(id, name);
  }

  collect_ids();
  for (const auto& entry : entries) {
    insert(entry.first, entry.second);
    id_in_use(entry.first);
  }
  remove_unused_ids();

  // Sweeping an id also drops the lookup of its name, even when another id
  // of the file still carries that name; such names look up their smallest
  // id again, as they would after reading into an empty map.
  for (const auto& pair : m_idName)
    m_nameId.emplace(pair.second, pair.first);
  renew();
}

// A slot for an id beyond the table grows it when the id is small for the
// map's size; the new slots take the ids the map already holds there.
void CIdNameDoubleMap::slotSetzen(int32_t id, const CString* name) {
  if (id < 0)
    return;
  const std::size_t slot = static_cast<std::size_t>(id);
  if (slot >= m_byId.size()) {
    if (!name || slot >= 2 * m_idName.size() + 64)
      return;
    const std::size_t from = m_byId.size();
    m_byId.resize(std::max(slot + 1, 2 * from), nullptr);
    for (auto it = m_idName.lower_bound(static_cast<int32_t>(from));
         it != m_idName.end() && static_cast<std::size_t>(it->first) < m_byId.size(); ++it)
      m_byId[static_cast<std::size_t>(it->first)] = &it->second;
  }
  m_byId[slot] = name;
}

void CIdNameDoubleMap::slotsErneuern() {
  m_byId.clear();
  for (auto& pair : m_idName)
    slotSetzen(pair.first, &pair.second);
}

void CIdNameDoubleMap::renew() {
  m_revision = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}
