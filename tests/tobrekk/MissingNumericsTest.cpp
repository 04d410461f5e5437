// The operations this build cannot compute: one error box each, then their
// own exception, the value unchanged.
#include <gtest/gtest.h>

#include <framework/MessageBox.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tobrekk/tobrekk.h"

// The operands are the objects themselves, so their shapes agree and a misfit cannot be what stops
// a call. The value 4 is written before limits is built from the matrix, so both start with it.
TEST(TobrekkMissingNumerics, EachReportsOnceAndThrowsItsOwnText) {
  TobrekkSigCurve curve;
  QMatrix matrix;
  matrix.ImportData(nullptr, 1, 1.0f, CMeasuringUnit(cuNone), 1, 1.0f, CMeasuringUnit(cuNone),
                    CMeasuringUnit(cuNone));
  matrix.data()[0] = 4.0f;
  QLimitMatrix limits(matrix);
  const struct {
    const char* text;
    std::function<void()> call;
  } cases[] = {
      {"BUILD_NOIPP: illegal call to TobrekkSigCurve::AbsDiff()", [&] { curve.AbsDiff(curve); }},
      {"BUILD_NOIPP: illegal call to QMatrix::AbsDiff()", [&] { matrix.AbsDiff(matrix); }},
      {"BUILD_NOIPP: illegal call to QMatrix::operator+=()", [&] { matrix += matrix; }},
      {"BUILD_NOIPP: illegal call to QMatrix::operator/=()", [&] { matrix /= 2.0f; }},
      {"BUILD_NOIPP: illegal call to QLimitMatrix::operator+=()", [&] { limits += limits; }},
      {"BUILD_NOIPP: illegal call to QLimitMatrix::operator/=()", [&] { limits /= 2.0f; }},
      {"BUILD_NOIPP: illegal call to QLimitMatrix::maximize()", [&] { limits.maximize(limits); }},
  };
  // With boxes suppressed the test does not wait for a click, while text and type can still be
  // read back. The setting outlasts the test, so it is switched back after the loop.
  AfxSetMessageBoxSuppressed(true);
  for (const auto& c : cases) {
    AfxMessageBox(L"before");  // so the check below sees this call's box
    std::string thrown;
    // If a call does not throw, thrown stays empty and the comparison with the expected text
    // fails.
    try {
      c.call();
    } catch (const std::runtime_error& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, c.text);
    EXPECT_EQ(CString(AfxGetLastMessageBoxText()),
              CString(L"Illegal call to a function which requires IPP in a software compiled without IPP "
                      L"support!\r\nWill throw an exception ..."));
    EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  }
  AfxSetMessageBoxSuppressed(false);
  // An operation that had gone through would show: adding the matrix to itself gives 8, and
  // halving 4 gives 2.
  EXPECT_EQ(matrix.begin()[0], 4.0f);
  EXPECT_EQ(limits.MatrixData()[0], 4.0f);
}
