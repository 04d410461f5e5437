// A seam for the tests of everything that appends to archives: the step
// named fails as though the system had refused it, the k-th time it is
// asked about (k 0: every time), while the object lives.
#pragma once

#include <framework/FrameworkCore.h>

#include "varnholt/format/ArchivAnhaengen.h"

namespace varnholttest {

class FailingAppend : public CArchivAnhaengen::IFehlerNaht {
public:
  using Schritt = CArchivAnhaengen::Schritt;

  explicit FailingAppend(Schritt schritt, int k = 0) : m_schritt(schritt), m_k(k) {
    CArchivAnhaengen::SetFehlerNaht(this);
  }
  ~FailingAppend() override { CArchivAnhaengen::SetFehlerNaht(nullptr); }
  FailingAppend(const FailingAppend&) = delete;
  FailingAppend& operator=(const FailingAppend&) = delete;

  bool Scheitert(Schritt schritt) override { return schritt == m_schritt && (m_k == 0 || ++m_seen == m_k); }

private:
  Schritt m_schritt;
  int m_k;
  int m_seen = 0;
};

}  // namespace varnholttest
