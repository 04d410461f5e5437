// The framework's resource lookup by language: the user chooses the language
// of the interface once per process, and texts (and later dialogs and menus)
// are taken in that language from the current resource module or a library.
#pragma once

#include <windows.h>

#include "framework/CString.h"

// The language resources are looked up in. Until it is set, the user's
// interface language of the system.
FRAMEWORK_API void AfxSetResourceLanguage(LANGID language);
FRAMEWORK_API LANGID AfxGetResourceLanguage();

// The user's default language (formats, the language of texts a library
// chooses itself, such as tooltips). Until a test sets another (0 goes back),
// the system's answer. Library code asks this and AfxGetResourceLanguage,
// never the system: under Wine both follow the locale the process started in.
FRAMEWORK_API void AfxSetUserDefaultLanguage(LANGID language);
FRAMEWORK_API LANGID AfxGetUserDefaultLanguage();

// The resource of that name and type in one module, in the chosen language,
// else its neutral sublanguage, the neutral language, then English; failing
// those, whatever language the module has it in. Null when it has none.
FRAMEWORK_API HRSRC AfxFindResourceInLanguage(HINSTANCE module, LPCWSTR name, LPCWSTR type);

// The resource of that name and type from the resource chain: the current
// resource module first, then every registered library, each asked in the
// chosen language (AfxFindResourceInLanguage). The data stays valid while
// its module is loaded; null when no module has it. phModule receives the
// module, pSize the size in bytes.
FRAMEWORK_API const void* AfxLoadResourceFromChain(LPCWSTR name, LPCWSTR type,
                                                   HINSTANCE* phModule = nullptr,
                                                   DWORD* pSize = nullptr);

// The module of the resource chain (current resource module first) that
// holds a non-empty text under the id, or null.
FRAMEWORK_API HINSTANCE AfxFindStringResourceHandle(UINT id);

// The text of nIDS with "%1" (and "%2") replaced by the given texts.
FRAMEWORK_API void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1);
FRAMEWORK_API void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2);
FRAMEWORK_API void AfxFormatStrings(CString& rString, LPCWSTR lpszFormat,
                                    LPCWSTR const* rglpsz, int nString);
