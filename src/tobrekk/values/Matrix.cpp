#include "tobrekk/values/Matrix.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "hovrandi/VectorKernels.h"

const std::uint32_t QMatrix::s_version = 1;
const std::uint32_t QLimitMatrix::s_version = 1;

namespace matrix {

void TwoAxes(CDescriptionInterface& description) {
  description.XDims(2);
  description.YDims(1);
}

bool ShapesFit(const CDescriptionInterface& a, const CDescriptionInterface& b) {
  return a.X(0).Len() == b.X(0).Len() && a.X(0).Delta() == b.X(0).Delta() && a.X(1).Len() == b.X(1).Len() &&
         a.X(1).Delta() == b.X(1).Delta();
}

std::uint64_t Held(const TobrekkSamples& samples) { return samples ? samples->size() : 0; }

// A private copy when the buffer is shared; a buffer at all when there is none.
void Zero(TobrekkSamples& samples) {
  if (Held(samples))
    std::fill_n(samples->data(), samples->size(), 0.0f);
}

// Keeps the description and the buffer consistent: lengths set, buffer sized.
void Size(CDescriptionInterface& description, TobrekkSamples& samples, std::uint32_t length0,
          std::uint32_t length1) {
  description.X(0).Len(length0);
  description.X(1).Len(length1);
  samples->alloc(static_cast<std::uint64_t>(length0) * length1);
}

}  // namespace matrix

// ---- QMatrix

QMatrix::QMatrix() : m_samples(TobrekkNewSamples(0)) { matrix::TwoAxes(m_description); }

QMatrix::QMatrix(const float* p, const CDescriptionInterface& description)
    : m_description(description), m_samples(TobrekkNewSamples(description.elements(), p)) {
  if (!p)
    matrix::Zero(m_samples);
}

QMatrix::QMatrix(TobrekkSamples samples, const CDescriptionInterface& description)
    : m_description(description), m_samples(std::move(samples)) {}

QMatrix::QMatrix(const CSignalieee32& signal)
    : QValueStoreItemBase(signal), m_description(signal.description()),
      m_samples(TobrekkNewSamples(signal.description().elements())) {
  matrix::Zero(m_samples);
  const std::uint64_t held = std::min<std::uint64_t>(m_samples->size(), signal.memory().size());
  if (held)
    std::memcpy(m_samples->data(), signal.begin(), held * sizeof(float));
}

QMatrix::QMatrix(const QMatrix& other) = default;

QMatrix::QMatrix(QMatrix&& other) noexcept
    : QValueStoreItemBase(other), m_description(other.m_description), m_samples(std::move(other.m_samples)) {}

QMatrix::~QMatrix() = default;

QMatrix& QMatrix::operator=(const QMatrix& other) = default;

QMatrix& QMatrix::operator=(QMatrix&& other) noexcept {
  if (this != &other) {
    QValueStoreItemBase::operator=(other);
    m_description = other.m_description;
    m_samples = std::move(other.m_samples);
  }
  return *this;
}

QMatrix& QMatrix::operator=(const CSignalieee32& signal) {
  const CDescriptionInterface& source = signal.description();
  if (source.XDims() != 2 || source.YDims() > 1)
    return *this;
  m_description = source;
  Resize(source.X(0).Len(), source.X(1).Len());
  const std::uint64_t held = std::min(m_samples->size(), signal.memory().size());
  if (held)
    std::memcpy(m_samples->data(), signal.begin(), held * sizeof(float));
  TakeHeader(signal);
  return *this;
}

std::uint32_t QMatrix::size() const { return static_cast<std::uint32_t>(matrix::Held(m_samples)); }

std::uint64_t QMatrix::available() const { return std::min(matrix::Held(m_samples), elements()); }

bool QMatrix::_description_eq(const CMeasuringResultBaseInterface& other) const {
  const auto* m = dynamic_cast<const QMatrix*>(&other);
  return m && m_description == m->m_description;
}

void QMatrix::SetUnits(const CMeasuringUnit& x0, const CMeasuringUnit& x1, const CMeasuringUnit& y) {
  m_description.X(0).Unit() = x0;
  m_description.X(1).Unit() = x1;
  m_description.Y(0).Unit() = y;
}

const float* QMatrix::begin() const { return matrix::Held(m_samples) ? m_samples->data() : nullptr; }

const float* QMatrix::end() const {
  const float* first = begin();
  return first ? first + available() : nullptr;
}

float* QMatrix::data() {
  touch();
  return begin() ? m_samples->data() : nullptr;
}

void QMatrix::touch() { TobrekkDetachSamples(m_samples); }

bool QMatrix::FitTogether(const QMatrix& other) const { return matrix::ShapesFit(m_description, other.m_description); }

bool QMatrix::AddData(const QMatrix& other, float x) { return Average(other, x, false); }

bool QMatrix::AddSquaredData(const QMatrix& other, float x) { return Average(other, x, true); }

bool QMatrix::Average(const QMatrix& other, float x, bool squared) {
  if (!FitTogether(other))
    return false;
  touch();
  const std::uint64_t n = std::min(available(), other.available());
  if (n)
    TobrekkAverageStep(m_samples->data(), other.m_samples->data(), n, x, squared);
  return true;
}

void QMatrix::Resize(std::uint32_t length0, std::uint32_t length1) {
  touch();
  matrix::Size(m_description, m_samples, length0, length1);
}

void QMatrix::ZeroData() {
  Resize(dlen(0), dlen(1));
  matrix::Zero(m_samples);
}

void QMatrix::ZeroData(const QMatrix& other) {
  m_description = CDescription(other.m_description);
  ZeroData();
}

void QMatrix::ZeroData(const QLimitMatrix& other) {
  m_description = other.description();
  ZeroData();
}

void QMatrix::ImportData(const float* p, std::uint32_t length0, float delta0, const CMeasuringUnit& unit0,
                         std::uint32_t length1, float delta1, const CMeasuringUnit& unit1,
                         const CMeasuringUnit& yUnit) {
  matrix::TwoAxes(m_description);
  Resize(length0, length1);
  m_description.X(0).Delta(delta0);
  m_description.X(1).Delta(delta1);
  SetUnits(unit0, unit1, yUnit);
  if (p && available())
    std::memmove(m_samples->data(), p, available() * sizeof(float));
}

// ---- QLimitMatrix

QLimitMatrix::QLimitMatrix() : m_matrix(TobrekkNewSamples(0)), m_limit(TobrekkNewSamples(0)) {
  matrix::TwoAxes(m_description);
}

QLimitMatrix::QLimitMatrix(const QMatrix& a, const QMatrix& b)
    : QValueStoreItemBase(a), m_matrix(a.handle()), m_limit(b.handle()), m_description(a.description()) {}

QLimitMatrix::QLimitMatrix(const QMatrix& a)
    : QValueStoreItemBase(a), m_matrix(a.handle()), m_limit(TobrekkNewSamples(a.size())),
      m_description(a.description()) {}

QLimitMatrix::QLimitMatrix(const float* p, std::uint32_t length0, float delta0, std::uint32_t length1, float delta1,
                           limit_type_t type)
    : m_matrix(TobrekkNewSamples(static_cast<std::uint64_t>(length0) * length1, p)),
      m_limit(TobrekkNewSamples(static_cast<std::uint64_t>(length0) * length1)), m_state(type) {
  matrix::TwoAxes(m_description);
  m_description.X(0).Len(length0);
  m_description.X(0).Delta(delta0);
  m_description.X(1).Len(length1);
  m_description.X(1).Delta(delta1);
}

QLimitMatrix::QLimitMatrix(const QLimitMatrix& other) = default;

QLimitMatrix::~QLimitMatrix() = default;

QLimitMatrix& QLimitMatrix::operator=(const QLimitMatrix& other) = default;

QLimitMatrix& QLimitMatrix::operator=(const QMatrix& m) {
  QValueStoreItemBase::operator=(m);
  m_matrix = m.handle();
  m_description = m.description();
  const std::uint64_t n = m.size();
  TobrekkDetachSamples(m_limit);
  m_limit->alloc(n);  // a block never shrinks: values kept where they fit
  ResetMinLimDist();
  m_state = QVLimitBase::no_direction;
  return *this;
}

std::uint32_t QLimitMatrix::size() const { return static_cast<std::uint32_t>(matrix::Held(m_matrix)); }

bool QLimitMatrix::_description_eq(const CMeasuringResultBaseInterface& other) const {
  const auto* m = dynamic_cast<const QLimitMatrix*>(&other);
  return m && m_description == m->m_description;
}

void QLimitMatrix::SetMinLimDist(float distance, std::uint64_t index) {
  m_minDist = distance;
  m_minIndex = index;
  m_minSet = true;
}

void QLimitMatrix::ResetMinLimDist() {
  m_minDist = 0.0f;
  m_minIndex = 0;
  m_minSet = false;
}

const float* QLimitMatrix::MatrixData() const { return matrix::Held(m_matrix) ? m_matrix->data() : nullptr; }

const float* QLimitMatrix::LimitData() const { return matrix::Held(m_limit) ? m_limit->data() : nullptr; }

float* QLimitMatrix::LimitData() {
  touch();
  return matrix::Held(m_limit) ? m_limit->data() : nullptr;
}

QMatrix QLimitMatrix::Matrix() const { return QMatrix(m_matrix ? m_matrix : TobrekkNewSamples(0), m_description); }

QMatrix QLimitMatrix::Limit() const { return QMatrix(m_limit ? m_limit : TobrekkNewSamples(0), m_description); }

void QLimitMatrix::touch() {
  if (!m_matrix || !m_limit || m_matrix.use_count() > 1 || m_limit.use_count() > 1) {
    m_matrix = m_matrix ? TobrekkNewSamples(m_matrix->size(), m_matrix->data()) : TobrekkNewSamples(0);
    m_limit = m_limit ? TobrekkNewSamples(m_limit->size(), m_limit->data()) : TobrekkNewSamples(0);
  }
}

bool QLimitMatrix::FitTogether(const QLimitMatrix& other) const {
  return matrix::ShapesFit(m_description, other.m_description);
}

bool QLimitMatrix::FitTogether(const QMatrix& other) const {
  return matrix::ShapesFit(m_description, other.description());
}

void QLimitMatrix::Resize(std::uint32_t length0, std::uint32_t length1) {
  touch();
  matrix::Size(m_description, m_matrix, length0, length1);
  m_limit->alloc(static_cast<std::uint64_t>(length0) * length1);
}
