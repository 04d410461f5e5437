// The owning list of extended curves through which data boxes and wizards
// keep the curves they show: a store of spare curve objects for reuse, an
// index from a curve's external data pointer (the caller's tag, usually the
// measurement) to its curve, searches, envelopes and means over the list,
// and the conversion of pair curves into curves of one common x axis.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairsList.h"

// The curve list's index: external data to curve, open addressing over a
// table of a power of two slots, each probe walking forward from the key's
// place (key 0, no external data, is never entered). Emptying keeps the
// table, so a warm list re-keys its curves without touching the heap.
class ZANDREL_API CSigCurveIndex {
public:
  using Schluessel = std::uintptr_t;

  CSigCurveExt* Finde(Schluessel key) const;
  // Enters the key, or gives it the curve when it is entered already.
  void Setzen(Schluessel key, CSigCurveExt* curve);
  void Entfernen(Schluessel key);
  // Removes the key only while it names this curve.
  void EntfernenFalls(Schluessel key, const CSigCurveExt* curve);
  void Leeren();
  std::size_t Anzahl() const { return m_anzahl; }

private:
  struct Eintrag {
    Schluessel key;
    CSigCurveExt* curve;
  };
  std::size_t Platz(Schluessel key) const;
  // The slot of the key, or of the empty slot where its probe ends.
  std::size_t Suchen(Schluessel key) const;
  void LueckeSchliessen(std::size_t slot);
  void Neu(std::size_t slots);

  std::vector<Eintrag> m_tabelle;
  std::size_t m_anzahl = 0;
  int m_shift = 64;
};

class ZANDREL_API CSigCurveList : public CObList {
public:
  CSigCurveList();
  ~CSigCurveList() override;
  CSigCurveList(const CSigCurveList&) = delete;
  CSigCurveList& operator=(const CSigCurveList&) = delete;

  // Nonzero: the list deletes no curve when it is destroyed.
  void NichtMeineDaten(int flag) { m_NichtMeineDaten = flag; }
  int NichtMeineDaten() const { return m_NichtMeineDaten; }
  const CString& Name() const { return m_Name; }
  void SetName(const CString& name) { m_Name = name; }

  std::int64_t Anzahl() const { return static_cast<std::int64_t>(GetCount()); }
  int IstLeer() const { return IsEmpty() ? 1 : 0; }
  // Curves kept in the store for reuse.
  std::int64_t VorratAnzahl() const { return static_cast<std::int64_t>(m_Vorrat.GetCount()); }

  // A null position raises CInvalidArgException*.
  CSigCurveExt* GetNext(POSITION& position);
  const CSigCurveExt* GetNext(POSITION& position) const;
  CSigCurveExt* GetPrev(POSITION& position);
  const CSigCurveExt* GetPrev(POSITION& position) const;
  CSigCurveExt* GetAt(POSITION position);
  const CSigCurveExt* GetAt(POSITION position) const;

  // ---- New curves (from the store first) ----------------------------------
  CSigCurveExt* NeueKurve(int n);
  CSigCurveExt* NeueKurve(const CSigCurve* source, void* extData);
  CSigCurveExt* NeueKurve(const CSigCurveExt* source, void* extData);
  CSigCurveExt* NeueKurve(const CSigCurve* source, float t, void* extData);
  // As NeueKurve, but the samples are taken from source without a copy:
  // source keeps the new curve's former block, emptied, to be read into again.
  CSigCurveExt* NeueKurveTauschen(CSigCurveExt* source, void* extData);
  CSigCurveList& operator+=(CSigCurve* curve);
  CSigCurveList& operator+=(CSigCurveArray* array);
  CSigCurveList& Append(CSigCurveArray* array);

  // ---- External data index and searches -----------------------------------
  void ExtDataSetzen(CSigCurveExt* curve, void* extData);
  CSigCurveExt* FindeKurveZuExtData(void* extData);
  CSigCurveExt* FindeKurveZuExtData(void* extData, const CString& extName);
  CSigCurveExt* FindeKurveZuExtData(void* extData, CSigCurveExt* after);
  CSigCurveExt* FindeKurve(int id);
  CSigCurveExt* FindeKurve(const wchar_t* name);
  CSigCurveExt* FindeKurveZu(float t);
  CSigCurveExt* FindeKurveUngefaehr(float t);
  // The curve the index holds for the key, or null (no list search).
  CSigCurveExt* IndexKurve(void* extData) const;

  // ---- Order, store, deletion ---------------------------------------------
  void AnsEndeSetzen(const CSigCurveExt* curve);
  void InDenVorrat(POSITION position);
  bool KurveEntfernen(void* extData);
  void AllesInDenVorrat();
  void AllesLoeschen();

  // ---- Over all curves ----------------------------------------------------
  // Mode 0 the sample-wise minimum, any other mode the maximum, over the
  // union of the valid ranges.
  void Maximum(CSigCurveExt* result, int mode);
  // The mean over the common valid range.
  void Mittelwert(CSigCurveExt* result);
  // One curve per pair curve over a common equidistant x axis; 0 for
  // maxPoints (2050), minPoints (24) or step (the finest pair distance)
  // takes the default.
  void CopyToCurveList(const CSigPairsList* pairs, int maxPoints, int minPoints, float step);

private:
  using Schluessel = std::uintptr_t;
  static Schluessel KeyOf(const void* extData) { return reinterpret_cast<Schluessel>(extData); }

  // The store's last curve, or a new one with n samples.
  CSigCurveExt* AusDemVorrat(size_t n);
  // A copy of source appended to the list, not entered in the index.
  CSigCurveExt* NeueKopie(const CSigCurve* source);
  void InsIndex(CSigCurveExt* curve);
  void DeleteAll(CObList& list);

  CObList m_Vorrat;
  int m_NichtMeineDaten;
  CSigCurveIndex m_Index;
  CString m_Name;
};
