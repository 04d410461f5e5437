// Records handed out and taken back without being freed: the tiles of the
// mosaic and the item records of the tree pane. The records in use keep
// their order; a spare one is handed out again from the end of the spare
// list, and all records go with the reservoir.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class CReservoir {
public:
  // The last spare record, else a new one (made from T{}), appended to the
  // records in use. The caller sets its fields.
  T* Nehmen() {
    T* record = nullptr;
    if (!m_frei.empty()) {
      record = m_frei.back();
      m_frei.pop_back();
    } else {
      m_alle.push_back(std::make_unique<T>());
      record = m_alle.back().get();
      // The spare list grows with the records, so that taking them all back
      // later needs no memory.
      if (m_frei.capacity() < m_alle.size())
        m_frei.reserve(m_alle.capacity());
    }
    m_aktiv.push_back(record);
    return record;
  }
  // Every record in use to the end of the spare list, in their order.
  void AlleZurueck() {
    m_frei.insert(m_frei.end(), m_aktiv.begin(), m_aktiv.end());
    m_aktiv.clear();
  }
  // One record in use back; false (and nothing changes) for any other.
  bool Zurueck(T* record) {
    auto it = std::find(m_aktiv.begin(), m_aktiv.end(), record);
    if (!record || it == m_aktiv.end())
      return false;
    m_aktiv.erase(it);
    m_frei.push_back(record);
    return true;
  }
  const std::vector<T*>& Aktiv() const { return m_aktiv; }
  const std::vector<T*>& Frei() const { return m_frei; }

private:
  std::vector<std::unique_ptr<T>> m_alle;
  std::vector<T*> m_aktiv;
  std::vector<T*> m_frei;
};
