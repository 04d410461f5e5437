#include "pellarin/tables/Lake.h"

#include <iterator>
#include <set>

namespace {

// A keyless line whose value begins with a closing brace ends a section.
bool LakeIsClosingLine(const CLake::CNode& node) {
  return !node.is_named() && !node.value().empty() && node.value().front() == L'}';
}

bool LakeOpensSection(const CLake::CNode& node) { return node.value() == L"{"; }

}  // namespace

// ---------------------------------------------------------------- CNode

CLake::CNode::CNode(lines_t& lines, const std::wstring& key, const std::wstring& value,
                    const std::wstring& comment)
    : m_collection(&lines), m_key(key), m_value(value), m_comment(comment) {}

CLake::CNode& CLake::CNode::operator=(const std::wstring& value) {
  m_value = value;
  return *this;
}

CLake::position CLake::CNode::lake_end() const {
  return m_collection ? m_collection->end() : position();
}

// A missing key, and any key of a line that is no section, gives the end of
// the lake: that is how callers tell a missing key.
CLake::position CLake::CNode::find(const std::wstring& key) {
  if (!m_section)
    return lake_end();
  auto entry = m_named.find(key);
  return entry != m_named.end() ? entry->second : lake_end();
}

CLake::const_position CLake::CNode::find(const std::wstring& key) const {
  return const_cast<CNode*>(this)->find(key);
}

std::int64_t CLake::CNode::find_value(const std::wstring& value) const {
  if (!m_section)
    return -1;
  for (std::size_t i = 0; i < m_unnamed.size(); ++i) {
    if (m_unnamed[i]->m_value == value)
      return static_cast<std::int64_t>(i);
  }
  return -1;
}

CLake::CNodeProxy CLake::CNode::operator[](const std::wstring& key) {
  if (!m_collection)
    return CNodeProxy(nullptr, position(), position(), key);
  position first = m_section ? m_first : m_collection->end();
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
  position closing = m_collection->insert(std::next(self), CNode(*m_collection, L"", L"}", m_key));
  closing->m_depth = m_depth;
  m_value = L"{";
  m_named.clear();
  m_unnamed.clear();
  m_first = closing;
  m_end = closing;
  m_section = true;
}

CLake::position CLake::CNode::insert(const std::wstring& key) {
  if (!m_section || !m_collection || m_named.count(key))
    return lake_end();
  position line = m_collection->insert(m_end, CNode(*m_collection, key, L"", L""));
  line->m_depth = m_depth + 1;
  if (m_first == m_end)
    m_first = line;
  m_named.emplace(key, line);
  return line;
}

std::int64_t CLake::CNode::push_back(const std::wstring& value) {
  make_section();
  if (!m_section || !m_collection)
    return -1;
  m_unnamed.reserve(m_unnamed.size() + 1);
  position line = m_collection->insert(m_end, CNode(*m_collection, L"", value, L""));
  line->m_depth = m_depth + 1;
  if (m_first == m_end)
    m_first = line;
  m_unnamed.push_back(line);
  return static_cast<std::int64_t>(m_unnamed.size()) - 1;
}

// The tree a line held before: a line that links no section holds none.
void CLake::CNode::forget_tree(lines_t* lines) {
  m_collection = lines;
  m_named.clear();
  m_unnamed.clear();
  m_section = false;
}

// Walks the lines once, with the open sections on a stack of its own rather
// than by recursion, so that deeply nested input cannot exhaust the stack.
CLake::position CLake::CNode::link(position first) {
  if (!m_collection)
    return position();
  const position end = m_collection->end();
  auto open = [](CNode& section, position from) {
    section.m_named.clear();
    section.m_unnamed.clear();
    section.m_section = true;
    section.m_first = from;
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
      section.m_end = it;
      ++it;
      sections.pop_back();
      if (sections.empty())
        return it;
      continue;
    }
    CNode* target = &line;
    if (line.is_named())
      target = &*section.m_named.emplace(line.m_key, it).first->second;
    else
      section.m_unnamed.push_back(it);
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
    section->m_end = end;
  return end;
}

void CLake::CNode::clear() {
  m_collection = nullptr;
  m_key.clear();
  m_value.clear();
  m_named.clear();
  m_unnamed.clear();
  m_section = false;
  m_depth = -1;
}

// Removes the direct children and, of a child that is a section, its lines
// up to its closing line, so that no line is left that no section refers to.
void CLake::CNode::clear_section() {
  if (!m_collection || !m_section)
    return;
  std::vector<position> doomed;
  std::set<const CNode*> seen;
  auto take = [&](position line) {
    if (seen.insert(&*line).second)
      doomed.push_back(line);
  };
  auto take_child = [&](position child) {
    take(child);
    if (!child->m_section)
      return;
    position line = std::prev(child->m_first);  // the line that opened it
    const position stop = child->m_end;
    for (; line != stop; ++line)
      take(line);
    if (stop != m_collection->end())
      take(stop);
  };
  for (const auto& entry : m_named)
    take_child(entry.second);
  for (position child : m_unnamed)
    take_child(child);
  m_named.clear();
  m_unnamed.clear();
  for (position line : doomed)
    m_collection->erase(line);
  m_first = m_end;
}

// ---------------------------------------------------------------- CLake

CLake::CLake(const CString& fileName) {
  m_lines.emplace_back();
  link_root();
  if (!fileName.IsEmpty())
    read(fileName);
}

CLake::CLake(const CLake& other) {
  m_lines.emplace_back();
  lines_t copies(std::next(other.m_lines.begin()), other.m_lines.end());
  adopt(copies);
  link_root();
}

CLake& CLake::operator=(const CLake& other) {
  if (this == &other)
    return *this;
  lines_t fresh(1);
  fresh.insert(fresh.end(), std::next(other.m_lines.begin()), other.m_lines.end());
  m_lines.swap(fresh);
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
  m_lines.emplace_back();
  link_root();
}

void CLake::merge(const CLake& other) {
  lines_t copies(std::next(other.m_lines.begin()), other.m_lines.end());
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
