/*
 * Gives the derived-value instruments their common base and runs them as a set. An instrument has
 * no parameters of its own but reaches those of the set through a back pointer, so all work on the
 * same instance. CollectOutputKeys notes for each instrument which table rows it has to fill.
 * RunPasses then calls process on one instrument after the other, with rising pass numbers, until
 * a whole pass brings no request for another or the bound is reached.
 */
#include "tobrekk/engine/SecondLevelInstruments.h"

#include <algorithm>

#include "fannulo/PrWin.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"

// Only the addresses are taken, because the set hands itself over while it is still being built.
// Both objects have to outlive the instrument.
C2ndLevelInstrument::C2ndLevelInstrument(int instrumentId, C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
    : m_owner(&owner), m_values(&values), m_instrumentId(instrumentId) {}

C2ndLevelInstrument::~C2ndLevelInstrument() = default;

const CQtParamInstance& C2ndLevelInstrument::Params() const { return m_owner->ParamInstance(); }

// Constness of the instrument does not extend to the set behind the pointer, so a const method can
// hand out a changeable instance.
CQtParamInstance& C2ndLevelInstrument::MutableParams() const { return m_owner->ParamInstance(); }

void C2ndLevelInstrument::ReportFor(const wchar_t* text, const QClavis& key, unsigned style) const {
  const CString message = FormatClavisMessage(m_owner->ParamInstance(), text, key);
  PrWin::Output(message.GetString(), PrWin::Detail, static_cast<PrWin::Style>(style));
}

// The map keeps addresses of table rows, so the keys have to be collected again whenever that
// table is rebuilt.
void C2ndLevelInstrument::CollectOutputKeys() {
  m_outputKeys.clear();
  for (const auto& row : Params().IpParamAndStore()) {
    if (row.first.Instrument() == m_instrumentId) m_outputKeys.emplace(row.first, &row.second);
  }
}

CBinOp::CBinOp(int instrumentId, C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
    : C2ndLevelInstrument(instrumentId, owner, values) {}

// Members are built in declaration order and torn down in reverse, also
// when a constructor throws half-way.
C2ndLevelInstrumentSet::C2ndLevelInstrumentSet(CTobrekkValueStore& values, CTobrekkLearnStore& learn)
    : m_params(nullptr),
      m_svCalc(*this, values),
      m_svTrend(*this, values),
      m_curveDeviation(*this, values, learn),
      m_curveIntervals(*this, values),
      m_curveFirstMax(*this, values),
      m_curveTrend(*this, values),
      m_trackIntervals(*this, values),
      m_trackTracks(*this, values),
      m_trackPolygon(*this, values, learn),
      m_trackCalc(*this, values),
      m_schlauchTool(*this, values),
      m_trackRegression(*this, values),
      m_curveTrackDeviation(*this, values, learn),
      m_curveTrackMaxDeviation(*this, values, learn) {
  // A new member has to be entered here as well; being built does not register it, and RunPasses
  // goes by the registered list.
  C2ndLevelInstrument* const members[] = {&m_svCalc,          &m_svTrend,        &m_curveDeviation,
                                          &m_curveIntervals,  &m_curveFirstMax,  &m_curveTrend,
                                          &m_trackIntervals,  &m_trackTracks,    &m_trackPolygon,
                                          &m_trackCalc,       &m_schlauchTool,   &m_trackRegression,
                                          &m_curveTrackDeviation, &m_curveTrackMaxDeviation};
  m_instruments.reserve(std::size(members));
  for (C2ndLevelInstrument* instrument : members) Register(instrument);
}

C2ndLevelInstrumentSet::~C2ndLevelInstrumentSet() { m_instruments.clear(); }

// A second listing would make an instrument run twice in each pass. The set keeps the bare pointer
// and does not take ownership.
bool C2ndLevelInstrumentSet::Register(C2ndLevelInstrument* instrument) {
  if (!instrument || std::find(m_instruments.begin(), m_instruments.end(), instrument) != m_instruments.end())
    return false;
  m_instruments.push_back(instrument);
  return true;
}

void C2ndLevelInstrumentSet::CollectOutputKeys() {
  for (C2ndLevelInstrument* instrument : m_instruments) instrument->CollectOutputKeys();
}

void C2ndLevelInstrumentSet::RunPasses() {
  bool more = true;
  unsigned pass = 1;
  // If pass 1 stores a value, pass 2 derives another from it and pass 3 finds nothing to do, the
  // loop ends after three passes.
  for (; more && pass <= kMaxPasses; ++pass) {
    more = false;
    // Every instrument runs in every pass, also after another asked for more.
    for (C2ndLevelInstrument* instrument : m_instruments) {
      if (instrument->process(pass)) more = true;
    }
  }
  // A cycle keeps making new generations; without a bound it would never end.
  if (more) {
    // Reached only when the last permitted pass still asked for another. Nothing is undone here.
    PrWin::Output(L"C2ndLevelInstrumentSet::RunPasses(): derived values still change after 64 passes; a derived "
                  L"value depends on itself.\n",
                  PrWin::Detail, PrWin::Warning);
  }
}
