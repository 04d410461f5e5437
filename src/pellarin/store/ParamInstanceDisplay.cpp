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
  // These numbers are string-table ids that PellarinTexts::Load turns into the label text.
  // Changing one changes the wording shown, so the string table has to change with it.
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
  // Serves two kinds of item, the mode of a trend and the deviation method, so a new wording in
  // the string table appears in both.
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
  // Both arguments are kept as references. They have to live until Result has been called, which
  // holds in IpDisplayText because the prefix is its own parameter and the facade is the object
  // itself.
  CItems(const CQtParamInstance& facade, const CString& prefix) : m_facade(facade), m_prefix(prefix) {}

  // Adds no separator of its own. With the prefix "- " the items A and B come out as "- A- B", so
  // a line break between items has to be part of the prefix.
  void Item(const CString& text) {
    m_text.Append(m_prefix);
    m_text.Append(text);
  }
  // P: a value with its id, or without one when the id is negative.
  void Param(unsigned label, const wchar_t* value, int id) {
    // The value becomes a std::wstring, which must not be built from a null pointer; a null name
    // therefore turns into an empty value behind the label.
    Item(m_facade.IpParamDisplayText(label, value ? value : L"", id));
  }
  // E: the value text of base + v with the number v.
  void Enum(unsigned label, int v, unsigned base) {
    // The value texts of an enumeration must lie in the string table in the order of its values.
    // With base 300 and v = 2, text 302 is loaded and "(#2)" follows it.
    Item(m_facade.IpEnumParamDisplayText(label, v, base + static_cast<unsigned>(v)));
  }
  // E with a fixed value text, whatever the value.
  void EnumFixed(unsigned label, int v, unsigned valueText) {
    // The number behind the text is still the real value, so different values remain
    // distinguishable although the words are the same.
    Item(m_facade.IpEnumParamDisplayText(label, v, valueText));
  }
  void Trigger(int v) { Param(kLabelTrigger, m_facade.TriggerName(v), v); }
  // The name may sit in the process-wide buffer for unnamed instruments, which the next such call
  // can overwrite. Param copies it into a string at once, so two instruments in one description do
  // not mix.
  void Instrument(int v) { Param(kLabelSourceInstrument, m_facade.InstrumentName(v), v); }
  void Parameter(int v) { Param(kLabelSourceParameter, m_facade.InstrumentParamName(v), v); }
  // The instrument that owns a parameter.
  void OwnerOf(int parameter) { Instrument(m_facade.InstrumentParameterToInstrument(parameter)); }
  // The id -1 suppresses the number in brackets, since the value shown is the number itself.
  void Number(unsigned label, int v) { Param(label, std::to_wstring(v).c_str(), -1); }
  void Float(unsigned label, float x) {
    CString text;
    // This format writes six decimals, so 0.5 appears as 0.500000, and a nonzero value below half
    // a millionth appears as zero.
    text.Format(L"%f", static_cast<double>(x));
    Param(label, text, -1);
  }
  void Text(unsigned label, const wchar_t* s) { Param(label, s, -1); }
  // Bypasses Param and Enum because the facade's text already contains its label.
  void Accumulation(ParamDb::time_domain_accumulation_t t) { Item(m_facade.IpSpectrumAccumulationType(t)); }
  // A learn procedure by its name: -1 is the current measurement.
  void Learn(unsigned label, int v) {
    CString text;
    // Tested before the table because -1 is a marker and not the id of a record; in the lookup it
    // would end as not assigned.
    if (v == -1) {
      text = PellarinTexts::Load(IDS_CURRENT_MEASUREMENT);
    } else {
      const auto& procedures = m_facade.LearnProcedures();
      const auto record = procedures.find(QIdx1(v));
      text = record != procedures.end() ? CString(record->second.name) : PellarinTexts::Load(IDS_NOT_ASSIGNED);
    }
    // The id is withheld in all three cases, so a reader sees the procedure's name without a
    // number.
    Param(label, text, -1);
  }

  CString Result() const { return CString(m_text.Text()); }

private:
  const CQtParamInstance& m_facade;
  // A reference, not a copy: a temporary string passed to the constructor would be gone before the
  // first item is written.
  const CString& m_prefix;
  // Collects all items in one buffer, so the length limit applies to their sum, prefixes included,
  // and what is cut is the end of the last items.
  CDisplayBuffer m_text;
};

// The record of a parameter in a table keyed by parameter id; null without one.
template <class Table>
auto RecordOf(const Table& table, int parameter) -> decltype(&table.find(QIdx1(parameter))->second) {
  const auto record = table.find(QIdx1(parameter));
  // The pointer leads into the table itself and is meant for immediate use. Null stands for a
  // missing record, which ItemsOf turns into false.
  return record != table.end() ? &record->second : nullptr;
}

// The same in the table that a map of tables holds for the instrument.
template <class Tables>
auto RecordOf(const Tables& tables, int instrument, int parameter)
    -> decltype(RecordOf(tables.begin()->second, parameter)) {
  // The begin() in the return type is only inspected by the compiler and never run, so an empty
  // map of tables is no problem. For instrument 2003 and parameter 7, the table of 2003 is found
  // first and record 7 in it next.
  const auto table = tables.find(QIdx1(instrument));
  return table != tables.end() ? RecordOf(table->second, parameter) : nullptr;
}

// ---- the items of each record

void Items(CItems& items, const CQtParamInstance& facade, const QVIpSvOfSpec& r) {
  // The order of these calls is the order of the items in the text, here and in the functions
  // below.
  items.Trigger(r.trigger);
  // The base order reference is a location id, so its name comes from the location names; a
  // negative reference is shown without a number.
  items.Param(kLabelBaseOrder, facade.LocationName(r.base_order_ref), r.base_order_ref);
  items.Enum(kLabelInterpretation, r.interpretation, IDS_INTERPRETATION_BASE);
  items.Text(kLabelDefinition, r.definition);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpTimeCalcVal& r) {
  items.Trigger(r.trigger);
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Float(kLabelAvgConst, r.avg_const);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpHoelder& r) {
  items.Trigger(r.trigger);
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Float(kLabelAvgConst, r.avg_const);
  // Shown as a bare number, because no text or name belongs to it.
  items.Number(kLabelHoelderPower, r.hoelder_power);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpSimpleTrack& r) { items.Trigger(r.trigger); }

void Items(CItems& items, const CQtParamInstance&, const QVIpSP& r) {
  // The value texts come from a range of their own, so this value must not be combined with the
  // base used for calculations.
  items.Enum(kLabelShifting, r.shifting_evaluation, IDS_SHIFTING_EVALUATION_BASE);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpSgArea& r) {
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Text(kLabelDefinition, r.definition);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
  items.Accumulation(r.accumulation);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpCalcTrack& r) {
  items.Trigger(r.trigger);
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
}

void Items(CItems& items, const CQtParamInstance& facade, const QVIpSchlauchTrack& r) {
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Trigger(r.trigger);
  items.Param(kLabelSourceLocation, facade.LocationName(r.src_location), r.src_location);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
  // Both polygons appear only by number; no name is looked up for them.
  items.Number(kLabelPolygon, r.polygon);
  items.Number(kLabelSecondPolygon, r.polygon2);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpSgAreaTrack& r) {
  items.Trigger(r.trigger);
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Text(kLabelDefinition, r.definition);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
}

// The first field is not shown.
void Items(CItems& items, const CQtParamInstance&, const QVIpCatCurve& r) {
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
}

// A spectrum with its accumulation; a modulation spectrogram (the same
// record) shows only its trigger.
void Items(CItems& items, const CQtParamInstance&, const QVIpSpectrum& r) {
  items.Trigger(r.trigger);
  items.Accumulation(r.accumulation);
}

// Needs its own name because the overloads of Items are told apart by record type, and
// QVIpSpectrum already selects the one that also writes the accumulation. Describe passes it
// explicitly for instrument 3700.
void TriggerOnly(CItems& items, const CQtParamInstance&, const QVIpSpectrum& r) { items.Trigger(r.trigger); }

void Items(CItems& items, const CQtParamInstance&, const QVIpSgSection& r) {
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Text(kLabelDefinition, r.definition);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
}

// The method of the deviation has the label of the trend modes.
void Items(CItems& items, const CQtParamInstance&, const QVIpSpectrogramDeviation& r) {
  items.Parameter(r.src_instrument_param);
  items.Enum(kLabelTrendMode, r.deviation_method, IDS_DEVIATION_METHOD_BASE);
  items.Float(kLabelAvgConst, r.avg_const);
  items.Float(kLabelStdDeviation, r.std_deviation);
  items.Float(kLabelXStart, r.x_start);
  items.Float(kLabelXEnd, r.x_end);
}

// The first field is not shown.
void Items(CItems& items, const CQtParamInstance&, const QVIpSignalGuard& r) {
  // Guard calculations have their own range of texts although the label is the common one for
  // calculations.
  items.Enum(kLabelCalculation, r.guard_calculation, IDS_GUARD_CALCULATION_BASE);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpTrackInterval& r) {
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
  items.Float(kLabelXStart, r.x_start);
  items.Float(kLabelXEnd, r.x_end);
  // A second enumeration beside the ordinary calculation, with its own label and text range.
  items.Enum(kLabelCalcSpecial, r.calc_special, IDS_SPECIAL_CALCULATION_BASE);
}

void Items(CItems& items, const CQtParamInstance&, const CVIpTrackPolygon& r) {
  items.Enum(kLabelAreaInterpretation, r.area_interpretation, IDS_AREA_INTERPRETATION_BASE);
  items.Parameter(r.src_instrument_param);
  items.Number(kLabelPolygon, r.polygon);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpSimple2ndLevel& r) {
  items.Parameter(r.src_instrument_param);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpCurvePolygon& r) {
  items.Enum(kLabelAreaInterpretation, r.area_interpretation, IDS_AREA_INTERPRETATION_BASE);
  // The instrument shown is derived from the source parameter, so the two items cannot disagree.
  items.OwnerOf(r.src_instrument_param);
  items.Parameter(r.src_instrument_param);
  items.Number(kLabelPolygon, r.polygon);
  items.Float(kLabelOffset, r.offset);
  items.Float(kLabelStdDeviation, r.std_deviation);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpSvCurve& r) {
  // This record is read through methods, and its interpretation appears under the calculation
  // label with the calculation texts.
  items.Enum(kLabelCalculation, r.interpretation(), IDS_CALCULATION_BASE);
  items.OwnerOf(r.src_instrument_param());
  items.Parameter(r.src_instrument_param());
}

void Items(CItems& items, const CQtParamInstance& facade, const QVIpBinOp& r) {
  items.Enum(kLabelBinOpMode, r.binop_mode, IDS_BINARY_OPERATION_BASE);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
  // Instrument and Parameter write fixed labels for the first source, so the second source passes
  // its labels explicitly; otherwise the two could not be told apart.
  items.Param(kLabelSecondInstrument, facade.InstrumentName(r.src2_instrument), r.src2_instrument);
  items.Param(kLabelSecondParameter, facade.InstrumentParamName(r.src2_instrument_param), r.src2_instrument_param);
  items.Trigger(r.trigger);
}

void Items(CItems& items, const CQtParamInstance&, const QVIpTrend& r) {
  items.Parameter(r.src_instrument_param);
  items.Enum(kLabelTrendMode, r.trend_mode, IDS_TREND_MODE_BASE);
  // Learn turns -1 into the current measurement and an id without a record into the not-assigned
  // text, so both learn items always have a value.
  items.Learn(kLabelLearnA, r.learn_procedure_a);
  items.Learn(kLabelLearnB, r.learn_procedure_b);
  items.Float(kLabelOffset, r.offset);
  items.Float(kLabelSlope, r.slope);
}

// The transformation shows text 300 whatever its value.
void Items(CItems& items, const CQtParamInstance&, const QVIpTrackTransform& r) {
  // A transformation of 4 thus shows text 300 followed by "(#4)".
  items.EnumFixed(kLabelTrackTransformation, r.transformation, IDS_INTERPRETATION_BASE);
  items.Instrument(r.src_instrument);
  items.Parameter(r.src_instrument_param);
  items.Trigger(r.trigger());
}

// Time and link show text 300 whatever their values.
void Items(CItems& items, const CQtParamInstance&, const QVIpTrackRegression& r) {
  items.Parameter(r.src_instrument_param);
  items.EnumFixed(kLabelRegTime, r.reg_time, IDS_INTERPRETATION_BASE);
  items.EnumFixed(kLabelRegLink, r.reg_link, IDS_INTERPRETATION_BASE);
  items.Number(kLabelRegSource, r.reg_source);
  items.Number(kLabelRegTransform, r.reg_transform);
  items.Number(kLabelRegShowMode, r.reg_show_mode);
}

void Items(CItems& items, const CQtParamInstance&, const QVDbIpCalcVal& r) {
  items.Trigger(r.trigger);
  items.Enum(kLabelCalculation, r.calculation, IDS_CALCULATION_BASE);
}

// ---- choosing the record

// The items of a record; false when there is none.
template <class Record, class Write>
bool ItemsOf(const Record* record, CItems& items, const CQtParamInstance& facade, Write write) {
  // Nothing has been written at this point, so the caller can still replace the whole description
  // by its no-information text.
  if (!record)
    return false;
  // The writer is a parameter so that one record type can be described in two ways, as with
  // spectrum and modulation spectrogram.
  write(items, facade, *record);
  return true;
}

template <class Record>
bool ItemsOf(const Record* record, CItems& items, const CQtParamInstance& facade) {
  // The name Items stands for a set of overloads and cannot be passed as a function by itself. The
  // lambda fixes the record type, and the matching overload is chosen inside it.
  return ItemsOf(record, items, facade,
                 [](CItems& to, const CQtParamInstance& names, const Record& r) { Items(to, names, r); });
}

// Track polygons are keyed by whole keys: the first one of the parameter.
const CVIpTrackPolygon* TrackPolygonOf(const CQtParamInstance& facade, int parameter) {
  // The map cannot be searched by parameter id, so this walks it in key order. If several keys
  // carry the parameter, the polygon with the smallest key is described.
  for (const auto& [key, polygon] : facade.IpTrackPolygon()) {
    if (key.Parameter() == parameter)
      return &polygon;
  }
  return nullptr;
}

// The items of one parameter of the instrument; false when the instrument
// has no item list or the parameter no record.
bool Describe(const CQtParamInstance& f, int instrument, int p, CItems& items) {
  // The instrument decides both the table and the record type, and the record type then selects
  // the Items overload. Instruments that share a case have separate tables under one accessor,
  // which is why those cases pass the instrument to RecordOf. A new instrument needs a case here,
  // otherwise its parameters show the no-information text.
  switch (instrument) {
  case 1001:
  case 2001:
  case 2007:
    return ItemsOf(RecordOf(f.IpSvOfSpec(), instrument, p), items, f);
  case 1002:
  case 1003:
  case 1004:
  case 1005:
    return ItemsOf(RecordOf(f.IpTimeCalcVal(), instrument, p), items, f);
  case 1008:
    return ItemsOf(RecordOf(f.IpHoelder(), p), items, f);
  case 1050:
  case 1051:
  case 2600:
  case 2900:
  case 3500:
  case 5000:
  case 5001:
  case 21000:
    return ItemsOf(RecordOf(f.IpSimpleTrack(), instrument, p), items, f);
  case 1060:
    return ItemsOf(RecordOf(f.IpSP(), p), items, f);
  case 1700:
    return ItemsOf(RecordOf(f.IpSgArea(), p), items, f);
  case 2002:
  case 2003:
  case 2004:
  case 2005:
  case 2006:
    return ItemsOf(RecordOf(f.IpCalcTrack(), instrument, p), items, f);
  case 2012:
    return ItemsOf(RecordOf(f.IpSchlauchTrack(), p), items, f);
  case 2070:
    return ItemsOf(RecordOf(f.IpSgAreaTrack(), p), items, f);
  case 2100:
    return ItemsOf(RecordOf(f.IpCatCurve(), p), items, f);
  case 2500:
    return ItemsOf(RecordOf(f.IpSpectrum(), p), items, f);
  case 2700:
    return ItemsOf(RecordOf(f.IpSgSection(), p), items, f);
  case 2800:
    return ItemsOf(RecordOf(f.IpSpectralDev(), p), items, f);
  case 3000:
    return ItemsOf(RecordOf(f.IpSignalGuard(), p), items, f);
  case 3700:
    // Names the writer explicitly; without it the spectrum overload would run and add the
    // accumulation.
    return ItemsOf(RecordOf(f.IpModSpectrogram(), p), items, f, TriggerOnly);
  case 10000:
    return ItemsOf(RecordOf(f.IpTrackInterval(), p), items, f);
  case 10001:
    // The one case that searches by walking, since track polygons are not keyed by parameter id.
    return ItemsOf(TrackPolygonOf(f, p), items, f);
  case 10100:
    return ItemsOf(RecordOf(f.IpCurveMax(), p), items, f);
  case 10101:
    return ItemsOf(RecordOf(f.IpCurvePolygon(), p), items, f);
  case 10102:
    return ItemsOf(RecordOf(f.IpSvCurve(), p), items, f);
  case 10201:
  case 11201:
    return ItemsOf(RecordOf(f.IpSvBinOp(), instrument, p), items, f);
  case 10202:
    return ItemsOf(RecordOf(f.IpSvTrend(), p), items, f);
  case 12202:
    return ItemsOf(RecordOf(f.IpCurveTrend(), p), items, f);
  case 13202:
    return ItemsOf(RecordOf(f.IpCurveTrackTrend(), p), items, f);
  case 11000:
    return ItemsOf(RecordOf(f.IpTrackTransform(), p), items, f);
  case 15000:
    // Looks up no record, so this instrument yields a description even for a parameter without
    // one.
    items.Item(L"under construction");
    return true;
  case 16000:
    return ItemsOf(RecordOf(f.IpTrackRegression(), p), items, f);
  case 20000:
    return ItemsOf(RecordOf(f.IpCV(), p), items, f);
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
  // The parameter id alone is enough for the caller; the instrument that selects the table comes
  // from this entry.
  const auto entry = parameters.find(parameter);
  if (entry != parameters.end()) {
    // Created anew for each call, so a description that Describe refuses is dropped together with
    // its buffer and cannot leak into the fallback text below.
    paraminstancedisplay::CItems items(*this, prefix);
    if (paraminstancedisplay::Describe(*this, entry->second.instrument, parameter, items))
      return items.Result();
  }
  // The fallback uses the same buffer type, so a long prefix and text are cut at the same length
  // as a description.
  paraminstancedisplay::CDisplayBuffer text;
  text.Append(prefix);
  text.Append(noInformation);
  return CString(text.Text());
}

CString CQtParamInstance::IpEnumParamDisplayText(unsigned label, int value, unsigned valueText) const {
  CString text;
  // The format takes plain character pointers, hence GetString. The loaded strings are
  // temporaries, but they live until the whole call has finished, so the pointers stay valid while
  // the text is built.
  text.Format(L"%s: %s (#%d)", PellarinTexts::Load(label).GetString(), PellarinTexts::Load(valueText).GetString(),
              value);
  return text;
}

CString CQtParamInstance::IpParamDisplayText(unsigned label, const std::wstring& value, int id) const {
  CString text;
  // Tests for negative, not for zero: id 0 gives "label: value (#0)", while -1 gives only "label:
  // value".
  if (id < 0)
    text.Format(L"%s: %s", PellarinTexts::Load(label).GetString(), value.c_str());
  else
    text.Format(L"%s: %s (#%d)", PellarinTexts::Load(label).GetString(), value.c_str(), id);
  return text;
}

// Code 0 has no number; every other code t shows the text t - 1 (so 20,
// the maximum, shows "Maximum") with its number.
CString CQtParamInstance::IpSpectrumAccumulationType(ParamDb::time_domain_accumulation_t type) const {
  // Must come before the subtraction below: the code is unsigned there, and 0 - 1 would wrap to
  // the largest unsigned number instead of a text id.
  if (type == ParamDb::tda_not_defined)
    return IpParamDisplayText(IDS_TIME_DOMAIN_ACCUMULATION,
                              PellarinTexts::Load(IDS_ACCUMULATION_NOT_DEFINED).GetString(), -1);
  return IpEnumParamDisplayText(IDS_TIME_DOMAIN_ACCUMULATION, type, static_cast<unsigned>(type) - 1u);
}
