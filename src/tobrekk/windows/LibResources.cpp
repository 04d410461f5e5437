#include "tobrekk/windows/LibResources.h"

#include "dovrane/LibMgr.h"
#include "tobrekk/TobrekkModule.h"
#include "yrvenne/CentralMessageService.h"

HINSTANCE TobrekkInstanceHandle() { return TobrekkDLL.hModule; }

// The framework's resource module is switched for the call, as the
// framework expects of a library; the text itself comes from this
// library's table only, so another library's text under the same id is
// never taken.
CString LoadLibString(UINT id) {
  const CSwitchResourceDefault switched(TobrekkInstanceHandle());
  CString text;
  text.LoadString(TobrekkInstanceHandle(), id);
  return text;
}

CString FormatLibString(UINT id, const wchar_t* argument) {
  const CSwitchResourceDefault switched(TobrekkInstanceHandle());
  CString pattern;
  CString text;
  if (pattern.LoadString(TobrekkInstanceHandle(), id))
    AfxFormatStrings(text, pattern, &argument, 1);
  return text;
}

// The service's synchronous call is a plain call on the GUI thread itself
// (a window's own thread runs a sent message at once). Without the service
// there is no other thread to hand the work to: it runs on the caller's, and
// the owner checks of the evaluation state report a stray thread.
void RunOnGuiThread(const std::function<void()>& work) {
  if (!CCentralMessageService::SendMessage(work))
    work();
}
