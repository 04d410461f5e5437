// Shared pieces of the tests of the dialog bases: an in-memory sea set for
// stored placements, Sivrane's own module record and a plain resizable
// window with child controls.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include "fannulo/fannulo.h"
#include "sivrane/sivrane.h"
#include "support/UiTestHelpers.h"

#include <ostream>

// Rectangles and points in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* os) {
  *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
inline void PrintTo(const CPoint& point, std::ostream* os) { *os << "(" << point.x << ", " << point.y << ")"; }

namespace dbt {

// Opens an in-memory project for the test, so that the Preference sea exists.
class SeaTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(CSeaBase::InitMemoryOnly()); }
  void TearDown() override {
    CSeaBase::Cleanup();
    uitest::PumpPending();
  }
  static CResourceSea& Preference() { return *CSeaBase::PreferenceSea(); }
  static CString Value(const wchar_t* key, int index) {
    return Preference().LookupGetString(key, index, L"<none>");
  }
  static void Store(const wchar_t* key, std::initializer_list<int> values) {
    int index = 0;
    for (int value : values)
      Preference().LookupSetInt(key, value, index++);
  }
};

// The record of Sivrane itself, as a library passes its own.
inline AFX_EXTENSION_MODULE SivraneRecord() {
  AFX_EXTENSION_MODULE module{};
  module.bInitialized = TRUE;
  module.hModule = GetModuleHandleW(L"sivrane.dll");
  module.hResource = module.hModule;
  return module;
}

inline CRect ClientRectOfChild(HWND parent, int id) {
  CRect rect;
  HWND child = GetDlgItem(parent, id);
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline CRect WindowRect(HWND hWnd) {
  CRect rect;
  GetWindowRect(hWnd, &rect);
  return rect;
}

// Suppresses the framework's message boxes for the scope.
struct SuppressedBoxes {
  SuppressedBoxes() { AfxSetMessageBoxSuppressed(true, IDOK); }
  ~SuppressedBoxes() { AfxSetMessageBoxSuppressed(false); }
};

}  // namespace dbt
