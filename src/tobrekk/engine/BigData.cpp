/*
 * Copies measurement results from stores and display items into value objects holding their own
 * samples, units and limits, and carries them between clients and a responder. A client's request
 * goes from CAlien::send to the responder held in one static pointer, and the reply comes back
 * through send_response or send_errorlist, which deliver only to clients still in the registry.
 * The generator functions flatten a response into a count and a pointer to plain elements.
 * CSpaceElevatorModuleBase makes itself the responder when constructed and turns sequencer events
 * into broadcasts to the registered clients.
 */
#include "tobrekk/engine/BigData.h"

#include <algorithm>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "undrava/Description.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

template class CInstanceRegistry<big_data::CAlien>;

namespace big_data {

namespace {

// A one-dimensional float signal of these samples.
CSignalieee32 Signal(const float* samples, std::size_t n, float delta, float start, const CMeasuringUnit& xUnit,
                     const CMeasuringUnit& yUnit) {
  // The description must be complete before the signal is built from it: X(0).Len gives the signal
  // the n elements that the copy below fills. With n = 0 the copy touches nothing, so a null
  // samples pointer is allowed then.
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(static_cast<std::uint32_t>(n));
  d.X(0).Delta(delta);
  d.X(0).Start(start);
  d.X(0).Unit() = xUnit;
  d.Y(0).Unit() = yUnit;
  d.Y(0).AppSigId(-1);
  CSignalieee32 s(d);
  std::copy(samples, samples + n, s.begin());
  return s;
}

std::vector<float> Samples(const CSignalieee32& s, std::size_t n) {
  // Asking for more than the signal holds yields just what is there, so callers can pass the
  // length they would like.
  n = std::min<std::size_t>(n, s.elements());
  return std::vector<float>(s.begin(), s.begin() + n);
}

// Row i of a 3-D display item: its position, then its x values.
std::vector<float> PositionedRow(const CVisData3dObject& item, std::uint64_t i) {
  // This is the row layout of CVectorTrack: element 0 is the position and the samples start at
  // element 1, hence XLen() + 1. CVectorTrack::To_CSignalieee32 relies on it.
  std::vector<float> row;
  row.reserve(item.XLen() + 1);
  row.push_back(item.Position(i));
  const float* values = item.Vector(i);
  row.insert(row.end(), values, values + item.XLen());
  return row;
}

}  // namespace

// Stands in where the source supplies no unit, as in receipts or for the second axis of a
// one-dimensional curve.
CMeasuringUnit PlainUnit() { return CMeasuringUnit(cuNone, 0, 1, 1.0f, ufNone); }

CBigDataResultBase::~CBigDataResultBase() = default;

// ---- CScalar

CScalar::CScalar(const float& value, const float& limit, const CMeasuringUnit& unit)
    : m_Value(value), m_Unit(unit), m_Limits{limit}, m_LimitKind{QVLimitBase::eval_limit} {}

CScalar::CScalar(const CMeasuringResultLimitScalar& s, const eval_mode_t& m) : m_Value(s.Value()), m_Unit(s.Unit()) {
  // A mode of 0 or below stores neither limit nor kind, so both lists stay empty together. Above 0
  // the kind is the mode passed in, not the limit type of the source.
  if (m > 0) {
    m_Limits = {s.StdLimit()};
    m_LimitKind = {m};
  }
}

CMeasuringResultLimitScalar CScalar::To_CMeasuringResultLimitScalar() const {
  CMeasuringResultLimitScalar s(m_Value);
  s.Unit() = m_Unit;
  const std::size_t n = std::min<std::size_t>(CMeasuringResultLimitScalar::kLimits, m_Limits.size());
  // Every limit slot is written. With one stored limit, slot 0 receives it as upper_limit and each
  // further slot gets 0.0 and no_direction; stored limits beyond kLimits are dropped. m_LimitKind
  // plays no part here.
  for (std::size_t i = 0; i < CMeasuringResultLimitScalar::kLimits; ++i) {
    s.Limit()[i] = i < n ? m_Limits[i] : 0.0f;
    s.Limit_Type()[i] = i < n ? QVLimitBase::upper_limit : QVLimitBase::no_direction;
  }
  return s;
}

// ---- CScalarTrack

namespace {

// The x position of a cell, or 0 when it has none.
float PositionOf(const CTriggerStore::CInterval& interval, std::int64_t cell, int dimension) {
  float position = 0.0f;
  // The test for a negative dimension has to come first: cast to unsigned, -1 would become a huge
  // index.
  if (dimension < 0 || !CTriggerStore::position(interval, cell, static_cast<unsigned>(dimension), position))
    return 0.0f;
  return position;
}

}  // namespace

CScalarTrack::CScalarTrack(const QValueStoreTrackItem<CMeasuringResultLimitScalar>& track,
                           const CTriggerStore::CInterval& interval, int dimension, const eval_mode_t& m)
    : m_Pos_Unit(track.PositionUnit()), m_Unit(track.ValueUnit()) {
  points_t limits;
  for (const auto& [cell, point] : track.Points()) {
    const float position = PositionOf(interval, cell, dimension);
    m_Values.emplace_back(position, point.Value());
    // Cells without a limit direction add a value but no limit point, so the limit list can be
    // shorter than m_Values. Three cells, the middle one without a limit, give three values and
    // two limit points. Match them by position, not by index.
    if (point.StdLimitType() != QVLimitBase::no_direction) limits.emplace_back(position, point.StdLimit());
  }
  // An empty limit list is not stored, so a track without limits leaves m_Limits and m_LimitKind
  // both empty.
  if (!limits.empty()) {
    m_Limits.push_back(std::move(limits));
    m_LimitKind.push_back(m);
  }
}

CScalarTrack::CScalarTrack(const CVisDataPolygon& values, const CVisDataPolygon& limit)
    : m_Pos_Unit(values.XUnit()), m_Unit(values.YUnit()) {
  for (std::uint64_t i = 0; i < values.NPoints(); ++i) m_Values.emplace_back(values.Point(i), values.Value(i));
  if (limit.NPoints() > 0) {
    points_t points;
    // The limit polygon keeps its own x positions and number of points; nothing aligns it with the
    // values.
    for (std::uint64_t i = 0; i < limit.NPoints(); ++i) points.emplace_back(limit.Point(i), limit.Value(i));
    m_Limits.push_back(std::move(points));
    m_LimitKind = {QVLimitBase::eval_limit};
  }
}

// ---- CVector

CVector::CVector(const CMeasuringResultLimitCurve& c, const eval_mode_t& m)
    : m_Delta(c.description().X(0).Delta()),
      m_Zero(0.0f),
      m_Values(Samples(c, c.elements())),
      m_Delta_Unit(c.description().X(0).Unit()),
      m_Unit(c.description().Y(0).Unit()) {
  if (m > 0) {
    // A shorter limit gives a shorter limit list; nothing is read past it.
    std::vector<float> limit;
    // Only the first limit curve is used. If there is none, an empty list is still stored, so that
    // m_Limits and m_LimitKind keep one entry each.
    if (!c.Limit().empty()) limit = Samples(c.Limit().front().Curve(), m_Values.size());
    m_Limits.push_back(std::move(limit));
    m_LimitKind = {m};
  }
}

CVector::CVector(const CVisDataVector& values, const CVisDataVector& limit)
    : m_Delta(values.XDelta()), m_Zero(values.XRange().first), m_Delta_Unit(values.XUnit()), m_Unit(values.YUnit()) {
  m_Values.reserve(values.DLen());
  for (std::uint64_t i = 0; i < values.DLen(); ++i) m_Values.push_back(values[i]);
  if (limit.DLen() > 0) {
    std::vector<float> l;
    // The limit is cut to the length of the values: 100 values with a limit of 120 points keep 100
    // limit points, while a limit of 80 points stays at 80.
    const std::uint64_t n = std::min(values.DLen(), limit.DLen());
    for (std::uint64_t i = 0; i < n; ++i) l.push_back(limit[i]);
    m_Limits.push_back(std::move(l));
    m_LimitKind = {QVLimitBase::eval_limit};
  }
}

CVector::CVector(float delta, float zero, std::vector<float> values, const CMeasuringUnit& deltaUnit,
                 const CMeasuringUnit& unit, std::list<std::vector<float>> limits, limit_kinds_t limitKinds)
    : m_Delta(delta),
      m_Zero(zero),
      m_Values(std::move(values)),
      m_Delta_Unit(deltaUnit),
      m_Unit(unit),
      m_Limits(std::move(limits)),
      m_LimitKind(std::move(limitKinds)) {}

// The signal carries samples, axis and units; the limits stay behind.
CSignalieee32 CVector::To_CSignalieee32() const {
  return Signal(m_Values.data(), m_Values.size(), m_Delta, m_Zero, m_Delta_Unit, m_Unit);
}

// ---- CVectorTrack

CVectorTrack::CVectorTrack(const QValueStoreTrackItem<CMeasuringResultLimitCurve>& track,
                           const CTriggerStore::CInterval& interval, int dimension) {
  // An empty track has no first point to take the axis and units from, so the members keep their
  // defaults.
  if (track.Points().empty()) return;
  const CMeasuringResultLimitCurve& first = track.Points().begin()->second;
  m_Element_Delta = first.description().X(0).Delta();
  m_Element_Zero = 0.0f;
  m_Pos_Unit = track.PositionUnit();
  m_Element_Delta_Unit = first.description().X(0).Unit();
  m_Unit = first.description().Y(0).Unit();
  const std::size_t n = first.elements();
  for (const auto& [cell, point] : track.Points()) {
    // The first point fixes the length of every row. If it has 4 elements, each row has 5 floats;
    // a later point with 3 elements gives its position, its 3 samples and a closing 0.0, and one
    // with 6 loses its last 2.
    std::vector<float> row(n + 1, 0.0f);
    row[0] = PositionOf(interval, cell, dimension);
    const std::size_t available = std::min<std::size_t>(n, point.elements());
    std::copy(point.begin(), point.begin() + available, row.begin() + 1);
    m_Values.push_back(std::move(row));
  }
}

CVectorTrack::CVectorTrack(const CVisDataArray& a)
    : m_Element_Delta(a.XDelta()),
      m_Element_Zero(a.XRange().first),
      m_Pos_Unit(a.YUnit()),
      m_Element_Delta_Unit(a.XUnit()),
      m_Unit(a.ZUnit()) {
  for (std::uint64_t i = 0; i < a.ALen(); ++i) {
    m_Values.push_back(PositionedRow(a, i));
  }
}

CVectorTrack::CVectorTrack(const CVisDataGrid& g)
    : m_Element_Delta(g.YDelta()),
      m_Element_Zero(g.YRange().first),
      m_Pos_Unit(g.YUnit()),
      m_Element_Delta_Unit(g.XUnit()),
      m_Unit(g.ZUnit()) {
  for (std::uint64_t j = 0; j < g.YLen(); ++j) {
    m_Values.push_back(PositionedRow(g, j));
  }
}

CSignalieee32 CVectorTrack::To_CSignalieee32(std::size_t row) const {
  // A row index past the end gives a default-constructed signal, without axis or units.
  if (row >= m_Values.size()) return CSignalieee32();
  const std::vector<float>& r = *std::next(m_Values.begin(), static_cast<std::ptrdiff_t>(row));
  // Without this check, r.size() - 1 would wrap around for an empty row. For other rows the
  // leading position is skipped, so a row of 5 floats becomes a signal of 4 samples.
  if (r.empty()) return Signal(nullptr, 0, m_Element_Delta, m_Element_Zero, m_Element_Delta_Unit, m_Unit);
  return Signal(r.data() + 1, r.size() - 1, m_Element_Delta, m_Element_Zero, m_Element_Delta_Unit, m_Unit);
}

// ---- CVectorVector

CVectorVector::CVectorVector(const CMeasuringResultLimitCurve& c)
    : m_Element_Delta(c.description().X(0).Delta()),
      m_Element_Zero(0.0f),
      m_Delta(c.description().XDims() > 1 ? c.description().X(1).Delta() : 0.0f),
      m_Zero(0.0f),
      m_Element_Delta_Unit(c.description().X(0).Unit()),
      m_Delta_Unit(c.description().XDims() > 1 ? CMeasuringUnit(c.description().X(1).Unit()) : PlainUnit()),
      m_Unit(c.description().Y(0).Unit()) {
  // A one-dimensional curve has no rows. The initialisers above make the same test, so X(1) is
  // read only when that dimension exists.
  if (c.description().XDims() < 2) return;
  const std::size_t rowLength = c.description().X(0).Len();
  const std::size_t rows = c.description().X(1).Len();
  const std::size_t available = c.elements();
  const float* samples = c.begin();
  // Only complete rows are taken. With a row length of 4, 3 rows and 10 available samples, rows 0
  // and 1 end at 4 and 8 and are copied; row 2 would end at 12 and is left out.
  for (std::size_t r = 0; r < rows && (r + 1) * rowLength <= available; ++r)
    m_Values.emplace_back(samples + r * rowLength, samples + (r + 1) * rowLength);
}

CVectorVector::CVectorVector(const CVisDataGrid& g)
    : m_Element_Delta(g.XDelta()),
      m_Element_Zero(g.XRange().first),
      m_Delta(g.YDelta()),
      m_Zero(g.YRange().first),
      m_Element_Delta_Unit(g.XUnit()),
      m_Delta_Unit(g.YUnit()),
      m_Unit(g.ZUnit()) {
  // Unlike the rows of CVectorTrack, these hold samples only; a row's place follows from its index
  // with m_Zero and m_Delta.
  for (std::uint64_t j = 0; j < g.YLen(); ++j) {
    const float* values = g.Vector(j);
    m_Values.emplace_back(values, values + g.XLen());
  }
}

CVectorVector::CVectorVector(float elementDelta, float elementZero, float delta, float zero, rows_t values,
                             const CMeasuringUnit& elementDeltaUnit, const CMeasuringUnit& deltaUnit,
                             const CMeasuringUnit& unit)
    : m_Element_Delta(elementDelta),
      m_Element_Zero(elementZero),
      m_Delta(delta),
      m_Zero(zero),
      m_Values(std::move(values)),
      m_Element_Delta_Unit(elementDeltaUnit),
      m_Delta_Unit(deltaUnit),
      m_Unit(unit) {}

CSignalieee32 CVectorVector::To_CSignalieee32() const { return CSignalieee32(); }

// ---- CError

CError::CError(ErrorElement&& element) : ErrorElement(static_cast<const ErrorElement&>(element)) {}

// A named rvalue reference is an lvalue, so the ErrorElement part is copied; only the text is
// moved. The clear leaves the source with an empty text.
CError::CError(CError&& other) noexcept : ErrorElement(other) {
  text = std::move(other.text);
  other.text.clear();
}

CError& CError::operator=(CError&& other) noexcept {
  // On self-assignment the clear below would erase the object's own text.
  if (this == &other) return *this;
  ErrorElement::operator=(other);
  text = std::move(other.text);
  other.text.clear();
  return *this;
}

// ---- proxies and receipts

Response CAlien::response::proxy::generator(const response& r) {
  // The returned Response points into m_elements, so it holds only until the next call or the end
  // of the proxy. The results themselves still belong to r, which must outlive the use of the
  // elements.
  m_elements.clear();
  m_elements.reserve(r.entries.size());
  for (const auto& [key, result] : r.entries) {
    ResponseElement e;
    e.key = key;
    const CBigDataResultBase* p = result.get();
    // The casts sort the result by its dynamic type: a pointer of a type that does not fit becomes
    // null. A null result keeps its key and gets five null pointers.
    e.scalar = dynamic_cast<const CScalar*>(p);
    e.vector = dynamic_cast<const CVector*>(p);
    e.scalar_track = dynamic_cast<const CScalarTrack*>(p);
    e.vector_track = dynamic_cast<const CVectorTrack*>(p);
    e.vector_vector = dynamic_cast<const CVectorVector*>(p);
    m_elements.push_back(std::move(e));
  }
  return Response{static_cast<std::uint32_t>(m_elements.size()), m_elements.empty() ? nullptr : m_elements.data()};
}

ResponseError CAlien::response_errorlist::proxy::generator(const response_errorlist& list) {
  m_elements.clear();
  m_elements.reserve(list.entries.size());
  for (const auto& [key, error] : list.entries) {
    ResponseErrorElement e;
    e.key = key;
    // A null error still sends its key, with the error left as the element was constructed.
    if (error) e.error = *error;
    m_elements.push_back(std::move(e));
  }
  return ResponseError{static_cast<std::uint32_t>(m_elements.size()),
                       m_elements.empty() ? nullptr : m_elements.data()};
}

CAlien::receipt::receipt(const AlienError& errors, bool isAccepted) : accepted(isAccepted) {
  // With a null element array the count is ignored: the receipt has its accepted flag and no
  // entries.
  if (!errors.elements) return;
  entries.reserve(errors.count);
  for (std::uint32_t i = 0; i < errors.count; ++i) {
    const AlienErrorElement& e = errors.elements[i];
    entries.emplace_back(e.key, TobrekkStoreError(e.code, PlainUnit(), e.value, e.limit, e.average, PlainUnit(),
                                                  e.position, e.id));
  }
}

// ---- CAlien

CAlien::~CAlien() { CAlienRegistry::Release(*this); }

void CAlien::signal(const event&) {}

// Without a responder the request is dropped and the client receives nothing, not even an error.
void CAlien::send(const request& r) {
  if (CAlienRegistry::responder* responder = CAlienRegistry::Responder()) responder->answer_request(*this, r);
}

void CAlien::send_error_request() {
  if (CAlienRegistry::responder* responder = CAlienRegistry::Responder()) responder->answer_error_request(*this);
}

void CAlien::receive_errorlist(const response_errorlist&) {}

void CAlien::answer(const receipt& r) {
  // A refused receipt leaves the errors standing; an accepted one dismisses them, provided the
  // store exists.
  if (!r.accepted) return;
  if (CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1)) shop->DismissErrors(false);
}

// ---- CAlienRegistry

CAlienRegistry::responder* CAlienRegistry::m_responder = nullptr;

void CAlienRegistry::Register(CAlien& client) { CInstanceRegistry<CAlien>::Object().Eintragen(&client); }
// Also called by the CAlien destructor, so a destroyed client does not stay in the registry.
void CAlienRegistry::Release(CAlien& client) { CInstanceRegistry<CAlien>::Object().Austragen(&client); }
bool CAlienRegistry::IsRegistered(const CAlien& client) { return CInstanceRegistry<CAlien>::Object().Enthaelt(&client); }

// Returns the previous responder. The pointer does not own its target, which is why the
// destructors of responder and CSpaceElevatorModuleBase reset it.
CAlienRegistry::responder* CAlienRegistry::Responder(responder* r) { return std::exchange(m_responder, r); }
CAlienRegistry::responder* CAlienRegistry::Responder() { return m_responder; }

CAlienRegistry::responder::~responder() { CAlienRegistry::Responder(nullptr); }

void CAlienRegistry::responder::broadcast(const CAlien::event& e) {
  // A copy: a client may register or release others from its signal.
  const std::set<CAlien*> clients = CInstanceRegistry<CAlien>::Object().Objekte();
  for (CAlien* client : clients) {
    // The copy may still name a client that an earlier signal released, so each one is looked up
    // again before its call. If A's signal releases B, B is skipped; a client registered during
    // the loop is not in the copy and misses this event.
    if (IsRegistered(*client)) client->signal(e);
  }
}

void CAlienRegistry::responder::answer_error_request(CAlien&) {}

void CAlienRegistry::responder::send_errorlist(CAlien& client, const CAlien::response_errorlist& list) {
  if (IsRegistered(client)) client.receive_errorlist(list);
}

// The client may have been released between its request and this reply; the response is then
// dropped without notice.
void CAlienRegistry::responder::send_response(CAlien& client, const CAlien::response& r) {
  if (IsRegistered(client)) client.receive(r);
}

}  // namespace big_data

// ---- CSpaceElevatorModuleBase

IMPLEMENT_DYNAMIC(CSpaceElevatorModuleBase, CSpecialModeClient)

CSpaceElevatorModuleBase::CSpaceElevatorModuleBase() : m_params(nullptr) { big_data::CAlienRegistry::Responder(this); }

CSpaceElevatorModuleBase::~CSpaceElevatorModuleBase() { big_data::CAlienRegistry::Responder(nullptr); }

void CSpaceElevatorModuleBase::signal(Tobrekk::sequencer_events_t event, int mode) {
  big_data::CAlien::event e;
  e.Event = event;
  // The mode number is turned into a name only for the begin and end of a mode; for other events
  // ModeName stays as constructed and mode is ignored.
  if (event == Tobrekk::begin_mode || event == Tobrekk::end_mode) e.ModeName = m_params.ModeName(mode);
  broadcast(e);
}
