#include "pellarin/store/ParamInstance.h"

CQtParamInstance::CQtParamInstance(CQtParamDistillery* distillery)
    : m_distillery(distillery ? distillery : &CQtParamServer::Object()) {}

// ---- typed tables

const CQtParamInstance::unique_table_t<QIdx1, QVModeProps>& CQtParamInstance::ModeProperty() const {
  return m_distillery->m_TModeProperty;
}

const CQtParamInstance::unique_table_t<QIdxName, QIdx1>& CQtParamInstance::ModeTranslate() const {
  return m_distillery->m_TModeTranslate;
}

const CQtParamInstance::unique_table_t<QIdx1, QVChannelProperty>& CQtParamInstance::ChannelProperty() const {
  return m_distillery->m_TChannelProperty;
}

const CQtParamInstance::unique_table_t<QIdx1, QVLocationProperty>& CQtParamInstance::LocationProperty() const {
  return m_distillery->m_TLocationProperty;
}

const CQtParamInstance::unique_table_t<QIdx1, QVTrigger>& CQtParamInstance::Trigger() const {
  return m_distillery->m_TTrigger;
}

const CQtParamInstance::unique_table_t<QIdx3, QVTriggerParams>& CQtParamInstance::TriggerParam() const {
  return m_distillery->m_TTriggerParam;
}

const CQtParamInstance::unique_table_t<QIdx1, CVTEMeasurement>& CQtParamInstance::TEMeasurement() const {
  return m_distillery->m_TTEMeasurement;
}

const CQtParamInstance::unique_table_t<QIdx1, CVTEOperation>& CQtParamInstance::TEOperation() const {
  return m_distillery->m_TTEOperation;
}

const CQParamSeaTypedTable<CDbMultiMap<QIdx1, QVSensorGroupList>>& CQtParamInstance::SensorGroupList() const {
  return m_distillery->m_TSensorGroupList;
}

const CQtParamInstance::unique_table_t<QIdx2, QVResampling>& CQtParamInstance::ResamplingParams() const {
  return m_distillery->m_TResamplingM;
}

const CQtParamInstance::unique_table_t<QIdx1, QVAppSignalProperty>& CQtParamInstance::AppSignalProperty() const {
  return m_distillery->m_TAppSignalProperty;
}

const CQtParamInstance::unique_table_t<QIdx3, QVSensorConfiguration>& CQtParamInstance::SensorConfiguration() const {
  return m_distillery->m_TTpSensorConfigProperty;
}

const CQtParamInstance::unique_table_t<QIdx1, QVSignalDispatch>& CQtParamInstance::SignalDispatch() const {
  return m_distillery->m_TSignalDispatch;
}

const CQtParamInstance::unique_table_t<QIdx1, QVAutoModeSequence>& CQtParamInstance::AutoModeSequence() const {
  return m_distillery->m_TAutoModeSequence;
}

const CQtParamInstance::unique_table_t<QClavis, QVIpParamAndStore>& CQtParamInstance::IpParamAndStore() const {
  return m_distillery->m_TIpParamAndStore;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpHoelder>& CQtParamInstance::IpHoelder() const {
  return m_distillery->m_TIpHoelder;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSP>& CQtParamInstance::IpSP() const { return m_distillery->m_TIpSP; }
const CQtParamInstance::unique_table_t<QIdx1, QVIpSgArea>& CQtParamInstance::IpSgArea() const {
  return m_distillery->m_TIpSgArea;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpHoelderTrack>& CQtParamInstance::IpHoelderTrack() const {
  return m_distillery->m_TIpHoelderTrack;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSchlauchTrack>& CQtParamInstance::IpSchlauchTrack() const {
  return m_distillery->m_TIpVarAreaTrack;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSgAreaTrack>& CQtParamInstance::IpSgAreaTrack() const {
  return m_distillery->m_TIpSgAreaTrack;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpCatCurve>& CQtParamInstance::IpCatCurve() const {
  return m_distillery->m_TIpCatCurve;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSpectrum>& CQtParamInstance::IpSpectrum() const {
  return m_distillery->m_TIpSpectrum;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSpectrum>& CQtParamInstance::IpModSpectrogram() const {
  return m_distillery->m_TIpModSpectrogram;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSgSection>& CQtParamInstance::IpSgSection() const {
  return m_distillery->m_TIpSgSection;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSpectrogramDeviation>& CQtParamInstance::IpSpectralDev() const {
  return m_distillery->m_TIpSpectralDev;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSignalGuard>& CQtParamInstance::IpSignalGuard() const {
  return m_distillery->m_TIpSignalGuard;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrackInterval>& CQtParamInstance::IpTrackInterval() const {
  return m_distillery->m_TIpTrackInterval;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSimple2ndLevel>& CQtParamInstance::IpCurveMax() const {
  return m_distillery->m_TIpCurveMax;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpCurvePolygon>& CQtParamInstance::IpCurvePolygon() const {
  return m_distillery->m_TIpCurvePolygon;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpSvCurve>& CQtParamInstance::IpSvCurve() const {
  return m_distillery->m_TIpSvCurve;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrend>& CQtParamInstance::IpSvTrend() const {
  return m_distillery->m_TIpSvTrend;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrackTransform>& CQtParamInstance::IpTrackTransform() const {
  return m_distillery->m_TIpTrackTransform;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrend>& CQtParamInstance::IpCurveTrend() const {
  return m_distillery->m_TIpCurveTrend;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrend>& CQtParamInstance::IpCurveTrackTrend() const {
  return m_distillery->m_TIpCurveTrackTrend;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpTrackRegression>& CQtParamInstance::IpTrackRegression() const {
  return m_distillery->m_TIpTrackRegression;
}

const CQtParamInstance::unique_table_t<QIdx1, QVDbIpCalcVal>& CQtParamInstance::IpCV() const {
  return m_distillery->m_TIpCvValue;
}

const CQtParamInstance::unique_table_t<QIdx1, QVExternalName>& CQtParamInstance::ExternalName() const {
  return m_distillery->m_TExternalName;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpRunTest>& CQtParamInstance::IpRunTest() const {
  return m_distillery->m_TIpRunTest;
}

const CQtParamInstance::unique_table_t<QClavis, QVIpLearnParameter>& CQtParamInstance::IpLearnParameter() const {
  return m_distillery->m_TIpLearnParams;
}

const CQtParamInstance::unique_table_t<QClavis, QVLimSValue>& CQtParamInstance::LimSValue() const {
  return m_distillery->m_TLimSValue;
}

const CQtParamInstance::unique_table_t<QClavis, QVLimCValue>& CQtParamInstance::LimCValue() const {
  return m_distillery->m_TLimCValue;
}

const CQtParamInstance::unique_table_t<QIdx1, QVClassIdName>& CQtParamInstance::IpPolygon() const {
  return m_distillery->m_TIpPolygon;
}

const CQtParamInstance::unique_table_t<QIdx1, QVIpPolygonProperty>& CQtParamInstance::IpPolygonProperty() const {
  return m_distillery->m_TIpPolygonProperty;
}

const CQtParamInstance::unique_table_t<QClavis, QVLimArea>& CQtParamInstance::LimArea() const {
  return m_distillery->m_TLimArea;
}

const CQtParamInstance::unique_table_t<QClavis, QVRelativeLimit>& CQtParamInstance::RelativeLimit() const {
  return m_distillery->m_TRelativeLimit;
}

const CQtParamInstance::unique_table_t<QIdx1, QVErrorCode>& CQtParamInstance::ErrorCode() const {
  return m_distillery->m_TErrorCode;
}

const CQtParamInstance::unique_table_t<QIdx1, QVExternalError>& CQtParamInstance::ExternalError() const {
  return m_distillery->m_TExternalError;
}

const CQtParamInstance::unique_table_t<QIdx1, QVErrorGroup>& CQtParamInstance::SeverityProperty() const {
  return m_distillery->m_TErrorGroup;
}

const CQtParamInstance::unique_table_t<QIdx1, QVShadowGroupProperty>& CQtParamInstance::ShadowGroupProperty() const {
  return m_distillery->m_TShadowGroupProperty;
}

const CQtParamInstance::unique_table_t<QIdx1, QVRefIdx>& CQtParamInstance::RetypeDefinition() const {
  return m_distillery->m_TRetype;
}

const CQtParamInstance::unique_table_t<QIdx5, QVClavisUserNames>& CQtParamInstance::ClavisUserNames() const {
  return m_distillery->m_TClavisUserNames;
}

const CQtParamInstance::unique_table_t<QIdxName, QVAuxStrings>& CQtParamInstance::AuxStrings() const {
  return m_distillery->m_TAuxStrings;
}

const CQtParamInstance::unique_table_t<QIdx1, QVLearnProcedures>& CQtParamInstance::LearnProcedures() const {
  return m_distillery->m_TLearnProcedures;
}

// The five tables that callers may change in place.
CQtParamInstance::unique_table_t<QIdx3, QVTriggerParams>& CQtParamInstance::TriggerParam() {
  return m_distillery->m_TTriggerParam;
}

CQtParamInstance::unique_table_t<QIdx1, QVAppSignalProperty>& CQtParamInstance::AppSignalProperty() {
  return m_distillery->m_TAppSignalProperty;
}

CQtParamInstance::unique_table_t<QIdx1, QVSignalDispatch>& CQtParamInstance::SignalDispatch() {
  return m_distillery->m_TSignalDispatch;
}

CQtParamInstance::unique_table_t<QIdx1, QVErrorCode>& CQtParamInstance::ErrorCode() {
  return m_distillery->m_TErrorCode;
}

CQtParamInstance::unique_table_t<QIdx1, QVErrorGroup>& CQtParamInstance::SeverityProperty() {
  return m_distillery->m_TErrorGroup;
}

// ---- one table per instrument

const CQtParamInstance::instrument_tables_t<QVIpSvOfSpec>& CQtParamInstance::IpSvOfSpec() const {
  return m_distillery->m_IpSvOfSpec;
}

const CQtParamInstance::instrument_tables_t<QVIpTimeCalcVal>& CQtParamInstance::IpTimeCalcVal() const {
  return m_distillery->m_IpTimeCalcVal;
}

const CQtParamInstance::instrument_tables_t<QVIpCalcTrack>& CQtParamInstance::IpCalcTrack() const {
  return m_distillery->m_IpCalcTrack;
}

const CQtParamInstance::instrument_tables_t<QVIpSimpleTrack>& CQtParamInstance::IpSimpleTrack() const {
  return m_distillery->m_IpSimpleTrack;
}

const CQtParamInstance::instrument_tables_t<QVIpBinOp>& CQtParamInstance::IpSvBinOp() const {
  return m_distillery->m_IpSvBinOp;
}

// ---- maps derived by the load

const CQtParamInstance::instrument_param_map_t& CQtParamInstance::InstrumentParam() const {
  return m_distillery->InstrumentParams();
}

// ---- name tables

const CQtParamInstance::name_map_t& CQtParamInstance::TypeNames() const { return m_distillery->m_TAliasType; }
const CQtParamInstance::name_map_t& CQtParamInstance::BenchNames() const { return m_distillery->m_TAliasBench; }
const CQtParamInstance::name_map_t& CQtParamInstance::Mode() const { return m_distillery->m_TMode; }
const CQtParamInstance::name_map_t& CQtParamInstance::Channel() const { return m_distillery->m_TChannel; }
const CQtParamInstance::name_map_t& CQtParamInstance::Location() const { return m_distillery->m_TLocation; }
const CQtParamInstance::name_map_t& CQtParamInstance::Instrument() const { return m_distillery->m_TInstrument; }
const CQtParamInstance::name_map_t& CQtParamInstance::PhysMode() const { return m_distillery->m_TPhysMode; }
const CQtParamInstance::name_map_t& CQtParamInstance::ResamplingJob() const { return m_distillery->m_TResamplingGroup; }
const CQtParamInstance::name_map_t& CQtParamInstance::ResamplingSet() const { return m_distillery->m_TProcessingUnit; }
const CQtParamInstance::name_map_t& CQtParamInstance::SensorGroup() const { return m_distillery->m_TSensorGroup; }
const CQtParamInstance::name_map_t& CQtParamInstance::ApplicationSignal() const {
  return m_distillery->m_TApplicationSignal;
}

const CQtParamInstance::name_map_t& CQtParamInstance::SignalUnit() const { return m_distillery->m_TSignalUnit; }
const CQtParamInstance::name_map_t& CQtParamInstance::LimitClass() const { return m_distillery->m_TLimitClass; }
const CDynNameIdTable& CQtParamInstance::SensorConfigName() const { return m_distillery->m_TTpSensorConfig; }

const CQtParamInstance::name_map_t& CQtParamInstance::IdNameMap(unsigned element) const {
  switch (element) {
  case Clavis::qInstrument:
    return Instrument();
  case Clavis::qChannel:
    return Channel();
  case Clavis::qLocation:
    return Location();
  case Clavis::qSensor:
    return ApplicationSignal();
  default:
    // The parameters have no name table of this kind: they answer the modes.
    return Mode();
  }
}

// ---- load and maintenance

bool CQtParamInstance::ReadTablesFromCandidateLake() { return m_distillery->ReadTablesFromCandidateLake(); }

bool CQtParamInstance::Initialized() const { return m_distillery->Initialized(); }

void CQtParamInstance::PurgeTables() { m_distillery->PurgeTables(); }

void CQtParamInstance::DumpTables(int level) { m_distillery->DumpTables(level); }

bool CQtParamInstance::WriteTablesToLocalSeas() const { return m_distillery->WriteTablesToLocalSeas(); }

void CQtParamInstance::SetAutoModeNaming(const CQtParamDistillery::AutoModeNaming& naming) {
  m_distillery->SetAutoModeNaming(naming);
}

CString CQtParamInstance::LearnFileName() const { return m_distillery->LearnFileName(); }

CString CQtParamInstance::CalibFileName() const { return m_distillery->CalibFileName(); }

CString CQtParamInstance::BaseType() const { return m_distillery->BaseType(); }

CString CQtParamInstance::AliasType() const { return m_distillery->AliasType(); }

int CQtParamInstance::TimeSignalId() { return CQtParamDistillery::TimeSignalId(); }
