#include "pellarin/tables/Lake.h"

#include <emmintrin.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <set>

namespace {

// A keyless line whose value begins with a closing brace ends a section.
bool LakeIsClosingLine(const CLake::CNode& node) {
  return !node.is_named() && !node.value().empty() && node.value().front() == L'}';
}

bool LakeOpensSection(const CLake::CNode& node) {
  const std::wstring_view value = node.value();
  return value.size() == 1 && value.front() == L'{';
}

// The texts that building a section writes stand here once.
constexpr std::wstring_view kLakeOpener = L"{";
constexpr std::wstring_view kLakeCloser = L"}";

// Characters of one text block; a longer text gets a block of its own.
constexpr std::size_t kLakeTextBlock = 64 * 1024;
constexpr std::size_t kLakeLargestChunk = 4096;

}  // namespace

// ---------------------------------------------------------------- CLinePool

CLake::CLinePool::~CLinePool() {
  for (void* chunk : m_chunks)
    ::operator delete(chunk);
}

void* CLake::CLinePool::take(std::size_t size) {
  if (m_size == 0)
    m_size = std::max(size, sizeof(Free));
  if (std::max(size, sizeof(Free)) != m_size)
    return ::operator new(size);
  if (!m_free) {
    // Chunks grow from 64 to 4,096 blocks, so a small lake stays small.
    const std::size_t count = m_chunkBlocks;
    m_chunks.reserve(m_chunks.size() + 1);
    auto* chunk = static_cast<unsigned char*>(::operator new(count * m_size));
    m_chunks.push_back(chunk);
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<Free*>(chunk + i * m_size);
      block->next = m_free;
      m_free = block;
    }
    m_chunkBlocks = std::min(m_chunkBlocks * 2, kLakeLargestChunk);
  }
  Free* block = m_free;
  m_free = block->next;
  return block;
}

void CLake::CLinePool::give(void* block, std::size_t size) noexcept {
  if (!block)
    return;
  if (m_size == 0 || std::max(size, sizeof(Free)) != m_size) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<Free*>(block);
  free->next = m_free;
  m_free = free;
}

// ---------------------------------------------------------------- CTextBlocks

CLake::CTextBlocks::~CTextBlocks() { clear(); }

std::wstring_view CLake::CTextBlocks::put(const unsigned char* begin, const unsigned char* end) {
  const auto length = static_cast<std::size_t>(end - begin);
  if (length == 0)
    return {};
  if (length > static_cast<std::size_t>(m_stop - m_next)) {
    const std::size_t size = std::max(length, kLakeTextBlock);
    m_blocks.reserve(m_blocks.size() + 1);
    auto* block = static_cast<wchar_t*>(::operator new(size * sizeof(wchar_t)));
    m_blocks.push_back(block);
    m_next = block;
    m_stop = block + size;
  }
  wchar_t* const text = m_next;
  wchar_t* out = text;
  // Sixteen bytes at a time, each widened by a zero byte above it.
  const __m128i zero = _mm_setzero_si128();
  for (; end - begin >= 16; begin += 16, out += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
  }
  for (; begin != end; ++begin)
    *out++ = static_cast<wchar_t>(*begin);
  m_next += length;
  return {text, length};
}

void CLake::CTextBlocks::swap(CTextBlocks& other) noexcept {
  m_blocks.swap(other.m_blocks);
  std::swap(m_next, other.m_next);
  std::swap(m_stop, other.m_stop);
}

void CLake::CTextBlocks::clear() noexcept {
  for (wchar_t* block : m_blocks)
    ::operator delete(block);
  m_blocks.clear();
  m_next = nullptr;
  m_stop = nullptr;
}

// ---------------------------------------------------------------- CNode

CLake::CNode::CNode(lines_t& lines, const std::wstring& key, const std::wstring& value,
                    const std::wstring& comment)
    : m_collection(&lines) {
  if (!key.empty() || !value.empty() || !comment.empty()) {
    m_owned = std::make_unique<Owned>(Owned{key, value, comment});
    m_key = m_owned->key;
    m_value = m_owned->value;
    m_comment = m_owned->comment;
  }
}

CLake::CNode::CNode(const CNode& other)
    : m_collection(other.m_collection),
      m_key(other.m_key),
      m_value(other.m_value),
      m_comment(other.m_comment),
      m_tree(other.m_tree ? std::make_unique<Tree>(*other.m_tree) : nullptr),
      m_depth(other.m_depth),
      m_section(other.m_section) {
  own_texts();
}

CLake::CNode& CLake::CNode::operator=(const CNode& other) {
  if (this == &other)
    return *this;
  CNode copy(other);
  return *this = std::move(copy);
}

CLake::CNode::Tree& CLake::CNode::tree() {
  if (!m_tree)
    m_tree = std::make_unique<Tree>();
  return *m_tree;
}

const CLake::CNode::named_t& CLake::CNode::named() const {
  static const named_t none;
  return m_tree ? m_tree->named : none;
}

const CLake::CNode::unnamed_t& CLake::CNode::unnamed() const {
  static const unnamed_t none;
  return m_tree ? m_tree->unnamed : none;
}

CLake::CNode::Owned& CLake::CNode::owned() {
  if (!m_owned)
    m_owned = std::make_unique<Owned>();
  return *m_owned;
}

// The texts, wherever they stand, become the node's own: a copy may outlive
// the blocks of the lake it came from.
void CLake::CNode::own_texts() {
  if (m_key.empty() && m_value.empty() && m_comment.empty()) {
    m_owned.reset();
    m_key = m_value = m_comment = std::wstring_view();
    return;
  }
  auto texts = std::make_unique<Owned>(Owned{std::wstring(m_key), std::wstring(m_value), std::wstring(m_comment)});
  m_owned = std::move(texts);
  m_key = m_owned->key;
  m_value = m_owned->value;
  m_comment = m_owned->comment;
}

CLake::CNode& CLake::CNode::operator=(const std::wstring& value) {
  this->value(value);
  return *this;
}

void CLake::CNode::value(const std::wstring& text) {
  Owned& texts = owned();
  texts.value = text;
  m_value = texts.value;
}

void CLake::CNode::comment(const std::wstring& text) {
  Owned& texts = owned();
  texts.comment = text;
  m_comment = texts.comment;
}

CLake::position CLake::CNode::lake_end() const {
  return m_collection ? m_collection->end() : position();
}

// A missing key, and any key of a line that is no section, gives the end of
// the lake: that is how callers tell a missing key.
CLake::position CLake::CNode::find(const std::wstring& key) {
  if (!m_section || !m_tree)
    return lake_end();
  auto entry = m_tree->named.find(key);
  return entry != m_tree->named.end() ? entry->second : lake_end();
}

CLake::const_position CLake::CNode::find(const std::wstring& key) const {
  return const_cast<CNode*>(this)->find(key);
}

std::int64_t CLake::CNode::find_value(const std::wstring& value) const {
  if (!m_section || !m_tree)
    return -1;
  const unnamed_t& children = m_tree->unnamed;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->m_value == value)
      return static_cast<std::int64_t>(i);
  }
  return -1;
}

CLake::CNodeProxy CLake::CNode::operator[](const std::wstring& key) {
  if (!m_collection)
    return CNodeProxy(nullptr, position(), position(), key);
  position first = m_section && m_tree ? m_tree->first : m_collection->end();
  if (first == m_collection->end())
    first = m_collection->begin();
  return CNodeProxy(m_collection, first, find(key), key);
}

// A proxy holds positions, which are not constant; a constant lake hands
// them out for reading only.
CLake::CNodeProxy CLake::CNode::operator[](const std::wstring& key) const {
  return const_cast<CNode&>(*this)[key];
}

// The node's own line, found by its address: a node knows its lake but not
// its place in it. Only the building operations need it.
bool CLake::CNode::own_position(position& self) const {
  if (!m_collection)
    return false;
  for (position it = m_collection->begin(); it != m_collection->end(); ++it) {
    if (&*it == this) {
      self = it;
      return true;
    }
  }
  return false;
}

void CLake::CNode::make_section() {
  if (m_section)
    return;
  position self;
  if (!own_position(self))
    return;
  position closing = m_collection->insert(std::next(self), CNode(*m_collection, L"", L"", std::wstring(m_key)));
  closing->m_value = kLakeCloser;
  closing->m_depth = m_depth;
  m_value = kLakeOpener;
  Tree& section = tree();
  section.named.clear();
  section.unnamed.clear();
  section.first = closing;
  section.end = closing;
  m_section = true;
}

CLake::position CLake::CNode::insert(const std::wstring& key) {
  if (!m_section || !m_collection || !m_tree || m_tree->named.count(key))
    return lake_end();
  Tree& section = *m_tree;
  position line = m_collection->insert(section.end, CNode(*m_collection, key, L"", L""));
  line->m_depth = m_depth + 1;
  if (section.first == section.end)
    section.first = line;
  section.named.emplace(key, line);
  return line;
}

std::int64_t CLake::CNode::push_back(const std::wstring& value) {
  make_section();
  // A line read as an opener that no linking reached has no tree.
  if (!m_section || !m_collection || !m_tree)
    return -1;
  Tree& section = *m_tree;
  section.unnamed.reserve(section.unnamed.size() + 1);
  position line = m_collection->insert(section.end, CNode(*m_collection, L"", value, L""));
  line->m_depth = m_depth + 1;
  if (section.first == section.end)
    section.first = line;
  section.unnamed.push_back(line);
  return static_cast<std::int64_t>(section.unnamed.size()) - 1;
}

// The tree a line held before: a line that links no section holds none.
void CLake::CNode::forget_tree(lines_t* lines) {
  m_collection = lines;
  m_tree.reset();
  m_section = false;
}

// Walks the lines once, with the open sections on a stack of its own rather
// than by recursion, so that deeply nested input cannot exhaust the stack.
CLake::position CLake::CNode::link(position first) {
  if (!m_collection)
    return position();
  const position end = m_collection->end();
  auto open = [](CNode& section, position from) {
    Tree& tree = section.tree();
    tree.named.clear();
    tree.unnamed.clear();
    section.m_section = true;
    tree.first = from;
  };
  std::vector<CNode*> sections{this};
  open(*this, first);
  position it = first;
  while (it != end) {
    CNode& section = *sections.back();
    CNode& line = *it;
    line.m_depth = section.m_depth + 1;
    line.m_collection = m_collection;
    if (LakeIsClosingLine(line)) {
      line.forget_tree(m_collection);
      line.m_depth = section.m_depth;
      section.m_tree->end = it;
      ++it;
      sections.pop_back();
      if (sections.empty())
        return it;
      continue;
    }
    CNode* target = &line;
    if (line.is_named()) {
      named_t& named = section.m_tree->named;
      auto entry = named.lower_bound(line.m_key);
      if (entry == named.end() || entry->first != line.m_key)
        entry = named.emplace_hint(entry, std::wstring(line.m_key), it);
      target = &*entry->second;
    } else {
      section.m_tree->unnamed.push_back(it);
    }
    // The first line with a key is the one found; a later one stays a line.
    if (target != &line || !LakeOpensSection(line))
      line.forget_tree(m_collection);
    if (LakeOpensSection(line)) {
      open(*target, std::next(it));
      sections.push_back(target);
    }
    ++it;
  }
  // Sections without a closing line take every line up to the end.
  for (CNode* section : sections)
    section->m_tree->end = end;
  return end;
}

void CLake::CNode::clear() {
  m_collection = nullptr;
  m_key = std::wstring_view();
  m_value = std::wstring_view();
  m_tree.reset();
  m_section = false;
  m_depth = -1;
}

// Removes the direct children and, of a child that is a section, its lines
// up to its closing line, so that no line is left that no section refers to.
void CLake::CNode::clear_section() {
  if (!m_collection || !m_section || !m_tree)
    return;
  Tree& section = *m_tree;
  std::vector<position> doomed;
  std::set<const CNode*> seen;
  auto take = [&](position line) {
    if (seen.insert(&*line).second)
      doomed.push_back(line);
  };
  auto take_child = [&](position child) {
    take(child);
    if (!child->m_section || !child->m_tree)
      return;
    position line = std::prev(child->m_tree->first);  // the line that opened it
    const position stop = child->m_tree->end;
    for (; line != stop; ++line)
      take(line);
    if (stop != m_collection->end())
      take(stop);
  };
  for (const auto& entry : section.named)
    take_child(entry.second);
  for (position child : section.unnamed)
    take_child(child);
  section.named.clear();
  section.unnamed.clear();
  for (position line : doomed)
    m_collection->erase(line);
  section.first = section.end;
}

// ---------------------------------------------------------------- CLake

CLake::CLake(const CString& fileName) : m_lines(lines_t::allocator_type(&m_pool)) {
  m_lines.emplace_back();
  link_root();
  if (!fileName.IsEmpty())
    read(fileName);
}

CLake::CLake(const CLake& other) : m_lines(lines_t::allocator_type(&m_pool)) {
  m_lines.emplace_back();
  lines_t copies(std::next(other.m_lines.begin()), other.m_lines.end(), m_lines.get_allocator());
  adopt(copies);
  link_root();
}

CLake& CLake::operator=(const CLake& other) {
  if (this == &other)
    return *this;
  lines_t fresh(1, CNode(), m_lines.get_allocator());
  fresh.insert(fresh.end(), std::next(other.m_lines.begin()), other.m_lines.end());
  m_lines.swap(fresh);
  // The copies keep their texts themselves: no line reads the blocks now.
  m_texts.clear();
  for (CNode& line : m_lines)
    line.forget_tree(&m_lines);
  link_root();
  return *this;
}

CLake::~CLake() = default;

// Copies of another lake's lines become lines of this lake: their positions
// still refer to the other lake until linking gives them their own.
void CLake::adopt(lines_t& lines) {
  for (CNode& line : lines)
    line.forget_tree(&m_lines);
  m_lines.splice(m_lines.end(), lines);
}

void CLake::link_root() {
  CNode& top = root();
  top.m_collection = &m_lines;
  top.m_depth = -1;
  top.link(std::next(m_lines.begin()));
}

void CLake::clear() {
  m_lines.clear();
  m_texts.clear();
  m_lines.emplace_back();
  link_root();
}

void CLake::merge(const CLake& other) {
  lines_t copies(std::next(other.m_lines.begin()), other.m_lines.end(), m_lines.get_allocator());
  adopt(copies);
  root().clear();
  root().set_collection(&m_lines);
  link_root();
}

CLake::CNodeProxy CLake::operator[](const std::wstring& key) { return root()[key]; }

CLake::CNodeProxy CLake::operator[](const std::wstring& key) const { return root()[key]; }

// ---------------------------------------------------------------- CParameterLake

CLake& CParameterLake::Lake() {
  static CLake lake;
  return lake;
}
