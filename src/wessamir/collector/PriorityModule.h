// The module that sets the scheduling priority of the program's main thread
// (the GUI thread on which the phases and dialogs run): it applies the stored
// priority when the tree is created, keeps it as the setting
// "<instance>_Priority" and offers a dialog in which the user picks one of
// five thread priorities, taking effect at once. GUI thread only.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/SpecialModeClient.h>

class CPriorityModule;

// One operation taking an integer; the dialog reports its choice through it.
// Callbacks are never deleted through this interface.
class WESSAMIR_API IntCallback {
public:
  virtual void Call(int value) = 0;
};

// Calls a member function of the priority module with the value.
class WESSAMIR_API PriorityCallback : public IntCallback {
public:
  using Method = void (CPriorityModule::*)(int);
  PriorityCallback() = default;
  PriorityCallback(CPriorityModule* object, Method method) : m_object(object), m_method(method) {}
  void Call(int value) override;

  CPriorityModule* m_object = nullptr;
  Method m_method = nullptr;
};

class WESSAMIR_API CPriorityModule : public CSpecialModeClient {
  DECLARE_DYNCREATE(CPriorityModule)

public:
  CPriorityModule();
  ~CPriorityModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  // Opens another, independent priority dialog; it deletes itself.
  void OnPopupDialog() override;
  long OnSpecialCreate() override;
  void LookupParams(int mode) override;

  // Stores the priority, sets the calling (GUI) thread to it and writes it.
  void SetPriority(int value);

  int m_priority = 0;
  PriorityCallback m_callback;
};
