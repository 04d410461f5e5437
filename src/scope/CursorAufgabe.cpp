// The cursor tasks' two text forms and their values on one item: readers
// of stored configuration text, kept apart from the manager's state.
#include <hovrandi/VectorStatistics.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "scope/CursorVerwalter.h"

namespace {

// The position of a letter is the number stored in CursorAufgabe::methode, so this text and the
// enum must keep the same order.
constexpr wchar_t kMethoden[] = L"PXSRA";

int MethodeVon(wchar_t zeichen) {
  // wcschr also finds the terminating zero, which would come out as method 5.
  if (zeichen == L'\0')
    return -1;
  const wchar_t* p = std::wcschr(kMethoden, zeichen);
  return p ? static_cast<int>(p - kMethoden) : -1;
}

}  // namespace

// wert is set only when the result is true. Vectors support all five methods, polygons only
// position and maximum, and other items none.
bool CnCursorVerwalter::AufgabeWert(const CursorAufgabe& a, const CVisDataItem* item, float& wert) {
  if (!item)
    return false;
  if (item->DtIsVector()) {
    const auto* v = static_cast<const CVisDataVector*>(item);
    if (a.methode == CursorAufgabe::P) {
      std::int64_t i = 0;
      if (!v->GetIndexValidate(a.x1, i))
        return false;
      wert = v->FData()[i];
      return true;
    }
    // The switch below treats every remaining value as the average, so unknown methods have to be
    // turned away first.
    if (a.methode > CursorAufgabe::A)
      return false;
    // Computed signed, so that an empty vector gives -1 instead of a huge number.
    const std::int64_t letzter = static_cast<std::int64_t>(v->DLen()) - 1;
    std::int64_t i1 = v->GetIndexA(a.x1);
    std::int64_t i2 = v->GetIndexA(a.x2);
    // An empty vector has no sample to clamp to.
    if (letzter < 0 || i2 < 0 || i1 > letzter || i2 < i1)
      return false;
    // An interval that sticks out is cut to the data: with 100 samples, indices -5 to 20 become 0
    // to 20, which makes n = 21 because both ends count. The test above guarantees n >= 1, so the
    // divisions below are defined.
    i1 = std::clamp<std::int64_t>(i1, 0, letzter);
    i2 = std::clamp<std::int64_t>(i2, 0, letzter);
    const float* d = v->FData() + i1;
    const std::uint64_t n = static_cast<std::uint64_t>(i2 - i1 + 1);
    switch (a.methode) {
    case CursorAufgabe::X: {
      float mini = d[0];
      float maxi = d[0];
      DVL::VectorMinMax(d, n, 1, mini, maxi);
      wert = maxi;
      return true;
    }
    case CursorAufgabe::S:
      wert = DVL::VectorSum(d, n, 1);
      return true;
    case CursorAufgabe::R:
      // For the samples 3 and 4 this is the root of 25 / 2, about 3.54.
      wert = std::sqrt(DVL::VectorSqrSum(d, n, 1) / static_cast<float>(n));
      return true;
    default:
      wert = DVL::VectorSum(d, n, 1) / static_cast<float>(n);
      return true;
    }
  }
  if (item->DtIsPolygon()) {
    const auto* p = static_cast<const CVisDataPolygon*>(item);
    if (a.methode == CursorAufgabe::P) {
      if (!p->PosInXRange(a.x1))
        return false;
      wert = p->GetValue(a.x1);
      return true;
    }
    if (a.methode != CursorAufgabe::X || a.x2 < item->XRange().first || a.x1 > item->XRange().second)
      return false;
    std::uint64_t i = 0;
    // Finds the first point not left of x1, which relies on the points being sorted by x.
    while (i < p->NPoints() && p->Point(i) < a.x1)
      ++i;
    if (i >= p->NPoints())
      return false;
    float maxi = p->Value(i);
    for (std::uint64_t j = i + 1; j < p->NPoints() && p->Point(j) <= a.x2; ++j)
      maxi = std::max(maxi, p->Value(j));
    wert = maxi;
    return true;
  }
  return false;
}

bool CnCursorVerwalter::AufgabeAusgeschlossen(const CursorAufgabe& a, const wchar_t* kurvenName) {
  return !a.ausschluss.IsEmpty() && kurvenName && std::wcsstr(kurvenName, a.ausschluss.GetString());
}

// Reads the form name=M[x1;x2], for example "A=X[10;20]". The task is changed only after
// everything has been parsed, so a failure leaves it as it was. Colour and exclusion text are not
// part of this form and stay untouched.
bool CnCursorVerwalter::AufgabeAusText(CursorAufgabe& a, const wchar_t* text) {
  if (!text)
    return false;
  const std::size_t laenge = std::wcslen(text);
  const wchar_t* gleich = std::wcschr(text, L'=');
  if (!gleich)
    return false;
  // The name needs at least one character. The length test ensures that the method letter and the
  // start of the bracket lie inside the text; "A=P[1;2]" has p = 1 and length 8, so 6 < 8 passes.
  const std::size_t p = static_cast<std::size_t>(gleich - text);
  if (p < 1 || p + 5 >= laenge)
    return false;
  const int methode = MethodeVon(text[p + 1]);
  if (methode < 0)
    return false;
  float x1 = 0.0f;
  float x2 = 0.0f;
  if (std::swscanf(text + p + 2, L"[%f;%f]", &x1, &x2) != 2)
    return false;
  a.name = CString(text, static_cast<int>(p));
  a.methode = static_cast<unsigned>(methode);
  a.x1 = x1;
  // A position ignores the second number: "A=P[5;9]" stores 5 in both.
  a.x2 = methode == CursorAufgabe::P ? x1 : x2;
  return true;
}

// Accepts a letter with a colon, such as "X:10;20", or a bare number, which means a position. The
// name is not touched.
bool CnCursorVerwalter::AufgabeAusKurztext(CursorAufgabe& a, const wchar_t* text) {
  if (!text || !*text)
    return false;
  if (std::wcschr(text, L':')) {
    const int methode = text[1] == L':' ? MethodeVon(text[0]) : -1;
    if (methode < 0)
      return false;
    a.methode = static_cast<unsigned>(methode);
    a.x1 = 0.0f;
    a.x2 = 0.0f;
    // Missing numbers are allowed and keep the zeros set above: "X:10" gives 10 and 0.
    std::swscanf(text + 2, L"%f;%f", &a.x1, &a.x2);
    if (methode == CursorAufgabe::P)
      a.x2 = a.x1;
    return true;
  }
  float x = 0.0f;
  if (std::swscanf(text, L"%f", &x) != 1)
    return false;
  a.methode = CursorAufgabe::P;
  a.x1 = a.x2 = x;
  return true;
}

CString CnCursorVerwalter::AufgabeAlsText(const CursorAufgabe& a) {
  // An invalid method is written as a question mark, which AufgabeAusText rejects when the text is
  // read again.
  const wchar_t buchstabe = a.methode < 5 ? kMethoden[a.methode] : L'?';
  CString text;
  text.Format(L"%s=%c[%f;%f]", a.name.GetString(), buchstabe, static_cast<double>(a.x1),
              static_cast<double>(a.x2));
  return text;
}

// AufgabeAusKurztext can read this form back, to the six significant digits of %g; the question
// mark for an invalid method is refused there.
CString CnCursorVerwalter::AufgabeAnzeigetext(const CursorAufgabe& a) {
  CString text;
  if (a.methode == CursorAufgabe::P)
    text.Format(L"%g", static_cast<double>(a.x1));
  else if (a.methode < 5)
    text.Format(L"%c: %g; %g", kMethoden[a.methode], static_cast<double>(a.x1), static_cast<double>(a.x2));
  else
    text = L"?";
  return text;
}
