// The module that owns the production-database settings of a configuration.
// Every database module finds it among its ancestors, builds its accessors on
// its settings and asks it for an open connection; a failed connection is
// reported and the connection dialog offered until it opens or the user
// gives up. GUI thread only: it may show modal dialogs.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/Module.h>

#include <memory>

#include "wessamir/access/DatabaseAccessor.h"

class CDatabaseConnectionData;

class WESSAMIR_API CDatabaseSettingsModule : public CModule {
  DECLARE_DYNCREATE(CDatabaseSettingsModule)

public:
  CDatabaseSettingsModule();
  ~CDatabaseSettingsModule() override;

  void Create(const CString& instanceName, CModule* parent) override;

  // The nearest settings module from the module itself up to the root.
  // Without one the configuration cannot work: the user is told and the
  // process ends.
  static CDatabaseSettingsModule& GetDatabaseSettingsModule(CModule* module);

  CDatabaseConnectionData& GetSettings() const;
  // Raises CDatabaseAccessorException when no connection can be opened; the
  // caller's flag is then false.
  COpenConnection GetOpenConnection(bool& succeeded);

  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int id) override;

  bool DebugMode() const { return m_debugMode; }

private:
  COpenConnection ReturnConnAndLogSuccess();
  // Nothing inserts the settings module for the user yet; this says so.
  static void UpdateConfigFile(CModule* module);
  // The connection dialog on the settings; true after OK.
  bool AskForSettings(bool debugFlag);

  bool m_debugMode = false;
  std::shared_ptr<CDatabaseConnectionData> m_settings;
  CDatabaseAccessor* m_accessor = nullptr;
  bool m_lastAttemptSucceeded = true;
  int m_failedVersion = -1;
};
