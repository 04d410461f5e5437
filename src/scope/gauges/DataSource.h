// Containers kept as lists of a sea, one element per list line: a source
// reads the list into the container and writes it back, each element's
// line made and read by the element's line rule. The gauge manager keeps
// its ids and positions so, the multi-instrument view its items.
#pragma once

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cstddef>
#include <utility>

namespace DataSource {

// The line rule of an element type: Lesen parses a line's value part (false
// when the line does not give an element: it is skipped), Schreiben makes
// it (false when the element is not stored).
template <class T>
struct CZeilenRegel;

// Gauge ids and positions: "id position", a signed and an unsigned decimal.
SCOPE_API bool IdPositionLesen(const wchar_t* text, std::pair<int, std::size_t>& element);
SCOPE_API CString IdPositionText(const std::pair<int, std::size_t>& element);

template <>
struct CZeilenRegel<std::pair<int, std::size_t>> {
  static bool Lesen(const wchar_t* text, std::pair<int, std::size_t>& element) {
    return IdPositionLesen(text, element);
  }
  static bool Schreiben(const std::pair<int, std::size_t>& element, CString& text) {
    text = IdPositionText(element);
    return true;
  }
};

template <class C>
class CDataSourceBase {
public:
  virtual ~CDataSourceBase() = default;
  virtual bool Read(C& container) = 0;
  virtual bool Write(const C& /*container*/) { return true; }
};

template <class C, class Regel = CZeilenRegel<typename C::value_type>>
class CStdSeaContainerDataSource : public CDataSourceBase<C> {
public:
  explicit CStdSeaContainerDataSource(CSeaBase::seaIdx sea, const CString& listenName = CString())
      : m_strListe(listenName), m_nSea(sea) {}

  void ListenNameSetzen(const CString& name) { m_strListe = name; }
  const CString& ListenName() const { return m_strListe; }
  bool Gelesen() const { return m_bGelesen; }

  // False, with the container unchanged, when the sea has no such list.
  bool Read(C& container) override {
    m_bGelesen = true;
    const CResourceSea* sea = CSeaBase::Sea(m_nSea);
    if (!sea)
      return false;
    CResourceList liste(sea, m_strListe.GetString());
    if (liste.Status() != 1)
      return false;
    container.clear();
    CString wert;
    for (bool weiter = liste.GotoHead(); weiter; weiter = liste.GotoNext()) {
      typename C::value_type element{};
      liste.GetCurrentLine()->GetLineValuePart(wert);
      if (Regel::Lesen(wert.GetString(), element))
        container.push_back(element);
    }
    return true;
  }

  // A source that never read leaves the stored list as it is.
  bool Write(const C& container) override {
    if (!m_bGelesen)
      return true;
    CResourceSea* sea = CSeaBase::Sea(m_nSea);
    if (!sea)
      return false;
    CResourceList liste(sea, m_strListe.GetString());
    if (liste.Status() != 1)
      return false;
    liste.RemoveAll();
    CString text;
    for (const auto& element : container) {
      if (!Regel::Schreiben(element, text))
        continue;
      CResourceEntry* zeile = liste.AddLineTail();
      if (!zeile)
        return false;
      zeile->SetSeaLine(text.GetString());
    }
    return true;
  }

protected:
  bool m_bGelesen = false;
  CString m_strListe;
  CSeaBase::seaIdx m_nSea;
};

template <class C, class Regel = CZeilenRegel<typename C::value_type>>
class CPreferenceSeaContainerDataSource : public CStdSeaContainerDataSource<C, Regel> {
public:
  explicit CPreferenceSeaContainerDataSource(const CString& listenName = CString())
      : CStdSeaContainerDataSource<C, Regel>(CSeaBase::Preference, listenName) {}
};

}  // namespace DataSource
