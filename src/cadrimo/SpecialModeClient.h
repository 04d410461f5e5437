// The module base that follows the life-cycle phases of its tree: it listens
// to the phase command of the tree's dispatcher and turns each phase into a
// virtual operation; by default it reads its parameters at creation and
// writes them back at file save and shutdown.
#pragma once

#include <cstdint>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "fannulo/SeaLookup.h"

class CADRIMO_API CSpecialModeClient : public CModule, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CSpecialModeClient)

public:
  // The codes of the phase command.
  enum SpecialMode : std::uint32_t {
    modeCreate = 1,
    modePostCreate = 2,
    modeShutdown = 3,
    modeFileSave = 4,
    modeIdle = 5,
    modeRevertToDefaults = 6,
    modeReReadSeas = 7,
  };

  explicit CSpecialModeClient(const wchar_t* userIfName = L"", int bitmapId = 12);

  // Takes the module into its tree and registers it for the phases.
  void Create(const CString& instanceName, CModule* parent) override;

  virtual long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  virtual long OnSpecialCreate();
  virtual long OnSpecialPostCreate();
  virtual long OnSpecialIdle();
  virtual long OnSpecialFileSave();
  virtual long OnSpecialRevertToDefaults();
  virtual long OnSpecialReReadSeas();
  virtual long OnSpecialShutdown();
  // mode 1 reads the parameters (creating missing keys), 2 writes them.
  virtual void LookupParams(int mode);
  // Where a derived module reads or writes its parameters.
  virtual void Lookup(lookup::mode mode);

private:
  long OnSpecialModeCb(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
};
