// The spectral intervals: the bands that the order definitions of the
// spectral single values and tracks describe, parsed once per load into the
// derived table "<PiSpecIntervalStore>", keyed (definition id, index of the
// band's lower term).
#pragma once

#include "pellarin/store/ParamStore.h"

#include <map>
#include <utility>

// One band: its lower and its upper edge term.
class QVSpecIntervalEntry : public QValueBase {
public:
  // Which kinds of part a term has: bit 0 a frequency, bit 1 an order,
  // modulation or harmonic.
  enum domain_t : int {
    domain_lines = 0,
    domain_frequency = 1,
    domain_order = 2,
    domain_mixed = 3,
  };

  // One edge term: F frequency, O order, H harmonic, M modulation, L lines.
  class Definition {
  public:
    Definition() = default;

    void clear() { *this = Definition(); }

    float frequency() const { return m_frequency; }
    float& frequency() { return m_frequency; }
    float order() const { return m_order; }
    float& order() { return m_order; }
    float harmonic() const { return m_harmonic; }
    float& harmonic() { return m_harmonic; }
    float modulation() const { return m_modulation; }
    float& modulation() { return m_modulation; }
    int lines() const { return m_lines; }
    int& lines() { return m_lines; }
    domain_t domain() const { return m_domain; }
    domain_t& domain() { return m_domain; }

  private:
    friend struct TableType::Fields<QVSpecIntervalEntry>;

    float m_frequency = 0.0f;
    float m_order = 0.0f;
    float m_harmonic = 0.0f;
    float m_modulation = 0.0f;
    int m_lines = 0;
    domain_t m_domain = domain_lines;
  };

  QVSpecIntervalEntry() = default;
  QVSpecIntervalEntry(const Definition& lowerTerm, const Definition& upperTerm) : lower(lowerTerm), upper(upperTerm) {}

  Definition lower;
  Definition upper;
};

namespace TableType {

// A member of one of the entry's two terms.
template <char Letter, class M>
struct SpecTermField {
  static constexpr char letter = Letter;
  QVSpecIntervalEntry::Definition QVSpecIntervalEntry::*term;
  M QVSpecIntervalEntry::Definition::*member;

  constexpr M& of(QVSpecIntervalEntry& entry) const { return (entry.*term).*member; }
  constexpr const M& of(const QVSpecIntervalEntry& entry) const { return (entry.*term).*member; }
};

}  // namespace TableType

// Listed per term as frequency, order, harmonic, modulation and lines; the
// domain is not listed.
template <>
struct TableType::Fields<QVSpecIntervalEntry> {
  using E = QVSpecIntervalEntry;
  using D = QVSpecIntervalEntry::Definition;
  using F = TableType::SpecTermField<'f', float>;
  using I = TableType::SpecTermField<'i', int>;
  static constexpr auto list = std::make_tuple(
      F{&E::lower, &D::m_frequency}, F{&E::lower, &D::m_order}, F{&E::lower, &D::m_harmonic},
      F{&E::lower, &D::m_modulation}, I{&E::lower, &D::m_lines}, F{&E::upper, &D::m_frequency},
      F{&E::upper, &D::m_order}, F{&E::upper, &D::m_harmonic}, F{&E::upper, &D::m_modulation},
      I{&E::upper, &D::m_lines});
};

extern template class PELLARIN_API CQParamTypedTable<std::map<QIdx2, QVSpecIntervalEntry>>;

namespace OrderInterpreter {

// Parses an order definition (terms separated by ';') into at most maxTerms
// terms; the number of terms, 0 for no text and, reported, for a syntax
// error. A series term (harmonic X) is repeated for harmonics 2, 3, ... as
// long as its whole block fits.
PELLARIN_API unsigned GetSpecPositions(const wchar_t* text, QVSpecIntervalEntry::Definition* terms, unsigned maxTerms);

}  // namespace OrderInterpreter

class PELLARIN_API CQtSpecIntervalStore {
public:
  using table_t = CQParamTypedTable<std::map<QIdx2, QVSpecIntervalEntry>>;
  using range_t = std::pair<table_t::const_iterator, table_t::const_iterator>;

  explicit CQtSpecIntervalStore(const CQtParamStore& store);

  static constexpr unsigned max_orders = 32;

  // Empties the table and parses every definition again.
  void Build();
  // The definitions of the spectral values, then of the spectral tracks,
  // into bands; an id already stored keeps its first bands.
  void ProcessTables(unsigned maxOrders);
  // The bands of one definition id in the order of their lower terms.
  range_t IntervalRange(unsigned id) const;
  // The definition text of the id's spectral value, else of its spectral
  // track; null when neither has the id.
  const wchar_t* DefinitionText(unsigned id) const;
  void Dump(int level) const;
  // The text parsed into at most n (and 32) terms, their bands into out;
  // the number of bands (a last single term gives none).
  static unsigned Range(const wchar_t* text, QVSpecIntervalEntry* out, unsigned n);

  const table_t& Table() const { return m_table; }

private:
  const CQtParamStore* m_store;
  table_t m_table;
};
