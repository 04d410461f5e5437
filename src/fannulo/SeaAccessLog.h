// Every read and write of a sea's entries, reported to one observer while
// one is installed: tests watch through it in which order a module reads
// and writes its settings. Without an observer a sea pays one load per call.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>

class CResourceSea;

namespace SeaAccessLog {

enum class Access { Read, Write, Erase };

// Called on the thread that accesses the sea, with the entry's identifier.
class FANNULO_API IObserver {
public:
  virtual ~IObserver();
  virtual void OnSeaAccess(const CResourceSea& sea, Access access, const wchar_t* identifier) = 0;
};

// Installs the observer (null: none); the caller keeps it alive until it
// is removed again.
FANNULO_API void SetObserver(IObserver* observer);
FANNULO_API IObserver* Observer();

// The installed observer; read inline so that a sea without one pays a
// single load.
FANNULO_API extern std::atomic<IObserver*> g_installedObserver;

// For the sea itself: one operation of the sea reported once, however many
// others it calls on the way (a write that finds the entry first is a write).
class FANNULO_API COperation {
public:
  COperation(const CResourceSea& sea, Access access, const wchar_t* identifier)
      : m_counted(g_installedObserver.load(std::memory_order_relaxed) != nullptr) {
    if (m_counted)
      Begin(sea, access, identifier);
  }
  COperation(const COperation&) = delete;
  COperation& operator=(const COperation&) = delete;
  ~COperation() {
    if (m_counted)
      End();
  }

private:
  static void Begin(const CResourceSea& sea, Access access, const wchar_t* identifier);
  static void End();

  bool m_counted;
};

}  // namespace SeaAccessLog
