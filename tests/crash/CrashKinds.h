// The kinds of file that the crash test has a child write again and again
// until it is killed: each knows how to lay its first state, how the child
// writes state n over state n - 1 through the system's own writer, and which
// state a target holds, read whole with the system's own reader.
#pragma once

#include <framework/FrameworkCore.h>

#include <memory>
#include <string>
#include <vector>

namespace crash {

class CKind {
public:
  virtual ~CKind() = default;
  virtual const char* Name() const = 0;
  // The file the child writes, in the folder (which ends in a backslash).
  virtual std::wstring Target(const std::wstring& folder) const = 0;
  // Parent: lays state 0 (and what the child reads besides the target).
  virtual bool Prepare(const std::wstring& folder) = 0;
  // Child: what is made once before the writing starts.
  virtual bool SetUpWriter(const std::wstring& /*folder*/) { return true; }
  // Child: writes state n (n >= 1) over state n - 1; false when the writer
  // reported a failure.
  virtual bool Write(const std::wstring& folder, int n) = 0;
  // Parent: the state the target holds, or -1 with the reason in why.
  // Appends first open the target as the next writer would (a torn tail
  // cut off); repaired counts those cuts.
  virtual int Identify(const std::wstring& folder, std::string& why) = 0;
  // The last state written before the parent starts again from state 0
  // (the target would grow too large or its measurements run out).
  virtual int Cycle() const = 0;
  // The longest wait before a kill, in milliseconds: a few rounds of
  // writing.
  virtual int KillWindowMs() const = 0;
  // True when this kind's writer has the switch of the planted fault.
  virtual bool Plantable() const { return false; }
  // Child: makes the writer write the target in place (the planted fault).
  virtual bool PlantFault() { return false; }

  int repaired = 0;
};

std::unique_ptr<CKind> MakeKind(const std::string& name);
std::vector<std::string> KindNames();

}  // namespace crash
