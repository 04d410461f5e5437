#include "framework/Object.h"

#include "framework/framework.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct ClassList {
  std::mutex lock;
  std::vector<CRuntimeClass*> classes;  // in the order they registered
};

// Never destroyed: libraries may unregister their classes while the process
// ends, in any order relative to this DLL's own clean-up.
ClassList& Classes() {
  static ClassList* list = new ClassList;
  return *list;
}

}  // namespace

void AfxClassInit(CRuntimeClass* pNewClass) {
  if (!pNewClass)
    return;
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  list.classes.push_back(pNewClass);
}

// Called when the defining module unloads, so that no record of an unloaded
// library stays findable by name.
void AfxClassTerm(CRuntimeClass* pClass) {
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  for (auto it = list.classes.begin(); it != list.classes.end(); ++it) {
    if (*it == pClass) {
      list.classes.erase(it);
      return;
    }
  }
}

CObject* CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject)
    return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (CException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (!pBaseClass)
    return FALSE;
  for (const CRuntimeClass* p = this; p; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : nullptr) {
    if (p == pBaseClass)
      return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName)
    return nullptr;
  ClassList& list = Classes();
  std::lock_guard guard(list.lock);
  for (CRuntimeClass* p : list.classes) {
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
      return p;
  }
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
  if (!lpszClassName)
    return nullptr;
  return FromName(CStringA(lpszClassName).GetString());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT s_initCObject(CObject::GetThisClass());

CRuntimeClass* CObject::GetThisClass() { return const_cast<CRuntimeClass*>(&classCObject); }
CRuntimeClass* CObject::_GetBaseClass() { return nullptr; }
CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}
