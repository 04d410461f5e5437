#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "DialogBasesTestSupport.h"

namespace {

constexpr int kCombo = 1044;

struct Shown {
  std::wstring caption;
  std::wstring selected;
  int count = 0;
};

// Runs the dialog; while it is open, reads it, picks the entry at the
// position (none for -1) and presses the button.
Shown RunDialog(CSprachauswahlDlg& dialog, int choose, int button, INT_PTR* result = nullptr) {
  Shown shown;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND hWnd) {
    shown.caption = uitest::WindowText(hWnd);
    HWND combo = GetDlgItem(hWnd, kCombo);
    shown.count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    const int selection = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (selection >= 0) {
      wchar_t text[64] = {};
      SendMessageW(combo, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text));
      shown.selected = text;
    }
    if (choose >= 0)
      SendMessageW(combo, CB_SETCURSEL, choose, 0);
    uitest::PressButton(hWnd, button);
  });
  const INT_PTR answer = dialog.DoModal();
  if (result)
    *result = answer;
  EXPECT_TRUE(watcher.Fired());
  return shown;
}

TEST(SprachauswahlDlgTest, OffersTheLanguagesAndSelectsTheGivenOne) {
  const struct {
    WORD given;
    int choose;
    const wchar_t* selected;
    WORD result;
    bool changed;
  } cases[] = {
      {0x0409, -1, L"English", 0x0409, false},
      {0x0413, -1, L"", 0x0413, false},  // not offered: nothing selected, nothing changes
      {0x0407, 0, L"Deutsch", 0x0400, true},  // "(Windows)"
      {0x0407, 13, L"Deutsch", 0x0419, true},
      {0x0804, 3, L"中文 (Chinese)", 0x0804, false},
  };
  for (const auto& c : cases) {
    CSprachauswahlDlg dialog(c.given);
    INT_PTR result = 0;
    const Shown shown = RunDialog(dialog, c.choose, IDOK, &result);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(14, shown.count);
    EXPECT_EQ(c.selected, shown.selected) << c.given;
    EXPECT_EQ(c.result, dialog.SprachId()) << c.given;
    EXPECT_EQ(c.changed, dialog.SpracheGeaendert()) << c.given;
  }
}

TEST(SprachauswahlDlgTest, CancelKeepsTheLanguage) {
  CSprachauswahlDlg dialog(0x0409);
  INT_PTR result = 0;
  RunDialog(dialog, 1, IDCANCEL, &result);
  EXPECT_EQ(IDCANCEL, result);
  EXPECT_EQ(0x0409, dialog.SprachId());
  EXPECT_FALSE(dialog.SpracheGeaendert());
}

TEST(SprachauswahlDlgTest, TemplateInEnglishAndGerman) {
  const struct {
    LANGID language;
    const wchar_t* caption;
  } cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Choose Display Language"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Anzeigesprache wählen"},
  };
  for (const auto& c : cases) {
    AfxSetResourceLanguage(c.language);
    CSprachauswahlDlg dialog;
    const Shown shown = RunDialog(dialog, -1, IDCANCEL);
    EXPECT_EQ(c.caption, shown.caption);
  }
  AfxSetResourceLanguage(0);
}

}  // namespace
