/*
 * Packs the auto-mode settings of a virtual mode into the upper bits of its integer id and turns
 * such ids back into values and display names. Init joins the two auto-mode tables into m_params,
 * ordered by position, and computes the bit layout that coding and decoding rely on. Below bit 31
 * an id holds, from the top, one interval field per parameter, two direction bits per directed
 * parameter, and the base mode. The naming methods take an id apart and join the pieces with the
 * texts of m_naming.
 */
#include "pellarin/store/ModeInfo.h"

#include "pellarin/store/ParamInstance.h"

#include "fannulo/PrWin.h"

#include <cmath>
#include <iterator>

namespace modeinfo {

// Position of the highest set bit plus 1; 0 for 0.
unsigned BitCount(unsigned value) {
  unsigned bits = 0;
  for (; value != 0; value >>= 1)
    ++bits;
  return bits;
}

// Shifting a 32-bit value by 32 or more is undefined, hence the separate case; 3 bits give 7.
unsigned LowMask(unsigned bits) { return bits >= 32 ? ~0u : (1u << bits) - 1u; }

}  // namespace modeinfo

bool CQtModeInfo::Init() {
  if (!CombineAutoModeParams()) {
    // A failed join may leave some rows behind. With no parameters the layout below has zero bits,
    // so no id counts as virtual.
    m_params.clear();
    PrWin::Output(L"CQtModeInfo: Failed to combine the Auto Mode Param Table from the Application Sea.\n",
                  PrWin::Configuration, PrWin::Plain);
  }
  const auto& modes = static_cast<const CUniqueTreeMap<QIdx1, QIdxName>&>(m_store->m_TMode);
  // Keys ascend, so the last mode has the largest id. If that is 300, it needs 9 bits and the
  // extension may take at most 22.
  const int largest = modes.empty() ? 0 : std::prev(modes.end())->first.idx[0];
  const unsigned need = modeinfo::BitCount(largest > 0 ? static_cast<unsigned>(largest) : 0u);
  UpdateBitLayout();
  if (m_totalBits <= 31 && 31 - m_totalBits >= need)
    return true;
  PrWin::Output(L"CQtModeInfo: Not enough bits to encode virtual modes\n", PrWin::Configuration, PrWin::Warning);
  return false;
}

bool CQtModeInfo::CombineAutoModeParams() {
  const auto& order = m_store->m_TAutoModeParamOrder;
  const auto& rows = m_store->m_TAutoModeParam;
  if (order.size() != rows.size())
    return false;
  m_params.clear();
  for (const auto& [key, entry] : order) {
    const int signal = entry.param_id;
    if (signal == -1)
      return false;
    const auto row = rows.find(QIdx1(signal));
    if (row == rows.end())
      return false;
    const QVAutoModeParams& r = row->second;
    m_params.emplace(key.idx[0], CVAutoModeParams{signal, r.start, r.stop, r.step, r.param_4, r.param_5, r.param_6,
                                                  r.bits, r.can_ramp != 0, r.param_8, r.param_9});
  }
  return true;
}

// The maps' own clear: the tables' Clear would unbind them from their sea.
bool CQtModeInfo::RefillAutoModeTables() {
  auto& order = m_store->m_TAutoModeParamOrder;
  auto& rows = m_store->m_TAutoModeParam;
  order.clear();
  rows.clear();
  for (const auto& [position, params] : m_params) {
    if (order.find(QIdx1(position)) == order.end()) {
      QVAutoModeParamOrder entry;
      entry.param_id = params.signal_id;
      order.insert_or_assign(QIdx1(position), entry);
    }
    // Two positions with the same signal share one row, filled from the first of them.
    if (rows.find(QIdx1(params.signal_id)) == rows.end()) {
      QVAutoModeParams row;
      row.start = params.start;
      row.stop = params.stop;
      row.step = params.step;
      row.param_4 = params.param_4;
      row.param_5 = params.param_5;
      row.param_6 = params.param_6;
      row.bits = params.bits;
      row.can_ramp = params.directed ? 1 : 0;
      row.param_8 = params.param_8;
      row.param_9 = params.param_9;
      rows.insert_or_assign(QIdx1(params.signal_id), row);
    }
  }
  return true;
}

// A field holds 1 to n, so it takes the bits of n itself: 4 intervals take
// 3 bits. A parameter without intervals (-1) takes none.
unsigned CQtModeInfo::UpdateBitLayout() {
  unsigned total = 0;
  unsigned directions = 0;
  for (auto& [position, params] : m_params) {
    const int intervals = Intervals(params);
    params.bits = static_cast<int>(modeinfo::BitCount(intervals > 0 ? static_cast<unsigned>(intervals) : 0u));
    total += static_cast<unsigned>(params.bits);
    if (params.directed)
      directions += 2;
  }
  // Fields of 3 and 4 bits with only the first parameter directed give 9 bits, 2 of them for
  // directions. The mask then covers bits 22 to 30; bit 31 stays clear, which keeps virtual ids
  // from being negative, and 22 bits remain for the base mode.
  m_totalBits = total + directions;
  m_directionBits = directions;
  // Beyond 31 bits no id can be virtual.
  m_mask = m_totalBits == 0 || m_totalBits > 31 ? 0u : modeinfo::LowMask(m_totalBits) << (31 - m_totalBits);
  return m_totalBits <= 31 ? 31 - m_totalBits : 0u;
}

// -1 has all bits set and would otherwise pass as virtual.
bool CQtModeInfo::IsVirtual(int id) const { return id != -1 && (static_cast<unsigned>(id) & m_mask) != 0; }

int CQtModeInfo::BaseMode(int id) const {
  return id == -1 ? -1 : static_cast<int>(static_cast<unsigned>(id) & ~m_mask);
}

int CQtModeInfo::Extension(int id) const { return id == -1 ? -1 : id >> Shift(); }

// Values wider than their field are cut to it, so that they cannot spill
// into the field of another parameter.
int CQtModeInfo::Extension(const int* intervals, std::size_t intervalCount, const int* directions,
                           std::size_t directionCount) const {
  if (m_params.empty())
    return 0;
  unsigned fields = 0;
  unsigned ramps = 0;
  std::size_t i = 0;
  for (const auto& [position, params] : m_params) {
    const unsigned bits = static_cast<unsigned>(params.bits);
    fields = bits >= 32 ? 0u : fields << bits;
    const int interval = intervals && i < intervalCount ? intervals[i] : -1;
    // Stored plus 1, so that -1 or a missing value becomes 0, the mark for no interval.
    fields |= static_cast<unsigned>(interval + 1) & modeinfo::LowMask(bits);
    if (directions && params.directed) {
      // directions is indexed by parameter, like intervals, so undirected parameters take up a
      // slot in it too.
      const int direction = i < directionCount ? directions[i] : 0;
      ramps = (ramps << 2) | (static_cast<unsigned>(direction) & 3u);
    }
    ++i;
  }
  // The direction bits stay reserved even without a directions array. With fields of 3 and 4 bits,
  // intervals 2 and 5, and direction 1 for the first parameter alone directed, fields is 3 * 16 +
  // 6 = 54 and the result 54 * 4 + 1 = 217.
  const unsigned shifted = m_directionBits >= 32 ? 0u : fields << m_directionBits;
  return static_cast<int>(shifted | ramps);
}

int CQtModeInfo::GenerateId(int base, int extension) const {
  if (base == -1 || extension == -1)
    return base;
  // The sum keeps both parts apart only while base stays below the lowest extension bit; Init
  // checks this for the modes of the table.
  return static_cast<int>(static_cast<unsigned>(base) + (static_cast<unsigned>(extension) << Shift()));
}

// k counts the entries in position order; it is not the position key.
const CVAutoModeParams* CQtModeInfo::At(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= m_params.size())
    return nullptr;
  return &std::next(m_params.begin(), k)->second;
}

unsigned CQtModeInfo::Field(int k, unsigned extension) const {
  const CVAutoModeParams* params = At(k);
  if (!params)
    return 0;
  // The direction bits and the fields of later parameters lie below this one. In the extension 217
  // with fields of 3 and 4 bits and 2 direction bits, the first field starts at 2 + 4 = 6, and 217
  // >> 6 gives 3, which is interval 2.
  unsigned shift = m_directionBits;
  for (auto after = std::next(m_params.begin(), k + 1); after != m_params.end(); ++after)
    shift += static_cast<unsigned>(after->second.bits);
  const unsigned value = shift >= 32 ? 0u : extension >> shift;
  return value & modeinfo::LowMask(static_cast<unsigned>(params->bits));
}

unsigned CQtModeInfo::Direction(int k, unsigned extension) const {
  const CVAutoModeParams* params = At(k);
  if (!params || !params->directed)
    return 0;
  // Only directed parameters take up direction bits, and the last of them has the lowest two.
  unsigned shift = 0;
  for (auto after = std::next(m_params.begin(), k + 1); after != m_params.end(); ++after)
    shift += after->second.directed ? 2u : 0u;
  return shift >= 32 ? 0u : (extension >> shift) & 3u;
}

bool CQtModeInfo::IsValid(int id) const {
  if (!IsVirtual(id))
    return false;
  const auto extension = static_cast<unsigned>(Extension(id));
  const auto& order = m_store->m_TAutoModeParamOrder;
  for (const auto& [key, entry] : order) {
    // The position key serves as the index for At, which fits while positions run from 0 without
    // gaps.
    const int k = key.idx[0];
    if (!At(k) || Field(k, extension) == 0)
      return false;
  }
  return !order.empty();
}

CString CQtModeInfo::UnitText(int signal, bool* found) const {
  auto& properties = m_store->m_TAppSignalProperty;
  const auto record = properties.find(QIdx1(signal));
  if (found)
    *found = record != properties.end();
  if (record == properties.end())
    return CString();
  // Writes the prefixed text of a standard unit into the record.
  CQtParamInstance(m_store).ApplicationSignalUnit(signal);
  return CString(record->second.unit_text);
}

// Without an entry in parameter_texts the text is the direction letter alone. For directions 0 and
// 1, kind 1 leaves out the parameter's own text and kind 0 follows it with direction_texts[0]
// instead of a letter; directions 2 and 3 give own text and letter for any kind.
CString CQtModeInfo::SignalDirectionText(int signal, unsigned direction) const {
  CString text;
  const auto entry = m_naming.parameter_texts.find(signal);
  if (entry != m_naming.parameter_texts.end()) {
    const auto& [kind, own] = entry->second;
    if (!(kind == 1 && direction <= 1))
      text += own;
    if (kind == 0 && direction <= 1) {
      text += m_naming.direction_texts[0];
      return text;
    }
  }
  static constexpr int kLetter[4] = {2, 1, 4, 3};
  text += m_naming.direction_texts[kLetter[direction & 3u]];
  return text;
}

CString CQtModeInfo::DirectionText(unsigned extension) const {
  bool ramping = false;
  // One parameter with direction 2 or 3 is enough to make the text list all parameters, including
  // those with 0 or 1.
  for (int k = 0; k < static_cast<int>(m_params.size()); ++k)
    ramping = ramping || Direction(k, extension) >= 2;
  if (ramping) {
    CString text;
    int k = 0;
    for (const auto& [position, params] : m_params)
      text += SignalDirectionText(params.signal_id, Direction(k++, extension));
    return text;
  }
  if (!m_params.empty() && m_params.begin()->second.directed && Direction(0, extension) == 0)
    return m_naming.direction_texts[5];
  return m_naming.undirected_text;
}

CString CQtModeInfo::PositionFragment(int k, unsigned extension) const {
  const CVAutoModeParams* params = At(k);
  if (!params)
    return CString();
  const unsigned field = Field(k, extension);
  CString text;
  // Field 3 means interval 2: with start 100 and step 50 the number shown is its middle, 225.
  if (field == 0)
    text = L"x";
  else
    text.Format(L"%.*f", 0, static_cast<double>(Position(*params, field - 1)));
  text += UnitText(params->signal_id, nullptr);
  return text;
}

CString CQtModeInfo::VirtModeName(int id) const {
  if (!IsVirtual(id))
    return CString();
  const int base = BaseMode(id);
  const int physMode = CQtParamInstance(m_store).PhysModeId(base);
  if (physMode == -1)
    return CString();
  const auto extension = static_cast<unsigned>(Extension(id));
  const auto& order = m_store->m_TAutoModeParamOrder;
  CString name;
  if (order.empty()) {
    name = m_store->m_TMode.Name(base);
    name.AppendFormat(L"#%d", static_cast<int>(extension));
    return name;
  }
  name = BaseName(static_cast<int>(extension), physMode);
  for (const auto& [key, entry] : order) {
    name += m_naming.fragment_separator;
    name += PositionFragment(key.idx[0], extension);
  }
  return name;
}

CString CQtModeInfo::BaseName(int extension, int physMode) const {
  CString name(m_store->m_TPhysMode.Name(physMode));
  name += m_naming.base_separator;
  name += DirectionText(static_cast<unsigned>(extension));
  return name;
}

CString CQtModeInfo::NameFragment(params_t::const_iterator set, float position, unsigned digits) const {
  if (set == m_params.end())
    return CString();
  bool found = false;
  const CString unit = UnitText(set->second.signal_id, &found);
  // A signal without a property record gives an empty text here, whereas PositionFragment keeps
  // the number without a unit.
  if (!found)
    return CString();
  CString text;
  text.Format(L"%.*f", static_cast<int>(digits), static_cast<double>(position));
  text += unit;
  return text;
}

int CQtModeInfo::Intervals(const CVAutoModeParams& params) {
  if (params.start >= params.stop || params.step == 0.0f)
    return -1;
  // A partial last interval counts as a whole one: 0 to 100 in steps of 30 gives 4.
  return static_cast<int>(std::ceil((params.stop - params.start) / params.step));
}

// Gives the middle of the interval, with halves rounded away from zero: start 0, step 25 and
// interval 0 give 13. Nothing is cut to stop, so interval 3 of 0 to 100 in steps of 30 gives 105.
float CQtModeInfo::Position(const CVAutoModeParams& params, unsigned interval) {
  return std::roundf((static_cast<float>(interval) + 0.5f) * params.step + params.start);
}
