// big_data: how the evaluation hands its results to client objects in the
// same process. Plain result types (single values, curves, tracks, 2-D
// curves with their limits, the error list), the client base CAlien, the
// registry of clients with the one process-wide responder, and the request,
// response and receipt records they exchange. Every exchange is a
// synchronous call on the caller's thread; calls come from the GUI thread
// (the sequencer's events are handed to it), so nothing here is locked.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadrimo/SequencerEvents.h"
#include "cadrimo/SpecialModeClient.h"
#include "dovrane/InstanceRegistry.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "pellarin/tables/LimitRecords.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/StoreError.h"
#include "tobrekk/values/TrackItem.h"
#include "undrava/MeasuringUnit.h"
#include "undrava/Signalieee32.h"

class CVisDataArray;
class CVisDataGrid;
class CVisDataPolygon;
class CVisDataVector;

namespace big_data {

// The names of the six key elements: test step, instrument, channel,
// location, parameter, application signal.
using key_t = std::array<std::wstring, 6>;
using eval_mode_t = QVLimitBase::eval_mode_t;
using limit_kinds_t = std::vector<eval_mode_t>;

// Common unit 0, exponent 0, power 1, reference 1, no flags.
TOBREKK_API CMeasuringUnit PlainUnit();

class TOBREKK_API CBigDataResultBase {
public:
  virtual ~CBigDataResultBase();

protected:
  CBigDataResultBase() = default;
  CBigDataResultBase(const CBigDataResultBase&) = default;
  CBigDataResultBase& operator=(const CBigDataResultBase&) = default;
};

// A getter and a setter of the member's name.
#define BIG_DATA_MEMBER(Type, Name)                   \
public:                                               \
  const Type& Name() const { return m_##Name; }       \
  void Name(Type value) { m_##Name = std::move(value); } \
                                                      \
private:                                              \
  Type m_##Name{};

class TOBREKK_API CScalar : public CBigDataResultBase {
public:
  CScalar() = default;
  CScalar(const float& value, const float& limit, const CMeasuringUnit& unit);
  // With its first limit when the mode evaluates (m > 0).
  CScalar(const CMeasuringResultLimitScalar& s, const eval_mode_t& m);
  CScalar(const CScalar&) = default;
  CScalar(CScalar&&) = default;
  CScalar& operator=(const CScalar&) = default;
  CScalar& operator=(CScalar&&) = default;

  // The first eight limits as upper limits.
  CMeasuringResultLimitScalar To_CMeasuringResultLimitScalar() const;

  BIG_DATA_MEMBER(float, Value)
  BIG_DATA_MEMBER(CMeasuringUnit, Unit)
  BIG_DATA_MEMBER(std::vector<float>, Limits)
  BIG_DATA_MEMBER(limit_kinds_t, LimitKind)
};

class TOBREKK_API CScalarTrack : public CBigDataResultBase {
public:
  using points_t = std::vector<std::pair<float, float>>;  // (position, value)

  CScalarTrack() = default;
  // Positions on the trigger axis of the dimension (0 where none can be
  // computed); the first limits of the points that have one, in one list.
  CScalarTrack(const QValueStoreTrackItem<CMeasuringResultLimitScalar>& track, const CTriggerStore::CInterval& interval,
               int dimension, const eval_mode_t& m);
  CScalarTrack(const CVisDataPolygon& values, const CVisDataPolygon& limit);
  CScalarTrack(const CScalarTrack&) = default;
  CScalarTrack(CScalarTrack&&) = default;
  CScalarTrack& operator=(const CScalarTrack&) = default;
  CScalarTrack& operator=(CScalarTrack&&) = default;

  BIG_DATA_MEMBER(points_t, Values)
  BIG_DATA_MEMBER(CMeasuringUnit, Pos_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Unit)
  BIG_DATA_MEMBER(std::list<points_t>, Limits)
  BIG_DATA_MEMBER(limit_kinds_t, LimitKind)
};

class TOBREKK_API CVector : public CBigDataResultBase {
public:
  CVector() = default;
  CVector(const CMeasuringResultLimitCurve& c, const eval_mode_t& m);
  CVector(const CVisDataVector& values, const CVisDataVector& limit);
  CVector(float delta, float zero, std::vector<float> values, const CMeasuringUnit& deltaUnit,
          const CMeasuringUnit& unit, std::list<std::vector<float>> limits, limit_kinds_t limitKinds);
  CVector(const CVector&) = default;
  CVector(CVector&&) = default;
  CVector& operator=(const CVector&) = default;
  CVector& operator=(CVector&&) = default;

  CSignalieee32 To_CSignalieee32() const;

  BIG_DATA_MEMBER(float, Delta)
  BIG_DATA_MEMBER(float, Zero)
  BIG_DATA_MEMBER(std::vector<float>, Values)
  BIG_DATA_MEMBER(CMeasuringUnit, Delta_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Unit)
  BIG_DATA_MEMBER(std::list<std::vector<float>>, Limits)
  BIG_DATA_MEMBER(limit_kinds_t, LimitKind)
};

// Each row: the track position, then the values.
class TOBREKK_API CVectorTrack : public CBigDataResultBase {
public:
  CVectorTrack() = default;
  // Rows as long as the first point's curve; a shorter point is padded with 0.
  CVectorTrack(const QValueStoreTrackItem<CMeasuringResultLimitCurve>& track, const CTriggerStore::CInterval& interval,
               int dimension);
  CVectorTrack(const CVisDataArray& a);
  // One row per y cell: the cell's y position, then its x values.
  CVectorTrack(const CVisDataGrid& g);
  CVectorTrack(const CVectorTrack&) = default;
  CVectorTrack(CVectorTrack&&) = default;
  CVectorTrack& operator=(const CVectorTrack&) = default;
  CVectorTrack& operator=(CVectorTrack&&) = default;

  // The row's values without its position; an empty signal past the rows.
  CSignalieee32 To_CSignalieee32(std::size_t row) const;

  BIG_DATA_MEMBER(float, Element_Delta)
  BIG_DATA_MEMBER(float, Element_Zero)
  BIG_DATA_MEMBER(std::list<std::vector<float>>, Values)
  BIG_DATA_MEMBER(CMeasuringUnit, Pos_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Element_Delta_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Unit)
};

// One row per step of the second axis.
class TOBREKK_API CVectorVector : public CBigDataResultBase {
public:
  using rows_t = std::list<std::vector<float>>;

  CVectorVector() = default;
  // A curve of two x dimensions; no limits.
  CVectorVector(const CMeasuringResultLimitCurve& c);
  CVectorVector(const CVisDataGrid& g);
  CVectorVector(float elementDelta, float elementZero, float delta, float zero, rows_t values,
                const CMeasuringUnit& elementDeltaUnit, const CMeasuringUnit& deltaUnit, const CMeasuringUnit& unit);
  CVectorVector(const CVectorVector&) = default;
  CVectorVector(CVectorVector&&) = default;
  CVectorVector& operator=(const CVectorVector&) = default;
  CVectorVector& operator=(CVectorVector&&) = default;

  // Always empty: a 2-D curve has no signal form here.
  CSignalieee32 To_CSignalieee32() const;

  BIG_DATA_MEMBER(float, Element_Delta)
  BIG_DATA_MEMBER(float, Element_Zero)
  BIG_DATA_MEMBER(float, Delta)
  BIG_DATA_MEMBER(float, Zero)

public:
  rows_t Values() const { return m_Values; }  // a copy
  void Values(rows_t value) { m_Values = std::move(value); }

private:
  rows_t m_Values;

  BIG_DATA_MEMBER(CMeasuringUnit, Element_Delta_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Delta_Unit)
  BIG_DATA_MEMBER(CMeasuringUnit, Unit)
};

#undef BIG_DATA_MEMBER

// An entry of the result shop's error list as a client sees it.
struct TOBREKK_API ErrorElement {
  std::int32_t id = -1;
  std::int32_t code = 0;
  std::wstring text;
  std::int32_t record = 0;           // an integer of the error-code record
  std::int32_t severity = 0;
  std::int32_t severity_result = 0;  // CResultShop::TranslateSeverityToResult
  float value = 0.0f;
  float limit = 0.0f;
  float average = 0.0f;
  float position = 0.0f;  // the first position's value
};

class TOBREKK_API CError : public ErrorElement {
public:
  CError() = default;
  // Copies every member; the element stays as it was.
  CError(ErrorElement&& element);
  CError(const CError& other) = default;
  // Takes the text over and leaves the source's empty.
  CError(CError&& other) noexcept;
  CError& operator=(const CError& other) = default;
  CError& operator=(CError&& other) noexcept;
};

// One element of a flat response: exactly one pointer set, by the result's
// type (none for a type unknown here).
struct TOBREKK_API ResponseElement {
  key_t key;
  const CScalar* scalar = nullptr;
  const CVector* vector = nullptr;
  const CScalarTrack* scalar_track = nullptr;
  const CVectorTrack* vector_track = nullptr;
  const CVectorVector* vector_vector = nullptr;
};

// A view: the proxy owns the elements, the response the results.
struct TOBREKK_API Response {
  std::uint32_t count = 0;
  const ResponseElement* elements = nullptr;
};

struct TOBREKK_API ResponseErrorElement {
  key_t key;
  ErrorElement error;
};

struct TOBREKK_API ResponseError {
  std::uint32_t count = 0;
  const ResponseErrorElement* elements = nullptr;
};

struct TOBREKK_API AlienErrorElement {
  key_t key;
  std::int32_t id = -1;
  std::int32_t code = 0;
  float value = 0.0f;
  float limit = 0.0f;
  float average = 0.0f;
  float position = 0.0f;
};

struct TOBREKK_API AlienError {
  std::uint32_t count = 0;
  const AlienErrorElement* elements = nullptr;
};

// A client inside the process. The destructor takes it out of the registry,
// so the responder never calls a client that is gone.
class TOBREKK_API CAlien {
public:
  struct TOBREKK_API event {
    Tobrekk::sequencer_events_t Event = Tobrekk::no_event;
    const wchar_t* ModeName = nullptr;  // only for begin and end of a test step
  };

  struct TOBREKK_API request {
    request() = default;
    explicit request(key_t key) { keys.push_back(std::move(key)); }
    std::vector<key_t> keys;
  };

  struct TOBREKK_API response {
    // A flat copy of one response's pointers for clients that want them so.
    class TOBREKK_API proxy {
    public:
      // Forgets what an earlier call left, so count and elements agree.
      Response generator(const response& r);
      const std::vector<ResponseElement>& elements() const { return m_elements; }

    private:
      std::vector<ResponseElement> m_elements;
    };

    std::vector<std::pair<key_t, std::shared_ptr<CBigDataResultBase>>> entries;
  };

  struct TOBREKK_API response_errorlist {
    class TOBREKK_API proxy {
    public:
      ResponseError generator(const response_errorlist& list);
      const std::vector<ResponseErrorElement>& elements() const { return m_elements; }

    private:
      std::vector<ResponseErrorElement> m_elements;
    };

    std::vector<std::pair<key_t, std::shared_ptr<CError>>> entries;
    bool flag = false;
  };

  struct TOBREKK_API receipt {
    receipt() = default;
    receipt(const AlienError& errors, bool accepted);
    bool accepted = false;
    std::vector<std::pair<key_t, TobrekkStoreError>> entries;
  };

  CAlien() = default;
  CAlien(const CAlien&) = delete;
  CAlien& operator=(const CAlien&) = delete;
  virtual ~CAlien();

  virtual void signal(const event& e);
  // Both ask the responder, when there is one.
  virtual void send(const request& r);
  virtual void send_error_request();
  virtual void receive(const response& r) = 0;
  virtual void receive_errorlist(const response_errorlist& list);
  // An accepted receipt dismisses the errors of the default result shop.
  virtual void answer(const receipt& r);
};

// Static only: the client set and the responder of the process.
class TOBREKK_API CAlienRegistry {
public:
  class TOBREKK_API responder {
  public:
    responder() = default;
    responder(const responder&) = delete;
    responder& operator=(const responder&) = delete;
    // Leaves the process without a responder, also when another had
    // replaced this one.
    virtual ~responder();
    // signal() of every registered client, in the set's order.
    virtual void broadcast(const CAlien::event& e);
    virtual void answer_request(CAlien& client, const CAlien::request& r) = 0;
    virtual void answer_error_request(CAlien& client);
    // Only a registered client receives.
    virtual void send_errorlist(CAlien& client, const CAlien::response_errorlist& list);
    virtual void send_response(CAlien& client, const CAlien::response& r);
  };

  CAlienRegistry() = delete;

  static void Register(CAlien& client);
  static void Release(CAlien& client);
  static bool IsRegistered(const CAlien& client);
  // Returns the previous one.
  static responder* Responder(responder* r);
  static responder* Responder();

private:
  static responder* m_responder;
};

}  // namespace big_data

// The one client set of the process lives in this library.
extern template class TOBREKK_API CInstanceRegistry<big_data::CAlien>;

// The module base of the responder: building it makes it the responder.
class TOBREKK_API CSpaceElevatorModuleBase : public CSpecialModeClient, public big_data::CAlienRegistry::responder {
  DECLARE_DYNAMIC(CSpaceElevatorModuleBase)

public:
  CSpaceElevatorModuleBase();
  ~CSpaceElevatorModuleBase() override;

  // The sequencer's events; begin and end of a test step carry the mode's name.
  void signal(Tobrekk::sequencer_events_t event, int mode);

protected:
  CQtParamInstance m_params;
};
