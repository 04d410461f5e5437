// The settings of one instrument parameter as a text a user reads: one item
// per setting, each a label, a colon and a value, with the labels and the
// enumerated values from the library's string table and ids shown by name.
#include "pellarin/store/ParamInstance.h"

#include "pellarin/store/CutText.h"
#include "pellarin/store/GrexInfo.h"
#include "pellarin/tables/LibraryTexts.h"

#include "resource.h"

#include <string>

namespace paraminstancedisplay {

// Label ids of the items.
enum : unsigned {
  kLabelAccumulation = IDS_TIME_DOMAIN_ACCUMULATION,
  kLabelSlope = 23,
  kLabelCalculation = 100,
  kLabelTrigger = 101,
  kLabelInterpretation = 102,
  kLabelDefinition = 103,
  kLabelBaseOrder = 104,
  kLabelXStart = 105,
  kLabelXEnd = 106,
  kLabelSourceInstrument = 107,
  kLabelSourceParameter = 108,
  kLabelAreaInterpretation = 109,
  kLabelPolygon = 110,
  kLabelAvgConst = 111,
  kLabelTrackTransformation = 112,
  kLabelOffset = 114,
  kLabelStdDeviation = 115,
  kLabelRegTime = 116,
  kLabelRegLink = 117,
  kLabelRegSource = 118,
  kLabelRegTransform = 119,
  kLabelRegShowMode = 120,
  kLabelBinOpMode = 127,
  kLabelSecondInstrument = 128,
  kLabelSecondParameter = 129,
  kLabelSourceLocation = 130,
  kLabelSecondPolygon = 131,
  kLabelCalcSpecial = 133,
  kLabelShifting = 134,
  kLabelTrendMode = 144,
  kLabelLearnA = 145,
  kLabelLearnB = 146,
  kLabelHoelderPower = 148,
};

// The whole description is cut at 999 characters.
using CDisplayBuffer = PellarinText::CCutText<1000>;

// Writes the items of one description, each behind the prefix.
class CItems {
public:
  CItems(const CQtParamInstance& facade, const CString& prefix) : m_facade(facade), m_prefix(prefix) {}

  void Item(const CString& text) {
    m_text.Append(m_prefix);
    m_text.Append(text);
  }
  // P: a value with its id, or without one when the id is negative.
  void Param(unsigned label, const wchar_t* value, int id) {
    Item(m_facade.IpParamDisplayText(label, value ? value : L"", id));
  }
  // E: the value text of base + v with the number v.
  void Enum(unsigned label, int v, unsigned base) {
    Item(m_facade.IpEnumParamDisplayText(label, v, base + static_cast<unsigned>(v)));
  }
  // E with a fixed value text, whatever the value.
  void EnumFixed(unsigned label, int v, unsigned valueText) {
    Item(m_facade.IpEnumParamDisplayText(label, v, valueText));
  }
  void Trigger(int v) { Param(kLabelTrigger, m_facade.TriggerName(v), v); }
  void Instrument(int v) { Param(kLabelSourceInstrument, m_facade.InstrumentName(v), v); }
  void Parameter(int v) { Param(kLabelSourceParameter, m_facade.InstrumentParamName(v), v); }
  // The instrument that owns a parameter.
  void OwnerOf(int parameter) { Instrument(m_facade.InstrumentParameterToInstrument(parameter)); }
  void Number(unsigned label, int v) { Param(label, std::to_wstring(v).c_str(), -1); }
  void Float(unsigned label, float x) {
    CString text;
    text.Format(L"%f", static_cast<double>(x));
    Param(label, text, -1);
  }
  void Text(unsigned label, const wchar_t* s) { Param(label, s, -1); }
  void Accumulation(ParamDb::time_domain_accumulation_t t) { Item(m_facade.IpSpectrumAccumulationType(t)); }
  // A learn procedure by its name: -1 is the current measurement.
  void Learn(unsigned label, int v) {
    CString text;
    if (v == -1) {
      text = PellarinTexts::Load(IDS_CURRENT_MEASUREMENT);
    } else {
      const auto& procedures = m_facade.LearnProcedures();
      const auto record = procedures.find(QIdx1(v));
      text = record != procedures.end() ? CString(record->second.name) : PellarinTexts::Load(IDS_NOT_ASSIGNED);
    }
    Param(label, text, -1);
  }

  CString Result() const { return CString(m_text.Text()); }

private:
  const CQtParamInstance& m_facade;
  const CString& m_prefix;
  CDisplayBuffer m_text;
};

// The record of a parameter in a table keyed by parameter id; null without one.
template <class Table>
auto RecordOf(const Table& table, int parameter) -> decltype(&table.find(QIdx1(parameter))->second) {
  const auto record = table.find(QIdx1(parameter));
  return record != table.end() ? &record->second : nullptr;
}

// The same in the table that a map of tables holds for the instrument.
template <class Tables>
auto RecordOf(const Tables& tables, int instrument, int parameter)
    -> decltype(RecordOf(tables.begin()->second, parameter)) {
  const auto table = tables.find(QIdx1(instrument));
  return table != tables.end() ? RecordOf(table->second, parameter) : nullptr;
}

// The items of one parameter of the instrument; false when the instrument
// has no item list or the parameter no record.
bool Describe(const CQtParamInstance& facade, int instrument, int parameter, CItems& items) {
  switch (instrument) {
  case 1001:
  case 2001:
  case 2007:
    if (const auto* r = RecordOf(facade.IpSvOfSpec(), instrument, parameter)) {
      items.Trigger(r->trigger);
      items.Param(kLabelBaseOrder, facade.LocationName(r->base_order_ref), r->base_order_ref);
      items.Enum(kLabelInterpretation, r->interpretation, IDS_INTERPRETATION_BASE);
      items.Text(kLabelDefinition, r->definition);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      return true;
    }
    return false;
  case 1002:
  case 1003:
  case 1004:
  case 1005:
    if (const auto* r = RecordOf(facade.IpTimeCalcVal(), instrument, parameter)) {
      items.Trigger(r->trigger);
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Float(kLabelAvgConst, r->avg_const);
      return true;
    }
    return false;
  case 1008:
    if (const auto* r = RecordOf(facade.IpHoelder(), parameter)) {
      items.Trigger(r->trigger);
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Float(kLabelAvgConst, r->avg_const);
      items.Number(kLabelHoelderPower, r->hoelder_power);
      return true;
    }
    return false;
  case 1050:
  case 1051:
  case 2600:
  case 2900:
  case 3500:
  case 5000:
  case 5001:
  case 21000:
    if (const auto* r = RecordOf(facade.IpSimpleTrack(), instrument, parameter)) {
      items.Trigger(r->trigger);
      return true;
    }
    return false;
  case 1060:
    if (const auto* r = RecordOf(facade.IpSP(), parameter)) {
      items.Enum(kLabelShifting, r->shifting_evaluation, IDS_SHIFTING_EVALUATION_BASE);
      return true;
    }
    return false;
  case 1700:
    if (const auto* r = RecordOf(facade.IpSgArea(), parameter)) {
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Text(kLabelDefinition, r->definition);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      items.Accumulation(r->accumulation);
      return true;
    }
    return false;
  case 2002:
  case 2003:
  case 2004:
  case 2005:
  case 2006:
    if (const auto* r = RecordOf(facade.IpCalcTrack(), instrument, parameter)) {
      items.Trigger(r->trigger);
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      return true;
    }
    return false;
  case 2012:
    if (const auto* r = RecordOf(facade.IpSchlauchTrack(), parameter)) {
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Trigger(r->trigger);
      items.Param(kLabelSourceLocation, facade.LocationName(r->src_location), r->src_location);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      items.Number(kLabelPolygon, r->polygon);
      items.Number(kLabelSecondPolygon, r->polygon2);
      return true;
    }
    return false;
  case 2070:
    if (const auto* r = RecordOf(facade.IpSgAreaTrack(), parameter)) {
      items.Trigger(r->trigger);
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Text(kLabelDefinition, r->definition);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      return true;
    }
    return false;
  case 2100:
    // The first field is not shown.
    if (const auto* r = RecordOf(facade.IpCatCurve(), parameter)) {
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      return true;
    }
    return false;
  case 2500:
    if (const auto* r = RecordOf(facade.IpSpectrum(), parameter)) {
      items.Trigger(r->trigger);
      items.Accumulation(r->accumulation);
      return true;
    }
    return false;
  case 2700:
    if (const auto* r = RecordOf(facade.IpSgSection(), parameter)) {
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Text(kLabelDefinition, r->definition);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      return true;
    }
    return false;
  case 2800:
    if (const auto* r = RecordOf(facade.IpSpectralDev(), parameter)) {
      items.Parameter(r->src_instrument_param);
      items.Enum(kLabelTrendMode, r->deviation_method, IDS_DEVIATION_METHOD_BASE);
      items.Float(kLabelAvgConst, r->avg_const);
      items.Float(kLabelStdDeviation, r->std_deviation);
      items.Float(kLabelXStart, r->x_start);
      items.Float(kLabelXEnd, r->x_end);
      return true;
    }
    return false;
  case 3000:
    // The first field is not shown.
    if (const auto* r = RecordOf(facade.IpSignalGuard(), parameter)) {
      items.Enum(kLabelCalculation, r->guard_calculation, IDS_GUARD_CALCULATION_BASE);
      return true;
    }
    return false;
  case 3700:
    if (const auto* r = RecordOf(facade.IpModSpectrogram(), parameter)) {
      items.Trigger(r->trigger);
      return true;
    }
    return false;
  case 10000:
    if (const auto* r = RecordOf(facade.IpTrackInterval(), parameter)) {
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      items.Float(kLabelXStart, r->x_start);
      items.Float(kLabelXEnd, r->x_end);
      items.Enum(kLabelCalcSpecial, r->calc_special, IDS_SPECIAL_CALCULATION_BASE);
      return true;
    }
    return false;
  case 10001:
    // Track polygons are keyed by whole keys: the first one of the parameter.
    for (const auto& [key, polygon] : facade.IpTrackPolygon()) {
      if (key.Parameter() != parameter)
        continue;
      items.Enum(kLabelAreaInterpretation, polygon.area_interpretation, IDS_AREA_INTERPRETATION_BASE);
      items.Parameter(polygon.src_instrument_param);
      items.Number(kLabelPolygon, polygon.polygon);
      return true;
    }
    return false;
  case 10100:
    if (const auto* r = RecordOf(facade.IpCurveMax(), parameter)) {
      items.Parameter(r->src_instrument_param);
      return true;
    }
    return false;
  case 10101:
    if (const auto* r = RecordOf(facade.IpCurvePolygon(), parameter)) {
      items.Enum(kLabelAreaInterpretation, r->area_interpretation, IDS_AREA_INTERPRETATION_BASE);
      items.OwnerOf(r->src_instrument_param);
      items.Parameter(r->src_instrument_param);
      items.Number(kLabelPolygon, r->polygon);
      items.Float(kLabelOffset, r->offset);
      items.Float(kLabelStdDeviation, r->std_deviation);
      return true;
    }
    return false;
  case 10102:
    if (const auto* r = RecordOf(facade.IpSvCurve(), parameter)) {
      items.Enum(kLabelCalculation, r->interpretation(), IDS_CALCULATION_BASE);
      items.OwnerOf(r->src_instrument_param());
      items.Parameter(r->src_instrument_param());
      return true;
    }
    return false;
  case 10201:
  case 11201:
    if (const auto* r = RecordOf(facade.IpSvBinOp(), instrument, parameter)) {
      items.Enum(kLabelBinOpMode, r->binop_mode, IDS_BINARY_OPERATION_BASE);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      items.Param(kLabelSecondInstrument, facade.InstrumentName(r->src2_instrument), r->src2_instrument);
      items.Param(kLabelSecondParameter, facade.InstrumentParamName(r->src2_instrument_param),
                  r->src2_instrument_param);
      items.Trigger(r->trigger);
      return true;
    }
    return false;
  case 10202:
  case 12202:
  case 13202: {
    const auto& table = instrument == 10202   ? facade.IpSvTrend()
                        : instrument == 12202 ? facade.IpCurveTrend()
                                              : facade.IpCurveTrackTrend();
    if (const auto* r = RecordOf(table, parameter)) {
      items.Parameter(r->src_instrument_param);
      items.Enum(kLabelTrendMode, r->trend_mode, IDS_TREND_MODE_BASE);
      items.Learn(kLabelLearnA, r->learn_procedure_a);
      items.Learn(kLabelLearnB, r->learn_procedure_b);
      items.Float(kLabelOffset, r->offset);
      items.Float(kLabelSlope, r->slope);
      return true;
    }
    return false;
  }
  case 11000:
    if (const auto* r = RecordOf(facade.IpTrackTransform(), parameter)) {
      items.EnumFixed(kLabelTrackTransformation, r->transformation, IDS_INTERPRETATION_BASE);
      items.Instrument(r->src_instrument);
      items.Parameter(r->src_instrument_param);
      items.Trigger(r->trigger());
      return true;
    }
    return false;
  case 15000:
    items.Item(L"under construction");
    return true;
  case 16000:
    if (const auto* r = RecordOf(facade.IpTrackRegression(), parameter)) {
      items.Parameter(r->src_instrument_param);
      items.EnumFixed(kLabelRegTime, r->reg_time, IDS_INTERPRETATION_BASE);
      items.EnumFixed(kLabelRegLink, r->reg_link, IDS_INTERPRETATION_BASE);
      items.Number(kLabelRegSource, r->reg_source);
      items.Number(kLabelRegTransform, r->reg_transform);
      items.Number(kLabelRegShowMode, r->reg_show_mode);
      return true;
    }
    return false;
  case 20000:
    if (const auto* r = RecordOf(facade.IpCV(), parameter)) {
      items.Trigger(r->trigger);
      items.Enum(kLabelCalculation, r->calculation, IDS_CALCULATION_BASE);
      return true;
    }
    return false;
  default:
    return false;
  }
}

}  // namespace paraminstancedisplay

// The prefix in front of every item; one prefix and noInformation when the
// parameter is unknown, its instrument has no item list or the parameter no
// record.
CString CQtParamInstance::IpDisplayText(int parameter, const CString& prefix, const CString& noInformation) const {
  const auto& parameters = InstrumentParam();
  const auto entry = parameters.find(parameter);
  if (entry != parameters.end()) {
    paraminstancedisplay::CItems items(*this, prefix);
    if (paraminstancedisplay::Describe(*this, entry->second.instrument, parameter, items))
      return items.Result();
  }
  paraminstancedisplay::CDisplayBuffer text;
  text.Append(prefix);
  text.Append(noInformation);
  return CString(text.Text());
}

CString CQtParamInstance::IpEnumParamDisplayText(unsigned label, int value, unsigned valueText) const {
  CString text;
  text.Format(L"%s: %s (#%d)", PellarinTexts::Load(label).GetString(), PellarinTexts::Load(valueText).GetString(),
              value);
  return text;
}

CString CQtParamInstance::IpParamDisplayText(unsigned label, const std::wstring& value, int id) const {
  CString text;
  if (id < 0)
    text.Format(L"%s: %s", PellarinTexts::Load(label).GetString(), value.c_str());
  else
    text.Format(L"%s: %s (#%d)", PellarinTexts::Load(label).GetString(), value.c_str(), id);
  return text;
}

// Code 0 has no number; every other code t shows the text t - 1 (so 20,
// the maximum, shows "Maximum") with its number.
CString CQtParamInstance::IpSpectrumAccumulationType(ParamDb::time_domain_accumulation_t type) const {
  if (type == ParamDb::tda_not_defined)
    return IpParamDisplayText(IDS_TIME_DOMAIN_ACCUMULATION,
                              PellarinTexts::Load(IDS_ACCUMULATION_NOT_DEFINED).GetString(), -1);
  return IpEnumParamDisplayText(IDS_TIME_DOMAIN_ACCUMULATION, type, static_cast<unsigned>(type) - 1u);
}
