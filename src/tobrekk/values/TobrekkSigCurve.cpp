#include "tobrekk/values/TobrekkSigCurve.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "hovrandi/VectorKernels.h"

const std::uint32_t TobrekkSigCurve::s_version = 1;

namespace sigcurve {

void OneAxis(CDescriptionInterface& description) {
  description.XDims(1);
  description.YDims(1);
}

// The shared objects below are never destroyed: curves in static tables may
// let go of them after they would be.

// The description of a fresh curve: one axis and one channel.
const std::shared_ptr<const CDescription>& Blank() {
  static const auto* blank = new std::shared_ptr<const CDescription>([] {
    auto description = std::make_shared<CDescription>();
    OneAxis(*description);
    return description;
  }());
  return *blank;
}

// The buffer of a fresh curve: empty, and shared until the curve's first write.
const TobrekkSamples& NoSamples() {
  static const auto* none = new TobrekkSamples(TobrekkNewSamples(0));
  return *none;
}

// Curve blocks read in a row mostly describe the same axis (a curve and its
// square, one learned curve after the other) and are read into curves of one
// description, the blank one: the last description read is kept with what it
// was made of, and shared with the next block made of the same.
struct SLastRead {
  std::shared_ptr<const CDescription> source;
  std::uint32_t count = 0;
  float step = 0.0f;
  SMeasuringUnitPOD xUnit{};
  SMeasuringUnitPOD yUnit{};
  std::shared_ptr<const CDescription> read;
};

bool Same(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// source with a single axis of count samples, the step and the units: the
// bytes Len, Delta and the unit assignments write.
std::shared_ptr<const CDescription> Described(const std::shared_ptr<const CDescription>& source,
                                              std::uint32_t count, float step, const SMeasuringUnitPOD& xUnit,
                                              const SMeasuringUnitPOD& yUnit) {
  static auto* lock = new std::mutex;
  static auto* last = new SLastRead;
  const std::lock_guard<std::mutex> hold(*lock);
  if (last->read && last->source == source && last->count == count && Same(&last->step, &step, sizeof step) &&
      Same(&last->xUnit, &xUnit, sizeof xUnit) && Same(&last->yUnit, &yUnit, sizeof yUnit))
    return last->read;
  SDescriptionPOD pod = source->pod();
  pod.XDims = 1;
  pod.YDims = 1;
  pod.X[0].Length = count;
  pod.X[0].BeginIdx = 0;
  pod.X[0].EndIdx = count;
  pod.X[0].Delta = step;
  pod.X[0].Channel.Unit = xUnit;
  pod.Y[0].Channel.Unit = yUnit;
  if (!last->read || !Same(&last->read->pod(), &pod, sizeof pod))
    last->read = std::make_shared<CDescription>(pod);
  last->source = source;
  last->count = count;
  last->step = step;
  last->xUnit = xUnit;
  last->yUnit = yUnit;
  return last->read;
}

}  // namespace sigcurve

TobrekkSigCurve::TobrekkSigCurve() : m_description(sigcurve::Blank()), m_samples(sigcurve::NoSamples()) {}

TobrekkSigCurve::TobrekkSigCurve(const float* p, const CDescriptionInterface& description)
    : m_size(description.elements()), m_description(std::make_shared<CDescription>(description)),
      m_samples(TobrekkNewSamples(m_size, p)) {
  if (!p && m_samples->size())
    std::fill_n(m_samples->data(), m_samples->size(), 0.0f);
}

TobrekkSigCurve::TobrekkSigCurve(TobrekkSamples samples, const CDescriptionInterface& description)
    : m_size(description.elements()), m_description(std::make_shared<CDescription>(description)),
      m_samples(std::move(samples)) {}

TobrekkSigCurve::TobrekkSigCurve(const CSignalieee32& signal)
    : QValueStoreItemBase(signal), m_size(signal.description().elements()),
      m_description(std::make_shared<CDescription>(signal.description())) {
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
  m_description = std::make_shared<CDescription>(signal.description());
  const std::uint32_t n = m_description->elements();
  Resize(n);
  const std::uint64_t held = std::min<std::uint64_t>({n, signal.memory().size(), available()});
  if (held)
    std::memcpy(m_samples->data(), signal.begin(), held * sizeof(float));
  TakeHeader(signal);
  return *this;
}

bool TobrekkSigCurve::_description_eq(const CMeasuringResultBaseInterface& other) const {
  const auto* curve = dynamic_cast<const TobrekkSigCurve*>(&other);
  return curve && *m_description == *curve->m_description;
}

CDescription& TobrekkSigCurve::EditDescription() {
  if (m_description.use_count() != 1)
    m_description = std::make_shared<CDescription>(*m_description);
  // Every description a curve holds was made as a changeable object.
  return const_cast<CDescription&>(*m_description);
}

void TobrekkSigCurve::DescribeBlock(std::uint32_t count, float step, const CMeasuringUnitInterface& xUnit,
                                    const CMeasuringUnitInterface& yUnit) {
  m_description = sigcurve::Described(m_description, count, step, *xUnit.pod_ptr(), *yUnit.pod_ptr());
}

void TobrekkSigCurve::SetUnits(const CMeasuringUnitInterface& x, const CMeasuringUnitInterface& y) {
  CDescription& description = EditDescription();
  description.X(0).Unit() = x;
  description.Y(0).Unit() = y;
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
  return m_size == other.m_size && m_description->XDims() == other.m_description->XDims() &&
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
  const std::shared_ptr<const CDescription> description = other.m_description;  // other may be this curve
  ZeroData(other.m_size);
  m_description = description;
}

void TobrekkSigCurve::ImportData(const float* p, std::uint32_t n, float delta, const CMeasuringUnit& xUnit,
                                 const CMeasuringUnit& yUnit) {
  Resize(n);
  if (p && available())
    std::memmove(m_samples->data(), p, available() * sizeof(float));
  CDescription& description = EditDescription();
  sigcurve::OneAxis(description);
  description.X(0).Len(n);
  description.X(0).Delta(delta);
  SetUnits(xUnit, yUnit);
}
