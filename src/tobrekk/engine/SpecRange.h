// CTobrekkSpecRange: the bands of a spectral single value (instrument 1001)
// applied to a spectrum: the value computed from the spectrum, the value's
// limit laid onto the spectrum's limit curve, and the value's error code
// written into the per-line code vectors of the spectrum. Built on the stack
// for one task.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/SpecInterval.h"
#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/values/LimitResults.h"

// The samples a signal's buffer holds.
inline std::uint64_t SampleCount(const CSignalieee32& signal) { return signal.memory().size(); }

class TOBREKK_API CTobrekkSpecRange {
public:
  explicit CTobrekkSpecRange(CQtParamInstance& instance);
  CTobrekkSpecRange(const CTobrekkSpecRange&) = delete;
  CTobrekkSpecRange& operator=(const CTobrekkSpecRange&) = delete;

  // True when at least one band was evaluated and none failed; a failing
  // band leaves value and position untouched.
  bool SingleValueOfSpectrum(const QClavis& spectrumKey, const QClavis& valueKey, int interpretation,
                             const CMeasuringResultLimitCurve& spectrum, float& value, float& position);
  // Stops at the first band that cannot be calculated; bands already
  // applied stay.
  void ApplyHatOnSpectralLimit(const QClavis& spectrumKey, const QClavis& valueKey,
                               CMeasuringResultLimitCurve& limitCurve, float limit);
  // Each failing band is reported and passed over.
  void ApplyECOnSpectralErcVector(const QClavis& spectrumKey, const QClavis& valueKey, std::int32_t* codes,
                                  std::int32_t* sources, std::uint32_t lineCount, float spacing,
                                  std::int32_t errorCode);

private:
  void Prepare(const QClavis& spectrumKey, const QClavis& valueKey);
  CString KeyText(const QClavis& key) const;
  CString LocationText(const QClavis& spectrumKey) const;
  // A band failure: head, the value key, middle, the spectrum's location.
  void Warn(const wchar_t* head, const QClavis& valueKey, const wchar_t* middle, const QClavis& spectrumKey) const;

  CQtParamInstance& m_instance;
  CQtSpecInterval m_interval;
};
