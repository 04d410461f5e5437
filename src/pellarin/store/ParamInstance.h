// The facade of the parameter database: a pointer to the distillery it asks,
// read at every call, so that a facade made before a load sees the loaded
// tables. Made freely where a question is asked; copies share the store.
#pragma once

#include "pellarin/store/ParamDistillery.h"

#include "hovrandi/Ratio.h"
#include "undrava/Clavis.h"
#include "undrava/MeasuringUnit.h"

#include <bitset>
#include <map>
#include <string>
#include <utility>

// Answers questions about the loaded parameter tables on three levels: whole tables and maps
// handed out by reference, single lookups between ids and names, and composed answers such as
// display texts. Control passes from a short-lived facade to the distillery behind it. Const
// accessors give read access, while the few non-const ones open shared tables to changes.
// References, pointers and iterators handed out lead into the store, so they last only as long as
// the entries behind them. The forward-declared records are enough to name the map types, but code
// that reads an entry needs their full definitions.
class CComboBox;
struct CVAutoModeParams;
struct CVIpTrackPolygon;
struct CVPoint;
class QVSpecIntervalEntry;

// No destructor or copy operation is declared, so destroying or copying a facade touches only the
// pointer. The distillery is not owned here and has to outlive the facades that point to it.
// Constness covers the facade, not the store: a const facade can still watch its tables change
// through another one.
class PELLARIN_API CQtParamInstance {
public:
  // How a key text shows ids: always, only for an element without a name;
  // any other value never.
  enum show_id_t : int {
    show_id_never = 0,
    show_id_always = 1,
    show_id_unnamed = 2,
  };

  // Callers use these tables like standard maps: find by key, compare with end, then read the
  // record from second. A missing record is therefore an ordinary result that has to be tested
  // for.
  template <class K, class V>
  using unique_table_t = CQParamSeaTypedTable<CDbUniqueMap<K, V>>;
  // Reading a record takes two lookups, first the table by instrument id and then the record by
  // parameter id. Either can fail, and an instrument without a table is not the same as an empty
  // table.
  template <class V>
  using instrument_tables_t = CQtParamStore::instrument_map_t<V>;
  using name_map_t = CUniqueTreeMap<QIdx1, QIdxName>;
  using instrument_param_map_t = CQtParamDistillery::instrument_param_map_t;
  using auto_mode_params_t = std::map<int, CVAutoModeParams>;
  using track_polygon_map_t = std::map<QClavis, CVIpTrackPolygon>;
  using polygon_value_map_t = std::map<std::pair<int, int>, CVPoint>;
  using spec_interval_map_t = std::map<QIdx2, QVSpecIntervalEntry>;
  using spec_interval_range_t = std::pair<spec_interval_map_t::const_iterator, spec_interval_map_t::const_iterator>;
  using order_source_map_t = CUniqueTreeMap<QIdx4, QVRefIdx>;
  using order_source_range_t = std::pair<order_source_map_t::const_iterator, order_source_map_t::const_iterator>;

  // Null means the process-wide store.
  CQtParamInstance(CQtParamDistillery* distillery = nullptr);

  // ---- typed tables
  const unique_table_t<QIdx1, QVModeProps>& ModeProperty() const;
  // Runs the opposite way to the name maps: the key is a name and the value a one-part id.
  const unique_table_t<QIdxName, QIdx1>& ModeTranslate() const;
  const unique_table_t<QIdx1, QVChannelProperty>& ChannelProperty() const;
  const unique_table_t<QIdx1, QVLocationProperty>& LocationProperty() const;
  const unique_table_t<QIdx1, QVTrigger>& Trigger() const;
  const unique_table_t<QIdx3, QVTriggerParams>& TriggerParam() const;
  // Picked by the compiler on a non-const facade. Writing through the reference changes the shared
  // table, so other facades on the same distillery see the change as well.
  unique_table_t<QIdx3, QVTriggerParams>& TriggerParam();
  const unique_table_t<QIdx1, CVTEMeasurement>& TEMeasurement() const;
  const unique_table_t<QIdx1, CVTEOperation>& TEOperation() const;
  // Built on a multi map, unlike the tables around it, so code must not assume a single record for
  // an id; a plain find yields just one of several.
  const CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>& SensorGroupList() const;
  const unique_table_t<QIdx2, QVResampling>& ResamplingParams() const;
  const unique_table_t<QIdx1, QVAppSignalProperty>& AppSignalProperty() const;
  // Gives write access to the shared table; take the facade as const where only reading is meant,
  // and the overload above is chosen.
  unique_table_t<QIdx1, QVAppSignalProperty>& AppSignalProperty();
  const unique_table_t<QIdx3, QVSensorConfiguration>& SensorConfiguration() const;
  const unique_table_t<QIdx1, QVSignalDispatch>& SignalDispatch() const;
  unique_table_t<QIdx1, QVSignalDispatch>& SignalDispatch();
  const unique_table_t<QIdx1, QVAutoModeSequence>& AutoModeSequence() const;
  // Keyed by a whole key instead of a parameter id, so a parameter id alone cannot be looked up
  // with find.
  const unique_table_t<QClavis, QVIpParamAndStore>& IpParamAndStore() const;
  const unique_table_t<QIdx1, QVIpHoelder>& IpHoelder() const;
  const unique_table_t<QIdx1, QVIpSP>& IpSP() const;
  const unique_table_t<QIdx1, QVIpSgArea>& IpSgArea() const;
  const unique_table_t<QIdx1, QVIpHoelderTrack>& IpHoelderTrack() const;
  const unique_table_t<QIdx1, QVIpSchlauchTrack>& IpSchlauchTrack() const;
  const unique_table_t<QIdx1, QVIpSgAreaTrack>& IpSgAreaTrack() const;
  const unique_table_t<QIdx1, QVIpCatCurve>& IpCatCurve() const;
  const unique_table_t<QIdx1, QVIpSpectrum>& IpSpectrum() const;
  // Shares its record type with IpSpectrum but is a separate table. The display text shows only
  // the trigger of these records and leaves the accumulation out.
  const unique_table_t<QIdx1, QVIpSpectrum>& IpModSpectrogram() const;
  const unique_table_t<QIdx1, QVIpSgSection>& IpSgSection() const;
  const unique_table_t<QIdx1, QVIpSpectrogramDeviation>& IpSpectralDev() const;
  const unique_table_t<QIdx1, QVIpSignalGuard>& IpSignalGuard() const;
  const unique_table_t<QIdx1, QVIpTrackInterval>& IpTrackInterval() const;
  const unique_table_t<QIdx1, QVIpSimple2ndLevel>& IpCurveMax() const;
  const unique_table_t<QIdx1, QVIpCurvePolygon>& IpCurvePolygon() const;
  const unique_table_t<QIdx1, QVIpSvCurve>& IpSvCurve() const;
  // One of three tables with the same record type. The display code reads this one for instrument
  // 10202, IpCurveTrend for 12202 and IpCurveTrackTrend for 13202, so a parameter has to be sought
  // in the table of its own instrument.
  const unique_table_t<QIdx1, QVIpTrend>& IpSvTrend() const;
  const unique_table_t<QIdx1, QVIpTrackTransform>& IpTrackTransform() const;
  const unique_table_t<QIdx1, QVIpTrend>& IpCurveTrend() const;
  const unique_table_t<QIdx1, QVIpTrend>& IpCurveTrackTrend() const;
  const unique_table_t<QIdx1, QVIpTrackRegression>& IpTrackRegression() const;
  const unique_table_t<QIdx1, QVDbIpCalcVal>& IpCV() const;
  const unique_table_t<QIdx1, QVExternalName>& ExternalName() const;
  const unique_table_t<QIdx1, QVIpRunTest>& IpRunTest() const;
  const unique_table_t<QClavis, QVIpLearnParameter>& IpLearnParameter() const;
  const unique_table_t<QClavis, QVLimSValue>& LimSValue() const;
  const unique_table_t<QClavis, QVLimCValue>& LimCValue() const;
  const unique_table_t<QIdx1, QVClassIdName>& IpPolygon() const;
  const unique_table_t<QIdx1, QVIpPolygonProperty>& IpPolygonProperty() const;
  const unique_table_t<QClavis, QVLimArea>& LimArea() const;
  const unique_table_t<QClavis, QVRelativeLimit>& RelativeLimit() const;
  const unique_table_t<QIdx1, QVErrorCode>& ErrorCode() const;
  unique_table_t<QIdx1, QVErrorCode>& ErrorCode();
  const unique_table_t<QIdx1, QVExternalError>& ExternalError() const;
  const unique_table_t<QIdx1, QVErrorGroup>& SeverityProperty() const;
  unique_table_t<QIdx1, QVErrorGroup>& SeverityProperty();
  const unique_table_t<QIdx1, QVShadowGroupProperty>& ShadowGroupProperty() const;
  const unique_table_t<QIdx1, QVRefIdx>& RetypeDefinition() const;
  const unique_table_t<QIdx5, QVClavisUserNames>& ClavisUserNames() const;
  const unique_table_t<QIdxName, QVAuxStrings>& AuxStrings() const;
  // Trend records refer to these by id. The value -1 in such a record means the current
  // measurement and must be handled before a lookup here.
  const unique_table_t<QIdx1, QVLearnProcedures>& LearnProcedures() const;

  // ---- one table per instrument, keyed by the instrument id
  const instrument_tables_t<QVIpSvOfSpec>& IpSvOfSpec() const;
  // The display code reads instruments 1002 to 1005 from here, each from its own table.
  const instrument_tables_t<QVIpTimeCalcVal>& IpTimeCalcVal() const;
  const instrument_tables_t<QVIpCalcTrack>& IpCalcTrack() const;
  const instrument_tables_t<QVIpSimpleTrack>& IpSimpleTrack() const;
  // The display code reads instruments 10201 and 11201 from here; their records name two sources,
  // each an instrument with a parameter.
  const instrument_tables_t<QVIpBinOp>& IpSvBinOp() const;

  // ---- maps derived by the load
  const instrument_param_map_t& InstrumentParam() const;
  const auto_mode_params_t& AutoModeParams() const;
  // Opens the derived map itself for changes. Erasing an entry invalidates iterators to it,
  // including one meant for VirtModeNameFragment.
  auto_mode_params_t& AutoModeParams();
  // Because the key is a whole key, several entries can belong to one parameter; finding them by
  // parameter means walking the map.
  const track_polygon_map_t& IpTrackPolygon() const;
  // The pair orders the map by its first number and then by its second, so points with the same
  // first number lie next to each other and can be walked as one run.
  const polygon_value_map_t& IpPolygonValues() const;
  // The two iterators are used as begin and end, and equal ones mean that there is nothing to
  // walk. They lose their meaning once the map they point into is cleared.
  spec_interval_range_t SpecIntervalRange(unsigned definition) const;
  order_source_range_t OrderSourceRange(int mode, int channel, int rotor, bool references) const;

  // ---- name tables
  const name_map_t& TypeNames() const;
  const name_map_t& BenchNames() const;
  const name_map_t& Mode() const;
  const name_map_t& Channel() const;
  const name_map_t& Location() const;
  const name_map_t& Instrument() const;
  const name_map_t& PhysMode() const;
  const name_map_t& ResamplingJob() const;
  const name_map_t& ResamplingSet() const;
  const name_map_t& SensorGroup() const;
  const name_map_t& ApplicationSignal() const;
  const name_map_t& SignalUnit() const;
  const name_map_t& LimitClass() const;
  // Has its own table type, so it cannot stand in where a name_map_t is expected, as in the result
  // of IdNameMap.
  const CDynNameIdTable& SensorConfigName() const;
  // The names of a key element; the modes for 4 and any unknown element.
  const name_map_t& IdNameMap(unsigned element) const;

  // ---- id to name: pointers into the tables, an empty text when unknown
  const wchar_t* TypeAliasName(int id) const;
  // The text belongs to the store, as with the neighbouring lookups. Copy it if it has to survive
  // a purge or a new load.
  const wchar_t* BenchAliasName(int id) const;
  const wchar_t* ChannelName(int id) const;
  const wchar_t* LocationName(int id) const;
  const wchar_t* PhysModeName(int id) const;
  const wchar_t* ResamplingJobName(int id) const;
  const wchar_t* ResamplingSetName(int id) const;
  const wchar_t* SensorGroupName(int id) const;
  const wchar_t* ApplicationSignalName(int id) const;
  // Unnamed instruments get a fallback in a process-wide buffer.
  const wchar_t* InstrumentName(int id) const;
  const wchar_t* ModeName(int id) const;
  const wchar_t* InstrumentParamName(int parameter) const;
  // Takes a trigger id, not a parameter id; TriggerId with an int argument leads from a parameter
  // to its trigger.
  const wchar_t* TriggerName(int trigger) const;
  const wchar_t* SpecIntervalDefinition(unsigned definition) const;
  // Null for an element outside 0 to 5.
  const wchar_t* ClavisElementName(int element, int id) const;

  // ---- name to id: -1 when unknown
  int TypeAliasId(const wchar_t* name) const;
  int BenchAliasId(const wchar_t* name) const;
  int ModeId(const wchar_t* name) const;
  int ChannelId(const wchar_t* name) const;
  int LocationId(const wchar_t* name) const;
  int InstrumentId(const wchar_t* name) const;
  // Overloaded with a version that takes a mode id. A literal 0 selects that one, not a null name.
  int PhysModeId(const wchar_t* name) const;
  int ResamplingJobId(const wchar_t* name) const;
  int ResamplingSetId(const wchar_t* name) const;
  int SensorGroupId(const wchar_t* name) const;
  int ApplicationSignalId(const wchar_t* name) const;
  int InstrumentParamId(const wchar_t* name, int instrument) const;
  // Overloaded with a version that takes a parameter id, and a literal 0 selects that one.
  int TriggerId(const wchar_t* name) const;

  // ---- validity
  bool IsValidMode(int id) const;
  bool IsValidChannel(int id) const;
  bool IsValidLocation(int id) const;
  bool IsValidInstrument(int id) const;
  bool IsValidPhysMode(int id) const;
  bool IsValidApplicationSignal(int id) const;

  // ---- instrument kinds (no database access)
  // 1 single value, 2 track, 3 spectrum, 4 time signal, 5 spectrogram,
  // 6 two-dimensional data, -1 no result, 0 unknown.
  static int ResultType(int instrument);
  bool IsSingleValueInstrument(int instrument) const;
  bool IsTrackInstrument(int instrument) const;
  bool IsSpectrumInstrument(int instrument) const;
  bool Is2dDataInstrument(int instrument) const;
  // Static like ResultType, so it can be called without a facade, as can the reverse mapping
  // below.
  static int ScalarInstrumentToTrackInstrument(int instrument);
  static int TrackInstrumentToScalarInstrument(int instrument);
  // The time signal of the last load that passed its integrity check; -1
  // before one.
  static int TimeSignalId();

  // ---- modes and virtual modes
  int VirtMode2BaseMode(int mode) const;
  bool IsVirtualMode(int mode) const;
  bool IsValidVirtualMode(int mode) const;
  int VirtModeExtension(int mode) const;
  // The two arrays carry no length, so the caller has to supply as many entries as the
  // implementation reads.
  int VirtModeExtension(const int* intervals, const int* directions) const;
  int VirtModeGenerateId(int baseMode, int extension) const;
  int VirtModeIntervals(const CVAutoModeParams& params) const;
  float VirtModePosition(const CVAutoModeParams& params, unsigned interval) const;
  CString VirtModeName(int mode) const;
  CString VirtModeBaseName(int extension, int physMode) const;
  // The iterator must refer to an existing entry of the auto-mode map, not to its end.
  CString VirtModeNameFragment(auto_mode_params_t::const_iterator set, float position, unsigned digits) const;
  bool AddVMode(int mode);
  bool AddVModeName(int mode, const wchar_t* name);
  int PhysModeId(int mode) const;
  // The mode's own property record, as given (not its base mode).
  bool ModeIsHidden(int mode) const;
  bool ModeIsOfType(const QVModeProps& props, QVModeProps::modeFlag flag) const;
  bool ModeIsOfType(int mode, QVModeProps::modeFlag flag) const;
  QClavis BaseModeClavis(const QClavis& key) const;
  // Works on the caller's key in place and returns nothing. Overload resolution prefers it for any
  // non-const key variable, so code that wants a separate result has to pass a const key or a
  // temporary to the overload above.
  void BaseModeClavis(QClavis& key) const;
  void SetAutoModeNaming(const CQtParamDistillery::AutoModeNaming& naming);
  bool UpdateLocalSeas();

  // ---- channels and locations
  unsigned ChannelResamplingType(int channel) const;
  bool ChannelIsSync(int channel) const;
  bool ChannelIsMix(int channel) const;
  bool ChannelIsFix(int channel) const;
  // A virtual mode may be given: this and the next two queries replace it by its base mode before
  // asking for the channel.
  int BaseChannel(int mode, int channel) const;
  int ChannelFlags(int mode, int channel) const;
  int ParentChannel(int mode, int channel) const;
  unsigned LocationPropertyFlag(int location) const;
  bool IpMultipleMixLocs() const;

  // ---- rotors, gears and orders
  float BaseOrder(int mode, int rotor) const;
  float GearDiameter(int mode, int rotor) const;
  int SpeedInfoOfRotor(int mode, int rotor, bool withReference) const;
  int PhysicalGear(int mode, int rotor) const;
  int OrderSource2Rotor(int mode, int orderSource) const;
  int RotorSpeedSource(int mode, int rotor, bool withReference) const;
  int RotorSpeedSourceAppId(int mode, int rotor, bool withReference) const;
  int RotorSpeedAppIdSource(int appSignal) const;
  double FrequencyRatioToGeneratingRotor(int mode, int rotorA, int rotorB) const;
  double RotorFrequencyRelativeToSpeedSourceRotor(int mode, int rotor, bool withReference) const;
  numeric::CRatio RotorSpeedRatio(int mode, int rotorA, int rotorB) const;

  // ---- instrument parameters and triggers
  int InstrumentParameterToInstrument(int parameter) const;
  int TriggerId(int parameter) const;

  // ---- key and parameter texts
  CString FormatClavisText(const SClavis& key, show_id_t showId, std::bitset<6> mask) const;
  CString FormatClavisText(const CClavis& key, show_id_t showId, std::bitset<6> mask) const;
  // The mask is six bits wide, as many as there are elements 0 to 5 in ClavisElementName.
  CString FormatClavisText(const QClavis& key, show_id_t showId, std::bitset<6> mask) const;
  // Ids always with ShowIdsInDialogs, else only for unnamed elements.
  CString FormatClavisText(const SClavis& key, std::bitset<6> mask) const;
  // An integer converts to the mask without a cast. A lone show_id_t in second place would thus be
  // taken as a mask, not as the choice of how ids appear.
  CString FormatClavisText(const CClavis& key, std::bitset<6> mask) const;
  CString FormatClavisText(const QClavis& key, std::bitset<6> mask) const;
  CString FormatClavisTextNice(const CClavis& key, bool channelAlways, const wchar_t* separator) const;
  CString FormatClavisTextNice(const QClavis& key, bool channelAlways, const wchar_t* separator) const;
  // These write into out and return its buffer.
  const wchar_t* FormatInstrParamText(CString& out, int instrument, int parameter) const;
  // The returned pointer is valid until out is changed or destroyed, so two results needed
  // together require two strings.
  const wchar_t* FormatInstrParamText(CString& out, const QClavis& key) const;
  const wchar_t* FormatLocaChanText(CString& out, int location, int channel, bool channelAlways) const;
  const wchar_t* FormatLocaChanText(CString& out, const QClavis& key, bool channelAlways) const;
  CString IpDisplayText(int parameter, const CString& prefix, const CString& noInformation) const;
  CString IpEnumParamDisplayText(unsigned label, int value, unsigned valueText) const;
  // A negative id leaves the number off the text; 0 is shown like any other id.
  CString IpParamDisplayText(unsigned label, const std::wstring& value, int id) const;
  CString IpSpectrumAccumulationType(ParamDb::time_domain_accumulation_t type) const;

  // ---- other
  // The type alias names with their ids; the number of names added.
  int FillTypeNameCombo(CComboBox& combo, const wchar_t* select) const;
  // May rewrite the unit text of the signal's record (in memory).
  CMeasuringUnit ApplicationSignalUnit(int appSignal);
  // The Messages-sea switch; false, and nothing written, without that sea.
  static bool ShowIdsInDialogs();
  static void ShowIdsInDialogs(bool show);

  // ---- load and maintenance
  bool ReadTablesFromCandidateLake();
  bool Initialized() const;
  // Afterwards, references to entries, name pointers and iterators obtained earlier must not be
  // used; ask again after the next load.
  void PurgeTables();
  void DumpTables(int level);
  // Nothing is written when the auto-mode lists cannot be refilled.
  bool WriteTablesToLocalSeas() const;
  CString LearnFileName() const;
  CString CalibFileName() const;
  CString BaseType() const;
  CString AliasType() const;

private:
  CString ElementText(int element, int id, show_id_t showId) const;

  // The methods follow this pointer without testing it, so the constructor has to leave it
  // non-null even when it was given null.
  CQtParamDistillery* m_distillery;
};
