// Thread-synchronisation snapshots: the sequencer stores a snapshot of the
// state vector in a row of a ring of 100 rows and gets a key naming the row;
// the key travels with the data (wagon "TSO ", or two packet numbers), every
// thread announces and withdraws the data it holds, and when a row's count
// returns to zero its "final" callback is handed to the poster.
#pragma once

#include <bitset>
#include <functional>

#include "yrvenne/DataPackets.h"
#include "yrvenne/MarshalingYard.h"
#include "yrvenne/SCSManager.h"
#include "yrvenne/SequencerCommand.h"
#include "yrvenne/Serializable.h"

class CStateMachineBase;

class YRVENNE_API CThreadSynch {
public:
  // The flat key, 16 bytes, the payload of a "TSO " wagon.
  struct KeyPOD {
    __int32 handle;    // row index; -1 = no key
    __int32 reserved;  // 0
    __int64 thread;    // index of a registered thread; -1 = none
  };

  class Key : public CPODOwner<KeyPOD> {
  public:
    Key() : Key(-1, -1) {}
    Key(int handle, __int64 thread) {
      m_pod.handle = handle;
      m_pod.reserved = 0;
      m_pod.thread = thread;
    }
    Key(const Key& other) = default;
    Key& operator=(const Key& other) = default;
    ~Key() override = default;

    int Handle() const { return m_pod.handle; }
    __int64 Thread() const { return m_pod.thread; }
    // Neither the handle nor the thread is -1.
    bool IsValid() const { return m_pod.handle != -1 && m_pod.thread != -1; }
  };

  using Poster = std::function<void(const CSimpleCallbackDataPacket&)>;

  static const int TsInvalidHandle;  // -1

  static CThreadSynch& ThreadSynch();
  // NumArg = handle, KeyArg = thread.
  static CSimpleDataPacket MakePacket(const Key& key);
  static Key UnpackFrom(const CSimpleDataPacket& packet);

  virtual ~CThreadSynch();
  virtual __int64 RegisterThread(const CString& name) = 0;
  virtual void Start(const Poster& poster) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() = 0;
  virtual int NewKey(const CSCSVector& snapshot, const CSCDelivery& first,
                     const CSCDelivery& final) = 0;
  virtual void ReturnRow() = 0;
  virtual int AddPending(const Key& key) = 0;
  virtual int RemovePending(const Key& key) = 0;
  virtual void Abort(const Key& key) = 0;
  virtual int MachineState(int handle, __int64 machine) = 0;
  virtual int MachineFlags(int handle, __int64 machine) = 0;
  virtual bool TestMachineFlags(int handle, __int64 machine, int mask) = 0;
  virtual void ReportFirst(int handle) = 0;
};

template <>
inline char MarshalingYard::ID<CThreadSynch::Key>::m_id[4] = {'T', 'S', 'O', ' '};

// A consumer's view of the states carried by keys: per followed machine the
// state last seen and whether the latest key changed it. Not shared between
// threads.
class YRVENNE_API CSCSClient {
public:
  struct result_t {
    bool active;
    int state;
    bool changed;
  };

  CSCSClient();

  void Register(const CStateMachineBase& machine);
  void RegisterAll();
  // Takes over the key's snapshot; true when a followed machine changed.
  bool Process(const CThreadSynch::Key& key);
  result_t State(const CStateMachineBase& machine) const;
  bool Changed() const;
  // "Name: state text" of every changed machine, in id order, without separator.
  CString ToString() const;
  // "x ", "%d " or "*%d " for the machines 0 to count - 1 into a buffer of
  // 200 characters.
  void ToString(wchar_t* buffer, int count) const;

private:
  CSCSVector m_last;
  std::bitset<CSCSVector::Size> m_active;
  std::bitset<CSCSVector::Size> m_changed;
  std::bitset<CSCSVector::Size> m_registered;
};
