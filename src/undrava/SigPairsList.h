// An ordered list of pair curves that owns them through a pool of reusable
// curves, finds them by their external-data key, name or Parameter, and
// computes maximum, minimum, mean and sum of squares across them on a common
// x grid.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "undrava/SigPairs.h"

class UNDRAVA_API CSigPairsList : public CObList {
public:
  // The external data of a curve, taken as a number.
  using Schluessel = std::uintptr_t;

  CSigPairsList();
  ~CSigPairsList() override;
  CSigPairsList(const CSigPairsList&) = delete;
  CSigPairsList& operator=(const CSigPairsList&) = delete;

  // ---- Creation and removal ------------------------------------------------
  CSigPairs* NeuesObjekt(size_t n);
  CSigPairs* NeuesObjekt(const CSigPairs* source, Schluessel key);
  void ExtDataSetzen(CSigPairs* curve, Schluessel key);
  void InDenVorrat(POSITION position);
  bool ObjektEntfernen(Schluessel key);
  void AllesInDenVorrat();
  void AllesLoeschen();
  void AnsEndeSetzen(CSigPairs* curve);

  // ---- Access --------------------------------------------------------------
  CSigPairs* GetAt(POSITION position) { return static_cast<CSigPairs*>(CObList::GetAt(position)); }
  const CSigPairs* GetAt(POSITION position) const { return static_cast<const CSigPairs*>(CObList::GetAt(position)); }
  CSigPairs* GetNext(POSITION& position) { return static_cast<CSigPairs*>(CObList::GetNext(position)); }
  const CSigPairs* GetNext(POSITION& position) const {
    return static_cast<const CSigPairs*>(CObList::GetNext(position));
  }
  CSigPairs* GetPrev(POSITION& position) { return static_cast<CSigPairs*>(CObList::GetPrev(position)); }
  const CSigPairs* GetPrev(POSITION& position) const {
    return static_cast<const CSigPairs*>(CObList::GetPrev(position));
  }
  size_t Anzahl() const { return static_cast<size_t>(GetCount()); }
  bool IstLeer() const { return GetCount() == 0; }
  const CString& Name() const { return m_Name; }
  void SetName(const CString& name) { m_Name = name; }

  // The pool's slots, and the curve the key index holds for a key (or null).
  size_t VorratsPlaetze() const { return m_Vorrat.size(); }
  CSigPairs* IndexObjekt(Schluessel key) const;

  // ---- Lookups (the first match in list order, or null) --------------------
  CSigPairs* FindeObjektZuExtData(Schluessel key) const;
  CSigPairs* FindeObjektZuExtData(Schluessel key, const CSigPairs* after) const;
  CSigPairs* FindeObjektZuExtData(Schluessel key, const CString& extName) const;
  CSigPairs* FindeObjekt(const wchar_t* name) const;
  CSigPairs* FindeObjektZu(float parameter) const;
  CSigPairs* FindeObjektUngefaehr(float parameter) const;

  // ---- Aggregates ----------------------------------------------------------
  size_t MaxNPaare() const;
  bool AlleSortiert() const;
  // ((latest start, earliest end), (earliest start, latest end)).
  CSignal::range XMinMaxBereich() const;
  CSigPairs VerbundAllerPunkte() const;
  // The common x grid; may reverse and sort the listed curves.
  CSigPairs Intervalle();
  CSigPairs Maximum();
  CSigPairs Minimum();
  CSigPairs Mittelwert();
  CSigPairs QuadratSumme();

private:
  enum class Aggregat { Maximum, Minimum, Mittelwert, QuadratSumme };

  CSigPairs* AusDemVorrat();
  void IndexEntfernen(CSigPairs* curve);
  CSigPairs Aggregieren(Aggregat kind);

  std::vector<CSigPairs*> m_Vorrat;  // the first m_InBenutzung slots are listed
  size_t m_InBenutzung;
  std::map<Schluessel, CSigPairs*> m_Index;
  CString m_Name;
};
