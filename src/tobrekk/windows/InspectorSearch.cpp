// The inspector's search: what the parameter database and the default value
// store know of the current key, as the result text, the status that colours
// it and the curves in the floating scope.
#include "tobrekk/windows/ValueInspector.h"

#include <cmath>

#include "InspectorIds.h"
#include "dovrane/Formatting.h"
#include "scope/CnScope.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/LibResources.h"

namespace inspectorsearch {

// 44 hyphens between the blocks of the text.
const wchar_t kRule[] = L"\r\n\r\n--------------------------------------------\r\n";
const wchar_t kUnknownPolygon[] = L"(unbekannt?)";
constexpr COLORREF kScopeBackground = RGB(32, 32, 32);
constexpr unsigned kMeasuredColour = 3;
constexpr unsigned kLimitColour = 2;

// Keeps the front of the text, so whatever is added last is the first to be lost.
CString Cut(CString text) {
  if (text.GetLength() > CTobrekkValueInspector::kTextLimit)
    text = text.Left(CTobrekkValueInspector::kTextLimit);
  return text;
}

CString Text(UINT id) { return LoadLibString(id); }

QClavis ToQClavis(const CClavis& key) {
  return QClavis(key.Mode(), key.Instrument(), key.Channel(), key.Location(), key.Parameter(), key.Sensor());
}

// "<name> = <number>": three significant digits in six characters below
// 0.1, else three decimals.
CString ValueLine(const wchar_t* smallPattern, const wchar_t* largePattern, const CString& name, float value,
                  const CString& unit) {
  // The two patterns take the number differently: the small one needs %s, because 0.05 arrives as
  // already formatted text, the large one a floating-point field, which turns 0.25 into "0.250".
  // Swapping them would make Format read an argument of the wrong type. Zero and small negatives
  // such as -0.05 take the small path.
  CString line;
  if (std::fabs(value) < 0.1f)
    line.Format(smallPattern, name.GetString(), Formatting::format(value, 3, 6).GetString(), unit.GetString());
  else
    line.Format(largePattern, name.GetString(), static_cast<double>(value), unit.GetString());
  return line;
}

// ": DLen <x0> x <x1>, x-max <range0> x <range1>" of a two-dimensional result.
CString TwoAxesText(const CDescriptionInterface& d) {
  CString line;
  // The maximum is length times step, so 200 points at a step of 0.05 read as "10.00". The line
  // brings its own line break, so callers add none.
  line.Format(L": DLen %u x %u, x-max %5.2f x %5.2f\r\n", d.X(0).Len(), d.X(1).Len(),
              static_cast<double>(static_cast<float>(d.X(0).Len()) * d.X(0).Delta()),
              static_cast<double>(static_cast<float>(d.X(1).Len()) * d.X(1).Delta()));
  return line;
}

CString PolygonText(const CQtParamInstance& params, int id) {
  const auto& polygons = params.IpPolygon();
  const auto polygon = polygons.find(QIdx1(id));
  return polygon == polygons.end() ? CString(kUnknownPolygon) : CString(polygon->second.name);
}

CString EvaluationModeLines(const QVLimitBase& row) {
  if (row.eval_on == QVLimitBase::eval_off)
    return L"\r\n" + Text(3030);
  if (row.eval_on == QVLimitBase::eval_reference)
    return L"\r\n" + Text(3032);
  return CString();
}

}  // namespace inspectorsearch

// Cuts after the addition, so the text stays within the limit at whatever point a search stops;
// once it is full, later parts leave it unchanged.
void CTobrekkValueInspector::Append(const CString& part) {
  m_resultText = inspectorsearch::Cut(m_resultText + part);
}

// Runs in three steps: look up the parameter row, let the method for the result type add its text,
// status and curves, then append the two parameter sections. The status is provisional at first
// and later steps may overwrite it, so their order decides which finding is shown. Returns true if
// the database or the store knows the key.
bool CTobrekkValueInspector::Search() {
  using namespace inspectorsearch;
  m_resultText.Empty();
  const QClavis key = ToQClavis(m_key);
  // Parameter rows are looked up under the base mode, while the search methods use the key with
  // its own mode. A key with a virtual mode can therefore have the parameter row of its base mode
  // and still no value in the store.
  QClavis base = key;
  base.Mode(m_params.VirtMode2BaseMode(key.Mode()));
  const auto& rows = m_params.IpParamAndStore();
  const auto row = rows.find(base);
  const bool parametrized = row != rows.end();
  if (!parametrized) {
    Append(Text(3002) + L"\r\n");
    m_status = status_nothing;
  } else {
    Append(Text(row->second.store_mask != 0 ? 3004 : 3003) + L"\r\n");
    // Stands unless a later step replaces it, for instance when no store exists or no branch below
    // handles the result type.
    m_status = status_not_displayable;
  }

  const CTobrekkValueStore* store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  m_scope.Dismiss(-1);
  // EvaluationLimitSection reads this member to choose its limit table, so it must be set before
  // the sections are built.
  m_resultType = ResultTypeOf(key.Instrument());

  bool found = false;
  // Says whether the parameter sections follow. It keeps this value where no search method runs;
  // the search methods return their own.
  bool sections = parametrized;
  const bool storeKind = m_resultType >= 1 && m_resultType <= 6;
  if (storeKind && !store) {
    // Without a store only the parameter database can answer.
  } else if (m_resultType == 1) {
    sections = SearchSingleValue(*store, parametrized, found);
  } else if (m_resultType == 2) {
    sections = SearchScalarTrack(*store, parametrized, found);
  } else if (m_resultType == 5) {
    sections = SearchSpectrogram(*store, parametrized, found);
  } else if (m_resultType == 6) {
    sections = SearchMatrix(*store, parametrized, found);
  } else if (m_resultType == 3 || m_resultType == 4) {
    sections = SearchCurve(*store, parametrized, found);
  } else if (parametrized) {
    CString line;
    line.Format(Text(3019), m_resultType);
    Append(line);
  }

  // The sections come after the result because EvaluationLimitSection can replace the status with
  // status_parameter_fault, which thereby wins over a found value.
  if (sections) {
    Append(Cut(CalculationParametersSection()));
    Append(Cut(EvaluationLimitSection()));
  }
  ShowResultText();
  if (CWnd* edit = m_hWnd ? GetDlgItem(IDC_INSPECTOR_RESULT) : nullptr)
    edit->Invalidate();
  return parametrized || found;
}

// Returns whether the parameter sections follow and reports a stored value through found, which it
// leaves alone otherwise. A value without a parameter row is still shown, with
// status_not_parametrized and no sections.
bool CTobrekkValueInspector::SearchSingleValue(const CTobrekkValueStore& store, bool parametrized, bool& found) {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  const auto& values = store.SingleValueMap();
  const auto value = values.find(key);
  if (value == values.end()) {
    // Neither side knows the key: the text and status set by Search already say so.
    if (!parametrized)
      return false;
    Append(Text(3015));
    m_status = status_no_data;
    return true;
  }
  const CMeasuringResultLimitScalar& scalar = value->second;
  const CString unit = store.GetMeasuringUnit(key).prefixunit(false);
  Append(Text(3014));
  Append(ValueLine(L":\r\n%s = %s %s", L":\r\n%s = %5.3f %s", Text(10001), scalar.Value(), unit));
  Append(ValueLine(L"\r\n%s = %s;", L"\r\n%s =  %5.3f;", Text(10002), scalar.StdLimit(), CString()));
  CString line;
  line.Format(L"  %s = %5.3f;", Text(10003).GetString(), static_cast<double>(scalar.StdPos()));
  Append(line);
  line.Format(L"  <LAvg> = %5.3f", static_cast<double>(scalar.Average()));
  Append(line);
  m_status = parametrized ? status_found : status_not_parametrized;
  found = true;
  return parametrized;
}

// A curve or matrix the store does not hold; whether the sections follow.
bool CTobrekkValueInspector::NoMeasuredData(bool parametrized) {
  if (!parametrized)
    return false;
  Append(inspectorsearch::Text(3000));
  m_status = status_no_data;
  return true;
}

// An unknown track (-1 points) or an empty one; false when it has points.
bool CTobrekkValueInspector::TrackWithoutPoints(int points, bool parametrized, UINT notMeasured, UINT empty,
                                                bool& sections) {
  // With points left, sections is not written and the caller goes on; on the paths that return
  // true, the caller returns sections as its own result. A length of -1 without a parameter row
  // adds no text, whereas 0 adds the empty-track text either way.
  if (points > 0)
    return false;
  sections = parametrized;
  if (points < 0) {
    if (parametrized) {
      Append(inspectorsearch::Text(notMeasured));
      m_status = status_no_data;
    }
    return true;
  }
  Append(inspectorsearch::Text(empty));
  m_status = parametrized ? status_no_data : status_not_parametrized;
  return true;
}

bool CTobrekkValueInspector::SearchScalarTrack(const CTobrekkValueStore& store, bool parametrized, bool& found) {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  const CTobrekkTrackScalarStore& tracks = store.TrackScalarStore();
  const int points = tracks.GetTrackLength(key);
  const int dimensions = tracks.GetTrackDimension(key);
  bool sections = false;
  if (TrackWithoutPoints(points, parametrized, 3011, 3012, sections))
    return sections;
  CString line;
  line.Format(Text(3013), points, dimensions);
  Append(line);
  m_status = parametrized ? status_found : status_not_parametrized;
  found = true;
  // EnsureVisible is reached with curves switched on, so a text-only search does not bring up the
  // scope.
  if (m_showCurves && m_scope.EnsureVisible()) {
    // A one-dimensional track is drawn as two curves, index 0 for the measured values and index 1
    // for the limit. Otherwise the values become one grid and no limit is drawn.
    if (dimensions == 1) {
      tracks.GeneratePolygonData(key, 0, m_measuredTrack);
      m_scope.Show(&m_measuredTrack, kMeasuredColour, 0);
      tracks.GeneratePolygonData(key, 1, m_limitTrack);
      m_scope.Show(&m_limitTrack, kLimitColour, 0);
    } else {
      tracks.GenerateArrayData(key, 0, m_grid);
      m_scope.Show(&m_grid, kMeasuredColour, 0);
    }
    if (m_autoScale)
      m_scope.Autoscale();
  }
  return parametrized;
}

// Follows the steps of SearchScalarTrack on the curve tracks: here the track length counts
// spectra, which go to the scope as one array without a limit.
bool CTobrekkValueInspector::SearchSpectrogram(const CTobrekkValueStore& store, bool parametrized, bool& found) {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  const CTobrekkTrackCurveStore& tracks = store.TrackCurveStore();
  const int spectra = tracks.GetTrackLength(key);
  bool sections = false;
  if (TrackWithoutPoints(spectra, parametrized, 3008, 3009, sections))
    return sections;
  CString line;
  line.Format(Text(3010), spectra);
  Append(line);
  m_status = parametrized ? status_found : status_not_parametrized;
  found = true;
  if (m_showCurves && m_scope.EnsureVisible()) {
    tracks.GenerateCurveArray(key, m_spectrogram);
    m_scope.Show(&m_spectrogram, kMeasuredColour, 0);
    if (m_autoScale)
      m_scope.Autoscale();
  }
  return parametrized;
}

bool CTobrekkValueInspector::SearchMatrix(const CTobrekkValueStore& store, bool parametrized, bool& found) {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  const auto& matrices = store.MatrixLimitMap();
  const auto matrix = matrices.find(key);
  if (matrix == matrices.end())
    return NoMeasuredData(parametrized);
  const QLimitMatrix& m = matrix->second;
  const CDescription& d = m.description();
  Append(Text(3001) + TwoAxesText(d));
  const TobrekkSamples samples = m.matrix_handle();
  // The handle is tested before its size, so a missing sample block and an empty one are treated
  // alike. An entry can exist without samples; its description has already been printed above.
  const bool data = samples && samples->size() > 0;
  if (data) {
    found = true;
    Append(Text(m.LimitState() != QVLimitBase::no_direction ? 3006 : 3007));
    if (m_showCurves && m_scope.EnsureVisible()) {
      if (CnScope* scope = m_scope.DasScope())
        scope->HintergrundfarbeSetzen(kScopeBackground);
      m.CopyToGrid(m_grid);
      m_scope.Show(&m_grid, kMeasuredColour, 0);
      if (m_autoScale)
        m_scope.Autoscale();
      SetScopeTexts();
    }
  } else {
    Append(Text(3005));
  }
  // A missing parameter row outranks missing data: an unparametrized matrix without samples gets
  // status_not_parametrized, not status_no_data, and found stays false.
  m_status = !parametrized ? status_not_parametrized : data ? status_found : status_no_data;
  return parametrized;
}

bool CTobrekkValueInspector::SearchCurve(const CTobrekkValueStore& store, bool parametrized, bool& found) {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  const auto& curves = store.SigCurveLimitMap();
  const auto entry = curves.find(key);
  if (entry == curves.end())
    return NoMeasuredData(parametrized);
  const CMeasuringResultLimitCurve& curve = entry->second;
  const CDescriptionInterface& d = curve.description();
  // A curve without a data pointer counts as having no samples, whatever elements() says. The
  // tests below can then take samples > 0 to mean that the pointer is not null.
  const std::uint64_t samples = curve.data() ? curve.elements() : 0;
  CString line;
  if (d.XDims() == 1)
    line.Format(L": DLen %u, x-max %5.2f\r\n", static_cast<unsigned>(samples),
                static_cast<double>(static_cast<float>(samples) * d.X(0).Delta()));
  else
    line = TwoAxesText(d);
  Append(Text(3001) + line);
  // The order of the tests matters, because front() must not be called on an empty list. The first
  // limit is the one considered, here and when drawing.
  const bool withLimit = samples > 0 && !curve.Limit().empty() && curve.Limit().front().Curve().data() &&
                         curve.Limit().front().Curve().elements() > 0;
  if (samples > 0) {
    found = true;
    Append(Text(withLimit ? 3006 : 3007));
  } else {
    Append(Text(3005));
  }
  m_status = !parametrized ? status_not_parametrized : samples > 0 ? status_found : status_no_data;

  if (m_showCurves && samples > 0 && m_scope.EnsureVisible()) {
    if (CnScope* scope = m_scope.DasScope())
      scope->HintergrundfarbeSetzen(kScopeBackground);
    const auto* values = static_cast<const float*>(curve.data());
    if (d.XDims() == 1) {
      m_measuredCurve.CopyCurve(values, samples, 0.0f, d.X(0).Delta());
      m_measuredCurve.XUnit() = d.X(0).Unit();
      m_measuredCurve.YUnit() = d.Y(0).Unit();
      m_scope.Show(&m_measuredCurve, kMeasuredColour, 0);
      if (withLimit) {
        const CSignalieee32& limit = curve.Limit().front().Curve();
        const CDescriptionInterface& l = limit.description();
        // The limit is copied with its own length and step, since these need not match those of
        // the measured curve.
        m_limitCurve.CopyCurve(static_cast<const float*>(limit.data()), limit.elements(), 0.0f, l.X(0).Delta());
        m_limitCurve.XUnit() = l.X(0).Unit();
        m_limitCurve.YUnit() = l.Y(0).Unit();
        m_scope.Show(&m_limitCurve, kLimitColour, 0);
      }
    } else {
      const std::uint32_t columns = d.X(0).Len();
      const std::uint32_t rows = d.X(1).Len();
      // SetGridData gets columns and rows but no sample count, so the product is checked first:
      // 100 x 50 needs 5000 samples, and with 4999 no grid is shown. The multiplication is done in
      // 64 bits because 70000 x 70000 would wrap to 605032704 in 32 bits and could pass the test.
      if (static_cast<std::uint64_t>(columns) * rows <= samples && m_grid.SetGridData(values, columns, rows)) {
        m_grid.SetXRange(0.0f, static_cast<float>(columns) * d.X(0).Delta());
        m_grid.SetYRange(0.0f, static_cast<float>(rows) * d.X(1).Delta());
        m_grid.XUnit() = d.X(0).Unit();
        m_grid.YUnit() = d.X(1).Unit();
        m_grid.ZUnit() = d.Y(0).Unit();
        m_scope.Show(&m_grid, kMeasuredColour, 0);
      }
    }
    if (m_autoScale)
      m_scope.Autoscale();
    SetScopeTexts();
  }
  return parametrized;
}

void CTobrekkValueInspector::SetScopeTexts() {
  m_scope.SetTexts(m_params.FormatClavisTextNice(m_key, true, L"/"), CString(), CString());
}

// ---------------------------------------------------------------- sections

CString CTobrekkValueInspector::CalculationParametersSection() const {
  using namespace inspectorsearch;
  const auto& parameters = m_params.InstrumentParam();
  const auto parameter = parameters.find(m_key.Parameter());
  if (parameter == parameters.end())
    return CString();
  CString text;
  text.Format(L"%s%s (%s):", kRule, Text(3020).GetString(), parameter->second.name);
  text += m_params.IpDisplayText(m_key.Parameter(), L"\r\n   \x2022 ", Text(3036));
  return Cut(text);
}

// Builds the limit part first, since the evaluation text depends on the limit row found on the
// way, yet appends it last. Relies on m_resultType from the current search and may set m_status,
// which is why it is not const like CalculationParametersSection.
CString CTobrekkValueInspector::EvaluationLimitSection() {
  using namespace inspectorsearch;
  const QClavis key = ToQClavis(m_key);
  QClavis base = key;
  base.Mode(m_params.VirtMode2BaseMode(key.Mode()));
  const auto& rows = m_params.IpParamAndStore();
  const auto row = rows.find(base);
  if (row == rows.end())
    return CString();

  // The limit part, appended last.
  CString limitPart;
  // Stays null for types without a limit table and for keys without a limit entry; the evaluation
  // text is then the same as for limit_type 0.
  const QVLimitBase* limitRow = nullptr;
  const int type = m_resultType;
  if (type == 1) {
    // The limit tables are searched with the key's own mode, unlike the parameter row above.
    const auto& limits = m_params.LimSValue();
    const auto limit = limits.find(key);
    if (limit != limits.end()) {
      limitPart.Format(L";\r\n                Min = %5.2f, Max = %5.2f", static_cast<double>(limit->second.min_bound),
                       static_cast<double>(limit->second.max_bound));
      limitPart += EvaluationModeLines(limit->second);
      limitRow = &limit->second;
    }
  } else if (type == 2 || type == 3 || type == 4) {
    const auto& limits = m_params.LimCValue();
    const auto limit = limits.find(key);
    if (limit != limits.end()) {
      const QVLimCValue& l = limit->second;
      CString part;
      // Type 1 names a single polygon through fix_limit_idx; other values take a pair of minimum
      // and maximum polygons.
      if (l.fix_limit_type == 1) {
        limitPart.Format(L";\r\n                %s \"%s\" [%d]", Text(3031).GetString(),
                         PolygonText(m_params, l.fix_limit_idx).GetString(), l.fix_limit_idx);
      } else {
        limitPart.Format(L";\r\n                Min = \"%s\" [%d]", PolygonText(m_params, l.min_bound_idx).GetString(),
                         l.min_bound_idx);
        part.Format(L", Max = \"%s\" [%d]", PolygonText(m_params, l.max_bound_idx).GetString(), l.max_bound_idx);
        limitPart += part;
      }
      limitPart += EvaluationModeLines(l);
      limitRow = &l;
    }
  } else if (type == 5 || type == 6) {
    limitPart = L"\r\n(n/a)";
  } else if (type == -1) {
    limitPart = L"\r\n(Liefert keine Werte)";
  }

  CString text = kRule + Text(3021) + L":\r\n";
  const auto& parameters = m_params.InstrumentParam();
  const auto parameter = parameters.find(key.Parameter());
  CString line;
  if (parameter == parameters.end()) {
    line.Format(L"\r\n\r\nKein Eintrag in InstrumentParam-Tabelle f\x00FCr '%s' [%d]!",
                m_params.InstrumentParamName(key.Parameter()), key.Parameter());
    text += line;
    m_status = status_parameter_fault;
  } else {
    CString evaluation;
    const int owner = parameter->second.instrument;
    // The parameter names the instrument it belongs to. If that is 12 while the key says 15, the
    // mismatch is reported in place of the evaluation kind, and the status becomes a fault even if
    // a value was found.
    if (owner != key.Instrument()) {
      evaluation.Format(L"\r\n\r\nInkonsistenz im Instrument-Parameter:\r\n'%s' [%d] geh\x00F6rt eigentlich zu '%s' [%d]!",
                        parameter->second.name, key.Parameter(), m_params.InstrumentName(owner), owner);
      m_status = status_parameter_fault;
    } else if (!limitRow) {
      // Nothing to evaluate against.
      evaluation = Text(3022);
    } else if (limitRow->limit_type == 0) {
      evaluation = Text(3022);
    } else if (limitRow->limit_type == 1) {
      evaluation = Text(3024);
    } else if (limitRow->limit_type == 2) {
      evaluation = Text(3023);
    } else {
      evaluation.Format(L"%s = %d", Text(3026).GetString(), static_cast<int>(limitRow->eval_on));
    }
    const QVIpParamAndStore& store = row->second;
    // With 10 percent, an offset of 2.5 and a factor of 3 the numbers read "10.0%", " 2.50" and "
    // 3.0", padded to their field widths. The doubled %% prints one percent sign.
    line.Format(L"    %s\r\n%s:  %s + %4.1f%% + %5.2f + %4.1f \x00D7 %s", evaluation.GetString(),
                Text(3027).GetString(), Text(3028).GetString(), static_cast<double>(store.limit_mean_percent),
                static_cast<double>(store.limit_offset), static_cast<double>(store.limit_std_factor),
                Text(3029).GetString());
    text += line;
  }
  text += limitPart;
  return Cut(text);
}
