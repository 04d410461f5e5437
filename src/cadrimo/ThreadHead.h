// Thread heads: modules that give the part of the tree below them a thread
// of their own. This is what the buffered wires below a head need of it: the
// head is found by walking up the tree, it says whether it works on the GUI
// thread, and it carries the id under which its thread is known to the
// thread-synchronisation service.
#pragma once

#include <cstdint>

#include "cadrimo/SpecialModeClient.h"

class CADRIMO_API CThreadHead : public CSpecialModeClient {
  DECLARE_DYNAMIC(CThreadHead)

public:
  CThreadHead();
  ~CThreadHead() override;

  // Registers the head's thread under its instance name.
  void Create(const CString& instanceName, CModule* parent) override;

  virtual bool ThisIsMainThread() const { return false; }
  std::int64_t WorkerthreadThreadSynchID() const { return m_workerThreadSynchId; }

  static CThreadHead* FindMyThreadHead(const CModule& module);

protected:
  std::int64_t m_workerThreadSynchId = -1;
};

// The head whose wires are served on the GUI thread.
class CADRIMO_API CThreadHeadMT : public CThreadHead {
  DECLARE_DYNAMIC(CThreadHeadMT)

public:
  bool ThisIsMainThread() const override { return true; }
};
