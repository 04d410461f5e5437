#include "cadrimo/ModuleMaker.h"

#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "fannulo/fannulo.h"
#include "cadrimo/Module.h"

// Zero before any constructor of any library runs.
constinit CModuleRegister* CModuleRegister::m_head = nullptr;
constinit CModuleRegister* CModuleRegister::m_tail = nullptr;

namespace {

constexpr PrWin::Category kConfiguration = PrWin::Configuration;

// The message a module dialog class raises when its registered name now
// belongs to a class that is no module dialog.
constexpr char kMakerNotAModuleDialog[] = "not a ModuleDialog";

CString SubModuleListName(const CString& instanceName) {
  CString name;
  name.Format(L"%s.Modules", instanceName);
  return name.Left(199);
}

// One line of a module list: class, instance, user-interface name, bitmap
// id, neutral-language name.
void WriteModuleLine(CResourceEntry* line, const CModule* module) {
  line->SetText(module->GetRuntimeClass()->m_lpszClassName, 0, 1252);
  line->SetText(module->InstanceName(), 1);
  line->SetText(module->UserIfName(), 2);
  line->SetInt(module->BitmapId(), 3);
  line->SetText(module->UserIfNameNL(), 4);
}

// The list of that name, emptied; an entry of the name that is no list
// gives way to it.
CResourceList EmptyList(CResourceSea* sea, const CString& name) {
  if (sea->FindEntry(name) && !sea->IsListEntry(name))
    sea->Delete(name);
  CResourceList list(sea, name);
  list.RemoveAll();
  return list;
}

// The lists being created, from the root list down: a list that names a
// module whose sub-module list is already open would create itself again
// and again.
CModule* MakeModulesOf(CResourceSea* sea, const CString& listName, CModule* parent, CCommandDispatcher* dispatcher,
                       std::vector<CString>& open) {
  if (!sea || !sea->IsListEntry(listName))
    return nullptr;
  open.push_back(listName);
  CModule* last = nullptr;
  CResourceList list(sea, listName);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    last = CModuleMaker::CreateModule(line->GetString(0), line->GetString(1), line->GetString(2), line->GetString(4),
                                      line->GetInt(3), parent, dispatcher);
    if (!last)
      continue;
    if (parent)
      parent->AddModule(last);
    const CString subList = SubModuleListName(last->InstanceName());
    bool cycle = false;
    for (const CString& name : open)
      cycle = cycle || name == subList;
    if (cycle) {
      PrWin::Output(kConfiguration, PrWin::Error,
                    L"Module list '%s' holds the module '%s' again: its sub-modules are not created a second time!\n",
                    listName, last->InstanceName());
      continue;
    }
    MakeModulesOf(sea, subList, last, nullptr, open);
  }
  open.pop_back();
  return last;
}

}  // namespace

// ------------------------------------------------------------ register

CModuleRegister::CModuleRegister(CRuntimeClass* runtimeClass, const wchar_t* name) : m_runtimeClass(runtimeClass) {
  if (name)
    wcsncpy(m_name, name, MaxNameLen - 1);
  m_name[MaxNameLen - 1] = L'\0';
  if (m_tail)
    m_tail->m_next = this;
  else
    m_head = this;
  m_tail = this;
}

// The first registration of a name wins.
CRuntimeClass* CModuleRegister::SearchModule(const wchar_t* name) const {
  if (!name)
    return nullptr;
  for (const CModuleRegister* entry = m_head; entry; entry = entry->m_next)
    if (wcscmp(entry->m_name, name) == 0)
      return entry->m_runtimeClass;
  return nullptr;
}

CModuleMakerException::CModuleMakerException(const char* message, const wchar_t* className,
                                             CRuntimeClass* runtimeClass)
    : std::invalid_argument(message), m_className(className), m_runtimeClass(runtimeClass) {}

// ------------------------------------------------------------ maker

// Only module classes are registered, so the new object is taken as a module.
CModule* CModuleMaker::CreateClass(const wchar_t* className) {
  CRuntimeClass* runtimeClass = CModuleRegister().SearchModule(className);
  if (!runtimeClass) {
    PrWin::Output(kConfiguration, PrWin::Error,
                  L"Interner Fehler:  Die Modul-Klasse '%s' konnte nicht gefunden werden!\n", className);
    return nullptr;
  }
  auto* module = static_cast<CModule*>(runtimeClass->CreateObject());
  if (!module) {
    PrWin::Output(kConfiguration, PrWin::Error,
                  L"Interner Fehler:  Ein Modul der Klasse '%s' konnte nicht erzeugt werden!\n", className);
    return nullptr;
  }
  module->SetRegisteredName(className);
  return module;
}

// A dispatcher is given to a root only; a module with a parent takes its
// dispatcher from the parent in Create.
CModule* CModuleMaker::CreateModule(const wchar_t* className, const wchar_t* instanceName, const wchar_t* userIfName,
                                    const wchar_t* userIfNameNL, int bitmapId, CModule* parent,
                                    CCommandDispatcher* dispatcher) {
  CModule* module = CreateClass(className);
  if (!module)
    return nullptr;
  if (!userIfNameNL || !*userIfNameNL)
    module->SetUserIfName(userIfName ? userIfName : L"");
  else
    module->SetUserIfName(userIfName ? userIfName : L"", userIfNameNL);
  module->SetBitmapId(bitmapId);
  if (parent)
    module->SetTopModule(parent->TopModule());
  else
    module->ConnectCommandDispatcher(dispatcher);
  try {
    module->Create(instanceName ? instanceName : L"", parent);
  } catch (const CModuleMakerException& e) {
    if (std::strcmp(e.what(), kMakerNotAModuleDialog) == 0) {
      delete module;
      CModule* second =
          CreateModule(e.m_className, instanceName, userIfName, userIfNameNL, bitmapId, parent, dispatcher);
      if (second)
        PrWin::Output(kConfiguration, L"Configuration outdated:  Class '%s' is no longer a CModuleDialog! (%s %s)\n",
                      e.m_className, instanceName, userIfName);
      return second;
    }
    PrWin::Output(kConfiguration, PrWin::Error, L"Internal error, Module Maker:  failed to create %s! (%s %s)\n",
                  e.m_className, instanceName, userIfName);
  }
  return module;
}

// A failed line is skipped; the lines after it are still created.
CModule* CModuleMaker::MakeModules(CResourceSea* sea, const wchar_t* listName, CModule* parent,
                                   CCommandDispatcher* dispatcher) {
  std::vector<CString> open;
  return MakeModulesOf(sea, listName ? listName : L"", parent, dispatcher, open);
}

int CModuleMaker::InitModuleProperties(CModule* module) {
  int count = 0;
  CModuleList& subModules = module->SubModules();
  for (POSITION pos = subModules.GetHeadPosition(); pos;) {
    CModule* sub = subModules.GetNextModule(pos);
    sub->SetParent(module);
    sub->SetTopModule(module->TopModule());
    if (CCommandDispatcher* dispatcher = module->CommandDispatcher())
      sub->ConnectCommandDispatcher(dispatcher);
    count += 1 + InitModuleProperties(sub);
  }
  return count;
}

// Classes are written under their run-time class name, whatever name they
// were created under.
int CModuleMaker::WriteBack(CResourceSea* sea, const wchar_t* listName, CModule* root) {
  if (!sea || !root)
    return 0;
  CResourceList list = EmptyList(sea, listName ? listName : L"");
  CResourceEntry* line = list.AddLineTail();
  if (!line)
    return 0;
  WriteModuleLine(line, root);
  return WriteBackItem(sea, root) + 1;
}

// A module without sub-modules leaves no list behind, not even one of an
// earlier state.
int CModuleMaker::WriteBackItem(CResourceSea* sea, CModule* module) {
  const CString listName = SubModuleListName(module->InstanceName());
  CModuleList& subModules = module->SubModules();
  if (subModules.IsEmpty()) {
    sea->Delete(listName);
    return 0;
  }
  EmptyList(sea, listName);
  int count = 0;
  for (POSITION pos = subModules.GetHeadPosition(); pos;) {
    CModule* sub = subModules.GetNextModule(pos);
    // Opened again for every line: a sub-module of the same instance name
    // rewrites (or removes) this very list below.
    CResourceEntry* line = CResourceList(sea, listName).AddLineTail();
    if (!line)
      break;
    WriteModuleLine(line, sub);
    count += 1 + WriteBackItem(sea, sub);
  }
  return count;
}
