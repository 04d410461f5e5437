#include "pellarin/store/ParamDistillery.h"

#include "pellarin/store/Distillate.h"
#include "pellarin/store/ParamInstance.h"

#include "fannulo/PrWin.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace paramdistillery {

int g_timeSignalId = -1;

// Older accumulation codes as the current ones: 2 the maximum, 3 the average
// with a decay constant or, with a decay of exactly 0, the last spectrum.
ParamDb::time_domain_accumulation_t CurrentAccumulation(int type, float decay) {
  switch (type) {
  case ParamDb::tda_maximum:
  case ParamDb::tda_average:
  case ParamDb::tda_last:
    return static_cast<ParamDb::time_domain_accumulation_t>(type);
  case 2:
    return ParamDb::tda_maximum;
  case 3:
    return decay == 0.0f ? ParamDb::tda_last : ParamDb::tda_average;
  default:
    return ParamDb::tda_not_defined;
  }
}

// One value per instrument parameter in ascending id order, copied out of
// the large parameter records in one pass: the many lookups of refinement
// then stay within a small block instead of striding over those records.
template <class Value>
class ParamIndex {
public:
  template <class Rows, class Take>
  ParamIndex(const Rows& rows, Take take) {
    m_entries.reserve(rows.size());
    for (const auto& row : rows)
      m_entries.push_back(take(row));
  }

  // The value of the id, or null.
  const Value* find(int id) const {
    const auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                        [](const std::pair<int, Value>& e, int key) { return e.first < key; });
    return entry != m_entries.end() && entry->first == id ? &entry->second : nullptr;
  }

private:
  std::vector<std::pair<int, Value>> m_entries;
};

}  // namespace paramdistillery

CQtParamDistillery::AutoModeNaming::AutoModeNaming()
    : base_separator(L"-"),
      fragment_separator(L"\u00B7"),
      undirected_text(L"cn"),
      direction_texts{CString(L"s"), CString(L"D"), CString(L"C"), CString(L"u"), CString(L"d"), CString(L"i")} {}

CQtParamDistillery::AutoModeNaming::AutoModeNaming(const AutoModeNaming& other) = default;

CQtParamDistillery::AutoModeNaming::AutoModeNaming(AutoModeNaming&& other)
    : base_separator(other.base_separator),
      fragment_separator(other.fragment_separator),
      undirected_text(other.undirected_text),
      parameter_texts(std::move(other.parameter_texts)) {
  for (int i = 0; i < 6; ++i)
    direction_texts[i] = other.direction_texts[i];
  other.parameter_texts.clear();
}

CQtParamDistillery::AutoModeNaming& CQtParamDistillery::AutoModeNaming::operator=(const AutoModeNaming& other) =
    default;

CQtParamDistillery::AutoModeNaming& CQtParamDistillery::AutoModeNaming::operator=(AutoModeNaming&& other) {
  if (this == &other)
    return *this;
  base_separator = other.base_separator;
  fragment_separator = other.fragment_separator;
  undirected_text = other.undirected_text;
  for (int i = 0; i < 6; ++i)
    direction_texts[i] = other.direction_texts[i];
  parameter_texts = std::move(other.parameter_texts);
  other.parameter_texts.clear();
  return *this;
}

CQtParamDistillery::AutoModeNaming::~AutoModeNaming() = default;

CQtParamDistillery::CQtParamDistillery() : m_distillate(std::make_unique<CQtDistillate>(*this)) {}

CQtParamDistillery::~CQtParamDistillery() = default;

int CQtParamDistillery::TimeSignalId() { return paramdistillery::g_timeSignalId; }

void CQtParamDistillery::DumpTables(int level) const {
  CQtParamStore::DumpTables(level);
  m_distillate->Dump(level);
}

bool CQtParamDistillery::ReadTablesFromCandidateLake() {
  if (!CQtParamStore::ReadTablesFromCandidateLake())
    return false;
  if (!CheckIntegrity())
    return false;
  paramdistillery::g_timeSignalId = -1;
  for (const auto& [key, property] : m_TAppSignalProperty) {
    if (property.signal_kind == 4) {
      paramdistillery::g_timeSignalId = key.idx[0];
      break;
    }
  }
  BuildInstrumentParams();
  if (!m_distillate->Build())
    return false;
  if (!RefineDatabaseTables())
    return false;
  m_loaded = true;
  return true;
}

// From the current rows only, so that a parameter moved, renamed or removed
// by a reload is found as it is now. The entries of the last load lend their
// nodes to the new ones, so a reload allocates only for added parameters;
// the rows come in ascending id order and are appended.
void CQtParamDistillery::BuildInstrumentParams() {
  instrument_param_map_t last;
  last.swap(m_instrumentParams);
  auto entryFor = [&](int id) -> CVInstrumentParam& {
    if (last.empty())
      return m_instrumentParams.emplace_hint(m_instrumentParams.end(), id, CVInstrumentParam{})->second;
    auto node = last.extract(last.begin());
    node.key() = id;
    node.mapped() = CVInstrumentParam{};
    return m_instrumentParams.insert(m_instrumentParams.end(), std::move(node))->second;
  };
  for (const auto& [key, row] : m_TInstrumentParam) {
    CVInstrumentParam& entry = entryFor(key.idx[0]);
    entry.instrument = row.instrument;
    TableType::CopyText(entry.name, row.name);
    entry.value_4 = row.param_4;
    entry.value_5 = row.param_5;
  }
}

bool CQtParamDistillery::CheckIntegrity() const {
  auto property = m_TAppSignalProperty.begin();
  bool congruent = true;
  for (const auto& name : static_cast<const CUniqueTreeMap<QIdx1, QIdxName>&>(m_TApplicationSignal)) {
    if (property == m_TAppSignalProperty.end() || property->first.idx[0] != name.first.idx[0]) {
      congruent = false;
      break;
    }
    ++property;
  }
  if (congruent && property == m_TAppSignalProperty.end())
    return true;
  PrWin::Output(L"CQtParamDistillery::CheckIntegrity(): Tables 'ApplicationSignal' and 'AppSignalProperty' are incongruent\n",
                PrWin::Detail, PrWin::Warning);
  return false;
}

bool CQtParamDistillery::RefineDatabaseTables() {
  // Relative limits take the instrument of their parameter. A key changed
  // so is entered again, in the old order, so that lookups find it; of two
  // keys that become equal the first stays.
  {
    using limit_row_t = std::pair<QClavis, QVRelativeLimit>;
    std::vector<limit_row_t> rows(m_TRelativeLimit.begin(), m_TRelativeLimit.end());
    const paramdistillery::ParamIndex<int> instruments(
        m_instrumentParams, [](const auto& entry) { return std::pair(entry.first, entry.second.instrument); });
    bool failed = false;
    bool moved = false;
    for (limit_row_t& row : rows) {
      const int parameter = row.first.Parameter();
      if (parameter == -1)
        continue;
      const int* instrument = instruments.find(parameter);
      if (!instrument) {
        failed = true;
        break;
      }
      if (row.first.Instrument() != *instrument) {
        row.first.Instrument(*instrument);
        moved = true;
      }
    }
    if (moved) {
      // Sorted first, so that the rows are appended: inserting them unsorted
      // would move the rows behind each one. The stable sort keeps the first
      // of two equal keys in front, and the insertion keeps it.
      std::stable_sort(rows.begin(), rows.end(),
                       [](const limit_row_t& a, const limit_row_t& b) { return a.first < b.first; });
      m_TRelativeLimit.clear();
      for (const limit_row_t& row : rows)
        m_TRelativeLimit.insert(m_TRelativeLimit.end(), row);
    }
    if (failed)
      return false;
  }

  for (auto& [key, group] : m_TErrorGroup) {
    if (static_cast<unsigned long>(group.result) > 3) {
      PrWin::Output(PrWin::Detail, PrWin::Error,
                    L"CQtParamDistillery::RefineDatabaseTables(): illegal result code %ld, set to %d ('System error')\n",
                    group.result, 3);
      group.result = 3;
    }
  }

  for (auto* spectra : {&m_TIpSpectrum, &m_TIpModSpectrogram}) {
    for (auto& [key, spectrum] : *spectra) {
      spectrum.accumulation = paramdistillery::CurrentAccumulation(spectrum.accumulation, spectrum.exp_decay);
      if (spectrum.accumulation == ParamDb::tda_average && spectrum.exp_decay < 1000.0f) {
        const auto entry = m_instrumentParams.find(key.idx[0]);
        const int instrument = entry != m_instrumentParams.end() ? entry->second.instrument : -1;
        const wchar_t* parameter = entry != m_instrumentParams.end() ? entry->second.name : L"";
        // Named as the facade names it, so that an unnamed instrument still
        // reads as one a user can find ("(Instr. 2500)").
        PrWin::Output(PrWin::Detail, PrWin::Warning,
                      L"CQtParamDistillery::RefineDatabaseTables(): exponential decay %f found for instrument '%s', "
                      L"parameter '%s', treated as infinity\n",
                      static_cast<double>(spectrum.exp_decay), CQtParamInstance(this).InstrumentName(instrument),
                      parameter);
      }
    }
  }

  for (auto& [key, section] : m_TIpSgSection) {
    if (section.accumulation < 9)
      section.accumulation = paramdistillery::CurrentAccumulation(section.accumulation, 1000.0f);
  }

  // Into the rows only: the name index does not learn the default class.
  if (m_TLimitClass.empty())
    m_TLimitClass.insert_or_assign(QIdx1(0), QIdxName(L"Standard"));

  const paramdistillery::ParamIndex<int> limitTypes(
      m_TInstrumentParam, [](const auto& row) { return std::pair(row.first.idx[0], row.second.limit_type); });
  auto limitType = [&limitTypes](const QClavis& key, QVLimitBase& limit) {
    if (const int* type = limitTypes.find(key.Parameter()))
      limit.limit_type = static_cast<QVLimitBase::limit_type_t>(*type);
  };
  for (auto& [key, limit] : m_TLimSValue)
    limitType(key, limit);
  for (auto& [key, limit] : m_TLimCValue)
    limitType(key, limit);
  for (auto& [key, limit] : m_TLimArea)
    limitType(key, limit);
  return true;
}

bool CQtParamDistillery::WriteTablesToLocalSeas() {
  if (!m_distillate->RefillAutoModeTables())
    return false;
  CQtParamStore::WriteTablesToLocalSeas();
  return true;
}

void CQtParamDistillery::SetAutoModeNaming(const AutoModeNaming& naming) { m_distillate->SetNaming(naming); }

void CQtParamDistillery::ClearLoaded() {
  if (!OnOwnerThread(L"Clear"))
    return;
  CQtParamStore::Clear();
  m_loaded = false;
  m_instrumentParams.clear();
}

// Destroyed at the end of the process.
struct CQtParamServerHolder {
  CQtParamServer server;
};

CQtParamServer& CQtParamServer::Object() {
  static CQtParamServerHolder holder;
  return holder.server;
}

void CQtParamServer::Clear() { ClearLoaded(); }
