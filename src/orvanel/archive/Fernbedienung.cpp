#include "orvanel/archive/Fernbedienung.h"

#include <cadrimo/CommandDispatcher.h>
#include <dovrane/Formatting.h>

#include <climits>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

// The text every out-of-range index gets; never written.
const CString& FernbedienLeererText() {
  static const CString empty;
  return empty;
}

const wchar_t* FernbedienNachLeerzeichen(const wchar_t* at) {
  while (*at && std::iswspace(static_cast<wint_t>(*at)))
    ++at;
  return at;
}

bool FernbedienIstZiffer(wchar_t c) { return c >= L'0' && c <= L'9'; }

// As "%d" reads: blanks, a sign, decimal digits. A number out of the int
// range is held at its end rather than wrapped.
bool FernbedienIntLesen(const CString& text, int& value) {
  const wchar_t* at = FernbedienNachLeerzeichen(text.GetString());
  const wchar_t* digits = at + ((*at == L'+' || *at == L'-') ? 1 : 0);
  if (!FernbedienIstZiffer(*digits))
    return false;
  long long magnitude = 0;
  for (; FernbedienIstZiffer(*digits); ++digits)
    if (magnitude <= static_cast<long long>(INT_MAX) + 1)
      magnitude = magnitude * 10 + (*digits - L'0');
  const long long signedValue = *at == L'-' ? -magnitude : magnitude;
  value = signedValue > INT_MAX ? INT_MAX : signedValue < INT_MIN ? INT_MIN : static_cast<int>(signedValue);
  return true;
}

// As "%f" reads in the "C" locale: blanks, a sign, digits with one decimal
// point and an exponent. Only that part of the text goes to the C runtime,
// so neither the process's locale nor its readings of "inf" or hexadecimal
// numbers change what a macro means.
bool FernbedienFloatLesen(const CString& text, double& value) {
  const wchar_t* start = FernbedienNachLeerzeichen(text.GetString());
  const wchar_t* at = start + ((*start == L'+' || *start == L'-') ? 1 : 0);
  const wchar_t* mantissa = at;
  while (FernbedienIstZiffer(*at))
    ++at;
  bool anyDigit = at != mantissa;
  if (*at == L'.') {
    const wchar_t* fraction = ++at;
    while (FernbedienIstZiffer(*at))
      ++at;
    anyDigit = anyDigit || at != fraction;
  }
  if (!anyDigit)
    return false;
  if (*at == L'e' || *at == L'E') {
    const wchar_t* exponent = at + 1;
    if (*exponent == L'+' || *exponent == L'-')
      ++exponent;
    if (FernbedienIstZiffer(*exponent)) {
      at = exponent;
      while (FernbedienIstZiffer(*at))
        ++at;
    }
  }
  const std::wstring number(start, at);
  value = _wtof_l(number.c_str(), Formatting::CNumericLocale());
  return true;
}

}  // namespace

// ---- argument block

FernbedienArgumente::FernbedienArgumente(const CString& arg1, const CString& arg2, const CString& arg3,
                                         const CString& arg4, const CString& arg5)
    : m_Arg1(arg1), m_Arg2(arg2), m_Arg3(arg3), m_Arg4(arg4), m_Arg5(arg5) {}

FernbedienArgumente::FernbedienArgumente(const FernbedienArgumente& other) = default;
FernbedienArgumente& FernbedienArgumente::operator=(const FernbedienArgumente& other) = default;
FernbedienArgumente::~FernbedienArgumente() = default;

int FernbedienArgumente::Int(int n, int defaultValue) const {
  int value = 0;
  return n >= 1 && n <= 5 && FernbedienIntLesen(Text(n), value) ? value : defaultValue;
}

double FernbedienArgumente::Float(int n, double defaultValue) const {
  double value = 0.0;
  return n >= 1 && n <= 5 && FernbedienFloatLesen(Text(n), value) ? value : defaultValue;
}

int FernbedienArgumente::Int4() const { return Int(4, 0); }

int FernbedienArgumente::Int5() const { return Int(5, 0); }

int FernbedienArgumente::Anzahl() const {
  for (int n = 5; n >= 1; --n)
    if (!Text(n).IsEmpty())
      return n;
  return 0;
}

const CString& FernbedienArgumente::Text(int n) const {
  switch (n) {
    case 0:
    case 1:
      return m_Arg1;
    case 2:
      return m_Arg2;
    case 3:
      return m_Arg3;
    case 4:
      return m_Arg4;
    case 5:
      return m_Arg5;
    default:
      return FernbedienLeererText();
  }
}

// ---- key block

FernbedienClavis::FernbedienClavis(const CString& mode, const CString& channel, const CString& location,
                                   const CString& instrument, const CString& parameter, const CString& sensor)
    : m_Mode(mode), m_Channel(channel), m_Location(location), m_Instrument(instrument), m_Parameter(parameter),
      m_Sensor(sensor) {}

FernbedienClavis::FernbedienClavis(const FernbedienClavis& other) = default;
FernbedienClavis& FernbedienClavis::operator=(const FernbedienClavis& other) = default;
FernbedienClavis::~FernbedienClavis() = default;

int FernbedienClavis::Int(int n, int defaultValue) const {
  int value = 0;
  return n >= 1 && n <= 6 && FernbedienIntLesen(Text(n - 1), value) ? value : defaultValue;
}

double FernbedienClavis::Float(int n, double defaultValue) const {
  double value = 0.0;
  return n >= 1 && n <= 6 && FernbedienFloatLesen(Text(n - 1), value) ? value : defaultValue;
}

const CString& FernbedienClavis::Text(int i) const {
  switch (i) {
    case 0:
      return m_Mode;
    case 1:
      return m_Channel;
    case 2:
      return m_Location;
    case 3:
      return m_Instrument;
    case 4:
      return m_Parameter;
    case 5:
      return m_Sensor;
    default:
      return FernbedienLeererText();
  }
}

// ---- sending and unpacking

CFernbedienung::~CFernbedienung() = default;

void CFernbedienung::Senden(const CCommandDispatcher* dispatcher, const wchar_t* command,
                            FernbedienArgumente arguments, FernbedienClavis keys, long* result) {
  long answer = -1;
  if (dispatcher) {
    const FernbedienDaten data{&keys, &arguments};
    answer = dispatcher->ProcessCommand(kFernbedienen, 0, &data, command);
  }
  if (result)
    *result = answer;
}

void CFernbedienung::TutEtwasMelden(const CCommandDispatcher* dispatcher, const CString& command,
                                    const FernbedienArgumente* arguments, const FernbedienClavis* keys) {
  if (!dispatcher)
    return;
  const FernbedienDaten data{keys, arguments};
  dispatcher->ProcessCommand(kTutEtwas, 0, &data, command.GetString());
}

void CFernbedienung::ArgumenteHolen(const void* data, FernbedienArgumente& arguments, FernbedienClavis& keys) {
  const auto* blocks = static_cast<const FernbedienDaten*>(data);
  arguments = blocks && blocks->arguments ? *blocks->arguments : FernbedienArgumente();
  keys = blocks && blocks->keys ? *blocks->keys : FernbedienClavis();
}
