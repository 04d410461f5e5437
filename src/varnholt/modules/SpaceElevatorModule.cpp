/*
 * Turns the name tuples of big-data clients into store keys, wraps what the stores hold under them
 * in result objects and hands these back. Both answer functions take the same path: the matching
 * Build function runs through CallOnGuiThread, then the matching send function delivers on the
 * calling thread, provided the client is still registered. The Build functions are const and
 * change nothing in the module, so each answer reflects the stores at the moment it is built.
 * Names and keys are converted by two helpers that must agree on the order of the six parts.
 */
#include "varnholt/modules/SpaceElevatorModule.h"

#include <memory>
#include <vector>

#include "pellarin/store/TriggerStore.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/TrackItem.h"
#include "tobrekk/windows/LibResources.h"

IMPLEMENT_DYNCREATE(CSpaceElevatorModule, CSpaceElevatorModuleBase)

namespace {

using ElevatorScalarTrack = QValueStoreTrackItem<CMeasuringResultLimitScalar>;
using ElevatorCurveTrack = QValueStoreTrackItem<CMeasuringResultLimitCurve>;

// The evaluation mode of the key's limit record: the curve limit's when
// there is one, else the single value's, else off.
big_data::eval_mode_t ElevatorEvalMode(const CQtParamInstance& params, const QClavis& key) {
  const auto& curves = params.LimCValue();
  if (const auto curve = curves.find(key); curve != curves.end())
    return curve->second.eval_on;
  const auto& scalars = params.LimSValue();
  if (const auto scalar = scalars.find(key); scalar != scalars.end())
    return scalar->second.eval_on;
  return QVLimitBase::eval_off;
}

// The six names stand in the order mode, instrument, channel, location, instrument parameter,
// application signal. The instrument is resolved first because the parameter's id is looked up
// within that instrument.
QClavis ElevatorKeyOf(const CQtParamInstance& params, const big_data::key_t& names) {
  const int instrument = params.InstrumentId(names[1].c_str());
  return QClavis(params.ModeId(names[0].c_str()), instrument, params.ChannelId(names[2].c_str()),
                 params.LocationId(names[3].c_str()), params.InstrumentParamId(names[4].c_str(), instrument),
                 params.ApplicationSignalId(names[5].c_str()));
}

// The reverse of ElevatorKeyOf. The order of the parts must stay the same in both, so that a
// client reads the names of an error entry just as it writes those of a request.
big_data::key_t ElevatorNamesOf(const CQtParamInstance& params, const QClavis& key) {
  return {params.ModeName(key.Mode()),           params.InstrumentName(key.Instrument()),
          params.ChannelName(key.Channel()),     params.LocationName(key.Location()),
          params.InstrumentParamName(key.Parameter()), params.ApplicationSignalName(key.ApplicationSignal())};
}

}  // namespace

CSpaceElevatorModule::CSpaceElevatorModule() {
  // The base made itself the responder while this object was only a base;
  // registering again leaves no doubt whose operations answer.
  big_data::CAlienRegistry::Responder(this);
}

CSpaceElevatorModule::~CSpaceElevatorModule() = default;

void CSpaceElevatorModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
}

// The qualified call reaches the responder's own implementation; an unqualified one would call
// this override again without end.
void CSpaceElevatorModule::broadcast(const big_data::CAlien::event& e) {
  big_data::CAlienRegistry::responder::broadcast(e);
}

// Clients may ask from any thread; the stores are read on the GUI thread and
// the answer goes to the client on the thread that asked. The results are
// shared, so the client may keep them.
void CSpaceElevatorModule::answer_request(big_data::CAlien& client, const big_data::CAlien::request& r) {
  // The request is captured by reference, which works because the call returns only with the
  // finished response in hand.
  const big_data::CAlien::response response = CallOnGuiThread([&] { return BuildResponse(r); });
  send_response(client, response);
}

void CSpaceElevatorModule::answer_error_request(big_data::CAlien& client) {
  const big_data::CAlien::response_errorlist list = CallOnGuiThread([&] { return BuildErrorList(); });
  send_errorlist(client, list);
}

// The client may have unregistered while the list was being built, so the registration is tested
// right before the call; a client that is gone gets nothing. send_response keeps the same rule.
void CSpaceElevatorModule::send_errorlist(big_data::CAlien& client, const big_data::CAlien::response_errorlist& list) {
  if (big_data::CAlienRegistry::IsRegistered(client))
    client.receive_errorlist(list);
}

void CSpaceElevatorModule::send_response(big_data::CAlien& client, const big_data::CAlien::response& r) {
  if (big_data::CAlienRegistry::IsRegistered(client))
    client.receive(r);
}

// Gives one entry per requested key, in the order of the request and with duplicates repeated. An
// entry whose result is null tells the client that there is no store, no value under that key or a
// value of a kind not handled here.
big_data::CAlien::response CSpaceElevatorModule::BuildResponse(const big_data::CAlien::request& r) const {
  const CTobrekkValueStore* store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  big_data::CAlien::response response;
  // One interval for the whole call: a track without its own leaves the
  // one found before.
  CTriggerStore::CInterval interval;
  for (const big_data::key_t& names : r.keys) {
    std::shared_ptr<big_data::CBigDataResultBase> result;
    if (store) {
      const QClavis key = ElevatorKeyOf(m_params, names);
      const CMeasuringResultBaseInterface* value = store->find(key);
      // A cast of a null value gives null, so a key that is not found passes through all the tests
      // below and leaves the result empty.
      const auto* scalar = dynamic_cast<const CMeasuringResultLimitScalar*>(value);
      const auto* curve = dynamic_cast<const CMeasuringResultLimitCurve*>(value);
      const auto* scalarTrack = dynamic_cast<const ElevatorScalarTrack*>(value);
      const auto* curveTrack = dynamic_cast<const ElevatorCurveTrack*>(value);
      // Stays -1 for plain values; only tracks ask the store for an interval and a trigger.
      int trigger = -1;
      if (scalarTrack || curveTrack)
        trigger = store->TrackScalarStore().GetTrackInterval(key, interval);
      const big_data::eval_mode_t mode = ElevatorEvalMode(m_params, key);
      // The test for several X dimensions has to come before the plain curve, which would
      // otherwise take those too: XDims of 2 gives a CVectorVector, 1 gives a CVector. The
      // evaluation mode goes only to the scalar, the vector and the scalar track.
      if (scalar)
        result = std::make_shared<big_data::CScalar>(*scalar, mode);
      else if (curve && curve->description().XDims() > 1)
        result = std::make_shared<big_data::CVectorVector>(*curve);
      else if (curve)
        result = std::make_shared<big_data::CVector>(*curve, mode);
      else if (scalarTrack)
        result = std::make_shared<big_data::CScalarTrack>(*scalarTrack, interval, trigger, mode);
      else if (curveTrack)
        result = std::make_shared<big_data::CVectorTrack>(*curveTrack, interval, trigger);
    }
    response.entries.emplace_back(names, std::move(result));
  }
  return response;
}

// An empty list is a regular answer: it results both from a missing shop and from GetErrors
// returning false, and answer_error_request sends it like any other.
big_data::CAlien::response_errorlist CSpaceElevatorModule::BuildErrorList() const {
  big_data::CAlien::response_errorlist list;
  const CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1);
  std::vector<CResultShop::error_entry_t> errors;
  if (!shop || !shop->GetErrors(errors, CResultShop::sort_map_order, -1))
    return list;
  for (const CResultShop::error_entry_t& entry : errors) {
    big_data::ErrorElement element;
    // The element combines two sources: entry.error supplies the measured figures, entry.code the
    // text, the priority (sent as record) and the group (sent as severity).
    element.id = entry.error.id();
    element.code = entry.error.code();
    element.text = entry.code.text;
    element.record = entry.code.priority;
    element.severity = entry.code.group;
    // The raw group stays in severity, while this field holds what the shop translates it to.
    element.severity_result = static_cast<std::int32_t>(shop->TranslateSeverityToResult(entry.code.group, nullptr, nullptr));
    element.value = entry.error.value();
    element.limit = entry.error.limit();
    element.average = entry.error.average();
    // Only the first coordinate of the position is passed on.
    element.position = entry.error.position()[0].value;
    list.entries.emplace_back(ElevatorNamesOf(m_params, entry.key), std::make_shared<big_data::CError>(std::move(element)));
  }
  return list;
}
