#include "dovrane/LibMgr.h"

#include "dovrane/dovrane.h"

#include <stdexcept>

CLibMgr::~CLibMgr() = default;

// The text comes from the library's own block, in the language the framework
// was told to use (then its neutral form, neutral, English). The block is read
// directly, so texts of any length load whole in one step.
CString CLibMgr::LoadStringW(UINT id) const {
  CString text;
  if (!text.LoadString(m_hInstance, id))
    throw std::invalid_argument("String-Resource not found");
  return text;
}

bool CLibMgr::HasString(UINT id) const {
  CString text;
  return text.LoadString(m_hInstance, id) && !text.IsEmpty();
}

CString CLibMgr::FormatString(UINT id, LPCWSTR text) const {
  CString result;
  AfxFormatString1(result, id, text);
  return result;
}

CString CLibMgr::FormatString2(UINT id, LPCWSTR text1, LPCWSTR text2) const {
  CString result;
  AfxFormatString2(result, id, text1, text2);
  return result;
}

CSwitchResourceDefault::CSwitchResourceDefault(HINSTANCE hInstance)
    : CLibMgr(hInstance), m_hSaved(AfxGetResourceHandle()) {
  if (hInstance)
    AfxSetResourceHandle(hInstance);
}

CSwitchResourceDefault::~CSwitchResourceDefault() { AfxSetResourceHandle(m_hSaved); }
