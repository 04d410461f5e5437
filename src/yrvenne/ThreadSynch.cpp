#include "yrvenne/ThreadSynch.h"

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cwchar>
#include <stdexcept>

#include "yrvenne/FastVector.h"
#include "yrvenne/StateMachines.h"

static_assert(sizeof(CThreadSynch::KeyPOD) == 16, "the flat key is 16 bytes");

const int CThreadSynch::TsInvalidHandle = -1;

namespace {

const int kRows = 100;

struct CThreadInfo {
  CString name;
};

struct CTsoCounter {
  CThreadInfo* thread = nullptr;  // not owned
  int pending = 0;
  CCriticalSection lock;
};

struct CTsoRow {
  ~CTsoRow() {
    for (CTsoCounter* c : counters)
      delete c;
  }

  int pending = 0;
  CCriticalSection lock;
  FastVector<CTsoCounter*> counters;  // one per thread registered before Start
  CSCDelivery first;
  CSCDelivery final;
  CSCSVector snapshot{};
  __int64 lastThread = -1;
  CThreadSynch::Poster poster;
  // Set while the row carries a key whose data is not yet all withdrawn; a
  // new key only ever takes a row where it is clear.
  std::atomic<bool> live{false};
};

struct CTsoTable {
  ~CTsoTable() {
    for (CTsoRow* r : rows)
      delete r;
  }

  FastVector<CTsoRow*> rows;
  int cursor = -1;
  volatile LONG freeRows = kRows;
  CCriticalSection lock;
};

// Lock order everywhere: the table, then a row, then a counter.
class CThreadSynchImpl : public CThreadSynch {
public:
  ~CThreadSynchImpl() override {
    Stop();
    for (CThreadInfo* t : m_threads)
      delete t;
  }

  __int64 RegisterThread(const CString& name) override {
    if (m_threads.capacity() == 0)
      m_threads.reserve(100);
    m_threads.push_back(new CThreadInfo{name});
    return static_cast<__int64>(m_threads.size()) - 1;
  }

  // A second Start replaces the rows. Threads registered after Start have no
  // counter in the rows until the next Start; their data still counts in the
  // rows' pending totals.
  void Start(const Poster& poster) override {
    Stop();
    CTsoTable* table = new CTsoTable;
    table->rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      CTsoRow* row = new CTsoRow;
      row->counters.reserve(m_threads.size());
      for (CThreadInfo* t : m_threads) {
        CTsoCounter* c = new CTsoCounter;
        c->thread = t;
        row->counters.push_back(c);
      }
      row->poster = poster;
      table->rows.push_back(row);
    }
    m_table = table;
  }

  void Stop() override {
    delete m_table;
    m_table = nullptr;
  }

  bool IsActive() override { return m_table != nullptr; }

  // At most 99 of the 100 rows carry a live key. Rows are taken in ring
  // order from the cursor, as keys usually end in the order they were made,
  // but a row whose key is still live is passed over: handing it out would
  // overwrite the snapshot its data still refers to.
  int NewKey(const CSCSVector& snapshot, const CSCDelivery& first,
             const CSCDelivery& final) override {
    CTsoTable* table = m_table;
    if (!table)
      return TsInvalidHandle;
    if (InterlockedDecrement(&table->freeRows) <= 0) {
      InterlockedIncrement(&table->freeRows);
      return TsInvalidHandle;
    }
    for (int n = 0; n < kRows; ++n) {
      table->cursor = (table->cursor + 1) % kRows;
      CTsoRow* row = table->rows[table->cursor];
      bool expected = false;
      if (!row->live.compare_exchange_strong(expected, true))
        continue;
      row->pending = 0;
      row->snapshot = snapshot;
      row->first = first;
      row->final = final;
      row->lastThread = -1;
      return table->cursor;
    }
    InterlockedIncrement(&table->freeRows);
    return TsInvalidHandle;
  }

  // Gives back the row handed out last when its key was never used (nothing
  // pending); a row with data in flight stays live.
  void ReturnRow() override {
    CTsoTable* table = m_table;
    if (!table || table->cursor < 0)
      return;
    CTsoRow* row = table->rows[table->cursor];
    CSingleLock rowLock(&row->lock, TRUE);
    if (row->pending <= 0)
      Release(table, row);
  }

  int AddPending(const Key& key) override { return ChangePending(key, +1); }
  int RemovePending(const Key& key) override { return ChangePending(key, -1); }

  void Abort(const Key& key) override {
    CTsoTable* table = m_table;
    if (!table || !InRange(key.Handle()))
      return;
    CSingleLock tableLock(&table->lock, TRUE);
    CTsoRow* row = table->rows[key.Handle()];
    {
      CSingleLock rowLock(&row->lock, TRUE);
      row->pending = 0;
    }
    Post(row, row->final, -1);
    for (CTsoCounter* c : row->counters) {
      CSingleLock counterLock(&c->lock, TRUE);
      c->pending = 0;
    }
    Release(table, row);
  }

  int MachineState(int handle, __int64 machine) override {
    const CTsoRow* row = RowOf(handle, machine);
    return row ? row->snapshot.states[machine] : 0;
  }

  int MachineFlags(int handle, __int64 machine) override {
    const CTsoRow* row = RowOf(handle, machine);
    return row ? row->snapshot.flags[machine] : 0;
  }

  bool TestMachineFlags(int handle, __int64 machine, int mask) override {
    return (MachineFlags(handle, machine) & mask) == mask;
  }

  // The first callback runs once per key: afterwards the row holds an empty
  // delivery, which a further call hands to the poster.
  void ReportFirst(int handle) override {
    CTsoTable* table = m_table;
    if (!table || !InRange(handle))
      return;
    CTsoRow* row = table->rows[handle];
    Post(row, row->first, row->lastThread);
    row->first = CSCDelivery();
  }

private:
  static bool InRange(int handle) { return handle >= 0 && handle < kRows; }

  const CTsoRow* RowOf(int handle, __int64 machine) const {
    CTsoTable* table = m_table;
    if (!table || !InRange(handle) || machine < 0 || machine >= CSCSVector::Size)
      return nullptr;
    return table->rows[handle];
  }

  static void Post(CTsoRow* row, const CSCDelivery& delivery, __int64 lastThread) {
    if (!row->poster)
      return;
    const CSimpleDataPacket packet = CSCReceipt(delivery, lastThread).MakePacket();
    row->poster(CSimpleCallbackDataPacket(delivery.Callback(), packet));
  }

  // The row counts as free again once; a second return to zero of the same
  // key does not free it twice.
  static void Release(CTsoTable* table, CTsoRow* row) {
    bool expected = true;
    if (row->live.compare_exchange_strong(expected, false))
      InterlockedIncrement(&table->freeRows);
  }

  // Data announced for a key whose row had already fallen to zero makes the
  // row live again, unless a new key has taken it meanwhile.
  static void Revive(CTsoTable* table, CTsoRow* row) {
    bool expected = false;
    if (row->live.compare_exchange_strong(expected, true))
      InterlockedDecrement(&table->freeRows);
  }

  int ChangePending(const Key& key, int change) {
    CTsoTable* table = m_table;
    if (!table || !InRange(key.Handle()) || key.Thread() < 0)
      return 0;
    CSingleLock tableLock(&table->lock, TRUE);
    CTsoRow* row = table->rows[key.Handle()];
    int pending;
    bool ended = false;
    {
      CSingleLock rowLock(&row->lock, TRUE);
      const int old = row->pending;
      row->pending = old + change;
      pending = row->pending;
      ended = change < 0 && pending == 0;
      if (change > 0)
        row->lastThread = key.Thread();
    }
    if (ended)
      Post(row, row->final, row->lastThread);
    int result = 0;
    if (key.Thread() < static_cast<__int64>(row->counters.size())) {
      CTsoCounter* c = row->counters[static_cast<size_t>(key.Thread())];
      CSingleLock counterLock(&c->lock, TRUE);
      c->pending += change;
      result = c->pending;
    }
    if (pending <= 0)
      Release(table, row);
    else if (change > 0)
      Revive(table, row);
    return result;
  }

  CTsoTable* m_table = nullptr;
  FastVector<CThreadInfo*> m_threads;
};

}  // namespace

CThreadSynch::~CThreadSynch() = default;

CThreadSynch& CThreadSynch::ThreadSynch() {
  static CThreadSynchImpl service;
  return service;
}

CSimpleDataPacket CThreadSynch::MakePacket(const Key& key) {
  return CSimpleDataPacket(static_cast<long>(key.Handle()), key.Thread());
}

CThreadSynch::Key CThreadSynch::UnpackFrom(const CSimpleDataPacket& packet) {
  return Key(static_cast<int>(packet.NumArg()), packet.KeyArg());
}

// ---------------------------------------------------------------------------
// CSCSClient

namespace {

size_t BitOf(__int64 id) {
  if (id < 0 || id >= CSCSVector::Size)
    throw std::out_of_range("invalid bitset position");
  return static_cast<size_t>(id);
}

}  // namespace

CSCSClient::CSCSClient() : m_last{} {}

void CSCSClient::Register(const CStateMachineBase& machine) {
  m_registered.set(BitOf(machine.MyId()));
}

void CSCSClient::RegisterAll() {
  const auto& machines = CSCSManager::SCSManager().Machines();
  for (size_t i = 0; i < machines.size(); ++i)
    m_registered.set(BitOf(static_cast<__int64>(i)));
}

// A machine counts as active in a key when it was the last one set before the
// snapshot; only then does the key bring a state for it. The others keep the
// state of the latest key in which they were active.
bool CSCSClient::Process(const CThreadSynch::Key& key) {
  CThreadSynch& service = CThreadSynch::ThreadSynch();
  if (!service.IsActive() || key.Handle() == -1 || key.Thread() == -1)
    return false;
  bool anyChanged = false;
  for (int i = 0; i < CSCSVector::Size; ++i) {
    if (!m_registered[i])
      continue;
    const bool active = service.TestMachineFlags(key.Handle(), i, 1);
    m_active[i] = active;
    if (active) {
      const int state = service.MachineState(key.Handle(), i);
      m_changed[i] = state != m_last.states[i];
      m_last.states[i] = state;
      anyChanged = anyChanged || m_changed[i];
    } else {
      m_changed[i] = false;
    }
  }
  return anyChanged;
}

CSCSClient::result_t CSCSClient::State(const CStateMachineBase& machine) const {
  const size_t i = BitOf(machine.MyId());
  return result_t{m_active[i], m_last.states[i], m_changed[i]};
}

bool CSCSClient::Changed() const { return m_changed.any(); }

CString CSCSClient::ToString() const {
  const auto& machines = CSCSManager::SCSManager().Machines();
  CString text;
  for (int i = 0; i < CSCSVector::Size && i < static_cast<int>(machines.size()); ++i) {
    if (!m_changed[i])
      continue;
    text += machines[i]->MachineName();
    text += L": ";
    text += machines[i]->StateText(m_last.states[i]);
  }
  return text;
}

// The buffer holds 200 characters; items that would not fit are cut off.
void CSCSClient::ToString(wchar_t* buffer, int count) const {
  const size_t capacity = 200;
  buffer[0] = L'\0';
  size_t used = 0;
  const int n = count < CSCSVector::Size ? count : CSCSVector::Size;
  for (int i = 0; i < n; ++i) {
    wchar_t item[20];
    if (!m_active[i])
      _snwprintf(item, 20, L"x ");
    else if (m_changed[i])
      _snwprintf(item, 20, L"*%d ", m_last.states[i]);
    else
      _snwprintf(item, 20, L"%d ", m_last.states[i]);
    item[19] = L'\0';
    for (const wchar_t* p = item; *p && used + 1 < capacity; ++p)
      buffer[used++] = *p;
    buffer[used] = L'\0';
  }
}
