/*
 * Takes in trains of measured results on worker threads, decodes them there into self-contained
 * results and hands these through a bounded queue to the GUI thread, which stores them. Storing
 * feeds the value store, sends a record for each track point and starts the evaluation when a
 * final scalar of the evaluation instrument arrives. The synchronisation key of a train is handled
 * after its results, so a mode change is announced behind the data that came with it. The intake
 * block holds queue, lock and reusable result vectors; it is shared with the queued wake-ups so
 * that it can outlive the station.
 */
#include "tobrekk/engine/MainStation.h"

#include <bitset>
#include <utility>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/SequencerCommandServer.h"
#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "undrava/Description.h"
#include "yrvenne/CentralMessageService.h"
#include "yrvenne/MarshalingYard.h"
#include "yrvenne/StateMachines.h"

IMPLEMENT_DYNCREATE(CMainStation, CRailwayStation)

namespace {

constexpr int kEvaluationInstrument = 3000;
constexpr int kSpectralTrackInstrument = 2001;

// The wagon as this type: its live object when it is one, else its flat
// bytes read into the buffer when its tag is the type's; null otherwise.
const CSignalieee32* AsSignal(const CTrain::SWagon& wagon, CSignalieee32& buffer) {
  // A live object needs no decoding; the cast gives null if it is of another type.
  if (wagon.object) return dynamic_cast<const CSignalieee32*>(wagon.object);
  // The length is tested before the header is subtracted below, so the remaining byte count can't
  // drop below zero.
  if (wagon.id != MarshalingYard::ID<CSignalieee32>::id() || !wagon.data || wagon.length < CTrain::headlen)
    return nullptr;
  if (buffer.read(wagon.data, wagon.length - CTrain::headlen) == 0) return nullptr;
  // Samples and description must agree, or later steps read past the block.
  if (buffer.memory().size() != buffer.description().elements()) return nullptr;
  buffer.memory().unhitch();  // the bytes belong to the sender's ring
  return &buffer;
}

const CMeasuringResultScalar* AsScalar(const CTrain::SWagon& wagon, CMeasuringResultScalar& buffer) {
  if (wagon.object) return dynamic_cast<const CMeasuringResultScalar*>(wagon.object);
  if (wagon.id != MarshalingYard::ID<CMeasuringResultScalar>::id() || !wagon.data ||
      wagon.length < CTrain::headlen || wagon.length - CTrain::headlen < buffer.length())
    return nullptr;
  buffer.read(wagon.data);
  return &buffer;
}

// Doesn't look at the wagon's tag: the caller has already found the wagon by the key's id.
const CThreadSynch::Key* AsKey(const CTrain::SWagon& wagon, CThreadSynch::Key& buffer) {
  if (wagon.object) return dynamic_cast<const CThreadSynch::Key*>(wagon.object);
  if (!wagon.data || wagon.length < CTrain::headlen || wagon.length - CTrain::headlen < buffer.length())
    return nullptr;
  buffer.read(wagon.data);
  return &buffer;
}

// The value 63 sets all six bits of the mask.
CString KeyText(const QClavis& key) { return CQtParamInstance().FormatClavisText(key, std::bitset<6>(63)); }

void Trace(const wchar_t* format, const QClavis& key) {
  PrWin::Output(PrWin::Configuration, format, KeyText(key).GetString());
}

template <class T>
void Trace(const wchar_t* format, const QClavis& key, T value) {
  // The text is a temporary that lives until the end of this statement, so its pointer is valid
  // for the call only. The value must have the type its format names: int for %d, double for
  // %5.3f.
  PrWin::Output(PrWin::Configuration, format, KeyText(key).GetString(), value);
}

}  // namespace

// The constructing thread is remembered as the GUI thread, and Hand later compares against it, so
// the station must be created there.
CMainStation::CMainStation()
    : CRailwayStation(false),
      m_record(m_packet, 0, kRecordInts, 0),
      m_guiThread(GetCurrentThreadId()),
      m_intake(std::make_shared<SIntake>()) {
  m_intake->station = this;
  m_intake->synchThread = CThreadSynch::ThreadSynch().RegisterThread(L"CMainStation");
  SetupInput([this](const CTrain& train) { work_triggered(train); }, L"TriggeredInput", false);
  SetupInput([this](const CTrain& train) { work_final(train); }, L"FinalInput", false);
  m_scs.Register(CModeMachine::ModeMachine());
  m_scs.Register(CCandidateMachine::CandidateMachine());
}

CMainStation::~CMainStation() {
  // A wake-up still queued finds no station; senders waiting for room go on.
  std::lock_guard<std::mutex> lock(m_intake->lock);
  m_intake->station = nullptr;
  m_intake->unbounded = true;
  m_intake->space.notify_all();
}

void CMainStation::OnPopupDialog() {
  CString text;
  text.Format(L"%s receives measured values from the worker threads and sorts them into the internal result tables.",
              InstanceName().GetString());
  AfxMessageBox(text, MB_ICONINFORMATION);
}

void CMainStation::ProcessContextMenu(int item) {
  switch (item) {
    case 1: m_debugFinal = !m_debugFinal; break;
    case 2: m_debugSpectralTracks = !m_debugSpectralTracks; break;
    case 3: m_debugOtherTracks = !m_debugOtherTracks; break;
    default: break;
  }
}

// The station has no parameters; the inherited lookup does nothing.
void CMainStation::OnDialogNotify(CDialog*, int code) { Lookup(static_cast<lookup::mode>(code)); }

long CMainStation::OnSpecialCreate() {
  // The base class is set up first, then the command client and the output wire. Without a wire
  // the station still stores results, and SendInts returns at once.
  const long result = CRailwayStation::OnSpecialCreate();
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->AddClient(mcInsertCandidate, this, &CMainStation::OnInsertCandidate, InstanceName());
  m_output = CModuleOutputWire::FindAndConnectOutWire(this, L"TrackPalvornOutput", true);
  return result;
}

long CMainStation::OnSpecialShutdown() {
  {
    std::lock_guard<std::mutex> lock(m_intake->lock);
    m_intake->unbounded = true;  // a worker being stopped must not wait for the GUI thread
  }
  // Wakes the waiting workers before the base class shuts down, after the lock has been released
  // so that they can take it.
  m_intake->space.notify_all();
  return CRailwayStation::OnSpecialShutdown();
}

long CMainStation::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  Lookup(lookup::read_only);
  return 0;
}

void CMainStation::work_triggered(const CTrain& train) { Receive(train, true); }
void CMainStation::work_final(const CTrain& train) { Receive(train, false); }

// The buffers are reused from wagon to wagon and the pointers may refer to them, so each result
// takes its own copy before the next wagon is read.
void CMainStation::Decode(const CTrain::SWagon* first, const CTrain::SWagon* last, bool triggered,
                          SDecodedTrain& out) {
  CSignalieee32 signalBuffer;
  CMeasuringResultScalar scalarBuffer;
  // Results are built in place: each copy of one costs as much as its decoding.
  auto add = [&out](const CMeasuringResultBaseInterface& result) -> SResult& {
    SResult& r = out.results.emplace_back();
    r.key = ResultKeyOf(result);
    r.cell = result.cell();
    return r;
  };
  for (const CTrain::SWagon* wagon = first; wagon != last; ++wagon) {
    if (const CSignalieee32* s = AsSignal(*wagon, signalBuffer)) {
      const CDescriptionInterface& d = s->description();
      if (d.YDims() == 1) {
        if (triggered) {
          // In a triggered train a trigger of -1 means there is no track to put the point on, so
          // the signal is dropped; final results are taken without this test.
          if (s->trigger() != -1) {
            SResult& r = add(*s);
            r.length = d.XDims() > 0 ? d.X(0).Len() : 0;
            r.value = std::make_unique<CMeasuringResultLimitCurve>(*s);
          }
        } else if (d.XDims() == 1) {
          // In a final train one x dimension makes a curve and more make a matrix, whose length
          // counts all elements. A signal without x dimension is dropped.
          SResult& r = add(*s);
          r.length = d.X(0).Len();
          r.value = std::make_unique<CMeasuringResultLimitCurve>(*s);
        } else if (d.XDims() > 1) {
          SResult& r = add(*s);
          r.length = s->elements();
          r.value = std::make_unique<QMatrix>(*s);
        }
      }
    }
    if (const CMeasuringResultScalar* v = AsScalar(*wagon, scalarBuffer)) {
      if (!triggered || v->trigger() != -1) add(*v).value.emplace<CMeasuringResultLimitScalar>(*v);
    }
  }
}

void CMainStation::Decode(const CTrain& train, bool triggered, SDecodedTrain& out) {
  out.triggered = triggered;
  // Clearing keeps the capacity of a recycled vector, so the reserve below seldom has to allocate.
  out.results.clear();
  out.hasKey = false;
  out.results.reserve(2 * train.count());  // a wagon may be tried as both kinds
  Decode(train.begin(), train.end(), triggered, out);
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* tso = train.find_id(MarshalingYard::ID<CThreadSynch::Key>::id(), cursor);
  if (tso != train.end()) {
    CThreadSynch::Key buffer;
    if (const CThreadSynch::Key* key = AsKey(*tso, buffer)) {
      out.hasKey = true;
      out.key = *key;
    }
  }
}

void CMainStation::Receive(const CTrain& train, bool triggered) {
  SDecodedTrain decoded;
  {
    // The lock covers only the fetching of a used vector; decoding runs outside it, so workers
    // don't hold each other up.
    std::lock_guard<std::mutex> lock(m_intake->lock);
    if (!m_intake->spare.empty()) {
      decoded.results = std::move(m_intake->spare.back());
      m_intake->spare.pop_back();
    }
  }
  Decode(train, triggered, decoded);
  Hand(std::move(decoded));
}

void CMainStation::Recycle(SIntake& intake, std::vector<SResult>&& results) {
  // Cleared before the lock is taken, so freeing the results doesn't block others. If enough
  // spares are kept, the vector stays with the caller and is freed there.
  results.clear();
  std::lock_guard<std::mutex> lock(intake.lock);
  if (intake.spare.size() <= kQueueDepth)
    intake.spare.push_back(std::move(results));
}

// On the GUI thread, or without a service that reaches it, the train is
// stored at once, after what is queued.
void CMainStation::Hand(SDecodedTrain&& train) {
  if (GetCurrentThreadId() == m_guiThread || !CCentralMessageService::Available()) {
    // Queued trains go first, or this one would overtake results that arrived earlier. The second
    // lock keeps workers that store directly from doing so at the same time.
    if (GetCurrentThreadId() == m_guiThread) Drain(m_intake);
    {
      std::lock_guard<std::mutex> lock(m_inlineLock);
      Store(train);
    }
    Recycle(*m_intake, std::move(train.results));
    return;
  }
  const CThreadSynch::Key pending(train.key.Handle(), m_intake->synchThread);
  const bool holdKey = train.hasKey && train.key.Handle() != CThreadSynch::TsInvalidHandle;
  // Registered before the train is queued: once it is in the queue, Drain may remove the entry at
  // any moment.
  if (holdKey) CThreadSynch::ThreadSynch().AddPending(pending);
  bool wake = false;
  {
    std::unique_lock<std::mutex> lock(m_intake->lock);
    // Holds the worker back while the queue is full, until Drain takes a train out or the station
    // stops waiting altogether.
    m_intake->space.wait(lock, [&] { return m_intake->unbounded || m_intake->trains.size() < kQueueDepth; });
    m_intake->trains.push_back(std::move(train));
    // The exchange returns the old flag, so only the first train queued since the last emptying
    // asks for a wake-up: of three queued in a row, the second and third find it set.
    wake = !std::exchange(m_intake->wakeupQueued, true);
  }
  // One wake-up serves every train queued until it runs.
  if (wake) {
    // The message captures the shared intake and not the station, which may be gone by the time it
    // runs.
    std::shared_ptr<SIntake> intake = m_intake;
    CCentralMessageService::ScheduleMessage([intake] { Drain(intake); }, true);
  }
}

void CMainStation::Drain(const std::shared_ptr<SIntake>& intake) {
  for (;;) {
    SDecodedTrain train;
    CMainStation* station = nullptr;
    {
      std::lock_guard<std::mutex> lock(intake->lock);
      if (intake->trains.empty()) {
        // Reset under the same lock as the test for an empty queue. A train queued afterwards
        // finds the flag cleared and orders a new wake-up; reset later, that train could be left
        // lying.
        intake->wakeupQueued = false;
        return;
      }
      train = std::move(intake->trains.front());
      intake->trains.pop_front();
      station = intake->station;
    }
    intake->space.notify_one();
    // Runs without the intake lock, so workers can go on queueing during a long store. Without a
    // station the results are discarded, but the pending entry below is still removed.
    if (station) station->Store(train);
    // The same condition as in Hand, so that each entry added there is removed once.
    if (train.hasKey && train.key.Handle() != CThreadSynch::TsInvalidHandle)
      CThreadSynch::ThreadSynch().RemovePending(CThreadSynch::Key(train.key.Handle(), intake->synchThread));
    Recycle(*intake, std::move(train.results));
  }
}

void CMainStation::Store(const SDecodedTrain& train) {
  // Without a store the results are dropped, but the key at the end is still processed.
  if (CTobrekkValueStore* store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1)) {
    for (const SResult& r : train.results) {
      const QClavis& key = r.key;
      if (const CMeasuringResultLimitCurve* curve = r.Curve()) {
        if (train.triggered) {
          if (m_debugOtherTracks)
            Trace(L"MainStation::work_triggered() received %s [len: %d]\n", key, static_cast<int>(r.length));
          store->InsertTrackCurvePoint(*curve, 0);
          SendRecord(key, r.cell);
          continue;
        }
        if (key.Mode() == -1)
          Trace(L"MainStation::work_final() received Mode-Nil-result: %s\n", key);
        else if (m_debugFinal)
          Trace(L"MainStation::work_final() received %s [len: %d]\n", key, static_cast<int>(r.length));
        store->InsertSigCurve(key, *curve, 1);
      } else if (const QMatrix* matrix = r.Matrix()) {
        if (key.Mode() == -1)
          Trace(L"MainStation::work_final() received Mode-Nil-result: %s\n", key);
        else if (m_debugFinal)
          Trace(L"MainStation::work_final() received %s [len: %d]\n", key, static_cast<int>(r.length));
        // No test for triggered trains is needed, because Decode makes matrices from final ones
        // only.
        store->InsertMatrix(key, *matrix, 1);
      } else if (const CMeasuringResultLimitScalar* scalar = r.Scalar()) {
        const double value = scalar->Value();
        if (train.triggered) {
          store->InsertTrackScalarPoint(*scalar, 0);
          if (key.Instrument() == kSpectralTrackInstrument ? m_debugSpectralTracks : m_debugOtherTracks)
            Trace(L"MainStation::work_triggered() received %s [val: %5.3f]\n", key, value);
          SendRecord(key, r.cell);
          continue;
        }
        if (key.Mode() == -1) Trace(L"MainStation::work_final() received Mode-Nil-result: %s\n", key);
        // Inserted before the evaluation is started below, so that the evaluation finds this value
        // in the store.
        store->Insert(*scalar, 1);
        if (key.Instrument() == kEvaluationInstrument) {
          // Synchronous: the evaluation runs before the rest of the train is stored.
          _variant_t argument;
          V_VT(&argument) = VT_INT;
          V_INT(&argument) = 0;
          CSequencerCommandServer::Server().Message(Tobrekk::evaluate, argument);
        }
        if (m_debugFinal) Trace(L"MainStation::work_final() received %s [val: %5.3f]\n", key, value);
      }
    }
  }
  if (train.hasKey) ProcessKey(train.key);
}

void CMainStation::ProcessKey(const CThreadSynch::Key& key) {
  CThreadSynch::ThreadSynch().ReportFirst(key.Handle());
  // Goes on only if the state machines accept the key; then only a change to a mode above 0 is
  // sent.
  if (!m_scs.Process(key)) return;
  const CSCSClient::result_t mode = m_scs.State(CModeMachine::ModeMachine());
  if (mode.changed && mode.state > 0) {
    // The state goes into the first integer and the rest are zero.
    const int record[kRecordInts] = {mode.state};
    SendInts(record);
  }
}

void CMainStation::SendRecord(const QClavis& key, std::int64_t cell) {
  int record[kRecordInts] = {};
  for (int i = 0; i < 6; ++i) record[i] = key.idx[i];
  // Splits the cell into four signed 16-bit parts, lowest first: 0x0002ffff becomes -1, 2, 0, 0.
  // Shifting the unsigned value keeps the sign bit from being drawn into the shift.
  for (int part = 0; part < 4; ++part)
    record[6 + part] = static_cast<std::int16_t>(static_cast<std::uint64_t>(cell) >> (16 * part));
  SendInts(record);
}

void CMainStation::SendInts(const int (&values)[kRecordInts]) {
  if (!m_output) return;
  // The record was set up over the packet in the constructor, so these writes fill what the next
  // line sends.
  for (unsigned char i = 0; i < kRecordInts; ++i) m_record.SetInt(i, values[i]);
  m_output->SendData(&m_packet, 1, nullptr);
}
