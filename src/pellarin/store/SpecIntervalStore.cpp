#include "pellarin/store/SpecIntervalStore.h"

#include "fannulo/PrWin.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <string>

namespace specintervalstore {

using Definition = QVSpecIntervalEntry::Definition;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A decimal number as the C library reads one (sign, digits, point, digits,
// exponent), but with '.' whatever the locale; false when none starts at at.
bool ReadNumber(const std::wstring& text, std::size_t at, bool integer, double& value, std::size_t& end) {
  std::string digits;
  std::size_t i = at;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    if (text[i] == L'-')
      digits += '-';
    ++i;
  }
  std::size_t count = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++count)
    digits += static_cast<char>(text[i]);
  if (!integer && i < text.size() && text[i] == L'.') {
    digits += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++count)
      digits += static_cast<char>(text[i]);
  }
  if (count == 0)
    return false;
  if (!integer && i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    std::size_t e = i + 1;
    std::string exponent = "e";
    if (e < text.size() && (text[e] == L'+' || text[e] == L'-'))
      exponent += static_cast<char>(text[e++]);
    if (e < text.size() && IsDigit(text[e])) {
      for (; e < text.size() && IsDigit(text[e]); ++e)
        exponent += static_cast<char>(text[e]);
      digits += exponent;
      i = e;
    }
  }
  const char* first = digits.data();
  const char* last = first + digits.size();
  std::from_chars_result result;
  if (integer) {
    long long whole = 0;
    result = std::from_chars(first, last, whole);
    if (whole < INT_MIN || whole > INT_MAX)
      return false;
    value = static_cast<double>(whole);
  } else {
    result = std::from_chars(first, last, value);
  }
  if (result.ec != std::errc() || result.ptr != last)
    return false;
  end = i;
  return true;
}

// One term; false for an invalid one. Each of the letters counts at its
// first place only and may stand anywhere; a letter after the first place
// needs a sign before it.
bool ParseTerm(const std::wstring& term, Definition& d, bool& series) {
  d.clear();
  series = false;
  bool frequency = false;
  bool rotorPart = false;  // an order, a modulation or a harmonic
  bool harmonic = false;
  bool modulation = false;
  for (const wchar_t letter : {L'F', L'O', L'M', L'L', L'H'}) {
    const std::size_t at = term.find(letter);
    if (at == std::wstring::npos)
      continue;
    bool negative = false;
    if (at > 0) {
      if (term[at - 1] != L'-' && term[at - 1] != L'+')
        return false;
      negative = term[at - 1] == L'-';
    }
    double value = 1.0;
    std::size_t end = at + 2;
    const bool x = at + 1 < term.size() && (term[at + 1] == L'X' || term[at + 1] == L'x');
    if (!x && !ReadNumber(term, at + 1, letter == L'L', value, end))
      return false;
    if (end < term.size() && term[end] != L'+' && term[end] != L'-' && term[end] != L';')
      return false;
    if (negative)
      value = -value;
    switch (letter) {
    case L'F':
      d.frequency() = static_cast<float>(value);
      frequency = true;
      break;
    case L'O':
      d.order() = static_cast<float>(value);
      rotorPart = true;
      break;
    case L'M':
      d.modulation() = static_cast<float>(value);
      rotorPart = modulation = true;
      break;
    case L'H':
      d.harmonic() = static_cast<float>(value);
      rotorPart = harmonic = true;
      series = x;
      break;
    default:
      d.lines() = static_cast<int>(value);
      break;
    }
  }
  if (frequency && (modulation || harmonic))
    return false;
  d.domain() = static_cast<QVSpecIntervalEntry::domain_t>((frequency ? 1 : 0) + (rotorPart ? 2 : 0));
  return true;
}

}  // namespace specintervalstore

unsigned OrderInterpreter::GetSpecPositions(const wchar_t* text, QVSpecIntervalEntry::Definition* terms,
                                            unsigned maxTerms) {
  if (!text || *text == L'\0')
    return 0;
  std::wstring copy;
  for (const wchar_t* c = text; *c; ++c) {
    if (*c != L' ')
      copy += *c == L',' ? L'.' : *c;
  }
  const long long most = maxTerms;
  long long count = 0;
  long long firstX = -1;
  long long lastX = -1;
  bool error = false;
  std::size_t at = 0;
  while (at < copy.size() && count < most) {
    const std::size_t semicolon = copy.find(L';', at);
    const std::wstring term =
        copy.substr(at, semicolon == std::wstring::npos ? std::wstring::npos : semicolon - at);
    bool series = false;
    if (!specintervalstore::ParseTerm(term, terms[count], series)) {
      error = true;
      break;
    }
    if (series) {
      if (firstX == -1)
        firstX = count;
      lastX = count;
    } else if (firstX != -1) {
      // Nothing but series terms may follow a series term.
      error = true;
      break;
    }
    ++count;
    if (semicolon == std::wstring::npos)
      break;
    at = semicolon + 1;
  }
  if (error) {
    PrWin::Output((std::wstring(L"OrderInterpreter::GetSpecPositions(): Syntax error in order definition '") + text +
                   L"', treating it as empty.\n")
                      .c_str(),
                  PrWin::Detail, PrWin::Warning);
    return 0;
  }
  if (firstX >= 0) {
    // The block again for harmonics 2, 3, ... while a whole copy fits.
    const long long block = lastX - firstX + 1;
    count = lastX + 1;
    for (int h = 2; count <= most - block; ++h) {
      for (long long k = 0; k < block; ++k) {
        terms[count + k] = terms[firstX + k];
        terms[count + k].harmonic() = static_cast<float>(h);
      }
      count += block;
    }
  }
  return static_cast<unsigned>(count);
}

template class CQParamTypedTable<std::map<QIdx2, QVSpecIntervalEntry>>;

CQtSpecIntervalStore::CQtSpecIntervalStore(const CQtParamStore& store)
    : m_store(&store), m_table(L"<PiSpecIntervalStore>") {}

void CQtSpecIntervalStore::Build() {
  m_table.Clear();
  ProcessTables(max_orders);
}

void CQtSpecIntervalStore::ProcessTables(unsigned maxOrders) {
  if (maxOrders > max_orders) {
    PrWin::Output(PrWin::Detail, PrWin::Warning, L"QtSpecIntervalStore: nr_orders %d > max_orders %d.\n", maxOrders,
                  max_orders);
    return;
  }
  for (const int instrument : {1001, 2001}) {
    for (const auto& [key, row] : m_store->m_IpSvOfSpec.at(QIdx1(instrument))) {
      if (row.interpretation >= 1 && row.interpretation <= 4)
        PrWin::Output(PrWin::Detail, PrWin::Plain,
                      L"check_obsolete_interpretation(): order definition '%s' has deprecated interpretation\n",
                      row.definition);
      QVSpecIntervalEntry::Definition terms[max_orders];
      const unsigned n = OrderInterpreter::GetSpecPositions(row.definition, terms, maxOrders);
      const int id = key.idx[0];
      if (n == 1) {
        m_table.emplace(QIdx2(id, 0), QVSpecIntervalEntry(terms[0], terms[0]));
      } else if (n % 2 == 1) {
        PrWin::Output(PrWin::Detail, PrWin::Warning,
                      L"CQtSpecIntervalStore::ProcessTables():\nIpSvOfSpec contains entry with %u terms. Number of "
                      L"terms has to be one ore even. Entrys id is %d. Definition ignored\n",
                      n, id);
      } else {
        for (unsigned k = 0; k + 1 < n; k += 2)
          m_table.emplace(QIdx2(id, static_cast<int>(k)), QVSpecIntervalEntry(terms[k], terms[k + 1]));
      }
    }
  }
}

unsigned CQtSpecIntervalStore::Range(const wchar_t* text, QVSpecIntervalEntry* out, unsigned n) {
  QVSpecIntervalEntry::Definition terms[max_orders];
  const unsigned m = OrderInterpreter::GetSpecPositions(text, terms, std::min(n, max_orders));
  for (unsigned k = 0; k < m / 2; ++k) {
    out[k].lower = terms[2 * k];
    out[k].upper = terms[2 * k + 1];
  }
  return m / 2;
}

CQtSpecIntervalStore::range_t CQtSpecIntervalStore::IntervalRange(unsigned id) const {
  const int key = static_cast<int>(id);
  return {m_table.lower_bound(QIdx2(key, std::numeric_limits<int>::min())),
          m_table.upper_bound(QIdx2(key, std::numeric_limits<int>::max()))};
}

const wchar_t* CQtSpecIntervalStore::DefinitionText(unsigned id) const {
  for (const int instrument : {1001, 2001}) {
    const auto table = m_store->m_IpSvOfSpec.find(QIdx1(instrument));
    if (table == m_store->m_IpSvOfSpec.end())
      continue;
    const auto row = table->second.find(QIdx1(static_cast<int>(id)));
    if (row != table->second.end())
      return row->second.definition;
  }
  return nullptr;
}

void CQtSpecIntervalStore::Dump(int level) const { m_table.Dump(static_cast<unsigned>(level)); }
