// A measured-quantity key written as six texts (the names of its elements
// instead of their ids), in the element order of CClavis: mode, instrument,
// channel, location, parameter, sensor. Load filters and the data tree name
// data with it.
#pragma once

#include <framework/FrameworkCore.h>

class VARNHOLT_API CStringClavis : public CObject {
  DECLARE_DYNAMIC(CStringClavis)
public:
  static constexpr int kElements = 6;

  CStringClavis() = default;
  CStringClavis(const CStringClavis& other);
  CStringClavis& operator=(const CStringClavis& other);
  ~CStringClavis() override;

  // Index 0..5, not checked.
  CString& Element(int i) { return m_text[i]; }
  const CString& Element(int i) const { return m_text[i]; }
  CString& operator[](int i) { return m_text[i]; }
  const CString& operator[](int i) const { return m_text[i]; }

  const CString& Mode() const { return m_text[0]; }
  const CString& Instrument() const { return m_text[1]; }
  const CString& Channel() const { return m_text[2]; }
  const CString& Location() const { return m_text[3]; }
  const CString& Parameter() const { return m_text[4]; }
  const CString& Sensor() const { return m_text[5]; }

  void Assign(const CString& mode, const CString& instrument, const CString& channel, const CString& location,
              const CString& parameter, const CString& sensor);
  void clear();
  bool IsEmpty() const;
  CString ToString() const;

  // The argument is the pattern: "*" matches any text, every other text must
  // equal this key's text exactly.
  bool matchesPattern(const CStringClavis& pattern) const;
  bool matchesPattern(const CString& mode, const CString& instrument, const CString& channel,
                      const CString& location, const CString& parameter, const CString& sensor) const;

private:
  CString m_text[kElements];
};
