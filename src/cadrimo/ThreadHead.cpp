#include <framework/framework.h>

#include "cadrimo/cadrimo.h"

IMPLEMENT_DYNAMIC(CThreadHead, CSpecialModeClient)
IMPLEMENT_DYNAMIC(CThreadHeadMT, CThreadHead)

CThreadHead::CThreadHead() : CSpecialModeClient(L"", 12) {}

CThreadHead::~CThreadHead() = default;

// The id is the head's position in the service's list of threads; the keys
// of the trains its wires take are counted under it.
void CThreadHead::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  m_workerThreadSynchId = CThreadSynch::ThreadSynch().RegisterThread(InstanceName());
}

// The module itself is not looked at, only its containers.
CThreadHead* CThreadHead::FindMyThreadHead(const CModule& module) {
  for (CModule* container = module.ContainerModule(); container; container = container->ContainerModule())
    if (container->IsKindOf(RUNTIME_CLASS(CThreadHead)))
      return static_cast<CThreadHead*>(container);
  return nullptr;
}
