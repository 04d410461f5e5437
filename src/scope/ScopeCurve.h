// The curves of a scope: the curve record with its data item and marks, the
// mark record, and the curve list that keeps the records in drawing order,
// finds them by id and recycles records and marks through two pools.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <vector>

#include "undrava/VisDataItem.h"

// A position mark (kind 1, x1 = x2) or a range mark (kind 2) of a curve.
struct SCOPE_API CnScopeMarke {
  float x1 = 0.0f;
  float x2 = 0.0f;
  int art = 1;
  wchar_t text[32] = {};
  COLORREF farbe = 0x00FF00;
  DWORD farbeArgb = 0xC000FF00;
  int stil = 0;

  // Stores the first 31 characters of the text.
  void TextSetzen(const wchar_t* source);
};

// Records handed out in front, free records kept behind for reuse, so that a
// warm pool constructs nothing. Slots above the number in use may be empty.
template <class T>
class CnScopePool {
public:
  CnScopePool() : m_slots(new T*[16]()), m_kapazitaet(16) {}
  CnScopePool(const CnScopePool&) = delete;
  CnScopePool& operator=(const CnScopePool&) = delete;
  ~CnScopePool() {
    AlleZerstoeren();
    delete[] m_slots;
  }

  T* Nehmen() {
    if (m_benutzt == m_kapazitaet) {
      T** grosser = new T*[m_kapazitaet * 2]();
      for (std::size_t i = 0; i < m_kapazitaet; ++i)
        grosser[i] = m_slots[i];
      delete[] m_slots;
      m_slots = grosser;
      m_kapazitaet *= 2;
    }
    T*& slot = m_slots[m_benutzt];
    if (!slot) {
      slot = new T();
      ++m_konstruiert;
    }
    return m_slots[m_benutzt++];
  }

  // Keeps the used entries in front: the returned record swaps places with
  // the last used one.
  void Zurueckgeben(T* record) {
    for (std::size_t i = m_benutzt; i-- > 0;) {
      if (m_slots[i] == record) {
        --m_benutzt;
        m_slots[i] = m_slots[m_benutzt];
        m_slots[m_benutzt] = record;
        return;
      }
    }
  }

  void AlleFrei() { m_benutzt = 0; }
  // Destroys every record; the capacity stays, with empty slots.
  void AlleZerstoeren() {
    for (std::size_t i = 0; i < m_kapazitaet; ++i) {
      delete m_slots[i];
      m_slots[i] = nullptr;
    }
    m_benutzt = 0;
  }

  std::size_t Kapazitaet() const { return m_kapazitaet; }
  std::size_t Benutzt() const { return m_benutzt; }
  // Records constructed over the pool's life (the warm-pool checks read it).
  std::size_t Konstruiert() const { return m_konstruiert; }

private:
  T** m_slots;
  std::size_t m_kapazitaet;
  std::size_t m_benutzt = 0;
  std::size_t m_konstruiert = 0;
};

using CnScopeMarkenPool = CnScopePool<CnScopeMarke>;

class SCOPE_API CnScopeCurve : public CObject {
  DECLARE_DYNAMIC(CnScopeCurve)

public:
  CnScopeCurve() = default;
  CnScopeCurve(const CnScopeCurve&) = delete;
  CnScopeCurve& operator=(const CnScopeCurve&) = delete;
  ~CnScopeCurve() override;

  // Throws 1 without item, 2 when the wanted copy cannot be made (the
  // record then keeps its old data).
  void DatenSetzen(const CVisDataItem* item, bool kopie);
  // Bits: 1 name differs, 2 a unit differs (both only with check), 4 the
  // data type changed. Throws 1 without item or current item, 2 when a
  // needed copy fails (the record then keeps its old data).
  unsigned DatenErsetzen(const CVisDataItem* item, bool pruefen);
  void Zuruecksetzen();
  void NamenSetzen(const wchar_t* text);

  CnScopeMarke* PositionsMarkeSetzen(float x, const wchar_t* text, int stil);
  CnScopeMarke* BereichsMarkeSetzen(float x1, float x2, const wchar_t* text, int stil);
  // Positions compare exactly: a mark is found only at its own x1.
  CnScopeMarke* FindeMarke(float x) const;
  CnScopeMarke* MarkeNr(std::size_t n) const;
  bool MarkeLoeschen(float x);
  void MarkenLoeschen();
  std::size_t AnzahlMarken() const { return m_marken.size(); }

  void MarkenPoolSetzen(CnScopeMarkenPool* pool) { m_markenPool = pool; }

  const CVisDataItem* m_pDaten = nullptr;
  CString m_zusatzName;
  bool m_eigeneDaten = false;
  int m_id = 0;
  COLORREF m_farbe = 0;
  int m_farbIndex = 0;
  unsigned m_pane = 0;
  bool m_sichtbar = true;
  CString m_ersatzText;

private:
  CnScopeMarke* MarkeAnhaengen(float x1, float x2, int art, const wchar_t* text, int stil);
  void DatenFreigeben();

  CnScopeMarkenPool* m_markenPool = nullptr;
  std::vector<CnScopeMarke*> m_marken;  // keeps its capacity: a warm record allocates nothing
};

class SCOPE_API CnScopeCurveList : public CObList {
public:
  CnScopeCurveList() : CObList(10) {}
  CnScopeCurveList(const CnScopeCurveList&) = delete;
  CnScopeCurveList& operator=(const CnScopeCurveList&) = delete;
  ~CnScopeCurveList() override;

  CnScopeCurve* KurveAnlegen(int wunschId, bool vorne);
  // The returned record is already reset and back in the pool.
  CnScopeCurve* KurveEntfernen(std::int64_t id);
  CnScopeCurve* Finde(std::int64_t id) const;
  // The same lookup as an integer value, 0 for none.
  INT_PTR FindeWert(std::int64_t id) const { return reinterpret_cast<INT_PTR>(Finde(id)); }
  int IdZuDaten(const CVisDataItem* item) const;
  CnScopeCurve* ErsteInPane(unsigned pane, POSITION& pos) const;
  CnScopeCurve* NaechsteInPane(unsigned pane, POSITION& pos) const;
  // where −1: to the head (drawn first); any other value: to the tail.
  void Verschieben(CnScopeCurve* kurve, int wohin);
  void AlleEntfernen();
  void AllesLoeschen();
  CnScopeMarke* NeueMarke() { return m_markenPool.Nehmen(); }

  CnScopePool<CnScopeCurve>& KurvenPool() { return m_kurvenPool; }
  CnScopeMarkenPool& MarkenPool() { return m_markenPool; }

private:
  using IdMap = std::map<std::int64_t, CnScopeCurve*>;

  int IdWaehlen(int wunschId);
  POSITION PositionVon(const CnScopeCurve* kurve) const;
  void MapEintragen(std::int64_t id, CnScopeCurve* kurve);
  void MapAustragen(std::int64_t id);

  CnScopePool<CnScopeCurve> m_kurvenPool;
  IdMap m_idMap;
  CnScopeMarkenPool m_markenPool;
  // Map nodes of removed ids, reused by the next registrations.
  std::vector<IdMap::node_type> m_freieKnoten;
  // Every id below it is taken: the search for the lowest free id starts here.
  int m_kleinsteFreie = 1;
};
