// CCommandLineInfo: what the program's command line asks for, as
// CWinApp::ParseCommandLine fills it token by token (ParseParam). Filling
// it does nothing else: the program decides what to act on.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Object.h"

class FRAMEWORK_API CCommandLineInfo : public CObject {
public:
  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;

  // One token: bFlag when it began with '/' or '-' (which is then left out
  // of lpszParam), bLast for the last token of the line.
  virtual void ParseParam(LPCWSTR lpszParam, BOOL bFlag, BOOL bLast);

  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister,
         FileNothing = -1 };
  int m_nShellCommand = FileNew;

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;
  // Every token as given (flags with their sign), in their order.
  int m_nTokens = 0;

protected:
  void ParseParamFlag(LPCWSTR lpszParam);
  void ParseParamNotFlag(LPCWSTR lpszParam);
  void ParseLast(BOOL bLast);
};
