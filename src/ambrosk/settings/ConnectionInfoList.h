// What the user's lists of connections (result databases, data servers) have
// in common: the list owns its entries, one of them is active, and its lines
// in a sea are the entries' list lines with their active marks.
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/ResourceList.h>
#include <fannulo/SeaLookup.h>

template <class Info>
class CConnectionInfoListOf : public CTypedPtrList<CPtrList, Info*> {
public:
  CConnectionInfoListOf() : CTypedPtrList<CPtrList, Info*>(10) {}
  ~CConnectionInfoListOf() { DeleteAll(); }
  CConnectionInfoListOf(const CConnectionInfoListOf&) = delete;
  CConnectionInfoListOf& operator=(const CConnectionInfoListOf&) = delete;

  Info* ActiveConnection() { return m_active; }
  const Info* ActiveConnection() const { return m_active; }
  bool ActiveConnectionChanged() const { return m_activeChanged; }
  // Only an entry of the list (or none) becomes active.
  void SetActiveConnection(Info* entry) { m_active = entry && this->Find(entry) ? entry : nullptr; }
  // An empty list gets one default entry; a list without an active entry
  // makes its first one active.
  void EnsureNotEmpty() {
    if (this->IsEmpty()) {
      m_active = new Info;
      this->AddTail(m_active);
    } else if (!m_active) {
      m_active = this->GetHead();
    }
  }
  // The first entry equal to the connection.
  Info* FindConnection(const Info& connection) {
    for (POSITION pos = this->GetHeadPosition(); pos;) {
      Info* entry = this->GetNext(pos);
      if (*entry == connection)
        return entry;
    }
    return nullptr;
  }
  void DeleteAll() {
    while (!this->IsEmpty())
      delete this->RemoveHead();
    m_active = nullptr;
  }

protected:
  // One line per entry appended, the active one marked.
  void WriteLines(CResourceList& list) {
    for (POSITION pos = this->GetHeadPosition(); pos;) {
      Info* entry = this->GetNext(pos);
      bool active = entry == m_active;
      entry->SeaListLookup(list.AddLineTail(), lookup::write, active);
    }
  }
  // The entries replaced by one per line; the last marked one is active.
  // Reading only creates nothing: the list is walked on the sea as constant.
  void ReadLines(CResourceSea* sea, const wchar_t* name, lookup::mode mode) {
    DeleteAll();
    CResourceList list = mode == lookup::read ? CResourceList(sea, name)
                                              : CResourceList(static_cast<const CResourceSea*>(sea), name);
    for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
      auto* entry = new Info;
      this->AddTail(entry);
      bool active = false;
      entry->SeaListLookup(list.GetCurrentLine(), mode, active);
      if (active)
        m_active = entry;
    }
  }

  Info* m_active = nullptr;
  bool m_activeChanged = false;
};
