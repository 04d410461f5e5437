// The process-wide state of a test run (the object under test, its result,
// the kind of measurement, storage strategy, flags, platform name and the
// playback flags), kept as entries of the Messages sea so that every library
// reads and writes it the same way. Getters give their defaults while a key
// is missing or no project is open; setters then do nothing.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

CADRIMO_API int McGetArtDerMessung();
// A negative kind stands for the default kind.
CADRIMO_API void McSetArtDerMessung(int kind);
CADRIMO_API int McGetDefaultArtDerMessung();
CADRIMO_API void McSetDefaultArtDerMessung(int kind);

CADRIMO_API int McGetGlobalResult();
CADRIMO_API void McSetGlobalResult(int result);
CADRIMO_API void McSetGlobalResult(int result, int severity);
CADRIMO_API int McGetGlobalSeverity();
CADRIMO_API void McSetGlobalSeverity(int severity);

CADRIMO_API CString McGetSerial();
CADRIMO_API void McSetSerial(const wchar_t* serial);
CADRIMO_API CString McGetType();
CADRIMO_API void McSetType(const wchar_t* type);
CADRIMO_API CString McGetBaseType();
CADRIMO_API void McSetBaseType(const wchar_t* type);

CADRIMO_API int McGetTestPropertyFlags();
CADRIMO_API void McSetTestPropertyFlags(int flags);
CADRIMO_API void McAddTestPropertyFlags(int flags);
CADRIMO_API void McRemoveTestPropertyFlags(int flags);

CADRIMO_API int McGetTestRunControl();
CADRIMO_API void McSetTestRunControl(int control);

CADRIMO_API unsigned McGetSpeicherstrategie();
CADRIMO_API void McSetSpeicherstrategie(unsigned strategy);

// The time the object under test was inserted; the current time while none
// was set.
CADRIMO_API void McSetInsertCandidateTime(const CTime& time);
CADRIMO_API CString McGetInsertCandidateTime();
CADRIMO_API std::int64_t McGetInsertCandidateTimeX();

CADRIMO_API CString McGetOriginalPlatformName();
CADRIMO_API CString McOverridenPlatformName();
CADRIMO_API CString McGetPlatformName();
CADRIMO_API void McOverridePlatformName(const wchar_t* name, bool absolute);

// Flags named by the wp constants (CommandNames.h).
CADRIMO_API bool McGetPlaybackStatus(const wchar_t* flag);
CADRIMO_API void McSetPlaybackStatus(const wchar_t* flag, bool on);
