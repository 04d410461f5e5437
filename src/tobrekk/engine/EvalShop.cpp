#include "tobrekk/engine/EvalShop.h"

#include <algorithm>
#include <bitset>
#include <functional>

#include "hovrandi/Extremes.h"
#include "hovrandi/VectorStatistics.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/engine/SortedRows.h"

namespace {

constexpr auto kTrackPosition = static_cast<MetricData::position_dim::position_type>(2);
constexpr auto kXPosition = static_cast<MetricData::position_dim::position_type>(4);

const CMeasuringUnit& PlainUnit() {
  static const CMeasuringUnit unit(static_cast<commonUnits>(0), 0, 1, 1.0f);
  return unit;
}

bool Evaluated(const QVLimitBase& row) { return row.eval_on == QVLimitBase::eval_limit; }

// Whether the base-mode key has a row of the table in evaluation mode 1.
template <class Table>
bool EvaluatedIn(const Table& table, const QClavis& base) {
  const auto row = table.find(base);
  return row != table.end() && Evaluated(row->second);
}

// The first limit type of a point, 0 without limit items.
QVLimitBase::limit_type_t FirstLimitType(const CMeasuringResultLimitCurve& point) {
  return point.Limit().empty() ? QVLimitBase::no_direction : point.Limit().front().Type();
}

// The local extremes of the excess over an nx x ny grid. The search reports
// a region only once a cell within the limit follows it below or to the
// right, so a region on the last row or column would be lost: the grid is
// searched with one more row and column on the limit.
std::vector<DVL::DifferenceExtreme> LocalExtremes(const float* data, const float* limit, std::uint32_t nx,
                                                  std::uint32_t ny, QVLimitBase::limit_type_t type) {
  if (nx == 0 || ny == 0)
    return {};
  const std::uint32_t width = nx + 1;
  std::vector<float> a(static_cast<std::size_t>(width) * (ny + 1), 0.0f);
  std::vector<float> b(a.size(), 0.0f);
  for (std::uint32_t y = 0; y < ny; ++y)
    for (std::uint32_t x = 0; x < nx; ++x) {
      a[static_cast<std::size_t>(y) * width + x] = data[static_cast<std::size_t>(y) * nx + x];
      b[static_cast<std::size_t>(y) * width + x] = limit[static_cast<std::size_t>(y) * nx + x];
    }
  auto extremes = type == QVLimitBase::lower_limit
                      ? DVL::FindLocalExtremesInDifference2D(a.data(), b.data(), width, ny + 1, std::greater<void>())
                      : DVL::FindLocalExtremesInDifference2D(a.data(), b.data(), width, ny + 1, std::less<void>());
  return extremes;
}

}  // namespace

// ---------------------------------------------------------- the shop itself

CTobrekkEvalShop::CTobrekkEvalShop(CQtParamInstance* parameters, CTobrekkValueStore* values, CResultShop* results,
                                   CTobrekkLearnStore* learned)
    : m_instance(parameters),
      m_values(values),
      m_results(results),
      m_learned(learned),
      m_errorVectors(parameters, values, results, learned) {}

CTobrekkEvalShop::~CTobrekkEvalShop() = default;

int CTobrekkEvalShop::Evaluate() {
  int errors = EvaluateSValueLimits();
  errors += EvaluateScalarTrackLimits();
  errors += m_errorVectors.EvaluateSigCurveLimits();
  errors += EvaluateCurveTrackLimits();
  errors += EvaluateMatrixLimits();
  return errors;
}

void CTobrekkEvalShop::ClearErrors(const QClavis& key) {
  // Most keys have no error to clear; the lookup is cheaper than the deletion.
  if (m_results->MeasurementRepetitionClearsErrors() && m_results->ErrorList().count(key) != 0)
    m_results->DeleteErrorEntry(key);
}

int CTobrekkEvalShop::TrackInterval(const CTobrekkTrackStoreBase& store, const wchar_t* operation,
                                    const QClavis& key, const QClavis& base, CTriggerStore::CInterval& interval) const {
  const int dim = store.GetTrackInterval(base, interval);
  if (dim < 0) {
    const wchar_t* trigger = m_instance->TriggerName(m_instance->TriggerId(key.Parameter()));
    PrWin::Output(CString(operation) + L": No parameters found for trigger '" + (trigger ? trigger : L"") +
                      L"' and quantity with clavis '" + m_instance->FormatClavisText(key, std::bitset<6>(63)) +
                      L"'\n",
                  PrWin::Detail, PrWin::Plain);
    interval.clear();
  }
  return dim;
}

bool CTobrekkEvalShop::ErrorCode(const QClavis& base, int& code) const {
  const auto& rows = m_instance->IpParamAndStore();
  const auto row = rows.find(base);
  if (row == rows.end())
    return false;
  code = row->second.error_code;
  return true;
}

// ------------------------------------------------------------ single values

int CTobrekkEvalShop::EvaluateSValueLimits() {
  const auto& limits = m_instance->LimSValue();
  int errors = 0;
  // The map runs in key order, so a test step's keys come together.
  int mode = 0, baseMode = 0;
  bool known = false;
  auto hint = limits.begin();
  for (auto& [key, item] : m_values->FinalScalarStore().ToValidateMap()) {
    if (item.tag == 0)
      continue;
    if (!known || key.Mode() != mode) {
      mode = key.Mode();
      baseMode = m_instance->VirtMode2BaseMode(mode);
      known = true;
    }
    QClavis base = key;
    base.Mode(baseMode);
    const auto row = Tobrekk::FindInOrder(limits, hint, base);
    if (row == limits.end() || !Evaluated(row->second))
      continue;
    ClearErrors(key);
    const CMeasuringResultLimitScalar& value = item.entry->second;
    for (int slot = 0; slot < CMeasuringResultLimitScalar::kLimits; ++slot) {
      const auto type = value.Limit_Type()[slot];
      if (type == QVLimitBase::no_direction)
        continue;
      const float limit = value.Limit()[slot];
      const bool violated =
          type == QVLimitBase::upper_limit ? limit - value.Value() < 0.0f : value.Value() - limit < 0.0f;
      if (!violated)
        continue;
      int code = 0;
      if (ErrorCode(base, code)) {  // without a code row no error, as for matrices
        m_results->AddErrorEntry(key, code, value.Unit(), value.Value(), limit, value.Average(), value.Position());
        ++errors;
      }
      break;
    }
  }
  return errors;
}

// ------------------------------------------------------------- scalar tracks

bool Tobrekk::NextScalarTrackViolation(scalar_point_iterator& current, scalar_point_iterator end,
                                       scalar_point_iterator& worst) {
  if (current == end)
    return false;
  const auto t = current->second.Limit_Type()[0];
  if (t == QVLimitBase::no_direction)
    return false;
  const auto within = [t](const CMeasuringResultLimitScalar& p) {
    return t == QVLimitBase::lower_limit ? p.Value() >= p.Limit()[0] : p.Value() <= p.Limit()[0];
  };
  const auto excess = [t](const CMeasuringResultLimitScalar& p) {
    return t == QVLimitBase::lower_limit ? p.Limit()[0] - p.Value() : p.Value() - p.Limit()[0];
  };
  while (current != end && within(current->second))
    ++current;
  if (current == end)
    return false;
  float best = 0.0f;
  for (; current != end; ++current) {
    const float e = excess(current->second);
    if (e > best) {
      worst = current;
      best = e;
    } else if (e < 0.0f) {
      break;  // the point back within its limit may start the next run
    }
  }
  return true;
}

template <class Store, class Table, class Body>
int CTobrekkEvalShop::EachTrack(Store& store, const Table& limits, const wchar_t* operation, Body&& evaluate) {
  int errors = 0;
  for (auto& [trackKey, item] : store.ToValidateMap()) {
    if (item.tag == 0 || !item.track)
      continue;
    const QClavis key = store.PalvornOfKey(trackKey);
    const QClavis base = m_instance->BaseModeClavis(key);
    if (!EvaluatedIn(limits, base))
      continue;
    ClearErrors(key);
    CTriggerStore::CInterval interval;
    const int dim = TrackInterval(store, operation, key, base, interval);
    int code = 0;
    if (!ErrorCode(base, code))
      continue;  // without a code row no error, as for matrices
    if (!item.track->Points().empty())
      errors += evaluate(key, code, interval, dim, item.track->Points());
  }
  return errors;
}

int CTobrekkEvalShop::EvaluateScalarTrackLimits() {
  return EachTrack(m_values->TrackScalarStore(), m_instance->LimCValue(),
                   L"CTobrekkEvalShop::EvaluateScalarTrackLimits()",
                   [this](const QClavis& key, int code, const CTriggerStore::CInterval&, int, const auto& points) {
    int errors = 0;
    if (points.begin()->second.Limit_Type()[0] == QVLimitBase::no_direction)
      return 0;
    auto current = points.cbegin();
    auto worst = points.cend();
    while (Tobrekk::NextScalarTrackViolation(current, points.cend(), worst)) {
      if (worst == points.cend())
        continue;
      const CMeasuringResultLimitScalar& p = worst->second;
      m_results->AddErrorEntry(key, code, p.Unit(), p.Value(), p.Limit()[0], p.Average(), p.Position());
      ++errors;
      worst = points.cend();
    }
    return errors;
  });
}

// -------------------------------------------------------------- curve tracks

void Tobrekk::GroupViolationRegions(curve_point_iterator point, std::vector<LineState>& lines) {
  const auto n = static_cast<std::uint32_t>(lines.size());
  bool open = false;
  std::uint32_t start = 0, peak = 0;
  float best = 0.0f;
  const auto close = [&](std::uint32_t end) {
    const LineState top = lines[peak];
    const std::uint32_t peakLine = top.hasPoint && top.point == point ? peak : top.peakLine;
    for (std::uint32_t k = start; k < end; ++k) {
      lines[k].excess = top.excess;
      lines[k].point = top.point;
      lines[k].hasPoint = top.hasPoint;
      lines[k].regionStart = start;
      lines[k].peakLine = peakLine;
      lines[k].regionEnd = end;
    }
    best = 0.0f;
    open = false;
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    if (lines[i].excess > 0.0f) {
      if (!open) {
        open = true;
        start = i;
        peak = i;
      }
      if (lines[i].excess > best) {
        best = lines[i].excess;
        peak = i;
      }
    } else if (open) {
      close(i);
    }
  }
  if (open)
    close(n);
}

bool Tobrekk::NextCurveTrackViolation(curve_point_iterator& current, curve_point_iterator end,
                                      std::vector<LineState>& lines) {
  if (current == end)
    return false;
  if (FirstLimitType(current->second) == QVLimitBase::no_direction) {
    current = end;
    return false;
  }
  const auto n = static_cast<std::uint32_t>(lines.size());
  bool found = false;
  auto p = current;
  while (p != end && !found) {
    const CMeasuringResultLimitCurve& point = p->second;
    const auto t = FirstLimitType(point);
    const float* samples = point.begin();
    const float* limit = point.Limit().empty() ? nullptr : point.Limit().front().Curve().begin();
    // A shorter point is read only over its own samples: its missing lines are within limits.
    const std::uint64_t own = samples && limit && t != QVLimitBase::no_direction
                                  ? std::min(SampleCount(point), SampleCount(point.Limit().front().Curve()))
                                  : 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      float e = 0.0f;
      if (i < own)
        e = t == QVLimitBase::lower_limit ? limit[i] - samples[i] : samples[i] - limit[i];
      if (e > lines[i].excess) {
        lines[i].excess = e;
        lines[i].point = p;
        lines[i].hasPoint = true;
      } else if (e <= 0.0f) {
        lines[i].excess = 0.0f;
      }
    }
    GroupViolationRegions(p, lines);
    ++p;
    const bool last = p == end;

    bool continuing = false;
    std::uint32_t i = 0;
    while (i < n) {
      LineState& line = lines[i];
      const std::uint32_t after = std::max(line.regionEnd, i + 1);
      if (line.previousExcess <= 0.0f) {
        continuing = false;
        if (line.excess > 0.0f) {
          for (std::uint32_t j = i + 1; j < line.regionEnd && !continuing; ++j)
            continuing = lines[j].previousExcess > 0.0f && lines[j].excess > 0.0f;
          if (last) {
            line.report = true;
            found = true;
          }
          i = after;
        } else {
          ++i;
        }
      } else if (line.excess > 0.0f) {
        continuing = true;
        if (last) {
          line.report = true;
          found = true;
        }
        i = after;
      } else if (continuing) {
        ++i;
      } else {
        std::uint32_t still = n;
        for (std::uint32_t j = i + 1; j < line.regionEnd && j < n && still == n; ++j)
          if (lines[j].excess > 0.0f)
            still = j;
        if (still == n) {  // the whole region has ended
          line.report = true;
          found = true;
          i = after;
        } else {
          continuing = true;
          i = std::max(lines[still].regionEnd, still + 1);
        }
      }
    }
    for (LineState& line : lines)
      line.previousExcess = line.excess;
  }
  current = p;
  return found;
}

int CTobrekkEvalShop::EvaluateCurveTrackLimits() {
  std::vector<Tobrekk::LineState> lines;
  return EachTrack(m_values->TrackCurveStore(), m_instance->LimArea(),
                   L"CTobrekkEvalShop::EvaluateCurveTrackLimits()",
                   [this, &lines](const QClavis& key, int code, const CTriggerStore::CInterval& interval, int dim,
                                  const auto& points) {
    int errors = 0;
    const CMeasuringResultLimitCurve& first = points.begin()->second;
    lines.assign(first.begin() ? SampleCount(first) : 0, Tobrekk::LineState());
    auto current = points.cbegin();
    while (Tobrekk::NextCurveTrackViolation(current, points.cend(), lines)) {
      for (Tobrekk::LineState& line : lines) {
        if (!line.report)
          continue;
        line.report = false;
        if (!line.hasPoint)
          continue;
        const CMeasuringResultLimitCurve& w = line.point->second;
        const std::uint32_t peak = line.peakLine;
        if (w.Limit().empty() || !w.begin() || peak >= SampleCount(w) || peak >= SampleCount(w.Limit().front().Curve()))
          continue;
        float position = 0.0f;
        if (dim < 0 ||
            !CTriggerStore::position(interval, line.point->first, static_cast<unsigned>(dim), position))
          position = 0.0f;
        m_results->AddErrorEntry(key, code, w.description().Y(0).Unit(), w.begin()[peak],
                                 w.Limit().front().Curve().begin()[peak], 0.0f, PlainUnit(), position,
                                 kTrackPosition);
        ++errors;
      }
    }
    return errors;
  });
}

// ------------------------------------------------------------------ matrices

int CTobrekkEvalShop::EvaluateMatrixLimits() {
  const auto& limits = m_instance->LimCValue();
  const auto& learnedMatrices = m_learned->LearnedMatrixMap();
  int errors = 0;
  for (auto& [key, item] : m_values->FinalMatrixStore().ToValidateMap()) {
    if (item.tag == 0)
      continue;
    ClearErrors(key);
    QLimitMatrix& matrix = item.entry->second;
    const auto type = matrix.LimitState();
    if (type == QVLimitBase::no_direction)
      continue;
    const QClavis base = m_instance->BaseModeClavis(key);
    if (!EvaluatedIn(limits, base))
      continue;
    const QLimitMatrix& held = matrix;
    const float* data = held.MatrixData();
    const float* limit = held.LimitData();
    const std::uint32_t count = data && limit ? matrix.size() : 0;
    const float* a = data;
    const float* b = limit;
    if (type == QVLimitBase::lower_limit)
      std::swap(a, b);
    std::uint64_t index = 0;
    const float d = DVL::MaxDifference(a, b, count, &index);
    matrix.SetMinLimDist(-d, index);
    int code = 0;
    if (!(d > 0.0f) || !ErrorCode(base, code))
      continue;
    const std::uint32_t nx = matrix.dlen(0);
    // Only the rows the matrix holds, whatever its description says.
    const std::uint32_t ny = nx ? std::min(matrix.dlen(1), count / nx) : 0;
    const auto extremes = LocalExtremes(data, limit, nx, ny, type);
    const auto learned = learnedMatrices.find(key);
    const float* average = learned != learnedMatrices.end() ? learned->second.Average().data() : nullptr;
    const std::uint32_t averaged = average ? learned->second.Average().size() : 0;
    const float dx = matrix.delta(0);
    for (const auto& [cell, excess] : extremes) {
      const auto [x, y] = cell;
      const std::uint64_t at = static_cast<std::uint64_t>(nx) * y + x;
      if (at >= count)
        continue;
      m_results->AddErrorEntry(key, code, matrix.YUnit(), data[at], limit[at], at < averaged ? average[at] : 0.0f,
                               PlainUnit(), static_cast<float>(x) * dx, kXPosition);
      ++errors;
    }
  }
  return errors;
}
