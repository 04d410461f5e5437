/*
 * Holds one defect and turns it into text, either as a fixed line, as a line laid out by field
 * letters, or as separate value and place texts. The setters fill the fields in groups, and the
 * const formatting methods only read them. Value, limit and extra value share one number pattern
 * in the fixed line and in the value text. The line builder collects its output through AppendCut,
 * which enforces the buffer sizes.
 */
#include "ambrosk/results/RdbFehlerBerichtEintrag.h"

#include "ambrosk/results/ResultText.h"

#include <dovrane/Formatting.h>

#include <cmath>
#include <cwctype>
#include <string>

IMPLEMENT_DYNAMIC(CRdbFehlerBerichtEintrag, CObject)

namespace {

// Numbers of a line take 3 significant digits in at least 6 columns; the
// patterns come from the same rule as the numbers, so value and limit line up.
std::wstring FehlerPattern(double value) { return Formatting::format_string(value, 3, 6); }

// Formats a number on its own, with a precision that follows from this value alone.
CString FehlerNumber(double value, unsigned digits) { return Formatting::format(value, digits, 6); }

// A text cut into what is left of a buffer of capacity characters.
void AppendCut(std::wstring& out, const wchar_t* text, std::size_t length, std::size_t capacity) {
  // The capacity counts the terminator, so a line ends at 499 characters and a field at 99.
  // Returning here also keeps the unsigned subtraction below from wrapping when the buffer is
  // already full.
  if (out.size() + 1 >= capacity)
    return;
  out.append(text, AmbroskCutLength(text, length, capacity - 1 - out.size()));
}

void AppendCut(std::wstring& out, const CString& text, std::size_t capacity) {
  AppendCut(out, text.GetString(), static_cast<std::size_t>(text.GetLength()), capacity);
}

}  // namespace

// Copies field by field because CObject cannot be assigned. The copy constructor runs through here
// too, so a field added to the class must be added here or copies lose it.
CRdbFehlerBerichtEintrag& CRdbFehlerBerichtEintrag::operator=(const CRdbFehlerBerichtEintrag& other) {
  if (this == &other)
    return *this;
  Nr = other.Nr;
  ErrorCode = other.ErrorCode;
  ExternalCode = other.ExternalCode;
  Value = other.Value;
  Limit = other.Limit;
  Place = other.Place;
  ExtraValue = other.ExtraValue;
  HasExtraValue = other.HasExtraValue;
  Unit = other.Unit;
  Text = other.Text;
  Mode = other.Mode;
  Instrument = other.Instrument;
  Location = other.Location;
  Channel = other.Channel;
  Parameter = other.Parameter;
  Sensor = other.Sensor;
  Group = other.Group;
  ResultCode = other.ResultCode;
  return *this;
}

// A reused line still carries its old values, channel key and extras after this call. SetData,
// SetClavis and SetExtras together overwrite all of them, so a caller that recycles lines needs
// all three.
void CRdbFehlerBerichtEintrag::Reset(unsigned nr) {
  Nr = static_cast<std::int32_t>(nr);
  ErrorCode = 0;
  ExternalCode = 0;
  Text.Empty();
}

void CRdbFehlerBerichtEintrag::SetClavis(const CString& mode, const CString& instrument, const CString& location,
                                         const CString& channel, const CString& parameter, const CString& sensor) {
  Mode = mode;
  Instrument = instrument;
  Location = location;
  Channel = channel;
  Parameter = parameter;
  Sensor = sensor;
}

void CRdbFehlerBerichtEintrag::SetData(int errorCode, int externalCode, const CString& text, float value, float limit,
                                       float place, float extraValue, bool hasExtraValue, const CString& unit) {
  ErrorCode = errorCode;
  ExternalCode = externalCode;
  Text = text;
  Value = value;
  Limit = limit;
  Place = place;
  ExtraValue = extraValue;
  HasExtraValue = hasExtraValue;
  Unit = unit;
}

void CRdbFehlerBerichtEintrag::SetExtras(int group, int resultCode) {
  Group = group;
  ResultCode = resultCode;
}

void CRdbFehlerBerichtEintrag::FehlerberichtsWerteTexte(wchar_t* valueBuffer, wchar_t* placeBuffer,
                                                        unsigned length) const {
  // The largest magnitude of the three picks one pattern. ExtraValue counts although it is not
  // printed here, so these texts show the same decimals as the fixed line.
  const std::wstring v = FehlerPattern(Formatting::abs_max({Value, Limit, ExtraValue}));
  const std::wstring p = FehlerPattern(std::fabs(Place));
  CString text;
  if (valueBuffer) {
    // The pattern is used twice in one format string, once for each of the two arguments.
    text.Format((v + L" / " + v).c_str(), static_cast<double>(Value), static_cast<double>(Limit));
    AmbroskCopyCut(valueBuffer, length, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  }
  if (placeBuffer) {
    text.Format(p.c_str(), static_cast<double>(Place));
    AmbroskCopyCut(placeBuffer, length, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  }
}

void CRdbFehlerBerichtEintrag::FehlerberichtsZeileErstellen(CString& line, const wchar_t* layout) const {
  line.Empty();
  std::wstring out;
  out.reserve(kLineBufferSize);
  if (!layout || !*layout) {
    // The patterns hold one number conversion each; every text is an
    // argument, never part of the pattern.
    const std::wstring v = FehlerPattern(Formatting::abs_max({Value, Limit, ExtraValue}));
    // The place has its own magnitude and so its own pattern, independent of the value and limit.
    const std::wstring p = FehlerPattern(std::fabs(Place));
    CString text;
    if (!HasExtraValue) {
      // The widths are minimums: a text longer than 40 characters is not cut and pushes the later
      // columns to the right. The arguments must keep the order of the conversions.
      text.Format((L"%4d %5s %-40s " + v + L"/" + v + L" %4s @" + p + L" %s %s %s %s %s").c_str(), ErrorCode, Mode,
                  Text, static_cast<double>(Value), static_cast<double>(Limit), Unit, static_cast<double>(Place),
                  Channel, Location, Instrument, Parameter, Sensor);
    } else {
      // Same columns, with the extra value in brackets between the limit and the unit.
      text.Format((L"%4d %5s %-40s " + v + L"/" + v + L" [" + v + L"] %4s @" + p + L" %s %s %s %s %s").c_str(),
                  ErrorCode, Mode, Text, static_cast<double>(Value), static_cast<double>(Limit),
                  static_cast<double>(ExtraValue), Unit, static_cast<double>(Place), Channel, Location, Instrument,
                  Parameter, Sensor);
    }
    AppendCut(out, text, kLineBufferSize);
    line = out.c_str();
    return;
  }

  const wchar_t* letter = layout;
  std::wstring separator = L"  ";
  // A first character that is neither letter nor digit becomes the separator; otherwise two spaces
  // are used and that character is already a field. With Nr 0 and ErrorCode 12, the layout ";NC"
  // gives " 1;  12". A layout of only a separator gives an empty line.
  if (!std::iswalnum(static_cast<wint_t>(*letter))) {
    separator.assign(1, *letter);
    ++letter;
  }
  std::wstring field;
  CString text;
  for (; *letter; ++letter) {
    // The test is on the text so far, not on the position, so a line does not start with a
    // separator.
    if (!out.empty())
      AppendCut(out, separator.data(), separator.size(), kLineBufferSize);
    field.clear();
    switch (*letter) {
      case L'C': text.Format(L"%4d", ErrorCode); AppendCut(field, text, kFieldBufferSize); break;
      // The subtraction is done in double, so the difference is not rounded to float first.
      case L'D': AppendCut(field, FehlerNumber(static_cast<double>(Value) - Limit, 3), kFieldBufferSize); break;
      case L'E': text.Format(L"%4d", ExternalCode); AppendCut(field, text, kFieldBufferSize); break;
      case L'L': AppendCut(field, FehlerNumber(ExtraValue, 2), kFieldBufferSize); break;
      case L'M': text.Format(L"%6s", Mode); AppendCut(field, text, kFieldBufferSize); break;
      // Nr counts from 0 and is shown from 1. The unsigned addition keeps the largest Nr from
      // overflowing a signed int.
      case L'N': text.Format(L"%2d", static_cast<int>(static_cast<unsigned>(Nr) + 1u)); AppendCut(field, text, kFieldBufferSize); break;
      case L'P': AppendCut(field, FehlerNumber(Place, 2), kFieldBufferSize); break;
      case L'S':
        text.Format(L"%s %s %s %s %s", Instrument, Parameter, Location, Channel, Sensor);
        AppendCut(field, text, kFieldBufferSize);
        break;
      case L'T': text.Format(L"%-40s", Text); AppendCut(field, text, kFieldBufferSize); break;
      case L'V':
        // Value and limit are formatted separately here, so unlike in the fixed line they need not
        // show the same decimals.
        text.Format(L"%s / %s", FehlerNumber(Value, 3), FehlerNumber(Limit, 3));
        AppendCut(field, text, kFieldBufferSize);
        break;
      default: break;  // a letter of no field adds only its separator
    }
    // The field was already cut to 99 characters, so one long text cannot use up the whole line.
    AppendCut(out, field.data(), field.size(), kLineBufferSize);
  }
  line = out.c_str();
}
