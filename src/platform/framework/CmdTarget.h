// Command targets: CCmdTarget, the base of every class with a message table,
// and the tables themselves (BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP). Each
// table links to its base class's table, so a lookup walks from the most
// derived class upwards and the first entry found wins. Windowless: the
// entries for window messages and controls are in MessageMap.h.
#pragma once

#include <windows.h>

#include "framework/Object.h"

class CCmdTarget;

// Generic member-function pointer stored in a table entry; the entry's
// signature tag says which real type it was made from.
using AFX_PMSG = void (CCmdTarget::*)();

// Conversions between a handler's real type and the generic form; the
// round trip gives back the original pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
template <class Fn>
inline AFX_PMSG AfxToPmsg(Fn pfn) {
  return reinterpret_cast<AFX_PMSG>(pfn);
}
template <class Fn>
inline Fn AfxFromPmsg(AFX_PMSG pfn) {
  return reinterpret_cast<Fn>(pfn);
}
#pragma GCC diagnostic pop

// Codes of OnCmdMsg. A command (menu, accelerator, or a control's
// notification code) passes its code with 0 in the high word; a WM_NOTIFY
// notification passes MAKELONG(code, WM_NOTIFY); a notification reflected to
// the control that sent it passes MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND
// or WM_NOTIFY). CN_UPDATE_COMMAND_UI asks a command's update handler.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// One table entry. Window messages use nMessage alone; command and
// notification entries add the code and an id range (nID ... nLastID).
// A registered message has nMessage 0 and points at the variable that holds
// its number, since that number is known only at run time.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
  const UINT* pnRegisteredMessage;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// First entry for (message, code, id) in the table of a class or of one of
// its bases, most derived first; null when none handles it.
FRAMEWORK_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT nMessage,
                                                          UINT nCode, UINT nID);

// What OnCmdMsg found instead of calling it (when asked with handler info).
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

// Base of every class with a message table.
class FRAMEWORK_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command or notification (codes above) to this object's table.
  // With pHandlerInfo it only says whether a handler exists and fills the
  // info. Classes that pass commands on to other objects (dialogs to the
  // application, frames to views) override it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The application's wait cursor, counted: the hourglass shows from the
  // first Begin to the last End (also when a window of the thread is asked
  // for its cursor), then the cursor of before returns. Restore shows the
  // hourglass again after something else set a cursor. Nothing without an
  // application object.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Automation through IDispatch is not offered; the call is kept for the
  // classes that ask for it in their constructors.
  void EnableAutomation() {}

protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                              \
    using ThisClass [[maybe_unused]] = theClass;                                 \
    using TheBaseClass = baseClass;                                              \
    static const AFX_MSGMAP_ENTRY entries[] = {

// The message map of a class template, shared by all its instances.
// BEGIN_TEMPLATE_MESSAGE_MAP(CGrid, unsigned N, N, CWnd)
#define BEGIN_TEMPLATE_MESSAGE_MAP(template_name, template_param, template_arg, baseClass)       \
  template <template_param>                                                                      \
  const AFX_MSGMAP* template_name<template_arg>::GetMessageMap() const {                         \
    return GetThisMessageMap();                                                                  \
  }                                                                                              \
  template <template_param>                                                                      \
  const AFX_MSGMAP* template_name<template_arg>::GetThisMessageMap() {                           \
    using ThisClass [[maybe_unused]] = template_name<template_arg>;                              \
    using TheBaseClass = baseClass;                                                              \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                   \
  {0, 0, 0, 0, 0 /* AfxSig_end */, nullptr, nullptr}};                     \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                        &entries[0]};                      \
  return &messageMap;                                                       \
  }

