// Creating modules by class name: every module class registers itself once
// under a name with a static CModuleRegister object, and CModuleMaker
// creates single modules or whole trees from the module lists of a sea and
// writes trees back into such lists.
#pragma once

#include <framework/FrameworkCore.h>

#include <stdexcept>

class CCommandDispatcher;
class CModule;
class CResourceSea;

// One registration of a module class. The register is a list through these
// objects in registration order; its head and tail are constant-initialised,
// so a static register object of any library may register in its library's
// static initialisation whatever the order in which libraries start.
class CADRIMO_API CModuleRegister {
public:
  static constexpr int MaxNameLen = 100;

  // Registers nothing; such an object serves to search the register.
  CModuleRegister() = default;
  // Appends the class to the register under the name (cut to 99 characters).
  CModuleRegister(CRuntimeClass* runtimeClass, const wchar_t* name);
  CModuleRegister(const CModuleRegister&) = delete;
  CModuleRegister& operator=(const CModuleRegister&) = delete;

  // The class of the first registration of exactly that name, or null.
  CRuntimeClass* SearchModule(const wchar_t* name) const;

  const wchar_t* Name() const { return m_name; }
  CRuntimeClass* RuntimeClass() const { return m_runtimeClass; }
  const CModuleRegister* Next() const { return m_next; }
  static const CModuleRegister* Head() { return m_head; }

private:
  CModuleRegister* m_next = nullptr;
  CRuntimeClass* m_runtimeClass = nullptr;
  wchar_t m_name[MaxNameLen] = {};

  static CModuleRegister* m_head;
  static CModuleRegister* m_tail;
};

// Raised by a module's Create when it cannot be created as asked; the module
// maker reacts to it (see CModuleMaker::CreateModule).
class CADRIMO_API CModuleMakerException : public std::invalid_argument {
public:
  CModuleMakerException(const char* message, const wchar_t* className, CRuntimeClass* runtimeClass);

  CString m_className;
  CRuntimeClass* m_runtimeClass;
};

class CADRIMO_API CModuleMaker {
public:
  // One module, created and taken into the tree below the parent (but not
  // appended to it); null when the class cannot be created.
  static CModule* CreateModule(const wchar_t* className, const wchar_t* instanceName, const wchar_t* userIfName,
                               const wchar_t* userIfNameNL, int bitmapId, CModule* parent,
                               CCommandDispatcher* dispatcher);
  // Every module of the list and, recursively, of their sub-module lists
  // ("<instance>.Modules"); the module of the list's last line, or null.
  static CModule* MakeModules(CResourceSea* sea, const wchar_t* listName, CModule* parent,
                              CCommandDispatcher* dispatcher);
  // Container, top module and dispatcher of every descendant; their number.
  static int InitModuleProperties(CModule* module);
  // The root as the one line of the list, its descendants in their
  // sub-module lists; the number of modules written.
  static int WriteBack(CResourceSea* sea, const wchar_t* listName, CModule* root);
  static int WriteBackItem(CResourceSea* sea, CModule* module);

protected:
  static CModule* CreateClass(const wchar_t* className);
};
