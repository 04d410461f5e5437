// The interface every value store of an evaluation offers its facade, the
// averaging modes of the histories, and the check that a store is changed
// only on the thread that made it (all evaluation state is the GUI thread's).
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cstdint>

#include "cadrimo/SequencerEvents.h"

namespace TobrekkValueStore {

// Shown in this order as "None", "Mean", "Moving average", "Drop partials", "Max".
enum history_average_mode_t : std::int32_t {
  average_none = 0,
  average_mean = 1,            // over the whole history of a key
  average_moving = 2,          // over the newest entries (the moving-average depth)
  average_drop_partials = 3,   // the final stores take it as the mean
  average_max = 4,             // over the whole history of a key
};

}  // namespace TobrekkValueStore

class TOBREKK_API CValueStoreBase {
public:
  // Dismisses the values, then the history.
  virtual void PurgeStore();
  virtual void DismissValues() = 0;
  virtual void DismissHistory() = 0;
  virtual void DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) = 0;
  virtual void DumpTables() const = 0;
  virtual bool empty(int mode) const = 0;
  virtual bool empty() const = 0;
  virtual bool AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) = 0;
  virtual void CopyToHistoryStore(int index) = 0;

  // History entries kept per key; 0 switches the history off.
  std::uint32_t HistoryDepth() const { return m_historyDepth; }
  void SetHistoryDepth(std::uint32_t depth);
  // Newest entries a moving average takes.
  std::uint32_t MovingAverageDepth() const { return m_movingAverageDepth; }
  void SetMovingAverageDepth(std::uint32_t depth);

  const wchar_t* StoreName() const { return m_name; }

protected:
  // The name names the store in the owner check's message.
  explicit CValueStoreBase(const wchar_t* name);
  CValueStoreBase(const CValueStoreBase&) = delete;
  CValueStoreBase& operator=(const CValueStoreBase&) = delete;
  // Stores are members of the facade and are destroyed as such.
  ~CValueStoreBase();

  // Every changing operation asks first: false on another thread than the
  // one that made the store, which is reported once per store.
  bool OnOwnerThread() const;

private:
  std::uint32_t m_historyDepth = 0;
  std::uint32_t m_movingAverageDepth = 1;
  const wchar_t* m_name;
  DWORD m_owner;
  mutable std::atomic<bool> m_reported{false};
};
