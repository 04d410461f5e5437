// Numbers in dialog data exchange: 64-bit integers, floats and doubles read
// and shown in the "C" locale whatever the process's numeric locale is, and
// the range check of floating-point values with its message.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <string>

#include "fixtures/FixtureIds.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

enum class NumberKind { Float, Double, Int64, UInt64, FloatInRange };

// Exchanges one number of the chosen kind with the dialog's number field.
class CNumberDialog : public CDialog {
public:
  CNumberDialog() : CDialog(IDD_FX_EXCHANGE) {}
  NumberKind kind = NumberKind::Float;
  float m_float = 7;
  double m_double = 7;
  LONGLONG m_int64 = 7;
  ULONGLONG m_uint64 = 7;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    switch (kind) {
      case NumberKind::Float:
        DDX_Text(pDX, IDC_FX_NUMBER, m_float);
        break;
      case NumberKind::FloatInRange:
        DDX_Text(pDX, IDC_FX_NUMBER, m_float);
        DDV_MinMaxFloat(pDX, m_float, 0, 1000);
        break;
      case NumberKind::Double:
        DDX_Text(pDX, IDC_FX_NUMBER, m_double);
        DDV_MinMaxDouble(pDX, m_double, -1e6, 1e6);
        break;
      case NumberKind::Int64:
        DDX_Text(pDX, IDC_FX_NUMBER, m_int64);
        break;
      case NumberKind::UInt64:
        DDX_Text(pDX, IDC_FX_NUMBER, m_uint64);
        break;
    }
  }
};

struct NumberSuppressedBoxes {
  NumberSuppressedBoxes() { AfxSetMessageBoxSuppressed(true, IDOK); }
  ~NumberSuppressedBoxes() { AfxSetMessageBoxSuppressed(false); }
};

// Sets the process's numeric locale for a scope and back to "C" after it.
struct NumberProcessLocale {
  explicit NumberProcessLocale(const char* name) { ok = setlocale(LC_NUMERIC, name) != nullptr; }
  ~NumberProcessLocale() { setlocale(LC_NUMERIC, "C"); }
  bool ok;
};

struct NumberCase {
  NumberKind kind;
  const wchar_t* typed;
  const wchar_t* message;  // null: read, and shown again as typed
};

const NumberCase kNumberCases[] = {
    {NumberKind::Float, L"2.5", nullptr},
    {NumberKind::Float, L"2,5", L"Please enter a number."},
    {NumberKind::Float, L"abc", L"Please enter a number."},
    {NumberKind::Float, L"", L"Please enter a number."},
    {NumberKind::Double, L"0.125", nullptr},
    {NumberKind::Double, L"-1234.5", nullptr},
    {NumberKind::Double, L"1,5", L"Please enter a number."},
    {NumberKind::Double, L"2000000", L"Please enter a number between -1000000 and 1000000."},
    {NumberKind::Int64, L"-9223372036854775808", nullptr},
    {NumberKind::Int64, L"9223372036854775807", nullptr},
    {NumberKind::Int64, L"9223372036854775808", L"Please enter an integer."},
    {NumberKind::Int64, L"1.5", L"Please enter an integer."},
    {NumberKind::UInt64, L"18446744073709551615", nullptr},
    {NumberKind::UInt64, L"18446744073709551616", L"Please enter a positive integer."},
    {NumberKind::UInt64, L"-1", L"Please enter a positive integer."},
    {NumberKind::FloatInRange, L"1000", nullptr},
    {NumberKind::FloatInRange, L"1000.5", L"Please enter a number between 0 and 1000."},
    {NumberKind::FloatInRange, L"-0.5", L"Please enter a number between 0 and 1000."},
};

void RunNumberCases() {
  NumberSuppressedBoxes boxes;
  CNumberDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_EXCHANGE));
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << CStringA(c.typed).GetString() << "\" kind "
                                    << static_cast<int>(c.kind));
    dialog.kind = c.kind;
    dialog.m_float = 7;
    dialog.m_double = 7;
    dialog.m_int64 = 7;
    dialog.m_uint64 = 7;
    dialog.SetDlgItemText(IDC_FX_NUMBER, c.typed);
    AfxMessageBox(L"(none)");  // marks the last message
    const BOOL read = dialog.UpdateData(TRUE);
    if (c.message) {
      EXPECT_FALSE(read);
      EXPECT_EQ(AfxGetLastMessageBoxText(), CString(c.message));
      EXPECT_EQ(GetFocus(), dialog.GetDlgItem(IDC_FX_NUMBER)->m_hWnd);
      EXPECT_EQ(dialog.m_float, 7.0f);
      EXPECT_EQ(dialog.m_double, 7.0);
      EXPECT_EQ(dialog.m_int64, 7);
      EXPECT_EQ(dialog.m_uint64, 7u);
      continue;
    }
    EXPECT_TRUE(read);
    EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"(none)"));
    dialog.SetDlgItemText(IDC_FX_NUMBER, L"");
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    CString shown;
    dialog.GetDlgItemText(IDC_FX_NUMBER, shown);
    EXPECT_EQ(shown, CString(c.typed));
  }
  dialog.kind = NumberKind::Float;
  dialog.SetDlgItemText(IDC_FX_NUMBER, L"2.5");
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_float, 2.5f);
  dialog.kind = NumberKind::Int64;
  dialog.SetDlgItemText(IDC_FX_NUMBER, L"-9223372036854775808");
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_int64, LLONG_MIN);
  dialog.kind = NumberKind::UInt64;
  dialog.SetDlgItemText(IDC_FX_NUMBER, L"18446744073709551615");
  ASSERT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_EQ(dialog.m_uint64, ULLONG_MAX);
  dialog.DestroyWindow();
}

// Counts the message boxes the thread opens and closes each with OK.
class NumberBoxCounter {
public:
  explicit NumberBoxCounter(HWND dialog) {
    s_dialog = dialog;
    s_count = 0;
    m_hook = SetWindowsHookExW(WH_CBT, &NumberBoxCounter::Hook, nullptr, GetCurrentThreadId());
  }
  ~NumberBoxCounter() { UnhookWindowsHookEx(m_hook); }
  NumberBoxCounter(const NumberBoxCounter&) = delete;
  NumberBoxCounter& operator=(const NumberBoxCounter&) = delete;
  static int Count() { return s_count; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t name[16] = {};
      GetClassNameW(window, name, 16);
      if (window != s_dialog && wcscmp(name, uitest::kDialogClass) == 0) {
        ++s_count;
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HWND s_dialog = nullptr;
  static inline int s_count = 0;
  HHOOK m_hook = nullptr;
};

}  // namespace

TEST(NumberExchange, ReadsAndShowsNumbersInTheCLocale) {
  {
    NumberProcessLocale c("C");
    ASSERT_TRUE(c.ok);
    RunNumberCases();
  }
  {
    NumberProcessLocale german("German_Germany.1252");
    ASSERT_TRUE(german.ok);
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");  // the process reads "2,5" now
    RunNumberCases();
    // The exchange left the process's locale as it was.
    EXPECT_EQ(std::string(localeconv()->decimal_point), ",");
  }
  EXPECT_EQ(std::string(localeconv()->decimal_point), ".");
}

TEST(NumberExchange, AFloatOutOfRangeKeepsTheDialogOpenWithTheEditFocused) {
  CNumberDialog dialog;
  dialog.kind = NumberKind::FloatInRange;
  bool stayedOpen = false;
  bool editFocused = false;
  int boxes = -1;
  CString message;
  uitest::WhenShown edit(uitest::kDialogClass, [&](HWND shown) {
    NumberBoxCounter counter(shown);
    SetDlgItemTextW(shown, IDC_FX_NUMBER, L"1000.5");
    SendMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(shown, IDOK)));
    boxes = NumberBoxCounter::Count();
    message = AfxGetLastMessageBoxText();
    stayedOpen = IsWindowVisible(shown) != FALSE;
    editFocused = GetFocus() == GetDlgItem(shown, IDC_FX_NUMBER);
    SetDlgItemTextW(shown, IDC_FX_NUMBER, L"999.5");
    uitest::PressButton(shown, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(edit.Fired());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(message, CString(L"Please enter a number between 0 and 1000."));
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(editFocused);
  EXPECT_EQ(dialog.m_float, 999.5f);
}

TEST(NumberExchange, AGermanInterfaceShowsTheGermanRangeMessage) {
  NumberSuppressedBoxes boxes;
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  CNumberDialog dialog;
  dialog.kind = NumberKind::FloatInRange;
  ASSERT_TRUE(dialog.Create(IDD_FX_EXCHANGE));
  dialog.SetDlgItemText(IDC_FX_NUMBER, L"1000.5");
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"Bitte geben Sie eine Zahl zwischen 0 und 1000 ein."));
  dialog.DestroyWindow();
  AfxSetResourceLanguage(0);
}
