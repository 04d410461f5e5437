// Extension points for measurement programs built against the library:
// the module base of calibrators and the signal-source interface of
// calibrators. Nothing in this system implements or calls them; they fix
// the number and places of the operations, not what they mean.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "cadrimo/SpecialModeClient.h"

// Not creatable by name: only its implementations are modules.
class TOBREKK_API CCalibratorInterface : public CSpecialModeClient {
  DECLARE_DYNAMIC(CCalibratorInterface)

public:
  CCalibratorInterface();
  ~CCalibratorInterface() override;

  // Placeholder signatures: the modules that implement a calibrator give
  // these six slots their meaning.
  virtual long CalibratorOperation1(std::uintptr_t argument) = 0;
  virtual long CalibratorOperation2(std::uintptr_t argument) = 0;
  virtual long CalibratorOperation3(std::uintptr_t argument) = 0;
  virtual long CalibratorOperation4(std::uintptr_t argument) = 0;
  virtual long CalibratorOperation5(std::uintptr_t argument) = 0;
  virtual long CalibratorOperation6(std::uintptr_t argument) = 0;
};

// Two slots and nothing else in its table: no virtual destructor, so it is
// never deleted through this type (the destructor is protected for that).
class CCalibratorSignalSource {
public:
  CCalibratorSignalSource() = default;
  CCalibratorSignalSource(const CCalibratorSignalSource&) = default;
  CCalibratorSignalSource(CCalibratorSignalSource&&) = default;
  CCalibratorSignalSource& operator=(const CCalibratorSignalSource&) = default;
  CCalibratorSignalSource& operator=(CCalibratorSignalSource&&) = default;

  // Placeholder signatures, as above.
  virtual long SignalSourceOperation1(std::uintptr_t argument) = 0;
  virtual long SignalSourceOperation2(std::uintptr_t argument) = 0;

protected:
  ~CCalibratorSignalSource() = default;
};
