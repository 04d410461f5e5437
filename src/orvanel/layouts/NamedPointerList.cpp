/*
 * Keeps an ordered list of layout views under a name and a number and finds them by either key, by
 * view pointer or by position. Entries are created in Hinzufuegen and belong to the list, which
 * deletes them on removal; the views they point to are only referenced and never deleted here.
 * Names and pointers may occur more than once: lookups return the first match from the head, while
 * removal and the setters treat all matches.
 */
#include "orvanel/layouts/NamedPointerList.h"

CNamedPointerList::~CNamedPointerList() { AlleLoeschen(); }

int CNamedPointerList::Hinzufuegen(const CString& name, CLayoutViewContainer* pointer) {
  // The counter moves on with each entry and is not set back by single removals, so numbers can
  // have gaps: after adding three entries and removing number 2, the next one gets 4.
  const int number = m_naechsteNummer++;
  AddTail(new CNamedPointer(name, number, pointer));
  return number;
}

void CNamedPointerList::AlleLoeschen() {
  // RemoveAll frees only the list nodes, so the entries are deleted one by one beforehand.
  for (POSITION pos = GetHeadPosition(); pos;)
    delete static_cast<CNamedPointer*>(GetNext(pos));
  RemoveAll();
  m_naechsteNummer = 1;
}

CNamedPointer* CNamedPointerList::Finden(const CString& name) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (entry->m_name == name)
      return entry;
  }
  return nullptr;
}

int CNamedPointerList::NummerVon(const CString& name) const {
  const CNamedPointer* entry = Finden(name);
  // -1 cannot clash with an entry, since numbers begin at 1.
  return entry ? entry->m_number : -1;
}

CNamedPointer* CNamedPointerList::FindenNachNummer(int number) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (entry->m_number == number)
      return entry;
  }
  return nullptr;
}

CString CNamedPointerList::NameVon(const CLayoutViewContainer* pointer) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (entry->m_pointer == pointer)
      return entry->m_name;
  }
  return CString();
}

CLayoutViewContainer* CNamedPointerList::ZeigerVon(const CString& name, int* number) const {
  const CNamedPointer* entry = Finden(name);
  // An unknown name leaves *number as it was.
  if (!entry)
    return nullptr;
  if (number)
    *number = entry->m_number;
  return entry->m_pointer;
}

CLayoutViewContainer* CNamedPointerList::ZeigerNachNummer(int number) const {
  const CNamedPointer* entry = FindenNachNummer(number);
  return entry ? entry->m_pointer : nullptr;
}

template <class Test>
void CNamedPointerList::EntfernenWenn(Test test) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    // GetNext moves pos on before the test, so the loop goes on from a valid node when the current
    // one is removed.
    const POSITION here = pos;
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (test(*entry)) {
      RemoveAt(here);
      delete entry;
    }
  }
}

void CNamedPointerList::EntfernenNachName(const CString& name) {
  EntfernenWenn([&name](const CNamedPointer& entry) { return entry.m_name == name; });
}

void CNamedPointerList::EntfernenNachZeiger(const CLayoutViewContainer* pointer) {
  EntfernenWenn([pointer](const CNamedPointer& entry) { return entry.m_pointer == pointer; });
}

bool CNamedPointerList::Umbenennen(const CLayoutViewContainer* pointer, const CString& name) {
  bool any = false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (entry->m_pointer == pointer) {
      entry->m_name = name;
      any = true;
    }
  }
  return any;
}

bool CNamedPointerList::ZeigerSetzen(const CString& name, CLayoutViewContainer* pointer) {
  bool any = false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* entry = static_cast<CNamedPointer*>(GetNext(pos));
    if (entry->m_name == name) {
      entry->m_pointer = pointer;
      any = true;
    }
  }
  return any;
}

CNamedPointer* CNamedPointerList::AnPosition(INT_PTR position) const {
  if (position < 0 || position >= GetCount())
    return nullptr;
  return static_cast<CNamedPointer*>(GetAt(FindIndex(position)));
}
