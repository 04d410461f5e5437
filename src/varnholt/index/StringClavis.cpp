/*
 * Copies, compares and prints the six-text key, working on one array whose index order (mode,
 * instrument, channel, location, parameter, sensor) is shared by Assign, ToString and the pattern
 * test.
 */
#include "varnholt/index/StringClavis.h"

IMPLEMENT_DYNAMIC(CStringClavis, CObject)

CStringClavis::CStringClavis(const CStringClavis& other) : CObject() { *this = other; }

// Copies the texts alone; the CObject base has no state to carry over and is not assignable.
CStringClavis& CStringClavis::operator=(const CStringClavis& other) {
  for (int i = 0; i < kElements; ++i)
    m_text[i] = other.m_text[i];
  return *this;
}

CStringClavis::~CStringClavis() = default;

void CStringClavis::Assign(const CString& mode, const CString& instrument, const CString& channel,
                           const CString& location, const CString& parameter, const CString& sensor) {
  m_text[0] = mode;
  m_text[1] = instrument;
  m_text[2] = channel;
  m_text[3] = location;
  m_text[4] = parameter;
  m_text[5] = sensor;
}

void CStringClavis::clear() {
  for (CString& text : m_text)
    text.Empty();
}

bool CStringClavis::IsEmpty() const {
  for (const CString& text : m_text)
    if (!text.IsEmpty())
      return false;
  return true;
}

// Empty elements keep their slash, so an empty key gives "/////" and positions stay readable.
CString CStringClavis::ToString() const {
  CString text;
  text.Format(L"%s/%s/%s/%s/%s/%s", m_text[0].GetString(), m_text[1].GetString(), m_text[2].GetString(),
              m_text[3].GetString(), m_text[4].GetString(), m_text[5].GetString());
  return text;
}

// "*" counts just as a whole text: "Mic*" matches nothing but the literal "Mic*". An empty pattern
// text matches an empty element, not any element.
bool CStringClavis::matchesPattern(const CStringClavis& pattern) const {
  for (int i = 0; i < kElements; ++i)
    if (pattern.m_text[i] != L"*" && pattern.m_text[i] != m_text[i])
      return false;
  return true;
}

bool CStringClavis::matchesPattern(const CString& mode, const CString& instrument, const CString& channel,
                                   const CString& location, const CString& parameter, const CString& sensor) const {
  CStringClavis pattern;
  pattern.Assign(mode, instrument, channel, location, parameter, sensor);
  return matchesPattern(pattern);
}
