/*
 * Turns a command line, fed in one token at a time, into a shell command, a few mode flags and up
 * to four strings. Flags and plain tokens take separate paths, and after either one the last-token
 * check runs, which can turn the default command into opening a file.
 */
#include "framework/CommandLineInfo.h"

#include <cwchar>

void CCommandLineInfo::ParseParam(LPCWSTR lpszParam, BOOL bFlag, BOOL bLast) {
  ++m_nTokens;
  if (bFlag)
    ParseParamFlag(lpszParam);
  else
    ParseParamNotFlag(lpszParam);
  ParseLast(bLast);
}

// The shell's own switches; others are the program's business.
void CCommandLineInfo::ParseParamFlag(LPCWSTR lpszParam) {
  if (_wcsicmp(lpszParam, L"pt") == 0) {
    m_nShellCommand = FilePrintTo;
  } else if (_wcsicmp(lpszParam, L"p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (_wcsicmp(lpszParam, L"dde") == 0) {
    m_nShellCommand = FileDDE;
  } else if (_wcsicmp(lpszParam, L"Embedding") == 0) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (_wcsicmp(lpszParam, L"Automation") == 0) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  } else if (_wcsicmp(lpszParam, L"Register") == 0 || _wcsicmp(lpszParam, L"Regserver") == 0) {
    m_nShellCommand = AppRegister;
  } else if (_wcsicmp(lpszParam, L"Unregister") == 0 || _wcsicmp(lpszParam, L"Unregserver") == 0) {
    m_nShellCommand = AppUnregister;
  } else if (_wcsicmp(lpszParam, L"nologo") == 0) {
    m_bShowSplash = FALSE;
  }
}

// The first plain token is the file; printing to a printer takes the next
// three as printer, driver and port.
void CCommandLineInfo::ParseParamNotFlag(LPCWSTR lpszParam) {
  // An empty string marks a slot as unfilled, so the tokens fill file, printer, driver and port in
  // turn. The pt switch has to come before the printer tokens, which are dropped otherwise.
  if (m_strFileName.IsEmpty())
    m_strFileName = lpszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
    m_strPrinterName = lpszParam;
  else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
    m_strDriverName = lpszParam;
  else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
    m_strPortName = lpszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
  // Just an untouched FileNew is changed: a.txt alone ends as FileOpen, while /p a.txt stays
  // FilePrint.
  if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
    m_nShellCommand = FileOpen;
}
