// CObject and run-time class records: every class that declares itself
// dynamic has one CRuntimeClass record, registered in one process-wide list in
// the framework DLL, so classes of any library can be created by name.
#pragma once

#include <windows.h>

class CObject;
class CArchive;
class CDumpContext;

// One record per dynamic class. Records are constant data of the module that
// defines the class; the base class is reached through a function so that a
// record may name a base class of another DLL.
struct FRAMEWORK_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                         // 0xFFFF for classes that are not serial
  CObject* (*m_pfnCreateObject)();        // null for classes that are not creatable
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  // A new object of the class, or null when the class is not creatable or
  // its construction failed.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Registered class of exactly that name (case-sensitive), or null.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CRuntimeClass* FromName(LPCWSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCWSTR lpszClassName);
};

// Adds a record to the process-wide list; AfxClassTerm removes it again when
// the defining module unloads.
FRAMEWORK_API void AfxClassInit(CRuntimeClass* pNewClass);
FRAMEWORK_API void AfxClassTerm(CRuntimeClass* pClass);

// The static object each IMPLEMENT_ macro places next to its record.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { AfxClassInit(pNewClass); }
  ~AFX_CLASSINIT() { AfxClassTerm(m_pClass); }
  AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
  AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
  CRuntimeClass* m_pClass;
};

class FRAMEWORK_API CObject {
public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();
  static CRuntimeClass* _GetBaseClass();

protected:
  CObject() = default;

public:
  // As in the framework, objects are not copied unless a class says how.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                    \
protected:                                             \
  static CRuntimeClass* _GetBaseClass();               \
                                                       \
public:                                                \
  static const CRuntimeClass class##class_name;        \
  static CRuntimeClass* GetThisClass();                \
  virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define AFX_CLASSINIT_CONCAT2(a, b) a##b
#define AFX_CLASSINIT_CONCAT(a, b) AFX_CLASSINIT_CONCAT2(a, b)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                     \
  CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }          \
  const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class class_name),    \
                                                       wSchema, pfnNew, &class_name::_GetBaseClass}; \
  CRuntimeClass* class_name::GetThisClass() {                                                    \
    return const_cast<CRuntimeClass*>(&class_name::class##class_name);                           \
  }                                                                                              \
  CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }      \
  static const AFX_CLASSINIT AFX_CLASSINIT_CONCAT(_afxClassInit, class_name)(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)             \
  CObject* class_name::CreateObject() { return new class_name; }     \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Run-time classes of a class template (declared with DECLARE_DYNAMIC inside
// it): one definition for every instance, all under the given class-name
// text. Instances are not registered by name, so none is found by it.
// IMPLEMENT_DYNAMIC_T(CGrid, unsigned N, N, "CGrid< N >", CWnd)
#define IMPLEMENT_DYNAMIC_T(template_name, template_param, template_arg, class_text, base_class_name)        \
  template <template_param>                                                                                 \
  CRuntimeClass* template_name<template_arg>::_GetBaseClass() {                                             \
    return RUNTIME_CLASS(base_class_name);                                                                  \
  }                                                                                                         \
  template <template_param>                                                                                 \
  const CRuntimeClass template_name<template_arg>::class##template_name = {                                 \
      class_text, sizeof(template_name<template_arg>), 0xFFFF, nullptr,                                     \
      &template_name<template_arg>::_GetBaseClass};                                                         \
  template <template_param>                                                                                 \
  CRuntimeClass* template_name<template_arg>::GetThisClass() {                                              \
    return const_cast<CRuntimeClass*>(&template_name<template_arg>::class##template_name);                  \
  }                                                                                                         \
  template <template_param>                                                                                 \
  CRuntimeClass* template_name<template_arg>::GetRuntimeClass() const {                                     \
    return template_name<template_arg>::GetThisClass();                                                     \
  }

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)       \
  CObject* class_name::CreateObject() { return new class_name; }     \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
