// Questions the main chunk asks of the stores below it without knowing their
// classes: a store that can answer one derives from its interface as well.
#pragma once

#include <framework/FrameworkCore.h>

// The additional infos of a measurement (the info store).
class VARNHOLT_API CAdditionalInfoSource {
public:
  virtual ~CAdditionalInfoSource() = default;
  // The key's value, or the default when the key is missing.
  virtual CString ZusatzInfo(const CString& key, const CString& defaultValue) const = 0;
};

// Whether a store holds data of a test mode: the single-value store by the
// mode's id, the curve, track and spectrogram stores by its exact name.
class VARNHOLT_API CModeDataSource {
public:
  virtual ~CModeDataSource() = default;
  virtual bool HatDatenFuerMode(int modeId, const CString& modeName) const = 0;
};
