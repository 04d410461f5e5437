// The spectrogram's section dialog and value-interval dialog, run modally
// with the window that opens them: rounded intervals, the autoscale modes,
// refusal of an empty value interval, the German apply button, "C" number
// reading under another locale, and their pictures.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <string>

#include "SpectrogramFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace {

using spectrotest::SpectrogramTest;

template <class Dialog>
INT_PTR RunModal(Dialog& dialog, const std::function<void(HWND)>& action) {
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = dialog.DoModal();
  EXPECT_TRUE(watcher.Fired());
  return result;
}

// Runs the window's command, whose dialog the action gets and must close.
void RunCommandDialog(CWnd& window, UINT command, const std::function<void(HWND)>& action) {
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
  EXPECT_TRUE(watcher.Fired());
}

// Clicks the button and returns when the dialog has handled the click.
void Click(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void SetText(HWND dialog, int id, const wchar_t* text) { ::SetDlgItemTextW(dialog, id, text); }

double Number(HWND dialog, int id) {
  wchar_t text[64] = {};
  ::GetDlgItemTextW(dialog, id, text, 64);
  return std::wcstod(text, nullptr);
}

void SavePicture(HWND dialog, const wchar_t* name) {
  RECT outer{};
  ::GetWindowRect(dialog, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

// The C runtime's numeric conventions set to German for the scope, when the
// runtime knows a German locale.
class CGermanNumbers {
public:
  CGermanNumbers() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = current ? current : "C";
    for (const char* name : {"German_Germany.1252", "German", "de-DE", "de_DE.UTF-8", "de_DE"})
      if (std::setlocale(LC_NUMERIC, name)) {
        m_name = std::setlocale(LC_NUMERIC, nullptr);
        break;
      }
  }
  ~CGermanNumbers() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
  bool Active() const { return !m_name.empty() && std::localeconv()->decimal_point[0] == ','; }
  const std::string& Name() const { return m_name; }

private:
  std::string m_previous;
  std::string m_name;
};

TEST(SpectrogramValueDialog, NiceIntervals) {
  struct Case {
    float a, b, lower, upper;
  };
  for (const Case& c : {Case{53.4f, 73.4f, 54, 75}, Case{-7, 12, -8, 14}, Case{0, 0, 0, 1}, Case{0, 1000, 0, 1050},
                        Case{70, 100, 70, 105}, Case{0, 0.5f, 0, 0.55f}, Case{-100, -40, -104, -40}}) {
    float lower = 0, upper = 0;
    CSpektrogrammWDialog::NiceInterval(c.a, c.b, lower, upper);
    EXPECT_NEAR(lower, c.lower, 1e-4) << c.a << " ... " << c.b;
    EXPECT_NEAR(upper, c.upper, 1e-4) << c.a << " ... " << c.b;
  }
}

TEST(SpectrogramValueDialog, ValuesRowByMode) {
  CSpektrogrammWDialog dialog;
  dialog.m_zDataMin = 0;
  dialog.m_zDataMax = 100;
  dialog.m_mode = 1;
  dialog.m_percent = 70;
  dialog.ComputeValuesRow();
  EXPECT_FLOAT_EQ(dialog.m_zMin, 70);
  EXPECT_FLOAT_EQ(dialog.m_zMax, 105);
  dialog.m_mode = 2;
  dialog.m_range = 20;
  dialog.m_zDataMax = 73.4f;
  dialog.ComputeValuesRow();
  EXPECT_FLOAT_EQ(dialog.m_zMin, 54);
  EXPECT_FLOAT_EQ(dialog.m_zMax, 75);
  dialog.m_mode = 0;
  dialog.m_zDataMin = -7;
  dialog.m_zDataMax = 12;
  dialog.ComputeValuesRow();
  EXPECT_FLOAT_EQ(dialog.m_zMin, -8);
  EXPECT_FLOAT_EQ(dialog.m_zMax, 14);
}

class SpectrogramDialogs : public SpectrogramTest {};

TEST_F(SpectrogramDialogs, ValueDialogShowsScaledValuesAndEnablesByMode) {
  CSpektrogrammWDialog dialog(window.get());
  dialog.m_zMin = 2000;
  dialog.m_zMax = 4000;
  dialog.m_zDataMin = 0;
  dialog.m_zDataMax = 10000;
  dialog.m_zUnit = L"Pa";
  dialog.m_siIndex = 1;
  dialog.m_hDataMin = 0;
  dialog.m_hDataMax = 10;
  dialog.m_hUnit = L"s";
  const INT_PTR result = RunModal(dialog, [&](HWND d) {
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_Z_MIN), 2);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_Z_DATA_MAX), 10);
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(d, IDC_SW_Z_UNIT)), L"kPa");
    EXPECT_EQ(::GetDlgItem(d, IDC_SW_APPLY), nullptr) << "the English dialog has no apply button";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_SW_PERCENT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_SW_RANGE)));
    Click(d, IDC_SW_H_NICE);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_H_MIN), 0);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_H_MAX), 10.5);
    ::SendMessageW(::GetDlgItem(d, IDC_SW_MODE_PERCENT), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d, IDC_SW_PERCENT)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d, IDC_SW_RANGE)));
    SavePicture(d, L"belqora-value-dialog.png");
    Click(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // A mode click recomputes the values on OK: 70 % of 0 ... 10 (kPa) up to 10.
  EXPECT_EQ(dialog.m_mode, 1);
  EXPECT_FLOAT_EQ(dialog.m_zMin, 7);
  EXPECT_FLOAT_EQ(dialog.m_zMax, 10.5f);
  EXPECT_FLOAT_EQ(dialog.SiFactor(), 1000);
}

TEST_F(SpectrogramDialogs, ValuesButtonAndAnUnusableInterval) {
  CSpektrogrammWDialog dialog(window.get());
  dialog.m_zDataMin = 0;
  dialog.m_zDataMax = 100;
  dialog.m_mode = 1;
  dialog.m_percent = 70;
  bool stayedOpen = false;
  const INT_PTR result = RunModal(dialog, [&](HWND d) {
    Click(d, IDC_SW_Z_NICE);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_Z_MIN), 70);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_Z_MAX), 105);
    SetText(d, IDC_SW_Z_MIN, L"5");
    SetText(d, IDC_SW_Z_MAX, L"5");
    Click(d, IDOK);
    stayedOpen = ::IsWindow(d) && ::IsWindowVisible(d);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"z-Interval unusable.");
}

TEST_F(SpectrogramDialogs, OkTakesTheRowsBackByOrientation) {
  ShowRamp(1);
  RunCommandDialog(*window, ID_SPW_VALUE_INTERVALS, [&](HWND d) {
    // Orientation 1: the array axis is the row "horizontal".
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_H_DATA_MAX), 10);
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_V_DATA_MAX), 100);
    SetText(d, IDC_SW_H_MIN, L"1");
    SetText(d, IDC_SW_H_MAX, L"4");
    SetText(d, IDC_SW_V_MIN, L"20");
    SetText(d, IDC_SW_V_MAX, L"60");
    SetText(d, IDC_SW_Z_MIN, L"2");
    SetText(d, IDC_SW_Z_MAX, L"3");
    Click(d, IDOK);
  });
  EXPECT_FLOAT_EQ(window->TMin(), 1);
  EXPECT_FLOAT_EQ(window->TMax(), 4);
  EXPECT_FLOAT_EQ(window->XMin(), 20);
  EXPECT_FLOAT_EQ(window->XMax(), 60);
  EXPECT_FLOAT_EQ(window->ZMin(), 2);
  EXPECT_FLOAT_EQ(window->ZSpan(), 1);
  EXPECT_EQ(window->RangeHeldActive(), 0);
}

TEST_F(SpectrogramDialogs, GermanApplyHandsTheValuesOverWithoutClosing) {
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  spectrotest::CRecordingUser user;
  window->m_user = &user;
  ShowRamp(0);
  float appliedMin = 0;
  bool openAfterApply = false;
  RunCommandDialog(*window, ID_SPW_VALUE_INTERVALS, [&](HWND d) {
    ASSERT_NE(::GetDlgItem(d, IDC_SW_APPLY), nullptr);
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(d, IDC_SW_APPLY)), L"Anwenden");
    // Orientation 0: the abscissa is the row "horizontal".
    EXPECT_DOUBLE_EQ(Number(d, IDC_SW_H_DATA_MAX), 100);
    SetText(d, IDC_SW_Z_MIN, L"2");
    SetText(d, IDC_SW_Z_MAX, L"8");
    SavePicture(d, L"belqora-value-dialog-de.png");
    Click(d, IDC_SW_APPLY);
    appliedMin = window->ZMin();
    openAfterApply = ::IsWindow(d) && ::IsWindowVisible(d);
    Click(d, IDCANCEL);
  });
  EXPECT_FLOAT_EQ(appliedMin, 2);
  EXPECT_TRUE(openAfterApply);
  EXPECT_FLOAT_EQ(window->ZMax(), 8);
  EXPECT_EQ(user.ranges, std::vector<unsigned>{0});
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

TEST(SpectrogramSectionDialog, ReadsCNumbersWhateverTheLocale) {
  CGermanNumbers german;
  if (!german.Active())
    GTEST_SKIP() << "the C runtime knows no German numeric locale";
  float value = 0;
  EXPECT_TRUE(CSpektrogrammSchnittDialog::ReadCNumber(L"2.5", value));
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_TRUE(CSpektrogrammSchnittDialog::ReadCNumber(L"  -1e3 ", value));
  EXPECT_FLOAT_EQ(value, -1000);
  EXPECT_FALSE(CSpektrogrammSchnittDialog::ReadCNumber(L"", value));
  EXPECT_FALSE(CSpektrogrammSchnittDialog::ReadCNumber(L"abc", value));
  EXPECT_EQ(std::localeconv()->decimal_point[0], ',') << "the program's locale is untouched";
}

TEST_F(SpectrogramDialogs, SectionDialogEmptyTextSwitchesItsSectionOff) {
  CSpektrogrammSchnittDialog dialog(window.get());
  dialog.m_firstMin = 100;
  dialog.m_firstMax = 200;
  dialog.m_firstUnit = L"rpm";
  dialog.m_secondMin = 0;
  dialog.m_secondMax = 10;
  dialog.m_secondUnit = L"Hz";
  CGermanNumbers german;
  const INT_PTR result = RunModal(dialog, [&](HWND d) {
    EXPECT_EQ(uitest::WindowText(d), L"Choose section point");
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(d, IDC_SS_FIRST_UNIT)), L"rpm");
    SetText(d, IDC_SS_SECOND_TEXT, L"2.5");
    SavePicture(d, L"belqora-section-dialog.png");
    Click(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FLOAT_EQ(dialog.m_firstValue, 90);
  EXPECT_FLOAT_EQ(dialog.m_secondValue, 2.5f);
  if (german.Active()) {
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), german.Name()) << "still German afterwards";
  }
}

TEST_F(SpectrogramDialogs, SectionDialogOfTheWindowSetsTheSectionsInside) {
  ShowRamp(1);
  RunCommandDialog(*window, ID_SPW_SECTION_AT, [&](HWND d) {
    EXPECT_DOUBLE_EQ(Number(d, IDC_SS_FIRST_MAX), 10) << "the T window first";
    EXPECT_DOUBLE_EQ(Number(d, IDC_SS_SECOND_MAX), 100);
    SetText(d, IDC_SS_SECOND_TEXT, L"50");
    Click(d, IDOK);
  });
  EXPECT_EQ(window->SectionCurveIndex(), -1) << "the empty T text lies below the window";
  EXPECT_TRUE(window->CrossSectionValid());
  EXPECT_FLOAT_EQ(window->SectionX(), 50);
  RunCommandDialog(*window, ID_SPW_SECTION_AT, [&](HWND d) {
    SetText(d, IDC_SS_FIRST_TEXT, L"3.5");
    SetText(d, IDC_SS_SECOND_TEXT, L"150");
    Click(d, IDOK);
  });
  EXPECT_EQ(window->SectionCurveIndex(), 3);
  EXPECT_FALSE(window->CrossSectionValid()) << "150 lies outside the X window";
}

}  // namespace
