// The module that enters error groups and error codes from a sea file into
// the production database: its input wire hands it the file's path, its
// output wire answers with the outcome (1 done, 0 failed) and the path. Its
// database work runs on the GUI thread, like all of this library's; the
// input wire must be fed from there.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/SpecialModeClient.h>

#include <cstdint>
#include <memory>

#include "wessamir/errors/ErrorCategoryTables.h"
#include "wessamir/errors/ErrorDataTable.h"

class CDatabaseSettingsModule;
class CModuleOutputWire;

class WESSAMIR_API CErrorcodeCollector : public CSpecialModeClient {
  DECLARE_DYNCREATE(CErrorcodeCollector)

public:
  CErrorcodeCollector();
  ~CErrorcodeCollector() override;

  // Connects the wires and makes the accessors on the nearest settings.
  long OnSpecialCreate() override;
  // The input wire's handler; text is the sea file's path. Always 1.
  long OnInputData(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

private:
  // The outcome of one file: 1, or 0 after the failure was reported.
  int EnterFile(const wchar_t* path);

  CDatabaseSettingsModule* m_settingsModule = nullptr;
  std::unique_ptr<CErrorCodeTable> m_errorCodes;
  std::unique_ptr<CErrorCategoryNames> m_catCodes;
  std::unique_ptr<CErrorCategoryMapping> m_catMap;
  CModuleOutputWire* m_outputWire = nullptr;
  unsigned long m_guiThread = 0;
};
