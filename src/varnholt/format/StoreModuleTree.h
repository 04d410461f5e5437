// The module tree of one measurement's stores, with the look-ups the archive
// code needs: by instance code, class name and instance name, and tree-wide
// emptying and writing. Window code: it derives from the module tree, which
// can show itself in a view.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "cadrimo/ModuleTree.h"
#include "varnholt/format/StoreModule.h"

class VARNHOLT_API CStoreModuleTree : public CModuleTree {
public:
  CStoreModuleTree();
  ~CStoreModuleTree() override;

  // The first store, depth first from start (itself first), that processes
  // the code; null if none.
  CStoreModule* FindMagicModule(std::uint32_t code, CModule* start);
  // The root when its class is the name, else the first module of the
  // registered class below the root; null for a class not registered.
  CModule* FindModuleByClass(const wchar_t* className);
  CModule* FindModule(const wchar_t* instanceName) { return CModuleTree::FindModule(instanceName); }
  // Empties the store (the root for null) and every store below it.
  int ResetContent(CModule* store = nullptr);
  int WriteChunk(CFile& file);
  void EndChunk(CFile& file);
};
