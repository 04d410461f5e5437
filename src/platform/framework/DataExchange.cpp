/*
 * Moves values between a dialog's controls and C++ variables in either direction and validates
 * what was entered. UpdateData makes a CDataExchange and runs DoDataExchange, where a DDX_ call
 * prepares its control and then, by m_bSaveAndValidate, reads it or fills it. A DDV_ call checks
 * the value and on failure relies on the control prepared last, so it must directly follow the
 * DDX_ call of that control. Failures end in Fail, which restores the recorded old values, moves
 * the focus to the control and throws; UpdateData turns that exception into FALSE.
 */
#include "framework/framework.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <string>

#include "framework/FrameworkInternal.h"
#include "resource.h"

// Loads from the framework's own module, so its prompts do not depend on the program's resources.
CString AfxLoadFrameworkString(UINT nID) {
  CString text;
  text.LoadString(AfxFrameworkInstance(), nID);
  return text;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

// FALSE means the exchange was broken off by a CUserException, which is deleted here; other
// exceptions pass on to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Frees the undo records without restoring anything, so after a successful exchange the new values
// stay.
CDataExchange::~CDataExchange() {
  while (m_pUndo) {
    UndoBase* next = m_pUndo->next;
    delete m_pUndo;
    m_pUndo = next;
  }
}

// Takes ownership of the record and puts it at the head, which gives Fail its newest-first order.
void CDataExchange::RecordUndo(UndoBase* undo) {
  undo->next = m_pUndo;
  m_pUndo = undo;
}

// Does not return null: a missing control ends in Fail, which throws. The identifier is set to 0
// before that, so Fail leaves the focus where it is instead of going to the control of an earlier
// call.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (!hWnd) {
    m_idLastControl = 0;
    Fail();  // the dialog has no such control: a fault of the program
  }
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Must come after PrepareCtrl, which resets the flag; Fail uses it to select the whole text for
  // retyping.
  m_bEditLastControl = TRUE;
  return hWnd;
}

// Newest first, so a variable written twice gets its first value back.
void CDataExchange::Fail() {
  for (UndoBase* undo = m_pUndo; undo; undo = undo->next)
    undo->Restore();
  // The focus moves only when reading from the controls; when filling them there is no entry for
  // the user to correct.
  if (m_bSaveAndValidate && m_idLastControl && m_pDlgWnd) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
    if (control) {
      // Through the dialog manager, so the default button follows the focus.
      ::SendMessageW(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
      // A parent window that is not a dialog may ignore WM_NEXTDLGCTL, so the focus is set
      // directly if it did not arrive.
      if (::GetFocus() != control)
        ::SetFocus(control);
      if (m_bEditLastControl)
        ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

// ---------------------------------------------------------------------------
// DDX_ and DDV_

namespace {

CString ControlText(HWND hWnd) {
  const int length = ::GetWindowTextLengthW(hWnd);
  CString text;
  if (length > 0) {
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    // The count actually copied is used, since the length reported before may be larger than the
    // text.
    const int got = ::GetWindowTextW(hWnd, buffer.data(), length + 1);
    text = CString(buffer.c_str(), got);
  }
  return text;
}

// The text without leading and trailing blanks.
std::wstring Trimmed(const CString& text) {
  std::wstring s(text.GetString());
  size_t first = 0;
  while (first < s.size() && std::iswspace(s[first]))
    ++first;
  size_t last = s.size();
  while (last > first && std::iswspace(s[last - 1]))
    --last;
  return s.substr(first, last - first);
}

// Numbers are read and shown in the "C" locale whatever the process's numeric
// locale is: a page's "0.5" means one half on every machine. The locale
// object is the exchange's own, so the process's setting stays untouched.
_locale_t ExchangeLocale() {
  // Created at the first conversion and kept for the life of the process, so later calls share one
  // locale object.
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  return locale;
}

template <class... Args>
CString ExchangeFormat(LPCWSTR format, Args... args) {
  wchar_t text[64] = {};
  // At most 63 characters are written, so the last zero of the array ends the text even when the
  // output is cut. The longest 64-bit integer needs 20.
  _snwprintf_l(text, 63, format, ExchangeLocale(), args...);
  return CString(text);
}

bool ParseSigned(const CString& text, long long minValue, long long maxValue, long long& out) {
  const std::wstring s = Trimmed(text);
  if (s.empty())
    return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long long value = _wcstoi64_l(s.c_str(), &end, 10, ExchangeLocale());
  // The whole text must be a number: "12abc" and "12.5" stop before the end and are refused, as
  // are values beyond the limits. On failure out stays untouched.
  if (errno == ERANGE || *end != L'\0' || value < minValue || value > maxValue)
    return false;
  out = value;
  return true;
}

bool ParseUnsigned(const CString& text, unsigned long long maxValue, unsigned long long& out) {
  const std::wstring s = Trimmed(text);
  // The minus sign has to be refused here because the conversion accepts it and wraps round: "-1"
  // would become the largest 64-bit value.
  if (s.empty() || s[0] == L'-')
    return false;
  wchar_t* end = nullptr;
  errno = 0;
  const unsigned long long value = _wcstoui64_l(s.c_str(), &end, 10, ExchangeLocale());
  if (errno == ERANGE || *end != L'\0' || value > maxValue)
    return false;
  out = value;
  return true;
}

bool ParseReal(const CString& text, double& out) {
  const std::wstring s = Trimmed(text);
  if (s.empty())
    return false;
  // A number is plain ASCII; the runtime reads it in a locale of its own
  // only from a narrow text.
  std::string narrow;
  for (wchar_t c : s) {
    // Beyond ASCII the cast to char would lose bits and might produce a different, valid
    // character.
    if (c == 0 || c > 0x7F)
      return false;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  errno = 0;
  const double value = _strtod_l(narrow.c_str(), &end, ExchangeLocale());
  if (errno == ERANGE || *end != '\0')
    return false;
  out = value;
  return true;
}

// The message comes first, so the focus that Fail sets is not taken away again by the message box.
// Fail throws, so callers need no return after this.
[[noreturn]] void FailWithMessage(CDataExchange* pDX, UINT nIDPrompt) {
  AfxMessageBox(AfxLoadFrameworkString(nIDPrompt), MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The limits passed in are those of T, so the cast keeps the value: "2147483648" is refused for an
// int instead of turning negative. The variable is recorded and written only after the text has
// parsed.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minValue, long long maxValue,
                LPCWSTR format) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    if (!ParseSigned(ControlText(hWnd), minValue, maxValue, parsed))
      FailWithMessage(pDX, AFX_IDP_PARSE_INT);
    pDX->KeepOldValue(value);
    value = static_cast<T>(parsed);
  } else {
    ::SetWindowTextW(hWnd, ExchangeFormat(format, value));
  }
}

template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxValue,
                  LPCWSTR format) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    unsigned long long parsed = 0;
    if (!ParseUnsigned(ControlText(hWnd), maxValue, parsed))
      FailWithMessage(pDX, AFX_IDP_PARSE_UINT);
    pDX->KeepOldValue(value);
    value = static_cast<T>(parsed);
  } else {
    ::SetWindowTextW(hWnd, ExchangeFormat(format, value));
  }
}

// Shortest form that reads back as the same value of the type's precision.
template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double parsed = 0;
    if (!ParseReal(ControlText(hWnd), parsed))
      FailWithMessage(pDX, AFX_IDP_PARSE_REAL);
    pDX->KeepOldValue(value);
    value = static_cast<T>(parsed);
  } else {
    ::SetWindowTextW(hWnd, ExchangeFormat(L"%.*g", digits, static_cast<double>(value)));
  }
}

// The range message with both limits, then the failure.
[[noreturn]] void FailWithRange(CDataExchange* pDX, UINT nIDPrompt, const CString& low,
                                const CString& high) {
  CString prompt;
  LPCWSTR texts[] = {low, high};
  AfxFormatStrings(prompt, AfxLoadFrameworkString(nIDPrompt), texts, 2);
  AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The low two style bits hold a number, not separate flags: simple is 1, drop-down 2 and drop-down
// list 3. Testing a single bit would confuse them.
bool IsDropDownList(HWND hWnd) {
  return (::GetWindowLongW(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An object that already has a window is left alone, so later UpdateData calls in either
  // direction do not bind it twice.
  if (rControl.m_hWnd)
    return;
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWnd))
    pDX->Fail();  // bound to another object already
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    pDX->KeepOldValue(value);
    value = ControlText(hWnd);
  } else {
    ::SetWindowTextW(hWnd, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, L"%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, L"%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  TextUnsigned(pDX, nIDC, value, UINT_MAX, L"%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) {
  TextUnsigned(pDX, nIDC, value, ULONG_MAX, L"%lu");
}

void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) {
  TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, L"%I64d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) {
  TextUnsigned(pDX, nIDC, value, ULLONG_MAX, L"%I64u");
}

// Seven digits suit a float: 0.1f appears as 0.1, whereas the 15 digits used for a double would
// show 0.100000001490116.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, 7); }

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, 15); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    pDX->KeepOldValue(value);
    value = static_cast<int>(::SendMessageW(hWnd, BM_GETCHECK, 0, 0));
  } else {
    // The control knows 0 (unchecked), 1 (checked) and 2 (indeterminate); other values are shown
    // as unchecked.
    const int state = value >= 0 && value <= 2 ? value : 0;
    ::SendMessageW(hWnd, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  }
}

// The group runs from the given button to the next control with WS_GROUP;
// only radio buttons count.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    pDX->KeepOldValue(value);
  int index = 0;
  // Stays -1 when no button is checked, and the variable then receives -1. In the other direction
  // -1 matches no index and clears the whole group.
  int checked = -1;
  for (HWND hWnd = first; hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    if (hWnd != first && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_GROUP))
      break;
    // Other controls in between are passed over without using up an index: with a radio button, a
    // text and a radio button, the second button has index 1.
    if (!(::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
      continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageW(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED && checked < 0)
        checked = index;
    } else {
      ::SendMessageW(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
  if (pDX->m_bSaveAndValidate)
    value = checked;
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    pDX->KeepOldValue(value);
    // A drop-down list has no edit field, so the text comes from the selected entry, and with no
    // selection the variable becomes empty. The other kinds are read through their window text,
    // which may match no entry.
    if (IsDropDownList(hWnd)) {
      const LRESULT selection = ::SendMessageW(hWnd, CB_GETCURSEL, 0, 0);
      CString text;
      if (selection != CB_ERR) {
        const LRESULT length = ::SendMessageW(hWnd, CB_GETLBTEXTLEN, selection, 0);
        if (length > 0) {
          std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
          const LRESULT got = ::SendMessageW(hWnd, CB_GETLBTEXT, selection,
                                             reinterpret_cast<LPARAM>(buffer.data()));
          if (got > 0)
            text = CString(buffer.c_str(), static_cast<int>(got));
        }
      }
      value = text;
    } else {
      value = ControlText(hWnd);
    }
  } else {
    // An entry that starts with the text is selected; failing that, the
    // edit field (of a combo box that has one) shows the text.
    if (::SendMessageW(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
      ::SetWindowTextW(hWnd, value);
  }
}

// Without a selection the variable receives CB_ERR (-1), and writing -1 back clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWnd = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    pDX->KeepOldValue(index);
    index = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  // Limits are checked only when reading from the controls, so a variable outside them can still
  // be shown. Both limits themselves are accepted.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
    return;
  FailWithRange(pDX, AFX_IDP_PARSE_INT_RANGE, ExchangeFormat(L"%d", minVal),
                ExchangeFormat(L"%d", maxVal));
}

// The limits are shown as the exchange shows values of the type.
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
    return;
  FailWithRange(pDX, AFX_IDP_PARSE_REAL_RANGE,
                ExchangeFormat(L"%.*g", FLT_DIG + 1, static_cast<double>(minVal)),
                ExchangeFormat(L"%.*g", FLT_DIG + 1, static_cast<double>(maxVal)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  // A NaN fails both comparisons, so it is refused whatever the limits are.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
    return;
  FailWithRange(pDX, AFX_IDP_PARSE_REAL_RANGE, ExchangeFormat(L"%.*g", DBL_DIG, minVal),
                ExchangeFormat(L"%.*g", DBL_DIG, maxVal));
}
