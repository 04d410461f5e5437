/*
 * Builds the parameter tables under their list names and registers them with one CQTableManager,
 * which then carries out every pass over them: reading, clearing, purging, dumping and writing. A
 * load takes the ParamDb table set when that has content and the candidate lake otherwise, and
 * then fetches four file and type names from the same source. The loading thread becomes the owner
 * of the tables. From then on Clear, PurgeTables and further loads are refused on other threads,
 * and the destructor gives up the vector tables instead of freeing them when it runs on another
 * thread.
 */
#include "pellarin/store/ParamStore.h"

#include "fannulo/PrWin.h"

#include <windows.h>

#include <variant>

namespace paramstore {

// These four keys serve both sources, as table names in the table set and as node keys in the
// lake, so either load fills the same members.
const wchar_t kLearnFileKey[] = L"<QLearn><FLearnArcName>";
const wchar_t kCalibFileKey[] = L"<QCalib><FCalibFileName>";
const wchar_t kBaseTypeKey[] = L"<QType><FBaseName>";
const wchar_t kAliasTypeKey[] = L"<QType><FAliasName>";

// The first row of the set's table of that name as text. A missing table is
// entered empty, as the map's own lookup does; a row with other than text
// cells gives an empty text.
CString TableSetText(ParamDb::CDbTableSet& tableSet, const wchar_t* key) {
  const ParamDb::CDbTable& table = tableSet[key];
  // A table just entered by the lookup has no rows, and front() on an empty container is
  // undefined, so this test has to come first.
  if (table.rows.empty())
    return CString();
  try {
    return CString(ParamDb::CDbTable::to_wstring(table.rows.front()).c_str());
  } catch (const std::bad_variant_access&) {
    return CString();
  }
}

// The first token of the lake value: a quoted text without its quotes (up to
// the end when it is not closed), else the text up to the next blank.
CString LakeText(const CLake& lake, const wchar_t* key) {
  // The lake is const, so unlike the table set it gains no entry when the key is missing.
  const CLake::CNodeProxy node = lake[key];
  if (!node.exists())
    return CString();
  const std::wstring_view value = node->value();
  std::size_t begin = 0;
  while (begin < value.size() && iswspace(value[begin]))
    ++begin;
  // The value "a b" c gives a b, because the quotes keep the blank, while an unquoted a b gives a.
  if (begin < value.size() && value[begin] == L'"') {
    ++begin;
    const std::size_t end = value.find(L'"', begin);
    // The view is not zero-terminated at its end, so the part is copied into a wstring before
    // CString reads it as a C string. An unclosed quote gives npos, and the rest of the value is
    // taken.
    return CString(std::wstring(value.substr(begin, end == std::wstring_view::npos ? std::wstring_view::npos : end - begin)).c_str());
  }
  // A value of blanks leaves begin at the end, so the loop does not run and the text is empty.
  std::size_t end = begin;
  while (end < value.size() && !iswspace(value[end]))
    ++end;
  return CString(std::wstring(value.substr(begin, end - begin)).c_str());
}

}  // namespace paramstore

// Enters a table with the manager and, if its type has abandon(), also in the list the destructor
// works through. That list holds a plain pointer with a function that knows the type, so tables of
// different types fit in one vector. The address is kept, so a registered table must not move.
template <class T>
void CQtParamStore::Register(T& table) {
  m_manager->RegisterTable(table);
  if constexpr (requires { table.abandon(); })
    m_vectorTables.push_back({&table, [](void* vector) { static_cast<T*>(vector)->abandon(); }});
}

// Creates the table of one instrument inside the map and registers it there. try_emplace keeps an
// existing entry, so a second call for the same instrument would ignore the new list name and
// register the same table twice. The map must also leave its entries in place when later ones are
// added, because their addresses are kept.
template <class V>
void CQtParamStore::RegisterEntry(instrument_map_t<V>& map, int instrument, const wchar_t* listName) {
  Register(map.try_emplace(QIdx1(instrument), listName).first->second);
}

// Gives each single table its list name. The tables kept in maps by instrument are missing from
// this list because RegisterEntry creates them in the body. Registration can start there because
// all members, the manager included, exist by then.
CQtParamStore::CQtParamStore()
    :
      m_TAliasType(L"<TAliasType>"),
      m_TAliasBench(L"<TAliasBench>"),
      m_TMode(L"<TMode>"),
      m_TChannel(L"<TChannel>"),
      m_TLocation(L"<TLocation>"),
      m_TInstrument(L"<TInstrument>"),
      m_TInstrumentParam(L"<TInstrumentParam>"),
      m_TPhysMode(L"<TPhysMode>"),
      m_TResamplingGroup(L"<TResamplingGroup>"),
      m_TProcessingUnit(L"<TProcessingUnit>"),
      m_TSensorGroup(L"<TSensorGroup>"),
      m_TTrigger(L"<TTrigger>"),
      m_TApplicationSignal(L"<TApplicationSignal>"),
      m_TSignalUnit(L"<TSignalUnit>"),
      m_TModeProperty(L"<TModeProperty>"),
      m_TModeTranslate(L"<TModeTranslate>"),
      m_TChannelProperty(L"<TChannelProperty>"),
      m_TChannelInheritance(L"<TChannelInheritance>"),
      m_TLocationProperty(L"<TLocationProperty>"),
      m_TRotorSpeed(L"<TRotorSpeed>"),
      m_TBaseOrder(L"<TBaseOrder>"),
      m_TGearDiameter(L"<TGearDiameter>"),
      m_TVirtual2PhysGear(L"<TVirtual2PhysGear>"),
      m_TSpeedSource(L"<TSpeedSource>"),
      m_TRotorSpeedSource(L"<TRotorSpeedSource>"),
      m_TRotorSpeedReference(L"<TRotorSpeedReference>"),
      m_TOrderSource2Rotor(L"<TOrderSource2Rotor>"),
      m_TTEMeasurement(L"<TTEMeasurement>"),
      m_TTEOperation(L"<TTEOperation>"),
      m_TSensorGroupList(L"<TSensorGroupList>"),
      m_TResamplingM(L"<TResamplingM>"),
      m_TAppSignalProperty(L"<TAppSignalProperty>"),
      m_TTpSensorConfig(L"<TTpSensorConfig>"),
      m_TTpSensorConfigProperty(L"<TTpSensorConfigProperty>"),
      m_TSignalDispatch(L"<TSignalDispatch>"),
      m_TTriggerParam(L"<TTriggerParam>"),
      m_TAutoModeParamOrder(L"<TAutoModeParamOrder>"),
      m_TAutoModeParam(L"<TAutoModeParam>"),
      m_TAutoModeSequence(L"<TAutoModeSequence>"),
      m_TIpParamAndStore(L"<TIpParamAndStore>"),
      m_TIpHoelder(L"<TIpHoelder>"),
      m_TIpSP(L"<TIpSP>"),
      m_TIpSgArea(L"<TIpSgArea>"),
      m_TIpHoelderTrack(L"<TIpHoelderTrack>"),
      m_TIpVarAreaTrack(L"<TIpVarAreaTrack>"),
      m_TIpSgAreaTrack(L"<TIpSgAreaTrack>"),
      m_TIpCatCurve(L"<TIpCatCurve>"),
      m_TIpSpectrum(L"<TIpSpectrum>"),
      m_TIpModSpectrogram(L"<TIpModSpectrogram>"),
      m_TIpSgSection(L"<TIpSgSection>"),
      m_TIpSpectralDev(L"<TIpSpectralDev>"),
      m_TIpSignalGuard(L"<TIpSignalGuard>"),
      m_TIpTrackInterval(L"<TIpTrackInterval>"),
      m_TIpTrackPolygon(L"<TIpTrackPolygon>"),
      m_TIpCurveMax(L"<TIpCurveMax>"),
      m_TIpCurvePolygon(L"<TIpCurvePolygon>"),
      m_TIpSvCurve(L"<TIpSvCurve>"),
      m_TIpSvTrend(L"<TIpSvTrend>"),
      m_TIpTrackTransform(L"<TIpTrackTransform>"),
      m_TIpCurveTrend(L"<TIpCurveTrend>"),
      m_TIpCurveTrackTrend(L"<TIpCurveTrackTrend>"),
      m_TIpTrackRegression(L"<TIpTrackRegression>"),
      m_TIpCvValue(L"<TIpCvValue>"),
      m_TExternalName(L"<TExternalName>"),
      m_TIpRunTest(L"<TIpRunTest>"),
      m_TIpLearnParams(L"<TIpLearnParams>"),
      m_TLimitClass(L"<TLimitClass>"),
      m_TLimSValue(L"<TLimSValue>"),
      m_TLimCValue(L"<TLimCValue>"),
      m_TIpPolygon(L"<TIpPolygon>"),
      m_TIpPolygonValue(L"<TIpPolygonValue>"),
      m_TIpPolygonProperty(L"<TIpPolygonProperty>"),
      m_TLimArea(L"<TLimArea>"),
      m_TRelativeLimit(L"<TRelativeLimit>"),
      m_TErrorCode(L"<TErrorCode>"),
      m_TExternalError(L"<TExternalError>"),
      m_TErrorGroup(L"<TErrorGroup>"),
      m_TShadowGroupProperty(L"<TShadowGroupProperty>"),
      m_TRetype(L"<TRetype>"),
      m_TClavisUserNames(L"<TClavisUserNames>"),
      m_TAuxStrings(L"<TAuxStrings>"),
      m_TLearnProcedures(L"<TLearnProcedures>"),
      m_manager(std::make_unique<CQTableManager>()) {
  // Vector tables are a subset of the registered ones, so room for table_count entries spares the
  // list from growing during registration.
  m_vectorTables.reserve(table_count);
  // The catalogue order: the order of every pass over the tables.
  Register(m_TMode);
  Register(m_TChannel);
  Register(m_TLocation);
  Register(m_TInstrument);
  Register(m_TInstrumentParam);
  Register(m_TPhysMode);
  Register(m_TResamplingGroup);
  Register(m_TProcessingUnit);
  Register(m_TSensorGroup);
  Register(m_TTrigger);
  Register(m_TApplicationSignal);
  Register(m_TSignalUnit);
  // The order of these calls counts, not that of the initializer list: the alias tables head that
  // list but are passed over after m_TSignalUnit.
  Register(m_TAliasType);
  Register(m_TAliasBench);
  Register(m_TModeProperty);
  Register(m_TModeTranslate);
  Register(m_TChannelProperty);
  Register(m_TChannelInheritance);
  Register(m_TLocationProperty);
  Register(m_TRotorSpeed);
  Register(m_TBaseOrder);
  Register(m_TGearDiameter);
  Register(m_TVirtual2PhysGear);
  Register(m_TSpeedSource);
  Register(m_TRotorSpeedSource);
  Register(m_TRotorSpeedReference);
  Register(m_TOrderSource2Rotor);
  Register(m_TTEMeasurement);
  Register(m_TTEOperation);
  Register(m_TSensorGroupList);
  Register(m_TResamplingM);
  Register(m_TAppSignalProperty);
  Register(m_TTpSensorConfig);
  Register(m_TTpSensorConfigProperty);
  Register(m_TSignalDispatch);
  Register(m_TTriggerParam);
  Register(m_TAutoModeParamOrder);
  Register(m_TAutoModeParam);
  Register(m_TAutoModeSequence);
  Register(m_TIpParamAndStore);
  // Tables that share a record type live in one map and are told apart by instrument id, yet each
  // is registered under its own list name.
  RegisterEntry(m_IpSvOfSpec, 1001, L"<TIpSpectralValue>");
  RegisterEntry(m_IpSvOfSpec, 2001, L"<TIpSpectralTrack>");
  RegisterEntry(m_IpSvOfSpec, 2007, L"<TIpResidualTrack>");
  RegisterEntry(m_IpTimeCalcVal, 1002, L"<TIpCrest>");
  RegisterEntry(m_IpTimeCalcVal, 1003, L"<TIpRms>");
  RegisterEntry(m_IpTimeCalcVal, 1004, L"<TIpPeak>");
  RegisterEntry(m_IpTimeCalcVal, 1005, L"<TIpKurtosis>");
  Register(m_TIpHoelder);
  RegisterEntry(m_IpSimpleTrack, 1050, L"<TIpRatioTest>");
  RegisterEntry(m_IpSimpleTrack, 1051, L"<TIpDiffTest>");
  Register(m_TIpSP);
  Register(m_TIpSgArea);
  RegisterEntry(m_IpCalcTrack, 2002, L"<TIpCrestTrack>");
  RegisterEntry(m_IpCalcTrack, 2003, L"<TIpRmsTrack>");
  RegisterEntry(m_IpCalcTrack, 2004, L"<TIpPeakTrack>");
  RegisterEntry(m_IpCalcTrack, 2005, L"<TIpKurtosisTrack>");
  Register(m_TIpHoelderTrack);
  // Entries of one map need not be registered together: 2006 follows m_TIpHoelderTrack here, apart
  // from 2002 to 2005, and m_IpSimpleTrack is spread more widely still.
  RegisterEntry(m_IpCalcTrack, 2006, L"<TIpModulationTrack>");
  Register(m_TIpVarAreaTrack);
  Register(m_TIpSgAreaTrack);
  Register(m_TIpCatCurve);
  Register(m_TIpSpectrum);
  Register(m_TIpModSpectrogram);
  RegisterEntry(m_IpSimpleTrack, 2600, L"<TIpTimeSignal>");
  Register(m_TIpSgSection);
  Register(m_TIpSpectralDev);
  RegisterEntry(m_IpSimpleTrack, 2900, L"<TIpCepstrum>");
  RegisterEntry(m_IpSimpleTrack, 3500, L"<TIpSpectrogram>");
  RegisterEntry(m_IpSimpleTrack, 5000, L"<TIpSFTrack>");
  RegisterEntry(m_IpSimpleTrack, 5001, L"<TIpSFTimeSignal>");
  Register(m_TIpTrackInterval);
  Register(m_TIpCurveMax);
  Register(m_TIpCurvePolygon);
  Register(m_TIpSvCurve);
  Register(m_TIpSvTrend);
  Register(m_TIpTrackTransform);
  Register(m_TIpCurveTrend);
  Register(m_TIpCurveTrackTrend);
  Register(m_TIpTrackRegression);
  Register(m_TIpCvValue);
  RegisterEntry(m_IpSvBinOp, 10201, L"<TIpSvBinOp>");
  RegisterEntry(m_IpSvBinOp, 11201, L"<TIpTrackBinOp>");
  RegisterEntry(m_IpSimpleTrack, 21000, L"<TIpCvTrack>");
  Register(m_TIpSignalGuard);
  Register(m_TIpTrackPolygon);
  Register(m_TIpRunTest);
  Register(m_TLimitClass);
  Register(m_TLimSValue);
  Register(m_TLimCValue);
  Register(m_TIpPolygon);
  Register(m_TIpPolygonValue);
  Register(m_TIpPolygonProperty);
  Register(m_TLimArea);
  Register(m_TRelativeLimit);
  Register(m_TErrorCode);
  Register(m_TExternalError);
  Register(m_TErrorGroup);
  Register(m_TShadowGroupProperty);
  Register(m_TRetype);
  Register(m_TClavisUserNames);
  Register(m_TAuxStrings);
  Register(m_TLearnProcedures);
  Register(m_TIpLearnParams);
  Register(m_TExternalName);
}

// On another thread than the loading one the vector tables are emptied
// without freeing: their blocks belong to the loading thread's heap, and
// freeing them into this thread's heap would corrupt it.
CQtParamStore::~CQtParamStore() {
  // The manager refers to the registered tables, so it goes before any of them is abandoned or
  // destroyed.
  m_manager.reset();
  // An owner of 0 means that no load has begun, and then the tables are destroyed in the normal
  // way. After abandon() the member destructors that follow find empty vectors and have nothing to
  // free.
  if (m_ownerThread != 0 && m_ownerThread != GetCurrentThreadId()) {
    for (const CVectorTable& table : m_vectorTables)
      table.abandon(table.table);
  }
}

// Also true before the first load, so an unloaded store can be cleared from any thread and the
// first load may come from any thread. The method name goes into the log line, to show which call
// was refused.
bool CQtParamStore::OnOwnerThread(const wchar_t* method) const {
  const unsigned long current = GetCurrentThreadId();
  if (m_ownerThread == 0 || m_ownerThread == current)
    return true;
  PrWin::Output(PrWin::Detail, PrWin::Error,
                L"CQtParamStore::%s(): called on thread %lu, but the tables belong to thread %lu; nothing changed\n",
                method, current, m_ownerThread);
  return false;
}

void CQtParamStore::Clear() {
  if (!OnOwnerThread(L"Clear"))
    return;
  // Empties the tables through the manager, but the four names keep their values, unlike in
  // PurgeTables.
  m_manager->Clear();
}

void CQtParamStore::PurgeTables() {
  if (!OnOwnerThread(L"PurgeTables"))
    return;
  // The owner thread stays as it was, so after a purge the store can still be loaded only by the
  // thread that loaded it before.
  m_manager->PurgeTables();
  m_learnFileName.Empty();
  m_calibFileName.Empty();
  m_baseType.Empty();
  m_aliasType.Empty();
}

void CQtParamStore::DumpTables(int level) const { m_manager->DumpTables(level); }

void CQtParamStore::WriteTablesToLocalSeas() const { m_manager->WriteTablesToLocalSeas(); }

bool CQtParamStore::ReadTablesFromCandidateLake() {
  if (!OnOwnerThread(L"ReadTablesFromCandidateLake"))
    return false;
  // The owner is set before anything is read, because a load that fails halfway may already have
  // filled tables with blocks of this thread. If thread 12 loads, a later Clear from thread 15 is
  // refused even when that load returned false.
  m_ownerThread = GetCurrentThreadId();
  ParamDb::CDbTableSet& tableSet = ParamDb::CParameterTableSet::TableSet();
  // A table set with content decides the outcome alone: when reading it fails, the method returns
  // false and does not try the lake.
  if (!tableSet.empty()) {
    // A version cell that holds no exact integer reads as a failed check:
    // the manager raises before it touches a table.
    try {
      if (!m_manager->ReadTables())
        return false;
    } catch (const std::bad_variant_access&) {
      return false;
    }
    // These lookups come after the test for an empty set and after ReadTables, since TableSetText
    // enters missing keys into the set and would change what both of them see.
    m_learnFileName = paramstore::TableSetText(tableSet, paramstore::kLearnFileKey);
    m_calibFileName = paramstore::TableSetText(tableSet, paramstore::kCalibFileKey);
    m_baseType = paramstore::TableSetText(tableSet, paramstore::kBaseTypeKey);
    m_aliasType = paramstore::TableSetText(tableSet, paramstore::kAliasTypeKey);
    return true;
  }
  // On failure the four names keep the values of the earlier load, as they do on the table set
  // path.
  if (!m_manager->ReadTablesFromCandidateLake())
    return false;
  const CLake& lake = CParameterLake::Lake();
  // A missing node assigns an empty text, so after a successful load no name from an earlier one
  // is left over.
  m_learnFileName = paramstore::LakeText(lake, paramstore::kLearnFileKey);
  m_calibFileName = paramstore::LakeText(lake, paramstore::kCalibFileKey);
  m_baseType = paramstore::LakeText(lake, paramstore::kBaseTypeKey);
  m_aliasType = paramstore::LakeText(lake, paramstore::kAliasTypeKey);
  return true;
}
