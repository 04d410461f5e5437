// Message tables: a class lists the messages it handles in a table of entries
// (BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP); each table links to its base
// class's table, so a lookup walks from the most derived class upwards.
#pragma once

#include <windows.h>

#include "framework/Object.h"

class CCmdTarget;
class CWnd;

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

// Signature tags of table entries. New handler shapes get a new tag; the
// dispatcher converts AFX_PMSG back to the tagged type before calling.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,  // end of a table
  AfxSig_l_w_l,    // LRESULT (CWnd::*)(WPARAM, LPARAM)
  AfxSig_v_up,     // void (CWnd::*)(UINT_PTR)
};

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

// Base of every class with a message table.
class FRAMEWORK_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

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

#define END_MESSAGE_MAP()                                                   \
  {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};                              \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                        &entries[0]};                      \
  return &messageMap;                                                       \
  }

// The casts check the handler's exact signature and that it is a member of a
// window class, then store it in the generic form.
#define AFX_MSG_ENTRY_L_W_L(message, pRegistered, memberFxn)                     \
  {message, 0, 0, 0, AfxSig_l_w_l,                                               \
   AfxToPmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)), \
   pRegistered},

// LRESULT OnMyMessage(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY_L_W_L(message, nullptr, memberFxn)

// The number is read from the variable at dispatch time (it is set when the
// message is registered).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  AFX_MSG_ENTRY_L_W_L(0, &nMessageVariable, memberFxn)

// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER()                   \
  {WM_TIMER, 0, 0, 0, AfxSig_v_up,                                     \
   AfxToPmsg(static_cast<void (CWnd::*)(UINT_PTR)>(&ThisClass::OnTimer)), \
   nullptr},
