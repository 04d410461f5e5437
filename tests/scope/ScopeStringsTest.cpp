// The library's texts come from its own table whatever module is current.
#include <gtest/gtest.h>

#include <scope/scope.h>

TEST(ScopeStrings, LoadsAndFormatsTheLibrarysOwnTexts) {
  const HINSTANCE vorher = AfxGetResourceHandle();
  EXPECT_STREQ(ScopeStringLaden(19).GetString(), L"Scope options");
  EXPECT_STREQ(ScopeStringLaden(89).GetString(),
               L"Please close and re-open the scope\nto make the changed settings work.");
  EXPECT_TRUE(ScopeStringLaden(9999).IsEmpty());
  CString text;
  ScopeStringFormatieren(text, 34, L"a.png");
  EXPECT_STREQ(text.GetString(), L"Error opening a.png!");
  EXPECT_EQ(AfxGetResourceHandle(), vorher);
}
