// Texts from the string table of one given library, whatever the framework's
// current resource module is, and a scope guard that makes a library the
// current resource module while dialogs, menus and framework texts load.
#pragma once

#include <framework/FrameworkCore.h>

class DOVRANE_API CLibMgr {
public:
  explicit CLibMgr(HINSTANCE hInstance) : m_hInstance(hInstance) {}
  CLibMgr(const CLibMgr&) = default;
  CLibMgr& operator=(const CLibMgr&) = default;
  virtual ~CLibMgr();

  // Throws std::invalid_argument "String-Resource not found" for a missing or empty text.
  CString LoadStringW(UINT id) const;
  bool HasString(UINT id) const;
  // The framework's patterns with %1 (and %2) replaced; the pattern comes from
  // the framework's own lookup, not from this library.
  CString FormatString(UINT id, LPCWSTR text) const;
  CString FormatString2(UINT id, LPCWSTR text1, LPCWSTR text2) const;

protected:
  HINSTANCE m_hInstance;
};

class DOVRANE_API CSwitchResourceDefault : public CLibMgr {
public:
  // A null handle switches nothing; the end of the guard restores in any case.
  explicit CSwitchResourceDefault(HINSTANCE hInstance);
  CSwitchResourceDefault(const CSwitchResourceDefault&) = default;
  CSwitchResourceDefault& operator=(const CSwitchResourceDefault&) = delete;
  ~CSwitchResourceDefault() override;

private:
  HINSTANCE m_hSaved;
};
