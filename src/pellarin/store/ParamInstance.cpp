#include "pellarin/store/ParamInstance.h"

CQtParamInstance::CQtParamInstance(CQtParamDistillery* distillery)
    : m_distillery(distillery ? distillery : &CQtParamServer::Object()) {}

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
