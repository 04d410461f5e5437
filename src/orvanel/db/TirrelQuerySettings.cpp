#include "orvanel/db/TirrelQuerySettings.h"

const wchar_t CTirrelQuerySettings::kOwnerName[] = L"Standard_TirrDlg";

// Two owners of one name: the database page reads the second pair without a
// query dialog, under the same keys.
CTirrelQuerySettings::CTirrelQuerySettings(CResourceSea* sea)
    : m_queryOwner(kOwnerName, sea),
      m_loadOwner(kOwnerName, sea),
      AutoQuery(L"AutoQuery", &m_queryOwner, true),
      AutoQueryTimeout(L"AutoQueryTimeout", &m_queryOwner, 1500),
      AutoDisplayMax(L"AutoDisplayMax", &m_queryOwner, 300),
      QuickAndDirtyQueries(L"QuickAndDirtyQueries", &m_queryOwner, false),
      QueryForBaseTypes(L"QueryForBaseTypes", &m_queryOwner, false),
      AutoCloseQueryDialog(L"AutoCloseQueryDialog", &m_loadOwner, true),
      ProtokollwerteLadenMax(L"ProtokollwerteLadenMax", &m_loadOwner, 50) {}

void CTirrelQuerySettings::Load() {
  m_queryOwner.LoadSettings();
  m_loadOwner.LoadSettings();
}

void CTirrelQuerySettings::Save() {
  m_queryOwner.SaveSettings();
  m_loadOwner.SaveSettings();
}
