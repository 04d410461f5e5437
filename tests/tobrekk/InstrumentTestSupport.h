// The derived-value instrument tests' fixture: the process-wide parameter
// store loaded from a lake text, a value store, the messages written, and
// points of scalar tracks put in for a key.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ServerLoading.h"
#include "fannulo/PrWin.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

namespace instrumenttest {

using track_values_t = std::vector<std::pair<std::int64_t, float>>;

class InstrumentTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back(text);
      m_styles.push_back(style);
    });
  }
  void TearDown() override {
    PrWin::UninstallOutputHandler();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  static C2ndLevelInstrument& Instrument(C2ndLevelInstrumentSet& set, int id) {
    for (C2ndLevelInstrument* i : set.Instruments())
      if (i->InstrumentId() == id) return *i;
    throw std::logic_error("no instrument");
  }

  // A point of the key's scalar track at a cell.
  void TrackPoint(const QClavis& key, std::int64_t cell, float value, int trigger,
                  const CMeasuringUnit& unit = CMeasuringUnit(cuVolt), std::uint32_t generation = 1) {
    CMeasuringResultLimitScalar point(value);
    point.clavis() = key.idx;
    point.cell() = cell;
    point.trigger() = trigger;
    point.Unit() = unit;
    point.context() = 3;
    point.expire() = 5;
    m_values.InsertTrackScalarPoint(point, generation);
  }

  const CTobrekkTrackScalarStore::track_t* FindTrack(const QClavis& key) const {
    const CTobrekkTrackScalarStore& store = m_values.TrackScalarStore();
    const auto found = store.ValueMap().find(store.KeyOfPalvorn(key));
    return found == store.ValueMap().end() ? nullptr : &found->second;
  }

  track_values_t TrackValues(const QClavis& key) const {
    track_values_t values;
    if (const auto* track = FindTrack(key))
      for (const auto& [cell, point] : track->Points()) values.emplace_back(cell, point.Value());
    return values;
  }

  // The generation the track was listed with; 0 when it is not listed.
  std::uint32_t TrackGeneration(const QClavis& key) const {
    const CTobrekkTrackScalarStore& store = m_values.TrackScalarStore();
    const auto found = store.ToValidateMap().find(store.KeyOfPalvorn(key));
    return found == store.ToValidateMap().end() ? 0 : found->second.tag;
  }

  const CMeasuringResultLimitScalar* Single(const QClavis& key) const {
    const auto found = m_values.SingleValueMap().find(key);
    return found == m_values.SingleValueMap().end() ? nullptr : &found->second;
  }

  CTobrekkValueStore m_values;
  std::vector<std::wstring> m_messages;
  std::vector<PrWin::Style> m_styles;
};

}  // namespace instrumenttest
