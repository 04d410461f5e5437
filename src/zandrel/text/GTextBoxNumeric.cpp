/*
 * Shows one number or a column of numbers as text, using a stored format, a scale and a choice of
 * how zero looks. Each value becomes a string that goes through SetTextStr or AddTextStr, so
 * scrolling, printing and export treat it like typed text. The last single value is remembered
 * beside the text, which lets RestoreTextContent build the text again; plain text or a column of
 * several values cancels it.
 */
#include "zandrel/text/GTextBoxNumeric.h"

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "fannulo/ResourceSea.h"
#include "undrava/SigPairs.h"
#include "zandrel/text/GTextBoxNumericPP.h"
#include "zandrel/text/NumberFormat.h"

IMPLEMENT_DYNCREATE(CGTextBoxNumeric, CGTextBox)

CGTextBoxNumeric::CGTextBoxNumeric() : m_numberPage(new CGTextBoxNumericPP) { m_horizontal = 2; }

CGTextBoxNumeric::~CGTextBoxNumeric() {
  RemovePropPage(m_numberPage);
  delete m_numberPage;
}

void CGTextBoxNumeric::Create(const CString& instanceName, CModule* parent) {
  CGTextBox::Create(instanceName, parent);
  Informieren(1);
  m_numberPage->Connect(this);
  m_numberPage->RefreshFromBox();
  AddPropPageFront(m_numberPage);
}

CString CGTextBoxNumeric::ModuleName() { return L"CGTextBoxNumeric"; }
unsigned int CGTextBoxNumeric::SupportedDataSource() { return 0x801; }

void CGTextBoxNumeric::LoadSettings(CResourceSea* sea) {
  CGTextBox::LoadSettings(sea);
  Informieren(1);
}

void CGTextBoxNumeric::Save() {
  CGFrame::Save();
  LookupParams(2);
  Informieren(2);
}

// The last value stays: a box made again under the name shows it.
void CGTextBoxNumeric::RemoveParams() {
  CGTextBox::RemoveParams();
  if (CResourceSea* sea = TheSea())
    sea->Delete(Key(L"CGTextBoxNumeric_FormatString"));
}

// A stored format that would make the formatter read missing arguments is
// replaced by "%g".
void CGTextBoxNumeric::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (sea) {
    const auto how = static_cast<lookup::mode>(mode);
    const CString format = Key(L"CGTextBoxNumeric_FormatString");
    sea->LookupText(how, format, m_format, kFormatSize, 0);
    if (!NumberFormat::IsValid(m_format))
      wcscpy(m_format, L"%g");
    sea->LookupInt(how, format, m_zeroDisplay, 1);
    sea->LookupInt(how, format, m_exponent, 2);
    const CString last = Key(L"CGTextBoxNumeric_LastValue");
    sea->LookupBool(how, last, m_hasLastValue, 0);
    sea->LookupFloat(how, last, m_lastValue, 1);
  }
  // Runs even without a sea, so that m_scale matches m_exponent in either case.
  UpdateScaleFactor();
}

bool CGTextBoxNumeric::SetFormat(const wchar_t* format) {
  // The length must leave room for the terminating null in m_format; a refused format leaves the
  // old one in place.
  if (!format || std::wcslen(format) >= static_cast<std::size_t>(kFormatSize) || !NumberFormat::IsValid(format))
    return false;
  wcscpy(m_format, format);
  return true;
}

// The factor is 1000 to the power of minus m_exponent: 1 gives a thousandth, -2 a million. An
// exponent of 0 or outside -3 to 3 gives 1.
void CGTextBoxNumeric::UpdateScaleFactor() {
  switch (m_exponent) {
    case -3:
      m_scale = 1e9f;
      break;
    case -2:
      m_scale = 1e6f;
      break;
    case -1:
      m_scale = 1000.0f;
      break;
    case 1:
      m_scale = 0.001f;
      break;
    case 2:
      m_scale = 1e-6f;
      break;
    case 3:
      m_scale = 1e-9f;
      break;
    default:
      m_scale = 1.0f;
      break;
  }
}

void CGTextBoxNumeric::FormatValueText(float v, CString& text) const {
  // Tests the value itself, not its printed form: a tiny value that the format rounds to zero
  // still goes through the format and ignores m_zeroDisplay.
  if (v == 0) {
    switch (m_zeroDisplay) {
      case 1:
        text = L"0";
        return;
      case 2:
        text = L"\x2014";
        return;
      case 3:
        text = L" ";
        return;
      default:
        text = NumberFormat::Apply(m_format, 0.0);
        return;
    }
  }
  text = NumberFormat::Apply(m_format, static_cast<double>(ScaledValue(v)));
}

void CGTextBoxNumeric::SetTextStr(CString text) {
  m_hasLastValue = false;
  CGTextBox::SetTextStr(text);
}

void CGTextBoxNumeric::SetTextValue(float value) {
  CString text;
  FormatValueText(value, text);
  SetTextStr(text);
  // Set after SetTextStr, which clears m_hasLastValue.
  m_lastValue = value;
  m_hasLastValue = true;
}

// Read in the "C" number locale whatever the user's locale is.
void CGTextBoxNumeric::SetTextValue(const CString& text) {
  static _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
  float value = 0;
  // Text that does not begin with a number counts as 0 and so takes the zero display. "1,5" reads
  // as 1, because the comma ends the number.
  if (_swscanf_l(text.GetString(), L"%f", cLocale, &value) != 1)
    value = 0;
  SetTextValue(value);
}

// The zero display is for the first value only: the others form a column
// of numbers in the format.
void CGTextBoxNumeric::SetTextValues(const float* values, int n) {
  if (!values || n <= 0)
    return;
  SetTextValue(values[0]);
  if (n == 1)
    return;
  // One value cannot stand for a column, and AddTextStr does not clear the flag itself.
  m_hasLastValue = false;
  for (int i = 1; i < n; ++i)
    AddTextStr(L"\r\n" + NumberFormat::Apply(m_format, static_cast<double>(ScaledValue(values[i]))));
  Invalidate(1);
}

void CGTextBoxNumeric::SetTextValues(CSigPairs* pairs, int useValues) {
  if (!pairs || pairs->NPaare() == 0)
    return;
  const std::size_t n = pairs->NPaare();
  SetTextValue(useValues ? pairs->Wert(0) : pairs->Punkt(0));
  if (n == 1)
    return;
  // The same rule as for the array: only a single pair leaves a value to restore.
  m_hasLastValue = false;
  for (std::size_t i = 1; i < n; ++i) {
    const float v = useValues ? pairs->Wert(i) : pairs->Punkt(i);
    AddTextStr(L"\r\n" + NumberFormat::Apply(m_format, static_cast<double>(ScaledValue(v))));
  }
  Invalidate(1);
}

void CGTextBoxNumeric::RestoreTextContent() {
  if (!m_hasLastValue)
    return;
  // Written straight into the texts: SetTextStr would clear m_hasLastValue, and the value could be
  // restored only once.
  FormatValueText(m_lastValue, m_content);
  m_shownText = m_content;
}
