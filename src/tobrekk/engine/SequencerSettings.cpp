/*
 * Copies the sequencer's settings between the members and the entries of a resource sea, field by
 * field. Read and Write must agree on entry names and field numbers, as nothing else ties a number
 * to its meaning.
 */
#include "tobrekk/engine/SequencerSettings.h"

#include <fannulo/ResourceSea.h>

namespace {

const wchar_t kTerminalErrorCode[] = L"Terminal-ErrorCode";
const wchar_t kCompatibility[] = L"ResultCodeCompatibilityOptions";

}  // namespace

void CSequencerSettings::Read(CResourceSea& sea, const CString& instance) {
  const CString paramsName = instance + L"-Params";
  const CString crashName = instance + L"-CrashPrevention";
  params[0] = sea.LookupGetInt(paramsName, 0, kParamsDefaults[0]);
  // Fields 1 and 2 are never read, and the loop ends at 19 because field 20 has its own condition
  // below; without the entry, field 20 keeps its current value.
  for (std::size_t field = 3; field <= verbosity; ++field)
    params[field] = sea.LookupGetInt(paramsName, field, kParamsDefaults[field]);
  if (sea.FindEntry(paramsName))
    params[mode_change_clears_errors] = sea.LookupGetInt(paramsName, mode_change_clears_errors, 0);
  // The fallbacks here differ from the member defaults: without the entry highestSeverity stays as
  // it was, initially 10, but an entry lacking field 2 gives 0.
  if (sea.FindEntry(crashName)) {
    crashPrevention.signalCriticalFault = sea.LookupGetInt(crashName, 0, 0) != 0;
    crashPrevention.lowestSeverity = sea.LookupGetInt(crashName, 1, 0);
    crashPrevention.highestSeverity = sea.LookupGetInt(crashName, 2, 0);
    crashPrevention.stopTesting = sea.LookupGetInt(crashName, 3, 0) != 0;
  }
  for (std::size_t field = 0; field < terminalErrorCodes.size(); ++field)
    terminalErrorCodes[field] = sea.LookupGetInt(kTerminalErrorCode, field, -1);
  notEvalInterpretation = sea.LookupGetInt(kCompatibility, 0, 0);
  sysErrorAsFailed = sea.LookupGetBool(kCompatibility, 1, true);
}

void CSequencerSettings::Write(CResourceSea& sea, const CString& instance) const {
  const CString paramsName = instance + L"-Params";
  const CString crashName = instance + L"-CrashPrevention";
  // The setter takes the value before the field number, whereas the getter takes the field before
  // its fallback.
  for (std::size_t field = 0; field < kParamsFields; ++field)
    sea.LookupSetInt(paramsName, field == 1 || field == 2 ? 0 : params[field], field);
  sea.LookupSetInt(crashName, crashPrevention.signalCriticalFault ? 1 : 0, 0);
  sea.LookupSetInt(crashName, crashPrevention.lowestSeverity, 1);
  sea.LookupSetInt(crashName, crashPrevention.highestSeverity, 2);
  sea.LookupSetInt(crashName, crashPrevention.stopTesting ? 1 : 0, 3);
  for (std::size_t field = 0; field < terminalErrorCodes.size(); ++field)
    sea.LookupSetInt(kTerminalErrorCode, terminalErrorCodes[field], field);
  sea.LookupSetInt(kCompatibility, notEvalInterpretation, 0);
  sea.LookupSetInt(kCompatibility, sysErrorAsFailed ? 1 : 0, 1);
}
