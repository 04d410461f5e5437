#include "dovrane/BuildInfo.h"

#include <framework/FrameworkCore.h>

#include "lumetra/BuildConstants.h"

namespace {

CString EigenesDatum() { return CString(LUMETRA_BUILD_DATE); }

BuildInfo::DatumQuelle g_datum = &EigenesDatum;

}  // namespace

namespace BuildInfo {

CString Datum() { return g_datum(); }

int Revision() { return LUMETRA_BUILD_REVISION; }

void DatumQuelleSetzen(DatumQuelle source) { g_datum = source ? source : &EigenesDatum; }

}  // namespace BuildInfo
