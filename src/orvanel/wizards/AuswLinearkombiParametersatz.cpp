/*
 * Holds the non-inline parts of an evaluation parameter set: naming, comparison, the built-in
 * default and the readable text. Beschreibung writes the set as a sum, one term after another into
 * the same string, and the two helpers give each number its form and decide on the separator.
 * Since a term looks at the text so far to know whether it needs a " + ", the order of the calls
 * is the order of the reading.
 */
#include "orvanel/wizards/AuswLinearkombiParametersatz.h"

#include <dovrane/Formatting.h>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

CAuswLinearkombiParametersatz::CAuswLinearkombiParametersatz(const wchar_t* name) : m_aufweitung(1) {
  SetName(name);
}

void CAuswLinearkombiParametersatz::SetName(const wchar_t* name) {
  // wcsncat appends to what is there, so the buffer is emptied first. It writes at most 79
  // characters plus the terminator, which fills the 80 places exactly. A null name leaves the name
  // empty.
  m_name[0] = L'\0';
  if (name)
    wcsncat(m_name, name, kNameLaenge);
}

bool CAuswLinearkombiParametersatz::operator==(const CAuswLinearkombiParametersatz& other) const {
  // The floats are compared exactly, without a tolerance: a difference in the last bit makes two
  // sets unequal, and a NaN makes a set unequal even to itself.
  return wcscmp(m_name, other.m_name) == 0 && m_konstante == other.m_konstante &&
         m_mittelwert == other.m_mittelwert && m_standardabweichung == other.m_standardabweichung &&
         m_minimum == other.m_minimum && m_maximum == other.m_maximum && m_regression == other.m_regression &&
         m_regressionFest == other.m_regressionFest && m_steigung == other.m_steigung &&
         m_glaettung == other.m_glaettung && m_aufweitung == other.m_aufweitung;
}

CAuswLinearkombiParametersatz CAuswLinearkombiParametersatz::Standard() {
  // The default constructor leaves the widening at 0, unlike the one that takes a name, so the
  // description of this set has no widening part.
  CAuswLinearkombiParametersatz set;
  set.SetName(L"Standard");
  set.m_konstante = 5;
  set.m_mittelwert = 1;
  set.m_standardabweichung = 3;
  return set;
}

namespace {

// "%g" in the C convention, whatever the process locale says.
CString AuswZahl(double value) {
  wchar_t buffer[64];
  _snwprintf_l(buffer, 64, L"%g", Formatting::CNumericLocale(), value);
  // _snwprintf_l writes no terminator when the text fills the buffer, so the last place is set by
  // hand.
  buffer[63] = L'\0';
  return buffer;
}

// " + " between terms; the name alone for a factor of exactly 1.
void AuswTermAnfuegen(CString& text, float factor, const CString& name) {
  // A weight of 0 leaves no trace in the text. A negative weight keeps its sign behind the
  // separator: after "5", a factor of -2 gives "5 + -2 name".
  if (factor == 0)
    return;
  if (!text.IsEmpty())
    text += L" + ";
  if (factor == 1)
    text += name;
  else
    text += AuswZahl(factor) + L" " + name;
}

}  // namespace

void CAuswLinearkombiParametersatz::Beschreibung(CString& text, bool langform) const {
  text.Empty();
  if (m_konstante != 0)
    text = AuswZahl(m_konstante);
  AuswTermAnfuegen(text, m_mittelwert, LoadDllString(langform ? IDS_MW_STANDARDABW_MW : IDS_AUSW_MW_KURZ));
  AuswTermAnfuegen(text, m_standardabweichung, LoadDllString(langform ? IDS_MW_STANDARDABW_SA : IDS_AUSW_SA_KURZ));
  AuswTermAnfuegen(text, m_minimum, LoadDllString(IDS_AUSW_MINIMUM));
  AuswTermAnfuegen(text, m_maximum, LoadDllString(IDS_AUSW_MAXIMUM));
  AuswTermAnfuegen(text, m_regression, LoadDllString(IDS_AUSW_REGRESSION));
  // The fixed regression carries its slope in brackets and so can't go through AuswTermAnfuegen.
  // With factor 2 and slope 0.5 it reads "2 name [0.5]"; with factor 0 the slope isn't shown
  // either.
  if (m_regressionFest != 0) {
    if (!text.IsEmpty())
      text += L" + ";
    const CString name = LoadDllString(IDS_AUSW_REGRESSION_FIX);
    if (m_regressionFest == 1)
      text += name + L" [" + AuswZahl(m_steigung) + L"]";
    else
      text += AuswZahl(m_regressionFest) + L" " + name + L" [" + AuswZahl(m_steigung) + L"]";
  }
  // Smoothing and widening act on the finished sum and are no terms of it, hence angle brackets
  // and no " + ".
  if (m_glaettung != 0)
    text += L"  <" + LoadDllString(IDS_AUSW_GLAETTUNG) + L" " + AuswZahl(m_glaettung) + L">";
  if (m_aufweitung != 0) {
    CString part;
    part.Format(L"  <%s %d>", LoadDllString(IDS_AUSW_AUFWEITUNG).GetString(), m_aufweitung);
    text += part;
  }
}
