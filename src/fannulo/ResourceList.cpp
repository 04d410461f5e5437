#include "fannulo/ResourceList.h"

#include "fannulo/fannulo.h"

#include <cwchar>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"

CResourceList::CResourceList(CResourceSea* sea, const wchar_t* identifier)
    : m_list(sea ? sea->FindEntry(identifier) : nullptr), m_readOnly(false) {
  if (!m_list && sea)
    m_list = sea->CreateEntry(identifier, CResourceEntry::flagList);
  if (m_list)
    m_list->SetAccessed();
}

CResourceList::CResourceList(const CResourceSea* sea, const wchar_t* identifier)
    : m_list(sea ? const_cast<CResourceEntry*>(sea->FindEntry(identifier)) : nullptr), m_readOnly(true) {
  if (m_list)
    m_list->SetAccessed();
}

CResourceList& CResourceList::operator=(const CResourceList& other) {
  m_list = other.m_list;
  m_readOnly = other.m_readOnly;
  m_position = nullptr;
  return *this;
}

bool CResourceList::Writable() const { return m_list && !m_readOnly && m_list->IsListEntry(); }

// Moves from a line (included) in one direction to the first line that is
// no comment; no current line when there is none.
bool CResourceList::Step(POSITION from, bool forward) {
  POSITION position = from;
  while (position) {
    POSITION here = position;
    CResourceEntry* line = forward ? m_list->NextListenZeile(position) : m_list->PrevListenZeile(position);
    if (!line->IsComment()) {
      m_position = here;
      return true;
    }
  }
  m_position = nullptr;
  return false;
}

bool CResourceList::GotoHead() { return m_list ? Step(m_list->GetListenZeile(), true) : (m_position = nullptr, false); }

bool CResourceList::GotoTail() {
  return m_list ? Step(m_list->GetLastListenZeile(), false) : (m_position = nullptr, false);
}

bool CResourceList::GotoNext() {
  if (!m_list || !m_position)
    return false;
  POSITION next = m_position;
  m_list->NextListenZeile(next);
  return Step(next, true);
}

bool CResourceList::GotoPrev() {
  if (!m_list || !m_position)
    return false;
  POSITION previous = m_position;
  m_list->PrevListenZeile(previous);
  return Step(previous, false);
}

// The first line whose first value is exactly the key; comment lines never
// match.
bool CResourceList::GotoLine(const wchar_t* key) {
  m_position = nullptr;
  if (!m_list || !key)
    return false;
  for (POSITION position = m_list->GetListenZeile(); position;) {
    POSITION here = position;
    CResourceEntry* line = m_list->NextListenZeile(position);
    if (line->IsComment())
      continue;
    const wchar_t* first = line->EintragText(0);
    if (first && wcscmp(first, key) == 0) {
      m_position = here;
      return true;
    }
  }
  return false;
}

bool CResourceList::GotoLine(std::size_t index) {
  m_position = nullptr;
  if (!m_list)
    return false;
  std::size_t seen = 0;
  for (POSITION position = m_list->GetListenZeile(); position;) {
    POSITION here = position;
    CResourceEntry* line = m_list->NextListenZeile(position);
    if (line->IsComment())
      continue;
    if (seen++ == index) {
      m_position = here;
      return true;
    }
  }
  return false;
}

CResourceEntry* CResourceList::GetCurrentLine() const {
  POSITION position = m_position;
  return m_list && position ? m_list->NextListenZeile(position) : nullptr;
}

CResourceEntry* CResourceList::GetLineByKey(const wchar_t* key) { return GotoLine(key) ? GetCurrentLine() : nullptr; }

CResourceEntry* CResourceList::GetLineByKey(int key) {
  wchar_t text[16];
  swprintf(text, 16, L"%d", key);
  return GetLineByKey(text);
}

CResourceEntry* CResourceList::GetLineByIndex(std::size_t index) {
  return GotoLine(index) ? GetCurrentLine() : nullptr;
}

std::size_t CResourceList::NrElements() const {
  std::size_t count = 0;
  if (!m_list)
    return 0;
  for (POSITION position = m_list->GetListenZeile(); position;)
    if (!m_list->NextListenZeile(position)->IsComment())
      ++count;
  return count;
}

bool CResourceList::IsEmpty() const { return !m_list || m_list->ListLineCount() == 0; }

CResourceEntry* CResourceList::AddLineTail() {
  return Writable() ? m_list->AddListLine(CResourceEntry::addTail, nullptr) : nullptr;
}

CResourceEntry* CResourceList::AddLineHead() {
  return Writable() ? m_list->AddListLine(CResourceEntry::addHead, nullptr) : nullptr;
}

CResourceEntry* CResourceList::InsertLine() {
  return Writable() ? m_list->AddListLine(CResourceEntry::addBefore, m_position) : nullptr;
}

// The cursor then stands on the line before the removed one.
void CResourceList::RemoveCurrent() {
  if (!Writable() || !m_position)
    return;
  POSITION previous = m_position;
  m_list->PrevListenZeile(previous);
  m_list->RemoveListLine(m_position);
  m_position = previous;
}

void CResourceList::RemoveAll() {
  if (!Writable())
    return;
  m_list->SubListeLoeschen();
  m_position = nullptr;
}
