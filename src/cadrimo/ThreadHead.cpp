#include "cadrimo/ThreadHead.h"

#include <framework/FrameworkCore.h>

#include <algorithm>
#include <chrono>

#include "fannulo/fannulo.h"
#include "yrvenne/yrvenne.h"
#include "cadrimo/BufferWire.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/TrainWire.h"
#include "dovrane/dovrane.h"

IMPLEMENT_DYNCREATE(CThreadHead, CSpecialModeClient)
IMPLEMENT_DYNCREATE(CThreadHeadMT, CThreadHead)

static CModuleRegister s_registerThreadHead(RUNTIME_CLASS(CThreadHead), L"CThreadHead");
static CModuleRegister s_registerThreadHeadMT(RUNTIME_CLASS(CThreadHeadMT), L"CThreadHeadMT");

namespace {

// Positions of the control handles at the front of the worker's wait set.
enum : std::size_t { ExitHandle = 0, ResetHandle = 1, WakeupHandle = 2, MessageHandle = 3, ControlHandles = 4 };

// Config errors name the head twice and go out as one line of their own.
void ReportConfigError(const CString& text) {
  PrWin::Output(CString(text + L"\n").GetString(), PrWin::General, PrWin::Error);
}

}  // namespace

// The reset request stays set until the worker serves it; the wake-up event
// resets itself when the worker takes it.
CThreadHead::CThreadHead()
    : CSpecialModeClient(L"", 12), m_resetEvent(FALSE, TRUE), m_wakeupEvent(FALSE, FALSE) {
  m_waitHandles.reserve(ControlHandles);
}

CThreadHeadMT::CThreadHeadMT() { m_mainOnly = true; }

// The Shutdown phase ends the worker; a head destroyed without it still does
// not leave a thread behind that would work on freed wires.
CThreadHead::~CThreadHead() {
  Terminate();
  DestroyDialog();
  delete[] m_bufferWires;
}

// The id is the head's position in the service's list of threads; the keys
// of the trains its wires take are counted under it.
void CThreadHead::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  BallonGroesseErmitteln();
  m_workerThreadSynchId = CThreadSynch::ThreadSynch().RegisterThread(InstanceName());
  PrepareDialog();
}

void CThreadHeadMT::Create(const CString& instanceName, CModule* parent) { CThreadHead::Create(instanceName, parent); }

// The size is kept for the configuration; nothing is sized by it yet.
void CThreadHead::BallonGroesseErmitteln() {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const CString key = InstanceName() + L"-BalloonSize";
  const int size = sea->LookupGetInt(key, 0, 0);
  if (size > 0)
    m_balloonSize = size;
}

// The module itself is not looked at, only its containers.
CThreadHead* CThreadHead::FindMyThreadHead(const CModule& module) {
  for (CModule* container = module.ContainerModule(); container; container = container->ContainerModule())
    if (container->IsKindOf(RUNTIME_CLASS(CThreadHead)))
      return static_cast<CThreadHead*>(container);
  return nullptr;
}

// Direct sub-modules come first; a plain container module in first place
// lends its own wires after them. The i-th buffered wire relays to the i-th
// output wire.
void CThreadHead::KabelPaareSammeln() {
  delete[] m_bufferWires;
  m_bufferWires = nullptr;
  m_pairCount = 0;
  if (SubModules().IsEmpty()) {
    PrWin::Output(PrWin::Configuration, PrWin::Error, L"ThreadHead '%s': no sub-modules found in configuration!\n",
                  UserIfName());
    return;
  }

  CModuleList buffered(true), outputs(true);
  SubModules().FindModules(buffered, L"", RUNTIME_CLASS(CtBufferWire), 0);
  SubModules().FindModules(outputs, L"", RUNTIME_CLASS(CtOutputWire), 0);
  CModule* first = SubModules().GetModuleAtPosition(SubModules().GetHeadPosition());
  if (first && first->GetRuntimeClass() == RUNTIME_CLASS(CModule)) {
    first->SubModules().FindModules(buffered, L"", RUNTIME_CLASS(CtBufferWire), 0);
    first->SubModules().FindModules(outputs, L"", RUNTIME_CLASS(CtOutputWire), 0);
  }

  std::vector<CtBufferWire*> wires;
  POSITION out = outputs.GetHeadPosition();
  for (POSITION in = buffered.GetHeadPosition(); in;) {
    auto* wire = static_cast<CtBufferWire*>(buffered.GetNextModule(in));
    wires.push_back(wire);
    if (out)
      wire->ConnectRelaisOutput(static_cast<CtOutputWire*>(outputs.GetNextModule(out)));
  }
  if (buffered.GetCount() != outputs.GetCount()) {
    CString text;
    text.Format(L"Config Error in Thread Head %s (%s):\ninput wire list and output wire list differ in length!",
                UserIfName().GetString(), InstanceName().GetString());
    ReportConfigError(text);
  }

  m_pairCount = wires.size();
  if (!wires.empty()) {
    m_bufferWires = new CtBufferWire*[wires.size()];
    std::copy(wires.begin(), wires.end(), m_bufferWires);
  }
}

// Callback events registered before stay at the end of the set.
void CThreadHead::BuildWaitSet(std::uint64_t servedWires) {
  std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
  const std::vector<HANDLE> callbackHandles(m_waitHandles.end() - static_cast<std::ptrdiff_t>(m_callbacks.size()),
                                            m_waitHandles.end());
  m_waitHandles.clear();
  m_waitHandles.push_back(PleaseExitEvent().m_hObject);
  m_waitHandles.push_back(m_resetEvent.m_hObject);
  m_waitHandles.push_back(m_wakeupEvent.m_hObject);
  m_waitHandles.push_back(MessagesEvent().m_hObject);
  for (std::uint64_t i = 0; i < servedWires; ++i)
    m_waitHandles.push_back(m_bufferWires[i]->DataWaitingEvent().m_hObject);
  m_waitHandles.insert(m_waitHandles.end(), callbackHandles.begin(), callbackHandles.end());
  m_servedWires = servedWires;
  ++m_setGeneration;
}

long CThreadHead::OnSpecialCreate() {
  LookupParams(lookup::read);
  KabelPaareSammeln();
  if (m_pairCount > MaxWirePairs) {
    CString text;
    text.Format(L"Config Error in Thread Head %s (%s):\ntoo many input/output wire pairs (%u, must be less than %d)!",
                UserIfName().GetString(), InstanceName().GetString(), static_cast<unsigned>(m_pairCount),
                static_cast<int>(MaxWirePairs));
    ReportConfigError(text);
    m_pairCount = MaxWirePairs;
  }
  BuildWaitSet(m_pairCount);
  WakeupWorkerThread();
  return 0;
}

long CThreadHeadMT::OnSpecialCreate() {
  LookupParams(lookup::read);
  KabelPaareSammeln();
  std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
  m_waitHandles.clear();
  m_callbacks.clear();
  ++m_setGeneration;
  return 0;
}

long CThreadHead::OnSpecialPostCreate() {
  Launch(InstanceName());
  return 0;
}

long CThreadHeadMT::OnSpecialPostCreate() { return 0; }

long CThreadHead::OnSpecialShutdown() {
  LookupParams(lookup::write);
  Terminate();
  return 0;
}

long CThreadHeadMT::OnSpecialShutdown() { return CSpecialModeClient::OnSpecialShutdown(); }

// A head has no parameters of its own.
void CThreadHead::Lookup(lookup::mode /*mode*/) {}

std::size_t CThreadHead::WaitHandleCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
  return m_waitHandles.size();
}

// One wait can watch at most 64 handles; an event beyond that would make
// every wait of the worker fail, so it is refused.
void CThreadHead::RegisterCallback(CEvent& event, std::function<void()> callback) {
  {
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    if (m_waitHandles.size() >= MAXIMUM_WAIT_OBJECTS) {
      PrWin::Output(PrWin::Configuration, PrWin::Error,
                    L"ThreadHead '%s': no room for another callback event (%d handles in use)!\n", UserIfName(),
                    static_cast<int>(m_waitHandles.size()));
      return;
    }
    m_waitHandles.push_back(event.m_hObject);
    m_callbacks.push_back(std::move(callback));
    ++m_setGeneration;
  }
  WakeupWorkerThread();
}

// The worker is never suspended here: a thread stopped while it holds a
// lock (the heap's, the output's) would stop everyone who needs that lock.
// The worker takes a copy of its wait set under the callback lock before each
// wait, so the set is only edited under the lock; the wake-up makes the
// worker take the new set, and the release returns once it has, so that the
// caller may close the event afterwards. Callback events are the last
// handles of the set.
void CThreadHead::ReleaseCallback(const CEvent& event) {
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    const std::size_t firstCallback = m_waitHandles.size() - m_callbacks.size();
    const auto begin = m_waitHandles.begin() + static_cast<std::ptrdiff_t>(firstCallback);
    const auto found = std::find(begin, m_waitHandles.end(), event.m_hObject);
    if (found == m_waitHandles.end())
      return;
    const std::ptrdiff_t fromEnd = m_waitHandles.end() - found;
    m_callbacks.erase(m_callbacks.end() - fromEnd);
    m_waitHandles.erase(found);
    generation = ++m_setGeneration;
  }
  WakeupWorkerThread();
  WaitUntilWorkerTookSet(generation);
}

// On the worker itself (a callback releasing an event) the new set is taken
// before the next wait anyway; a worker that ends takes none.
void CThreadHead::WaitUntilWorkerTookSet(std::uint64_t generation) {
  const DWORD worker = m_workerThreadId;
  if (worker == 0 || worker == GetCurrentThreadId())
    return;
  std::unique_lock<std::mutex> lock(m_takenLock);
  while (m_takenGeneration < generation && m_workerThreadId != 0)
    m_taken.wait_for(lock, std::chrono::milliseconds(20));
}

long CThreadHead::ResetWorkerThread(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                    const void* /*extra*/) {
  if (code == 1)
    m_resetEvent.SetEvent();
  return 1;
}

bool CThreadHead::WaitForEvent(CEvent& event) {
  const HANDLE handles[] = {PleaseExitEvent().m_hObject, event.m_hObject};
  return WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

// Wires are drained one after the other, then the queued messages run, then
// the callback of the event that woke the worker, if it was one. The
// callback runs from a copy, so that it may release itself. A wire whose
// event woke the worker with nothing to read has the event lowered: left
// set, it would win every wait before the callbacks' events.
bool CThreadHead::ServeSignalledHandle(HANDLE signalled) {
  for (std::uint64_t i = 0; i < m_servedWires; ++i) {
    CtBufferWire* wire = m_bufferWires[i];
    if (!wire->DataWaiting() && wire->DataWaitingEvent().m_hObject == signalled)
      wire->ResetDataWaitingEvent();
    while (wire->DataWaiting())
      wire->ProcessData();
  }
  ProcessMessagesWorkerThread();

  std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
  const std::size_t firstCallback = m_waitHandles.size() - m_callbacks.size();
  for (std::size_t i = firstCallback; i < m_waitHandles.size(); ++i)
    if (m_waitHandles[i] == signalled) {
      const std::function<void()> callback = m_callbacks[i - firstCallback];
      callback();  // an empty callback throws std::bad_function_call
      break;
    }
  return true;
}

unsigned int CThreadHead::Thread() {
  const unsigned long threadId = GetCurrentThreadId();
  m_workerThreadId = threadId;
  for (CThreadMessageClient* client : Clients())
    client->OnThreadStartup(threadId);

  std::vector<HANDLE> waitSet;
  for (;;) {
    std::uint64_t generation = 0;
    {
      std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
      waitSet = m_waitHandles;
      generation = m_setGeneration;
    }
    {
      std::lock_guard<std::mutex> lock(m_takenLock);
      m_takenGeneration = generation;
    }
    m_taken.notify_all();
    if (waitSet.empty())
      waitSet.push_back(PleaseExitEvent().m_hObject);  // started before the Create phase
    const DWORD result =
        WaitForMultipleObjects(static_cast<DWORD>(waitSet.size()), waitSet.data(), FALSE, INFINITE);
    if (result >= WAIT_OBJECT_0 + waitSet.size()) {
      // A handle of the set was closed under the worker: nothing can be
      // waited for any more.
      PrWin::Output(PrWin::Configuration, PrWin::Error, L"ThreadHead '%s': waiting failed (%s), thread ends!\n",
                    UserIfName(), FormatWinError(GetLastError()));
      break;
    }
    const std::size_t index = result - WAIT_OBJECT_0;
    if (index == ExitHandle)
      break;
    if (index == ResetHandle && waitSet.size() > ResetHandle && waitSet[index] == m_resetEvent.m_hObject) {
      m_resetEvent.ResetEvent();
      WtMessageQueue().Reset();
      WtPrioMessageQueue().Reset();
      continue;
    }
    if (index == WakeupHandle && waitSet[index] == m_wakeupEvent.m_hObject)
      continue;
    ServeSignalledHandle(waitSet[index]);
  }

  {
    std::lock_guard<std::mutex> lock(m_takenLock);
    m_workerThreadId = 0;
  }
  m_taken.notify_all();
  for (CThreadMessageClient* client : Clients())
    client->OnThreadShutdown();
  return 0;
}
