// Fault detection of a fuzz run: a vectored exception handler for crashes
// and stack overflows, a watchdog thread for inputs that run too long (or
// wait too long), and
// a cap on single allocations of every module of the program's folder. A
// fault writes the current input to a reproducer file and ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz::Faults {

struct Settings {
  std::string target;
  std::wstring artifactFolder;           // where reproducers go
  unsigned timeoutMs = 1000;             // processor time of one input
  std::size_t allocationCap = 64u << 20;  // bytes
  std::string expectedFault;             // non-empty: finding this fault is success
};

// Called on the thread that runs the inputs.
void Install(const Settings& settings);
// After the last input: faults are no longer caught. The process's exit
// ends the watchdog thread, to which the exception handler hands a fault,
// so a fault raised during the exit (even one the system handles itself)
// would otherwise wait for it for ever.
void Uninstall();
// The target whose inputs run now, as the reproducer's name gives it.
void SetTarget(const char* name);
// The input the next call of the target reads; it stays valid until Finish.
void Begin(const std::uint8_t* data, std::size_t size);
void Finish();
// Inputs run so far, as shown in the fault report.
void SetInputCount(std::uint64_t count);

// Ends the run with the current input as reproducer. kind is a short word
// ("crash", "timeout", "allocation", "exception", "check") that names the file.
[[noreturn]] void Report(const char* kind, const char* detail);

}  // namespace Fuzz::Faults
