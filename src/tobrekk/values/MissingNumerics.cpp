// Operations that need the optimised numerics library, which this build does
// not have: each tells the user in a message box, then throws. This is the
// only file of the value records that calls a window function.
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/TobrekkSigCurve.h"

#include <framework/MessageBox.h>

#include <cwchar>
#include <stdexcept>

namespace missingnumerics {

[[noreturn]] void ReportAndThrow(const char* operation) {
  wchar_t text[500];
  std::swprintf(text, 500,
                L"Illegal call to a function which requires IPP in a software compiled without IPP support!\r\n"
                L"Will throw an exception ...");
  AfxMessageBox(text, MB_ICONERROR);
  throw std::runtime_error(std::string("BUILD_NOIPP: illegal call to ") + operation + "()");
}

}  // namespace missingnumerics

TobrekkSigCurve& TobrekkSigCurve::AbsDiff(const TobrekkSigCurve&) {
  missingnumerics::ReportAndThrow("TobrekkSigCurve::AbsDiff");
}

QMatrix& QMatrix::AbsDiff(const QMatrix&) { missingnumerics::ReportAndThrow("QMatrix::AbsDiff"); }

QMatrix& QMatrix::operator+=(const QMatrix&) { missingnumerics::ReportAndThrow("QMatrix::operator+="); }

QMatrix& QMatrix::operator/=(float) { missingnumerics::ReportAndThrow("QMatrix::operator/="); }

QLimitMatrix& QLimitMatrix::operator+=(const QLimitMatrix&) {
  missingnumerics::ReportAndThrow("QLimitMatrix::operator+=");
}

QLimitMatrix& QLimitMatrix::operator/=(float) { missingnumerics::ReportAndThrow("QLimitMatrix::operator/="); }

QLimitMatrix& QLimitMatrix::maximize(const QLimitMatrix&) {
  missingnumerics::ReportAndThrow("QLimitMatrix::maximize");
}
