/*
 * Computes the limits of single values and matrices and supplies the band, learn count and scratch
 * helpers for limit steps. For each item due for validation, the base mode key selects the limit
 * row and the band row, while learned data is found under the item's full key. IsLearned then
 * decides between a limit built with LearnedBand and a fixed bound. A missing parameter row skips
 * that item, and one summary warning follows at the end of the step. The object keeps its own
 * parameter instance and one scratch buffer that grows on demand.
 */
#include "tobrekk/engine/LimitShop.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "hovrandi/VectorKernels.h"
#include "tobrekk/engine/SortedRows.h"
#include "undrava/ResampleTool.h"

namespace {

constexpr unsigned kScratchStart = 2048;

}  // namespace

CTobrekkLimitShop::CTobrekkLimitShop(CTobrekkValueStore& values, CTobrekkLearnStore& learned)
    : m_values(values), m_learned(learned), m_instance(nullptr) {
  // If the allocation fails the capacity is 0, so the next request to Scratch for at least one
  // float tries again.
  m_scratch = DVL::NewAlignedFloat(kScratchStart);
  m_scratchCapacity = m_scratch ? kScratchStart : 0;
}

CTobrekkLimitShop::~CTobrekkLimitShop() { DVL::DeleteAlignedFloat(m_scratch); }

void CTobrekkLimitShop::GenerateLimits() {
  GenerateSValueLimits();
  GenerateValueTrackLimits();
  GenerateSigCurveLimits();
  GenerateCurveTrackLimits();
  GenerateMatrixLimits();
}

// With mean 10, mean square 104 and correction 1, v is 4 and sigma 2. At 10 percent, factor 3 and
// offset 0.5 the band is 1 + 6 + 0.5 = 7.5. Rounding can push v slightly below 0 for nearly
// constant values; sigma is then 0 instead of NaN. The percent term has the sign of the mean.
float CTobrekkLimitShop::LearnedBand(float mean, float squareMean, float correction, const QVIpParamAndStore& row) {
  const float v = (squareMean - mean * mean) * correction;
  const float sigma = v > 0.0f ? std::sqrt(v) : 0.0f;
  return mean * 0.01f * row.limit_mean_percent + sigma * row.limit_std_factor + row.limit_offset;
}

// A count of 0 is never learned, even with a base count of 0 or -1. With a base count of 5, four
// values are too few and five are enough. The signed comparison matters for -1, which as an
// unsigned number would be out of reach.
bool CTobrekkLimitShop::IsLearned(std::uint32_t n, int baseLearn) {
  return n != 0 && static_cast<std::int32_t>(n) >= baseLearn;
}

float CTobrekkLimitShop::GetCorrFactor(unsigned long n, const QClavis& key) const {
  const auto [attack, found] = m_learned.attack_time(key);
  if (!found)
    return 0.0f;
  return CExpAverFacGenerator::GetCorrFactor(static_cast<long>(n), static_cast<long>(attack));
}

// Hands out the same buffer on each call, so two users can't hold it at once. Growing frees the
// old memory without copying, which makes earlier pointers invalid. After a failed allocation the
// result is null and the capacity 0.
float* CTobrekkLimitShop::Scratch(unsigned n) const {
  if (n > m_scratchCapacity) {
    DVL::DeleteAlignedFloat(m_scratch);
    m_scratch = DVL::NewAlignedFloat(n);
    m_scratchCapacity = m_scratch ? n : 0;
  }
  return m_scratch;
}

CString CTobrekkLimitShop::KeyText(const QClavis& key) const {
  return m_instance.FormatClavisText(key, std::bitset<6>(63));
}

void CTobrekkLimitShop::Report(const wchar_t* text, const QClavis& key, PrWin::Style style) const {
  CString message;
  // The text has to contain exactly one %s for a wide string. The cast is needed because a CString
  // object shouldn't go through variable arguments; its temporary lives until Format returns.
  message.Format(text, static_cast<const wchar_t*>(KeyText(key)));
  PrWin::Output(message, PrWin::Detail, style);
}

// ---------------------------------------------------------------- single values

void CTobrekkLimitShop::GenerateSValueLimits() {
  const auto& limits = m_instance.LimSValue();
  const auto& bands = m_instance.IpParamAndStore();
  auto& learnedValues = m_learned.LearnedSingleValue();
  // The hints live outside the loop, so each lookup can go on from the place of the one before.
  auto limitHint = limits.begin();
  auto bandHint = bands.begin();
  bool failed = false;
  for (auto& [key, item] : m_values.FinalScalarStore().ToValidateMap()) {
    if (item.tag == 0)
      continue;
    const QClavis base = m_instance.BaseModeClavis(key);
    const auto limit = Tobrekk::FindInOrder(limits, limitHint, base);
    if (limit == limits.end())
      continue;
    const auto band = Tobrekk::FindInOrder(bands, bandHint, base);
    if (band == bands.end()) {
      Report(L"SValue Limit not parametrized for %s\n", base);
      failed = true;
      continue;
    }
    // Without a known learn count the item is reported but still gets a limit: -1 lets any learned
    // value pass as enough, and with none learned the fixed bound applies.
    int baseLearn = -1;
    const auto [count, known] = m_learned.NrOfBaseLearn(base);
    if (known) {
      baseLearn = static_cast<int>(count);
    } else {
      Report(L"Found no learn parameters for %s or they specify an undefined procedure\n", base);
      failed = true;
    }
    // A key seen for the first time gets an empty item with count 0, which leads to the fixed
    // bound.
    const TobrekkLearnSValue& learned = learnedValues.try_emplace(key).first->second;
    SValueLimits(key, item.entry->second, learned, limit->second, band->second, baseLearn);
  }
  if (failed)
    PrWin::Output(L"CTobrekkLimitShop::GenerateSValueLimits(): Some limits couldn't be generated. Please find "
                  L"details in the output window.\n",
                  PrWin::Detail, PrWin::Warning);
}

void CTobrekkLimitShop::SValueLimits(const QClavis& key, CMeasuringResultLimitScalar& value,
                                     const TobrekkLearnSValue& learned, const QVLimSValue& limit,
                                     const QVIpParamAndStore& band, int baseLearn) const {
  const float m = learned.Mean();
  value.Average() = m;
  float result = 0.0f;
  if (IsLearned(learned.Count(), baseLearn)) {
    const float b = LearnedBand(m, learned.SquareMean(), GetCorrFactor(learned.Count(), key), band);
    float x = 0.0f;
    if (limit.limit_type == QVLimitBase::lower_limit)
      x = m - b;
    else if (limit.limit_type == QVLimitBase::upper_limit)
      x = m + b;
    // The learned limit is kept within the bounds: mean 10 plus band 7.5 gives 17.5, which a
    // max_bound of 15 cuts to 15. If the bounds were crossed, min_bound would win, as it is
    // applied last.
    result = std::max(limit.min_bound, std::min(limit.max_bound, x));
  } else if (limit.limit_type == QVLimitBase::lower_limit) {
    // Until enough is learned, each direction uses its own bound: min_bound for a lower limit,
    // max_bound for an upper one.
    result = limit.min_bound;
  } else if (limit.limit_type == QVLimitBase::upper_limit) {
    result = limit.max_bound;
  } else {
    PrWin::Output(L"No limit direction in SValueLimits\n", PrWin::Detail, PrWin::Plain);
  }
  value.SetStdLimit(result);
  value.StdLimitType() = limit.limit_type;
}

// --------------------------------------------------------------------- matrices

void CTobrekkLimitShop::GenerateMatrixLimits() {
  const auto& areas = m_instance.LimArea();
  const auto& bands = m_instance.IpParamAndStore();
  auto& learnedMatrices = m_learned.LearnedMatrixMap();
  bool failed = false;
  for (auto& [key, item] : m_values.FinalMatrixStore().ToValidateMap()) {
    if (item.tag == 0)
      continue;
    const QClavis base = m_instance.BaseModeClavis(key);
    const auto area = areas.find(base);
    if (area == areas.end())
      continue;
    const auto band = bands.find(base);
    if (band == bands.end()) {
      Report(L"CTobrekkLimitShop::GenerateMatrixLimits(): not parametrized for %s\n", base);
      failed = true;
      continue;
    }
    // The reference isn't const because MatrixLimits may give a new item its shape.
    QLearnMatrix& learned = learnedMatrices.try_emplace(key).first->second;
    if (!MatrixLimits(key, item.entry->second, learned, area->second, band->second, area->second.limit_type)) {
      Report(L"CTobrekkLimitShop::GenerateMatrixLimits(): error calculating limits for %s\n", key);
      failed = true;
    }
  }
  if (failed)
    PrWin::Output(L"CTobrekkLimitShop::GenerateMatrixLimits(): Some limits couldn't be generated. Please find "
                  L"details in the output window.\n",
                  PrWin::Detail, PrWin::Warning);
}

bool CTobrekkLimitShop::MatrixLimits(const QClavis& key, QLimitMatrix& matrix, QLearnMatrix& learned,
                                     const QVLimArea& area, const QVIpParamAndStore& band,
                                     QVLimitBase::limit_type_t type) {
  matrix.LimitState(type);
  // An average that doesn't fit the matrix counts as nothing learned, since its elements can't be
  // matched one to one.
  const std::uint32_t d = matrix.FitTogether(learned.Average()) ? learned.Count() : 0;
  const auto [baseLearn, known] = m_learned.NrOfBaseLearn(key);
  // The limit state is already set at this point, but no limit element has been written; the
  // caller reports the failure.
  if (!known)
    return false;
  if (IsLearned(d, static_cast<int>(baseLearn))) {
    MatrixLearnedLimit(key, matrix, learned, band, type);
    return true;
  }
  // The whole matrix gets one bound. Every type other than upper_limit takes min_bound.
  if (float* limit = matrix.LimitData())
    DVL::SetConstant(limit, matrix.size(), 1, type == QVLimitBase::upper_limit ? area.max_bound : area.min_bound);
  // Only an empty item is shaped here. An average of another size keeps its learned data.
  if (learned.Average().size() == 0) {
    // The learn step that follows finds an item of the matrix's shape.
    learned.Average().ZeroData(matrix);
    learned.SqAverage().ZeroData(matrix);
  }
  return true;
}

void CTobrekkLimitShop::MatrixLearnedLimit(const QClavis& key, QLimitMatrix& matrix, const QLearnMatrix& learned,
                                           const QVIpParamAndStore& band, QVLimitBase::limit_type_t type) {
  if (type != QVLimitBase::lower_limit && type != QVLimitBase::upper_limit) {
    Report(L"CTobrekkLimitShop::MatrixLearnedLimit(): invalid limit type for %s\n", key);
    return;
  }
  // The sign puts the band on the proper side of the mean: mean 10 and band 7.5 give 17.5 as the
  // upper and 2.5 as the lower limit.
  const float s = type == QVLimitBase::upper_limit ? 1.0f : -1.0f;
  // The matrix is learned as a whole and has one count, so a single factor serves all elements.
  const float c = GetCorrFactor(learned.Count(), key);
  const float* mean = learned.Average().data();
  const float* square = learned.SqAverage().data();
  float* limit = matrix.LimitData();
  if (!mean || !square || !limit)
    return;
  // Only the elements every buffer holds.
  const std::uint32_t n =
      std::min({matrix.size(), learned.Average().size(), learned.SqAverage().size()});
  for (std::uint32_t i = 0; i < n; ++i)
    limit[i] = LearnedBand(mean[i], square[i], c, band) * s + mean[i];
}
