#include "tobrekk/values/TobrekkSigCurve.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "hovrandi/VectorKernels.h"

const std::uint32_t TobrekkSigCurve::s_version = 1;

namespace sigcurve {

void OneAxis(CDescriptionInterface& description) {
  description.XDims(1);
  description.YDims(1);
}

}  // namespace sigcurve

TobrekkSigCurve::TobrekkSigCurve() : m_samples(TobrekkNewSamples(0)) { sigcurve::OneAxis(m_description); }

TobrekkSigCurve::TobrekkSigCurve(const float* p, const CDescriptionInterface& description)
    : m_size(description.elements()), m_description(description), m_samples(TobrekkNewSamples(m_size, p)) {
  if (!p && m_samples->size())
    std::fill_n(m_samples->data(), m_samples->size(), 0.0f);
}

TobrekkSigCurve::TobrekkSigCurve(TobrekkSamples samples, const CDescriptionInterface& description)
    : m_size(description.elements()), m_description(description), m_samples(std::move(samples)) {}

TobrekkSigCurve::TobrekkSigCurve(const CSignalieee32& signal)
    : QValueStoreItemBase(signal), m_size(signal.description().elements()), m_description(signal.description()) {
  // Never more than the signal holds, whatever its description claims.
  const std::uint64_t held = std::min<std::uint64_t>(m_size, signal.memory().size());
  m_samples = TobrekkNewSamples(m_size);
  if (m_samples->size()) {
    std::fill_n(m_samples->data(), m_samples->size(), 0.0f);
    if (held)
      std::memcpy(m_samples->data(), signal.begin(), held * sizeof(float));
  }
}

TobrekkSigCurve::TobrekkSigCurve(const TobrekkSigCurve& other) = default;

TobrekkSigCurve::TobrekkSigCurve(TobrekkSigCurve&& other) noexcept
    : QValueStoreItemBase(other), m_size(other.m_size), m_description(other.m_description),
      m_samples(std::move(other.m_samples)) {}

TobrekkSigCurve::~TobrekkSigCurve() = default;

TobrekkSigCurve& TobrekkSigCurve::operator=(const TobrekkSigCurve& other) = default;

TobrekkSigCurve& TobrekkSigCurve::operator=(TobrekkSigCurve&& other) noexcept {
  if (this != &other) {
    QValueStoreItemBase::operator=(other);
    m_size = other.m_size;
    m_description = other.m_description;
    m_samples = std::move(other.m_samples);
  }
  return *this;
}

TobrekkSigCurve& TobrekkSigCurve::operator=(const CSignalieee32& signal) {
  m_description = signal.description();
  const std::uint32_t n = m_description.elements();
  Resize(n);
  const std::uint64_t held = std::min<std::uint64_t>({n, signal.memory().size(), available()});
  if (held)
    std::memcpy(m_samples->data(), signal.begin(), held * sizeof(float));
  TakeHeader(signal);
  return *this;
}

bool TobrekkSigCurve::_description_eq(const CMeasuringResultBaseInterface& other) const {
  const auto* curve = dynamic_cast<const TobrekkSigCurve*>(&other);
  return curve && m_description == curve->m_description;
}

void TobrekkSigCurve::SetUnits(const CMeasuringUnitInterface& x, const CMeasuringUnitInterface& y) {
  m_description.X(0).Unit() = x;
  m_description.Y(0).Unit() = y;
}

std::uint64_t TobrekkSigCurve::available() const {
  return m_samples ? std::min<std::uint64_t>(m_size, m_samples->size()) : 0;
}

const float* TobrekkSigCurve::begin() const {
  return m_size && m_samples && m_samples->size() ? m_samples->data() : nullptr;
}

const float* TobrekkSigCurve::end() const {
  const float* first = begin();
  return first ? first + available() : nullptr;
}

float* TobrekkSigCurve::data() {
  touch();
  return m_size && m_samples->size() ? m_samples->data() : nullptr;
}

void TobrekkSigCurve::touch() { TobrekkDetachSamples(m_samples); }

bool TobrekkSigCurve::FitTogether(const TobrekkSigCurve& other) const {
  return m_size == other.m_size && m_description.XDims() == other.m_description.XDims() &&
         delta(0) == other.delta(0);
}

bool TobrekkSigCurve::AddData(const TobrekkSigCurve& other, float x) { return Average(other, x, false); }

bool TobrekkSigCurve::AddSquaredData(const TobrekkSigCurve& other, float x) { return Average(other, x, true); }

bool TobrekkSigCurve::Average(const TobrekkSigCurve& other, float x, bool squared) {
  if (!FitTogether(other))
    return false;
  touch();
  const std::uint64_t n = std::min(available(), other.available());
  if (n)
    TobrekkAverageStep(m_samples->data(), other.m_samples->data(), n, x, squared);
  return true;
}

TobrekkSigCurve& TobrekkSigCurve::operator+=(const TobrekkSigCurve& other) {
  if (!FitTogether(other))
    return *this;
  touch();
  const std::uint64_t n = std::min(available(), other.available());
  if (n)
    DVL::VectorAddVector(m_samples->data(), 1, other.m_samples->data(), 1, n, 1.0f);
  return *this;
}

TobrekkSigCurve& TobrekkSigCurve::operator/=(float x) {
  touch();
  const std::uint64_t n = available();
  if (!n)
    return *this;
  if (x == 0.0f)
    std::fill_n(m_samples->data(), n, 0.0f);
  else
    DVL::MulFloat(m_samples->data(), n, 1.0f / x);
  return *this;
}

void TobrekkSigCurve::Resize(std::uint32_t n) {
  touch();
  m_samples->alloc(n);
  m_size = n;
}

void TobrekkSigCurve::ZeroData(std::uint32_t n) {
  Resize(n);
  if (const std::uint64_t held = available())
    std::fill_n(m_samples->data(), held, 0.0f);
}

void TobrekkSigCurve::ZeroData(const TobrekkSigCurve& other) {
  const CDescription description = other.m_description;  // other may be this curve
  ZeroData(other.m_size);
  m_description = description;
}

void TobrekkSigCurve::ImportData(const float* p, std::uint32_t n, float delta, const CMeasuringUnit& xUnit,
                                 const CMeasuringUnit& yUnit) {
  Resize(n);
  if (p && available())
    std::memmove(m_samples->data(), p, available() * sizeof(float));
  sigcurve::OneAxis(m_description);
  m_description.X(0).Len(n);
  m_description.X(0).Delta(delta);
  SetUnits(xUnit, yUnit);
}
