// The in-process result interface: events reaching the registered clients,
// registration, the responder's life, the flat proxies of a response, the
// conversions of stored results into the plain types and back, the error
// records and the receipt that clears the result shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResultShopSupport.h"
#include "TrackStoreSupport.h"
#include "tobrekk/engine/BigData.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace bigdatatest {

using namespace big_data;

// Records every call it receives, so a test can compare whole histories afterwards. Of a response
// or an error list it keeps the number of entries alone. One pushed 0 therefore means an empty
// answer arrived, while an empty vector means none arrived at all.
class CClient : public CAlien {
public:
  void signal(const event& e) override {
    events.push_back(e.Event);
    // A std::wstring must not be built from a null pointer, so a missing step name is stored as a
    // visible marker.
    names.push_back(e.ModeName ? e.ModeName : L"<null>");
  }
  void receive(const response& r) override { received.push_back(r.entries.size()); }
  void receive_errorlist(const response_errorlist& list) override { errorLists.push_back(list.entries.size()); }

  std::vector<Tobrekk::sequencer_events_t> events;
  std::vector<std::wstring> names;
  std::vector<std::size_t> received;
  std::vector<std::size_t> errorLists;
};

// Answers every request with one scalar per key.
class CElevator : public CSpaceElevatorModuleBase {
public:
  void answer_request(CAlien& client, const CAlien::request& r) override {
    CAlien::response answer;
    for (const key_t& key : r.keys) answer.entries.emplace_back(key, std::make_shared<CScalar>(1.0f, 2.0f, PlainUnit()));
    send_response(client, answer);
  }
  // The empty list still reaches the client as a call, which is what lets a test tell it from
  // silence.
  void answer_error_request(CAlien& client) override { send_errorlist(client, CAlien::response_errorlist()); }
};

// Clears the default shop after each test, before the base fixture is torn down. A test may
// register a shop from its own stack, and a failing ASSERT leaves the test body before any release
// written further down. Without this step the registration would outlive that shop.
class BigData : public resultshoptest::ResultShopTest {
protected:
  void TearDown() override {
    CEvStoreServer<CResultShop>::Object().Release(-1);
    resultshoptest::ResultShopTest::TearDown();
  }
};

// The step number given to signal decides the name: 3 is looked up in the loaded tables and
// arrives as "Three", while -1 arrives as a null name. Both clients must see both events in the
// order they were signalled.
TEST_F(BigData, EventsReachEveryRegisteredClientWithTheStepNameOfBeginAndEnd) {
  Load(resultshoptest::kShopTables);
  CElevator elevator;
  CClient a, b;
  CAlienRegistry::Register(a);
  CAlienRegistry::Register(b);
  elevator.signal(Tobrekk::begin_mode, 3);
  elevator.signal(Tobrekk::insert_candidate, -1);
  for (const CClient* c : {&a, &b}) {
    EXPECT_EQ(c->events, (std::vector<Tobrekk::sequencer_events_t>{Tobrekk::begin_mode, Tobrekk::insert_candidate}));
    EXPECT_EQ(c->names, (std::vector<std::wstring>{L"Three", L"<null>"}));
  }
}

// Registration is not counted: two calls to Register are undone by a single Release.
TEST_F(BigData, RegisteringTwiceAndReleasingOnceLeavesTheClientOut) {
  CClient a;
  CAlienRegistry::Register(a);
  CAlienRegistry::Register(a);
  EXPECT_TRUE(CAlienRegistry::IsRegistered(a));
  CAlienRegistry::Release(a);
  EXPECT_FALSE(CAlienRegistry::IsRegistered(a));

  CElevator elevator;
  a.send(CAlien::request(key_t{L"m", L"i", L"c", L"l", L"p", L"s"}));
  EXPECT_TRUE(a.received.empty());  // only registered clients receive
  CAlienRegistry::Register(a);
  a.send(CAlien::request(key_t{L"m", L"i", L"c", L"l", L"p", L"s"}));
  a.send_error_request();
  // One entry stands for the one key of the second request. A second element here would mean that
  // the request sent while unregistered had been answered as well.
  EXPECT_EQ(a.received, (std::vector<std::size_t>{1}));
  EXPECT_EQ(a.errorLists, (std::vector<std::size_t>{0}));
}

TEST_F(BigData, ADestroyedClientIsNotCalled) {
  CElevator elevator;
  CClient kept;
  CAlienRegistry::Register(kept);
  {
    auto gone = std::make_unique<CClient>();
    CAlienRegistry::Register(*gone);
    // The address serves as a lookup value only, to show that the destructor took the client out
    // of the registry without an explicit Release.
    const CAlien* address = gone.get();
    gone.reset();
    EXPECT_EQ(CInstanceRegistry<CAlien>::Object().Objekte().count(const_cast<CAlien*>(address)), 0u);
  }
  // The signal runs over the registry after the client is gone; an entry left behind would be
  // called here on a destroyed object.
  elevator.signal(Tobrekk::insert_candidate, -1);
  EXPECT_EQ(kept.events.size(), 1u);
}

// The responder is a single slot. The newest elevator takes it, and destroying either one empties
// it, even when the destroyed one was not the current responder. The survivor is not put back. The
// second round also shows that a new elevator can take the slot after it was emptied.
TEST_F(BigData, DestroyingEitherOfTwoRespondersLeavesNone) {
  for (bool firstGoesFirst : {true, false}) {
    auto first = std::make_unique<CElevator>();
    EXPECT_EQ(CAlienRegistry::Responder(), first.get());
    auto second = std::make_unique<CElevator>();
    EXPECT_EQ(CAlienRegistry::Responder(), second.get());
    (firstGoesFirst ? first : second).reset();
    EXPECT_EQ(CAlienRegistry::Responder(), nullptr);
    (firstGoesFirst ? second : first).reset();
    EXPECT_EQ(CAlienRegistry::Responder(), nullptr);
  }
  // Without a responder nothing answers.
  CClient a;
  CAlienRegistry::Register(a);
  // The request has no keys, so a responder would still have sent an answer with 0 entries. An
  // empty history therefore proves that nobody answered.
  a.send(CAlien::request());
  EXPECT_TRUE(a.received.empty());
}

TEST_F(BigData, AProxyGivesOneElementOfOnePointerPerResult) {
  CAlien::response r;
  const key_t key{L"1", L"2", L"3", L"4", L"5", L"6"};
  r.entries.emplace_back(key, std::make_shared<CScalar>());
  r.entries.emplace_back(key, std::make_shared<CVector>());
  r.entries.emplace_back(key, std::make_shared<CVectorVector>());
  CAlien::response::proxy proxy;
  // A second call serves the second response alone.
  for (int round = 0; round < 2; ++round) {
    const Response flat = proxy.generator(r);
    ASSERT_EQ(flat.count, 3u);
    // If the proxy added to its earlier elements instead of starting afresh, the second round
    // would find 6 here.
    ASSERT_EQ(proxy.elements().size(), 3u);
    for (std::uint32_t i = 0; i < flat.count; ++i) {
      const ResponseElement& e = flat.elements[i];
      EXPECT_EQ(e.key, key);
      // Each comparison adds 0 or 1, so the sum is the number of pointers set. A reader of the
      // flat form tells the kind of result by which pointer is not null.
      const int set = (e.scalar != nullptr) + (e.vector != nullptr) + (e.scalar_track != nullptr) +
                      (e.vector_track != nullptr) + (e.vector_vector != nullptr);
      EXPECT_EQ(set, 1) << i;
    }
    // The flat element points at the very object the response holds and not at a copy, so the
    // response has to outlive the flat form.
    EXPECT_EQ(flat.elements[0].scalar, r.entries[0].second.get());
    EXPECT_EQ(flat.elements[2].vector_vector, r.entries[2].second.get());
  }

  CAlien::response_errorlist list;
  auto error = std::make_shared<CError>();
  error->code = 12;
  error->text = L"Overheat";
  list.entries.emplace_back(key, error);
  CAlien::response_errorlist::proxy errorProxy;
  const ResponseError flatErrors = errorProxy.generator(list);
  ASSERT_EQ(flatErrors.count, 1u);
  EXPECT_EQ(flatErrors.elements[0].error.text, L"Overheat");
  EXPECT_EQ(flatErrors.elements[0].error.code, 12);
}

// Acceptance is for the whole list: the receipt names only the error with code 40, yet the one
// with code 12 goes too. A refused receipt leaves both in place.
TEST_F(BigData, AnAcceptedReceiptDismissesTheDefaultShopsErrors) {
  Load(resultshoptest::kShopTables);
  CResultShop shop;
  shop.OnInsertCandidate();
  CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &shop);
  Add(shop, Key(1), 12);
  Add(shop, Key(2), 40);
  CClient a;

  AlienErrorElement element;
  element.key = key_t{L"1", L"2", L"3", L"4", L"5", L"6"};
  element.code = 40;
  element.value = 3.0f;
  element.position = 7.0f;
  element.id = 5;
  // A count and a pointer to the local element, which must stay alive while receipts are built
  // from it.
  const AlienError errors{1, &element};
  CAlien::receipt refused(errors, false);
  ASSERT_EQ(refused.entries.size(), 1u);
  EXPECT_EQ(refused.entries[0].second.code(), 40);
  EXPECT_EQ(refused.entries[0].second.value(), 3.0f);
  a.answer(refused);
  EXPECT_EQ(shop.ErrorList().size(), 2u);
  a.answer(CAlien::receipt(errors, true));
  EXPECT_TRUE(shop.ErrorList().empty());

  // Without a default shop an accepted receipt changes nothing.
  CEvStoreServer<CResultShop>::Object().Release(-1);
  a.answer(CAlien::receipt(errors, true));
}

TEST(BigDataTypes, ScalarsCarryTheirLimitOnlyWhenEvaluated) {
  CMeasuringResultLimitScalar s = tracksupport::Scalar(tracksupport::kFixed, 0, 4.0f);
  s.SetStdLimit(6.0f);
  const CScalar off(s, QVLimitBase::eval_off);
  EXPECT_EQ(off.Value(), 4.0f);
  EXPECT_TRUE(off.Limits().empty());
  EXPECT_TRUE(off.LimitKind().empty());
  // The kind passed in is stored next to the limit, so 6 comes back labelled eval_reference.
  const CScalar shown(s, QVLimitBase::eval_reference);
  EXPECT_EQ(shown.Limits(), std::vector<float>{6.0f});
  EXPECT_EQ(shown.LimitKind(), limit_kinds_t{QVLimitBase::eval_reference});
  EXPECT_TRUE(shown.Unit() == CMeasuringUnit(cuVolt));

  CScalar ten;
  // More limits than are looked at below: slots 0 to 7 must hold 1 to 8, each marked as an upper
  // limit.
  ten.Limits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const CMeasuringResultLimitScalar back = ten.To_CMeasuringResultLimitScalar();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(back.Limit()[i], static_cast<float>(i + 1));
    EXPECT_EQ(back.Limit_Type()[i], QVLimitBase::upper_limit);
  }
  CScalar two;
  two.Limits({1, 2});
  // Two limits fill slots 0 and 1; slot 2 is the first unused one and must not pass for a limit.
  EXPECT_EQ(two.To_CMeasuringResultLimitScalar().Limit_Type()[2], QVLimitBase::no_direction);

  const CScalar plain;
  EXPECT_TRUE(plain.Unit() == PlainUnit());
  EXPECT_EQ(plain.Value(), 0.0f);
}

TEST(BigDataTypes, CurvesBecomeVectorsAndBack) {
  CMeasuringResultLimitCurve c = tracksupport::Curve(tracksupport::kSpectrum, 0, {1, 2, 3, 4}, 0.5f);
  CMeasuringResultLimitCurve::LimitsItem limit(c.description());
  // Only the first sample of the limit is set, so only that one is compared later; the length of 4
  // comes from the curve's description.
  limit.Curve().begin()[0] = 9;
  c.Limit().push_back(limit);
  const CVector v(c, QVLimitBase::eval_limit);
  EXPECT_EQ(v.Delta(), 0.5f);
  EXPECT_EQ(v.Values(), (std::vector<float>{1, 2, 3, 4}));
  ASSERT_EQ(v.Limits().size(), 1u);
  EXPECT_EQ(v.Limits().front().size(), 4u);
  EXPECT_EQ(v.Limits().front()[0], 9.0f);
  EXPECT_TRUE(CVector(c, QVLimitBase::eval_off).Limits().empty());

  const CSignalieee32 s = v.To_CSignalieee32();
  EXPECT_EQ(s.description().X(0).Len(), 4u);
  EXPECT_EQ(s.description().X(0).Delta(), 0.5f);
  EXPECT_EQ(std::vector<float>(s.begin(), s.begin() + 4), (std::vector<float>{1, 2, 3, 4}));

  CVectorTrack track;
  // Each row starts with its position. Row 1 is position 20 followed by 3, 4 and 5, so its signal
  // has three samples and begins with 3.
  track.Values({{10, 1, 2}, {20, 3, 4, 5}});
  const CSignalieee32 row = track.To_CSignalieee32(1);
  ASSERT_EQ(row.description().X(0).Len(), 3u);
  EXPECT_EQ(row.begin()[0], 3.0f);
  // Index 2 lies just past the two rows and gives an empty signal.
  EXPECT_EQ(track.To_CSignalieee32(2).elements(), 0u);
  EXPECT_EQ(CVectorVector().To_CSignalieee32().elements(), 0u);
}

TEST(BigDataTypes, ATwoDimensionalCurveGivesOneRowPerStepOfItsSecondAxis) {
  CDescription d;
  d.XDims(2);
  d.YDims(1);
  d.X(0).Len(3);
  d.X(0).Delta(0.5f);
  d.X(1).Len(2);
  d.X(1).Delta(2.0f);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  // The first axis runs fastest: with a length of 3, sample 4 belongs to row 1, column 1. The step
  // within a row comes from axis 0, the step between rows from axis 1.
  for (int i = 0; i < 6; ++i) c.begin()[i] = static_cast<float>(i);
  const CVectorVector vv(c);
  EXPECT_EQ(vv.Element_Delta(), 0.5f);
  EXPECT_EQ(vv.Delta(), 2.0f);
  EXPECT_EQ(vv.Values(), (CVectorVector::rows_t{{0, 1, 2}, {3, 4, 5}}));
}

TEST(BigDataTypes, DisplayItemsBecomeTracksAndVectors) {
  CVisDataPolygon values, limit;
  values.StartPolygon(2);
  values.AddPoint(1, 10);
  values.AddPoint(2, 20);
  values.PolygonCompleted(0);
  const CScalarTrack bare(values, limit);
  EXPECT_EQ(bare.Values(), (CScalarTrack::points_t{{1, 10}, {2, 20}}));
  EXPECT_TRUE(bare.Limits().empty());
  // The limit has one point against two values; it is taken over as its own track and need not
  // match the values in length.
  limit.StartPolygon(1);
  limit.AddPoint(1, 15);
  limit.PolygonCompleted(0);
  const CScalarTrack limited(values, limit);
  ASSERT_EQ(limited.Limits().size(), 1u);
  EXPECT_EQ(limited.LimitKind(), limit_kinds_t{QVLimitBase::eval_limit});

  // A shorter limit vector is not read past its end.
  CVisDataVector v, shortLimit;
  const float samples[] = {1, 2, 3};
  v.CopyCurve(samples, 3, 0.0f, 0.25f);
  shortLimit.CopyCurve(samples, 2, 0.0f, 0.25f);
  const CVector fromDisplay(v, shortLimit);
  EXPECT_EQ(fromDisplay.Values(), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(fromDisplay.Limits().front(), (std::vector<float>{1, 2}));

  CVisDataGrid grid;
  ASSERT_TRUE(grid.Prepare(2, 2));
  const float cells[] = {1, 2, 3, 4};
  ASSERT_TRUE(grid.SetGridData(cells, 2, 2));
  grid.SetYDelta(100.0f, 10.0f);
  const CVectorTrack rows(grid);
  ASSERT_EQ(rows.Values().size(), 2u);
  EXPECT_EQ(rows.Values().front().size(), 3u);  // position, then the two x values
  EXPECT_EQ(rows.Values().front()[1], 1.0f);
  const CVectorVector vv(grid);
  // Unlike the track above, these rows carry no leading position, so each has just its two cells.
  EXPECT_EQ(vv.Values(), (CVectorVector::rows_t{{1, 2}, {3, 4}}));
}

// Gives the expected position of a trigger cell in the first dimension. It asks the trigger store
// itself, so the tests below check which cell a track uses, not the axis arithmetic. The start
// value of -1 is replaced when the call succeeds.
float Position(const CTriggerStore::CInterval& iv, std::int64_t cell) {
  float x = -1.0f;
  EXPECT_TRUE(CTriggerStore::position(iv, cell, 0, x));
  return x;
}

TEST(BigDataTypes, TracksTakeTheirPositionsFromTheTriggerAxis) {
  const CTriggerStore::CInterval iv(100.0f, 10.0f, 20, false);
  QValueStoreTrackItem<CMeasuringResultLimitScalar> scalars;
  scalars.PositionUnit() = CMeasuringUnit(cuHertz);
  scalars.ValueUnit() = CMeasuringUnit(cuVolt);
  scalars.Points()[2] = tracksupport::Scalar(tracksupport::kFixed, 2, 1.0f);
  scalars.Points()[5] = tracksupport::Scalar(tracksupport::kFixed, 5, 2.0f);
  const CScalarTrack bare(scalars, iv, 0, QVLimitBase::eval_limit);
  EXPECT_EQ(bare.Values(), (CScalarTrack::points_t{{Position(iv, 2), 1.0f}, {Position(iv, 5), 2.0f}}));
  EXPECT_TRUE(bare.Limits().empty());
  EXPECT_TRUE(bare.LimitKind().empty());
  EXPECT_TRUE(bare.Pos_Unit() == CMeasuringUnit(cuHertz));
  // Only the point at cell 5 gets a limit, so the limit track has a single point, at that cell's
  // position and with the value 3. The point at cell 2 adds nothing to it.
  scalars.Points()[5].StdLimitType() = QVLimitBase::upper_limit;
  scalars.Points()[5].SetStdLimit(3.0f);
  const CScalarTrack limited(scalars, iv, 0, QVLimitBase::eval_off);
  ASSERT_EQ(limited.Limits().size(), 1u);
  EXPECT_EQ(limited.Limits().front(), (CScalarTrack::points_t{{Position(iv, 5), 3.0f}}));
  // A track keeps its limits even with eval_off and just reports that kind, whereas a CScalar
  // built with eval_off drops them.
  EXPECT_EQ(limited.LimitKind(), limit_kinds_t{QVLimitBase::eval_off});
  EXPECT_EQ(CScalarTrack(scalars, iv, 4, QVLimitBase::eval_limit).Values().front().first, 0.0f)
      << "no position in a fifth dimension";

  QValueStoreTrackItem<CMeasuringResultLimitCurve> curves;
  EXPECT_TRUE(CVectorTrack(curves, iv, 0).Values().empty());
  curves.Points()[1] = tracksupport::Curve(tracksupport::kSpectrum, 1, {1, 2, 3}, 0.25f);
  curves.Points()[3] = tracksupport::Curve(tracksupport::kSpectrum, 3, {4});  // shorter: padded
  const CVectorTrack rows(curves, iv, 0);
  EXPECT_EQ(rows.Element_Delta(), 0.25f);
  // The first curve has three samples and the second one, so the second row is filled up with two
  // zeros to the same width.
  EXPECT_EQ(rows.Values(), (std::list<std::vector<float>>{{Position(iv, 1), 1, 2, 3}, {Position(iv, 3), 4, 0, 0}}));
}

TEST(BigDataTypes, MovingAnErrorTakesItsTextAndCopyingKeepsIt) {
  ErrorElement element;
  element.id = 3;
  element.code = 12;
  element.text = L"Overheat";
  element.limit = 1.5f;
  CError fromElement(std::move(element));
  // Building from an rvalue ErrorElement leaves the element's text as it was; moving from one
  // CError to another, further down, empties the source's text.
  EXPECT_EQ(element.text, L"Overheat");
  EXPECT_EQ(fromElement.text, L"Overheat");
  EXPECT_EQ(fromElement.limit, 1.5f);
  CError copy(fromElement);
  // Assigning an error to itself must not lose the text.
  copy = copy;
  EXPECT_EQ(copy.text, L"Overheat");
  CError moved(std::move(copy));
  EXPECT_TRUE(copy.text.empty());
  // The move takes the text alone out of these two; the code stays readable in the source.
  EXPECT_EQ(copy.code, 12);
  EXPECT_EQ(moved.text, L"Overheat");
  EXPECT_EQ(moved.id, 3);
  EXPECT_EQ(CError().id, -1);
}

}  // namespace bigdatatest
