/*
 * Walks a tree of modules by recursion to find or empty stores, handling a parent before its
 * children. A module that is not a CStoreModule is passed over itself, but its children are still
 * visited. Writing and closing go through the root alone, which must be a CStoreModule for
 * anything to happen.
 */
#include "varnholt/format/StoreModuleTree.h"

#include "cadrimo/ModuleMaker.h"

CStoreModuleTree::CStoreModuleTree() = default;

CStoreModuleTree::~CStoreModuleTree() = default;

CStoreModule* CStoreModuleTree::FindMagicModule(std::uint32_t code, CModule* start) {
  if (!start)
    return nullptr;
  if (auto* store = dynamic_cast<CStoreModule*>(start); store && store->CanProcess(code))
    return store;
  CModuleList& children = start->SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (CStoreModule* found = FindMagicModule(code, children.GetNextModule(p)))
      return found;
  return nullptr;
}

CModule* CStoreModuleTree::FindModuleByClass(const wchar_t* className) {
  CModule* root = RootModule();
  if (!root || !className)
    return nullptr;
  // The root is compared by name here because the search further down covers only the modules
  // beneath it.
  if (CString(root->GetRuntimeClass()->m_lpszClassName) == className)
    return root;
  const CModuleRegister search;
  CRuntimeClass* runtimeClass = search.SearchModule(className);
  if (!runtimeClass)
    return nullptr;
  return root->SubModules().FindModule(L"", runtimeClass, -1);
}

int CStoreModuleTree::ResetContent(CModule* store) {
  CModule* start = store ? store : RootModule();
  if (!start)
    return 0;
  // Counts the stores emptied: a store with two childless child stores gives 3, while a plain
  // module adds only what its children return.
  int count = 0;
  if (auto* s = dynamic_cast<CStoreModule*>(start)) {
    s->ResetContent();
    ++count;
  }
  CModuleList& children = start->SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    count += ResetContent(children.GetNextModule(p));
  return count;
}

int CStoreModuleTree::WriteChunk(CFile& file) {
  auto* root = dynamic_cast<CStoreModule*>(RootModule());
  return root ? root->WriteChunk(file, 1) : 0;
}

void CStoreModuleTree::EndChunk(CFile& file) {
  if (auto* root = dynamic_cast<CStoreModule*>(RootModule()))
    root->CStoreModule::EndChunk(file);
}
