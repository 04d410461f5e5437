// The seven behaviour settings of the result-database query dialog, kept as
// typed properties in the Application sea under "Standard_TirrDlg-<name>":
// automatic querying and its countdown, the limits for showing a result and
// for loading single values, fast or exact queries, base types instead of
// types, and closing the dialog after loading.
#pragma once

#include <framework/FrameworkCore.h>
#include <wessamir/writers/Properties.h>

class CResourceSea;

class ORVANEL_API CTirrelQuerySettings {
public:
  // The owner name of both property owners: the query dialog's settings key.
  static const wchar_t kOwnerName[];

  // A null sea means the Application sea. The defaults hold until Load.
  explicit CTirrelQuerySettings(CResourceSea* sea = nullptr);
  CTirrelQuerySettings(const CTirrelQuerySettings&) = delete;
  CTirrelQuerySettings& operator=(const CTirrelQuerySettings&) = delete;

  // Both owners read their properties; a missing key keeps the value.
  void Load();
  // Both owners write all their properties.
  void Save();

private:
  // Declared before the properties, which register with them.
  CPropertyOwner m_queryOwner;
  CPropertyOwner m_loadOwner;

public:
  // First owner: how the dialog queries.
  CBoolProperty AutoQuery;
  CUIntProperty AutoQueryTimeout;  // milliseconds
  CUIntProperty AutoDisplayMax;    // measurements
  CBoolProperty QuickAndDirtyQueries;
  CBoolProperty QueryForBaseTypes;
  // Second owner: what the database page does with the dialog's results.
  CBoolProperty AutoCloseQueryDialog;
  CUIntProperty ProtokollwerteLadenMax;  // measurements
};
