// A seam for the tests of everything written through the atomic file: the
// step named fails as though the system had refused it, the k-th time it is
// asked about (k 0: every time), while the object lives.
#pragma once

#include <framework/FrameworkCore.h>

#include "elsket/AtomicFile.h"

namespace testsupport {

class CFailingStep : public FileIO::CAtomicFile::IFaultSeam {
public:
  using Step = FileIO::CAtomicFile::Step;

  explicit CFailingStep(Step step, int k = 0) : m_step(step), m_k(k) { FileIO::CAtomicFile::SetFaultSeam(this); }
  ~CFailingStep() override { FileIO::CAtomicFile::SetFaultSeam(nullptr); }
  CFailingStep(const CFailingStep&) = delete;
  CFailingStep& operator=(const CFailingStep&) = delete;

  bool Fails(Step step) override { return step == m_step && (m_k == 0 || ++m_seen == m_k); }

private:
  Step m_step;
  int m_k;
  int m_seen = 0;
};

}  // namespace testsupport
