#include "cadrimo/BufferWire.h"

#include <framework/FrameworkCore.h>

#include "cadrimo/WireSupport.h"
#include "fannulo/fannulo.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/SpecialModeClient.h"
#include "cadrimo/ThreadHead.h"

#include "resource.h"

#include <stdexcept>
#include <string>

IMPLEMENT_DYNCREATE(CtBufferWire, CtInputWire)

static CModuleRegister s_registerBufferWire(RUNTIME_CLASS(CtBufferWire), L"CtBufferWire");

namespace {

unsigned long TsoId() { return MarshalingYard::ID<CThreadSynch::Key>::id(); }

const CTrain::SWagon* FindTso(const CTrain& train) {
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* wagon = train.find_id(TsoId(), cursor);
  return wagon != train.end() ? wagon : nullptr;
}

// The key a wagon carries: its object when that is a key, or the key read
// from its flat bytes into the given record. Null when the wagon holds
// neither (another object, or fewer bytes than a key).
const CThreadSynch::Key* KeyOf(const CTrain::SWagon& wagon, CThreadSynch::Key& scratch) {
  if (wagon.object)
    return dynamic_cast<const CThreadSynch::Key*>(wagon.object);
  if (!wagon.data || wagon.length < CTrain::headlen || wagon.length - CTrain::headlen < scratch.length())
    return nullptr;
  scratch.read(wagon.data);
  return &scratch;
}

}  // namespace

// Created from a module list, a buffered wire makes its senders wait while
// its ring is full.
CtBufferWire::CtBufferWire() : CtBufferWire(true) {}

CtBufferWire::CtBufferWire(bool waitWhenFull)
    : m_ring(RingSize, waitWhenFull, true), m_processing([this] { ProcessData(); }) {}

CtBufferWire::~CtBufferWire() = default;

// The head is known only once the whole tree exists. The wire follows the
// phases from now on so that the shutdown phase can release blocked senders.
void CtBufferWire::PostCreate() {
  m_threadHead = CThreadHead::FindMyThreadHead(*this);
  m_mainThreadMode = m_threadHead && m_threadHead->ThisIsMainThread();
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->AddClient(mcSetSpecialMode, this, &CtBufferWire::OnSpecialModeCb, UserIfName());
}

long CtBufferWire::OnSpecialModeCb(std::uint32_t code, const void* data, const wchar_t* text,
                                   const void* parameter) {
  return OnSpecialMode(code, data, text, parameter);
}

// After shutdown a sender that waits for room returns and drops its train;
// later trains still go in while there is room.
long CtBufferWire::OnSpecialMode(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                 const void* /*parameter*/) {
  if (code == CSpecialModeClient::modeShutdown)
    m_ring.shutdown();
  return 0;
}

// On the sender's thread. The train is counted as pending for its key before
// it becomes readable, so the key's count cannot reach zero while the train
// waits in the ring.
void CtBufferWire::ScheduleData(const CTrain& train) const {
  if (!m_trafficOn || m_blocked)
    return;
  const std::uint64_t n = train.len();
  char* block = m_ring.write(n);
  if (!block) {
    PrWin::Output(L"Wire '" + UserIfName() +
                      L"' - CtBufferWire::ScheduleData(): Couldn't get write buffer to fetch " +
                      CString(std::to_wstring(n).c_str()) + L" bytes\n",
                  PrWin::Configuration, PrWin::Error);
    return;
  }
  const CTrain::SWagon* tso = FindTso(train);
  if (m_threadHead && tso)
    HandleIncomingTSO(*tso);
  train.write(block);
  m_ring.commit_write();
  m_trainsIn.fetch_add(1, std::memory_order_relaxed);
  if (m_scopeMode && !tso)
    m_blocked = true;
  if (m_mainThreadMode)
    CCentralMessageService::ScheduleMessage(m_processing, true);
}

// Reads into a local key: senders on several threads may call this at once.
void CtBufferWire::HandleIncomingTSO(const CTrain::SWagon& wagon) const {
  CThreadSynch::Key local;
  const CThreadSynch::Key* key = KeyOf(wagon, local);
  if (!key || !key->IsValid() || !m_threadHead)
    return;
  CThreadSynch::ThreadSynch().AddPending(CThreadSynch::Key(key->Handle(), m_threadHead->WorkerthreadThreadSynchID()));
}

bool CtBufferWire::ReleaseKeyOf(const CTrain& train, CThreadSynch::Key& releaseKey) {
  const CTrain::SWagon* tso = FindTso(train);
  if (!tso)
    return false;
  const CThreadSynch::Key* key = KeyOf(*tso, m_keyScratch);
  if (!key || !key->IsValid())
    return false;
  releaseKey = CThreadSynch::Key(key->Handle(), m_threadHead->WorkerthreadThreadSynchID());
  return true;
}

// The handler reads the train in place; its block is released afterwards,
// and its pending item only after that, so a writer waiting for room and the
// thread-synchronisation service both see the train as done at the end.
void CtBufferWire::ProcessData() {
  CTrain train;
  while (m_ring.to_read() > 0) {
    if (!train.read(m_ring))
      throw std::invalid_argument("No serialized train at read position");
    CThreadSynch::Key releaseKey;
    const bool release = m_threadHead && ReleaseKeyOf(train, releaseKey);
    Deliver(train);
    m_ring.commit_read();
    if (release)
      CThreadSynch::ThreadSynch().RemovePending(releaseKey);
    m_trainsOut.fetch_add(1, std::memory_order_relaxed);
  }
  m_blocked = false;
}

void CtBufferWire::GetStatistics(std::uint32_t& in, std::uint32_t& out) const {
  in = m_trainsIn;
  out = m_trainsOut;
}

void CtBufferWire::ResetStatistics() {
  m_trainsIn = 0;
  m_trainsOut = 0;
}

// A display that takes trains on the GUI thread, without bookkeeping of keys.
void CtBufferWire::SetToScopeMode() {
  m_mainThreadMode = true;
  m_scopeMode = true;
  m_threadHead = nullptr;
}

void CtBufferWire::PrintInOut(PrWin::Style style) {
  PrWin::Output(PrWin::Configuration, style, L"%s %s: %d / %d\n", UserIfName(), wires::Text(IDS_WIRE_TRANSFER_RATE),
                static_cast<int>(m_trainsIn.load()), static_cast<int>(m_trainsOut.load()));
  ResetStatistics();
}

void CtBufferWire::OnPopupDialog() {
  PrintConnections();
  PrintInOut(PrWin::Plain);
}

int CtBufferWire::BuildContextMenu(CMenu* menu) { return CtInputWire::BuildContextMenu(menu); }

void CtBufferWire::ProcessContextMenu(int entry) {
  if (entry == 2)
    PrintInOut(PrWin::Notice);
  else
    CtInputWire::ProcessContextMenu(entry);
}
