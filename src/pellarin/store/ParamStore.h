// The parameter store: one typed table for each of the 104 lists of the
// parameter database, registered with a table manager in catalogue order, and
// the whole-store passes (read, clear, purge, dump, write back) over them.
#pragma once

#include "pellarin/tables/ErrorRecords.h"
#include "pellarin/tables/IpTableInstances.h"
#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/NameIdTable.h"
#include "pellarin/tables/PolygonRecords.h"
#include "pellarin/tables/SignalRecords.h"
#include "pellarin/tables/SystemRecords.h"
#include "pellarin/tables/TableManager.h"

#include "fannulo/SeaBase.h"

#include <map>
#include <memory>
#include <vector>

// A table bound to the Application sea of the sea set in use: the sea is
// looked up at each read and write, so a sea set made later, or a project
// switch, finds the current one. Clear unbinds it for good.
template <class M>
class CQtAppSeaTable : public CQParamSeaTypedTable<M> {
  using base_t = CQParamSeaTypedTable<M>;

public:
  explicit CQtAppSeaTable(const wchar_t* listName) : base_t(listName) {}

  bool ReadTable(const CResourceSea* sea) override {
    Rebind();
    return base_t::ReadTable(sea);
  }
  bool ReadTable(const ParamDb::CDbTableSet& tableSet) override {
    Rebind();
    return base_t::ReadTable(tableSet);
  }
  bool ReadTable(const CLake& lake) override {
    Rebind();
    return base_t::ReadTable(lake);
  }
  bool WriteTable(CResourceSea* sea) override {
    Rebind();
    return base_t::WriteTable(sea);
  }
  void Clear() override {
    m_bound = false;
    base_t::Clear();
  }

  // The sea the table falls back to and writes into now; null once cleared.
  CResourceSea* LocalSea() {
    Rebind();
    return this->local_sea;
  }
  bool IsBound() const { return m_bound; }

private:
  void Rebind() { this->local_sea = m_bound ? CSeaBase::ApplicationSea() : nullptr; }

  bool m_bound = true;
};

class PELLARIN_API CQtParamStore {
public:
  // The number of tables in the catalogue.
  static constexpr std::size_t table_count = 104;

  // One table per instrument of a family, keyed by the instrument id.
  template <class V>
  using instrument_map_t = std::map<QIdx1, CQParamSeaTypedTable<CDbUniqueMap<QIdx1, V>>>;

  CQtParamStore();
  ~CQtParamStore();
  CQtParamStore(const CQtParamStore&) = delete;
  CQtParamStore& operator=(const CQtParamStore&) = delete;

  // Empties every table and unbinds the auto-mode tables from their sea; the
  // four texts stay.
  void Clear();
  // Empties every table (the auto-mode tables stay bound) and the four texts.
  void PurgeTables();
  void DumpTables(int level) const;
  // Every table from the table set when it holds entries, else from the
  // candidate lake; then the four texts from the same source. False, with
  // the store unchanged, when the source is empty or of another version.
  bool ReadTablesFromCandidateLake();
  void WriteTablesToLocalSeas() const;

  // The table registered at that position, in catalogue order; null beyond.
  const CQParamSeaTable* Table(unsigned index) const { return m_manager->Table(index); }

  const CString& LearnFileName() const { return m_learnFileName; }
  const CString& CalibFileName() const { return m_calibFileName; }
  const CString& BaseType() const { return m_baseType; }
  const CString& AliasType() const { return m_aliasType; }

protected:
  // True when the tables may be changed from this thread: the vector tables
  // take their storage from the heap of the thread that first loaded them.
  // Otherwise writes why (naming the caller) and returns false.
  bool OnOwnerThread(const wchar_t* method) const;

public:
  // The tables, in declaration order (the catalogue order is that of the
  // registration in the constructor).
  CDynNameIdTable m_TAliasType;
  CDynNameIdTable m_TAliasBench;
  CDynNameIdTable m_TMode;
  CDynNameIdTable m_TChannel;
  CDynNameIdTable m_TLocation;
  CDynNameIdTable m_TInstrument;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>> m_TInstrumentParam;
  CDynNameIdTable m_TPhysMode;
  CDynNameIdTable m_TResamplingGroup;
  CDynNameIdTable m_TProcessingUnit;
  CDynNameIdTable m_TSensorGroup;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVTrigger>> m_TTrigger;
  CDynNameIdTable m_TApplicationSignal;
  CDynNameIdTable m_TSignalUnit;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVModeProps>> m_TModeProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>> m_TModeTranslate;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>> m_TChannelProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>> m_TChannelInheritance;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>> m_TLocationProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>> m_TRotorSpeed;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>> m_TBaseOrder;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>> m_TGearDiameter;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>> m_TVirtual2PhysGear;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>> m_TSpeedSource;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>> m_TRotorSpeedSource;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>> m_TRotorSpeedReference;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>> m_TOrderSource2Rotor;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEMeasurement>> m_TTEMeasurement;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, CVTEOperation>> m_TTEOperation;
  CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>> m_TSensorGroupList;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVResampling>> m_TResamplingM;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAppSignalProperty>> m_TAppSignalProperty;
  CDynNameIdTable m_TTpSensorConfig;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVSensorConfiguration>> m_TTpSensorConfigProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVSignalDispatch>> m_TSignalDispatch;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>> m_TTriggerParam;
  CQtAppSeaTable<CUniqueTreeMap<QIdx1, QVAutoModeParamOrder>> m_TAutoModeParamOrder;
  CQtAppSeaTable<CUniqueTreeMap<QIdx1, QVAutoModeParams>> m_TAutoModeParam;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVAutoModeSequence>> m_TAutoModeSequence;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpParamAndStore>> m_TIpParamAndStore;
  instrument_map_t<QVIpSvOfSpec> m_IpSvOfSpec;
  instrument_map_t<QVIpTimeCalcVal> m_IpTimeCalcVal;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpHoelder>> m_TIpHoelder;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSP>> m_TIpSP;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSgArea>> m_TIpSgArea;
  instrument_map_t<QVIpCalcTrack> m_IpCalcTrack;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpHoelderTrack>> m_TIpHoelderTrack;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSchlauchTrack>> m_TIpVarAreaTrack;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSgAreaTrack>> m_TIpSgAreaTrack;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpCatCurve>> m_TIpCatCurve;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSpectrum>> m_TIpSpectrum;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSpectrum>> m_TIpModSpectrogram;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSgSection>> m_TIpSgSection;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSpectrogramDeviation>> m_TIpSpectralDev;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSignalGuard>> m_TIpSignalGuard;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrackInterval>> m_TIpTrackInterval;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpTrackPolygon>> m_TIpTrackPolygon;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSimple2ndLevel>> m_TIpCurveMax;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpCurvePolygon>> m_TIpCurvePolygon;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpSvCurve>> m_TIpSvCurve;
  instrument_map_t<QVIpBinOp> m_IpSvBinOp;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrend>> m_TIpSvTrend;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrackTransform>> m_TIpTrackTransform;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrend>> m_TIpCurveTrend;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrend>> m_TIpCurveTrackTrend;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpTrackRegression>> m_TIpTrackRegression;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVDbIpCalcVal>> m_TIpCvValue;
  instrument_map_t<QVIpSimpleTrack> m_IpSimpleTrack;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalName>> m_TExternalName;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpRunTest>> m_TIpRunTest;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>> m_TIpLearnParams;
  CDynNameIdTable m_TLimitClass;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimSValue>> m_TLimSValue;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimCValue>> m_TLimCValue;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>> m_TIpPolygon;
  CQParamSeaTypedTable<CDbUniqueMap<QIdxIF, QVIpY>> m_TIpPolygonValue;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>> m_TIpPolygonProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimArea>> m_TLimArea;
  CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>> m_TRelativeLimit;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>> m_TErrorCode;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalError>> m_TExternalError;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>> m_TErrorGroup;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>> m_TShadowGroupProperty;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>> m_TRetype;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>> m_TClavisUserNames;
  CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>> m_TAuxStrings;
  CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>> m_TLearnProcedures;

private:
  // A table whose records lie in the loading thread's heap.
  struct CVectorTable {
    void* table;
    void (*abandon)(void* table);
  };

  template <class T>
  void Register(T& table);
  template <class V>
  void RegisterEntry(instrument_map_t<V>& map, int instrument, const wchar_t* listName);

  CString m_learnFileName;
  CString m_calibFileName;
  CString m_baseType;
  CString m_aliasType;
  std::unique_ptr<CQTableManager> m_manager;
  std::vector<CVectorTable> m_vectorTables;
  // The thread of the first load; 0 before it.
  unsigned long m_ownerThread = 0;
};
