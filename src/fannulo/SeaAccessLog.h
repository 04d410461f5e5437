// Every read and write of a sea's entries, reported to one observer while
// one is installed: tests watch through it in which order a module reads
// and writes its settings. Without an observer a sea pays one load per call.
#pragma once

#include <framework/FrameworkCore.h>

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

// For the sea itself: one operation of the sea reported once, however many
// others it calls on the way (a write that finds the entry first is a write).
class FANNULO_API COperation {
public:
  COperation(const CResourceSea& sea, Access access, const wchar_t* identifier);
  COperation(const COperation&) = delete;
  COperation& operator=(const COperation&) = delete;
  ~COperation();

private:
  bool m_counted;
};

}  // namespace SeaAccessLog
