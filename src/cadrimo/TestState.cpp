#include "cadrimo/TestState.h"

#include "fannulo/fannulo.h"
#include "dovrane/dovrane.h"

namespace {

const wchar_t kArtDerMessung[] = L"ArtDerMessung";
const wchar_t kArtDerMessungStandard[] = L"ArtDerMessungStandard";
const wchar_t kCandidateOK[] = L"CandidateOK";
const wchar_t kCandidateSerial[] = L"CandidateSerial";
const wchar_t kTypeName[] = L"TypeName";
const wchar_t kBaseTypeName[] = L"BaseTypeName";
const wchar_t kMessungsFlags[] = L"MessungsFlags";
const wchar_t kTestRunControl[] = L"TestRunControl";
const wchar_t kSpeicherStrategie[] = L"SpeicherStrategie";
const wchar_t kInsertCandidateTime[] = L"InsertCandidateTime";
const wchar_t kOverridePlatformName[] = L"OverridePlatformName";
const wchar_t kPlatformName[] = L"PlatformName";  // Application sea

constexpr int kDefaultArtDerMessung = 1;
constexpr int kDefaultGlobalResult = 2;
constexpr int kDefaultSeverity = 0;
constexpr unsigned kDefaultSpeicherstrategie = 65535;
// Style 3 of DateTimeFormat::FormatDateTime: "%Y-%m-%d.%H:%M:%S".
constexpr int kInsertTimeStyle = 3;

CResourceSea* Messages() { return CSeaBase::MessagesSea(); }

int GetInt(const wchar_t* key, std::size_t field, int fallback) {
  CResourceSea* sea = Messages();
  return sea ? sea->LookupGetInt(key, field, fallback) : fallback;
}

void SetInt(const wchar_t* key, int value) {
  if (CResourceSea* sea = Messages())
    sea->LookupSetInt(key, value, 0);
}

CString GetText(const wchar_t* key) {
  CResourceSea* sea = Messages();
  return sea ? sea->LookupGetString(key, 0, CString()) : CString();
}

void SetText(const wchar_t* key, const wchar_t* text) {
  if (CResourceSea* sea = Messages())
    sea->LookupSetString(key, CString(text ? text : L""), 0);
}

CString Now() { return DateTimeFormat::FormatDateTime(CTime::GetCurrentTime(), kInsertTimeStyle); }

}  // namespace

int McGetArtDerMessung() { return GetInt(kArtDerMessung, 0, kDefaultArtDerMessung); }

void McSetArtDerMessung(int kind) {
  SetInt(kArtDerMessung, kind < 0 ? McGetDefaultArtDerMessung() : kind);
}

int McGetDefaultArtDerMessung() { return GetInt(kArtDerMessungStandard, 0, kDefaultArtDerMessung); }

void McSetDefaultArtDerMessung(int kind) { SetInt(kArtDerMessungStandard, kind); }

int McGetGlobalResult() { return GetInt(kCandidateOK, 0, kDefaultGlobalResult); }

void McSetGlobalResult(int result) { SetInt(kCandidateOK, result); }

void McSetGlobalResult(int result, int severity) {
  McSetGlobalResult(result);
  McSetGlobalSeverity(severity);
}

int McGetGlobalSeverity() { return GetInt(kCandidateOK, 1, kDefaultSeverity); }

// The severity is the second value of "CandidateOK". A sea value can only be
// set at or below the number of values present, so while the result is
// missing it is written with its default first; otherwise setting the
// severity alone on a fresh Messages sea would throw.
void McSetGlobalSeverity(int severity) {
  CResourceSea* sea = Messages();
  if (!sea)
    return;
  const CResourceEntry* entry = sea->FindEntry(kCandidateOK);
  if (!entry || entry->NValues() == 0)
    sea->LookupSetInt(kCandidateOK, kDefaultGlobalResult, 0);
  sea->LookupSetInt(kCandidateOK, severity, 1);
}

CString McGetSerial() { return GetText(kCandidateSerial); }
void McSetSerial(const wchar_t* serial) { SetText(kCandidateSerial, serial); }
CString McGetType() { return GetText(kTypeName); }
void McSetType(const wchar_t* type) { SetText(kTypeName, type); }
CString McGetBaseType() { return GetText(kBaseTypeName); }
void McSetBaseType(const wchar_t* type) { SetText(kBaseTypeName, type); }

int McGetTestPropertyFlags() { return GetInt(kMessungsFlags, 0, 0); }
void McSetTestPropertyFlags(int flags) { SetInt(kMessungsFlags, flags); }
void McAddTestPropertyFlags(int flags) { SetInt(kMessungsFlags, McGetTestPropertyFlags() | flags); }
void McRemoveTestPropertyFlags(int flags) { SetInt(kMessungsFlags, McGetTestPropertyFlags() & ~flags); }

int McGetTestRunControl() { return GetInt(kTestRunControl, 0, 0); }
void McSetTestRunControl(int control) { SetInt(kTestRunControl, control); }

// Kept as a signed decimal so that every unsigned value reads back unchanged.
unsigned McGetSpeicherstrategie() {
  return static_cast<unsigned>(GetInt(kSpeicherStrategie, 0, static_cast<int>(kDefaultSpeicherstrategie)));
}

void McSetSpeicherstrategie(unsigned strategy) { SetInt(kSpeicherStrategie, static_cast<int>(strategy)); }

// The text for people and file names, the number for programs.
void McSetInsertCandidateTime(const CTime& time) {
  CResourceSea* sea = Messages();
  if (!sea)
    return;
  sea->LookupSetString(kInsertCandidateTime, DateTimeFormat::FormatDateTime(time, kInsertTimeStyle), 0);
  sea->LookupSetHex(kInsertCandidateTime, static_cast<std::int64_t>(time.GetTime()), 1);
}

CString McGetInsertCandidateTime() {
  CResourceSea* sea = Messages();
  if (!sea || !sea->FindEntry(kInsertCandidateTime))
    return Now();
  return sea->LookupGetString(kInsertCandidateTime, 0, CString());
}

// Read without the default that LookupGetHex would append to the entry.
std::int64_t McGetInsertCandidateTimeX() {
  CResourceSea* sea = Messages();
  CResourceEntry* entry = sea ? sea->FindEntry(kInsertCandidateTime) : nullptr;
  if (!entry)
    return static_cast<std::int64_t>(CTime::GetCurrentTime().GetTime());
  return entry->GetHex(1);
}

CString McGetOriginalPlatformName() {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  return sea ? sea->LookupGetString(kPlatformName, 0, CString()) : CString();
}

CString McOverridenPlatformName() { return GetText(kOverridePlatformName); }

CString McGetPlatformName() {
  const CString overridden = McOverridenPlatformName();
  return overridden.IsEmpty() ? McGetOriginalPlatformName() : overridden;
}

// A relative override names a variant of the configured platform.
void McOverridePlatformName(const wchar_t* name, bool absolute) {
  CResourceSea* sea = Messages();
  if (!sea)
    return;
  if (!name || !*name) {
    sea->Delete(kOverridePlatformName);
    return;
  }
  const CString value = absolute ? CString(name) : McGetOriginalPlatformName() + L"." + name;
  sea->LookupSetString(kOverridePlatformName, value, 0);
}

bool McGetPlaybackStatus(const wchar_t* flag) {
  CResourceSea* sea = Messages();
  return sea && flag && *flag ? sea->LookupGetBool(flag, 0, false) : false;
}

void McSetPlaybackStatus(const wchar_t* flag, bool on) {
  CResourceSea* sea = Messages();
  if (sea && flag && *flag)
    sea->LookupSetBool(flag, on, 0);
}
