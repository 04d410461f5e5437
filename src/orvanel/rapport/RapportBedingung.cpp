// Condition lines ("Wenn:"/"If:") and definition lines ("Def:") of a run:
// what a condition tests and which parameter a definition creates.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "dovrane/Formatting.h"
#include "fannulo/PrWin.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "undrava/TamrelStrings.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

#include "resource.h"

namespace {

const wchar_t* Wahr(bool value) { return value ? L"true" : L"false"; }

// Lets a line name a parameter with or without brackets: "[Name]" and "Name" both give "Name".
CString OhneKlammern(const CString& text) {
  CString name = text;
  name.Trim(L"[]");
  return name;
}

// The page command's combined answer; -1 without dispatcher.
long Seitenbefehl(const CCommandDispatcher* dispatcher, const wchar_t* command, const CRapportBefehl& line) {
  // Starts at 0 and not at 1, the code for executed, so a command that leaves the result untouched
  // does not make a condition true.
  long result = 0;
  CFernbedienung::Senden(dispatcher, command, line.m_EffArgumente, line.m_EffClavis, &result);
  return result;
}

// The pieces of "{A,B,"C"}" between braces and commas, quotes off both ends.
bool InMenge(const CString& value, const CString& set) {
  const int length = set.GetLength();
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    // The end of the text acts as a closing brace, so the last piece counts even when the brace is
    // missing.
    const wchar_t c = i < length ? set[i] : L'}';
    if (c != L'{' && c != L',' && c != L'}')
      continue;
    // Empty pieces are passed over, so an empty value is found only where the set holds a quoted
    // empty text. In {A,B,"C"} the pieces are cut at indexes 2, 4 and 8. Spaces belong to the
    // piece: "{A, B}" holds " B".
    if (i > start) {
      CString token = set.Mid(start, i - start);
      token.Trim(L'"');
      if (token == value)
        return true;
    }
    start = i + 1;
  }
  return false;
}

// Takes only the sign of a comparison, so the result of wcscmp fits as well as -1, 0 and 1. An
// operator not listed gives false, which a negated condition then turns into true.
bool Vergleichen(int sign, const CString& op) {
  if (op == L">")
    return sign > 0;
  if (op == L">=")
    return sign >= 0;
  if (op == L"<")
    return sign < 0;
  if (op == L"<=")
    return sign <= 0;
  return false;
}

// One floating conversion, optionally followed by plain text: anything else
// ("%s", "%n", two conversions) would read arguments that are not there.
// Width and precision stay below 100, as no value is longer than 99
// characters.
bool IstZahlFormat(const CString& format) {
  // "%6.2f mm" passes: one width digit, one precision digit, the conversion f and a tail without a
  // percent sign. The parts are read in the order in which printf expects them.
  const int length = format.GetLength();
  if (length == 0 || length > 19 || format[0] != L'%')
    return false;
  int i = 1;
  while (i < length && std::wcschr(L"-+ 0#", format[i]) != nullptr)
    ++i;
  int digits = 0;
  while (i < length && format[i] >= L'0' && format[i] <= L'9') {
    ++i;
    ++digits;
  }
  // "%100f" ends here; leading zeros do not count, as the loop above has taken them as flags.
  if (digits > 2)
    return false;
  if (i < length && format[i] == L'.') {
    ++i;
    digits = 0;
    while (i < length && format[i] >= L'0' && format[i] <= L'9') {
      ++i;
      ++digits;
    }
    // A point needs at least one digit here, so "%.f" is refused although printf would accept it.
    if (digits == 0 || digits > 2)
      return false;
  }
  // Length modifiers are refused as well, so "%lf" does not pass; a double needs none.
  if (i >= length || std::wcschr(L"eEfgG", format[i]) == nullptr)
    return false;
  // A doubled percent sign in the tail is refused too, so "%.1f%%" does not pass.
  for (++i; i < length; ++i)
    if (format[i] == L'%')
      return false;
  return true;
}

// At most 99 characters, always with a decimal point.
CString ZahlFormatieren(const CString& format, float value) {
  // The format must have passed IstZahlFormat or be a fixed one, as exactly one double is handed
  // over.
  wchar_t buffer[100];
  const int written = _snwprintf_l(buffer, 99, format.GetString(), Formatting::CNumericLocale(),
                                   static_cast<double>(value));
  // _snwprintf_l writes no terminator when the text fills all 99 places, and returns a negative
  // value when it is cut. Both cases end at index 99, the last place of the buffer; a shorter text
  // ends at its own length.
  buffer[written < 0 || written > 99 ? 99 : written] = L'\0';
  return CString(buffer);
}

// A result value truncated to an integer; one past the int range is held
// at its end, and a value that is no number counts as missing (2).
int ErgebnisCode(float value) {
  // Only NaN differs from itself. It has to go first, as it would fail both range tests and reach
  // the cast.
  if (value != value)
    return 2;
  // As a float this bound rounds to 2147483648, the first value that no longer fits. The range
  // tests are needed because casting a float outside the int range is undefined.
  if (value >= 2147483647.0f)
    return 2147483647;
  if (value <= -2147483648.0f)
    return -2147483647 - 1;
  // Truncates toward zero: 1.9 gives 1 and -1.9 gives -1.
  return static_cast<int>(value);
}

}  // namespace

// The measurement whose result counts: the focused one, else the first one.
const CMessungReferenz* CRapport::BewertungsMessung() const {
  // A result other than null also proves that m_DatenSeite and m_Wurzel are set; condition 8
  // relies on this when it asks the page for a result value.
  const CMessungReferenzSammlung* collection = m_DatenSeite ? m_DatenSeite->Messungen() : nullptr;
  if (!m_Wurzel || !collection || collection->Anzahl() == 0)
    return nullptr;
  if (const CMessungReferenz* focus = collection->FokusMessung())
    return focus;
  return collection->Messung(0);
}

bool CRapport::BedingungPruefen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line,
                                const CParameterListe& run) const {
  // The low byte picks the test and kVerneint the negation. The tests below work out the plain
  // answer in t, and the negation is applied once at the end.
  const int code = line.m_Bedingung & 0xFF;
  const bool negated = (line.m_Bedingung & CRapportBefehl::kVerneint) != 0;
  const bool trace = m_TraceLevel >= 1;
  const FernbedienArgumente& args = line.m_EffArgumente;
  const FernbedienClavis& keys = line.m_EffClavis;
  bool t = true;
  switch (code) {
    case 1: {
      // Only the run list is searched here, not the Rapport's own numeric parameters.
      t = ParameterFinden(run, OhneKlammern(args.m_Arg1)) != nullptr;
      if (trace) {
        PrWin::Output(PrWin::General, L"Bedingung Parameter \"%s\" definiert: %s\n", args.m_Arg1, Wahr(t));
        ParameterAusgeben(run, L"gesucht in: ", L"\n");
      }
      // Up to two further terms, applied strictly from left to right without precedence. With only
      // A defined, "A || B && C" is false: A || B gives true, then && C makes it false. A pair
      // with another or an empty operator changes nothing.
      const CString* pairs[2][2] = {{&args.m_Arg2, &args.m_Arg3}, {&args.m_Arg4, &args.m_Arg5}};
      for (const auto& pair : pairs) {
        const bool defined = ParameterFinden(run, OhneKlammern(*pair[1])) != nullptr;
        if (*pair[0] == L"&&") {
          t = t && defined;
          if (trace)
            PrWin::Output(PrWin::General, L"       && Parameter \"%s\" definiert: %s\n", *pair[1], Wahr(t));
        } else if (*pair[0] == L"||") {
          t = t || defined;
          if (trace)
            PrWin::Output(PrWin::General, L"       || Parameter \"%s\" definiert: %s\n", *pair[1], Wahr(t));
        }
      }
      break;
    }
    case 2:
    case 9: {
      const wchar_t* command = code == 2 ? L"Daten:DatenVorhanden" : L"Daten:DatenGrenzeNio";
      const long result = Seitenbefehl(dispatcher, command, line);
      // Every code but executed makes the condition false, so a failed page command and a plain no
      // look alike here; the trace shows the code itself.
      t = result == FernbedienErgebnis::Ausgefuehrt;
      if (trace)
        PrWin::Output(PrWin::General, L"Bedingung %s %s: %d\n", command, args.m_Arg1, static_cast<int>(result));
      break;
    }
    case 3: {
      // An opening brace turns the test into a set test, and the further terms of the line are
      // then ignored.
      if (args.m_Arg2.GetLength() > 0 && args.m_Arg2[0] == L'{') {
        t = InMenge(args.m_Arg1, args.m_Arg2);
        if (trace)
          PrWin::Output(PrWin::General, L"Bedingung %s in %s: %s\n", args.m_Arg1, args.m_Arg2, Wahr(t));
        break;
      }
      // Compares text, not numbers: "1.0" and "1" differ, and two empty arguments are equal.
      t = args.m_Arg1 == args.m_Arg2;
      if (trace)
        PrWin::Output(PrWin::General, L"Bedingung %s == %s: %s\n", args.m_Arg1, args.m_Arg2, Wahr(t));
      struct Term {
        const CString& op;
        const CString& a;
        const CString& b;
      };
      // Five arguments hold the first comparison and one further term, so the second further term
      // comes from the first three key fields. As in condition 1, the terms apply from left to
      // right.
      const Term terms[2] = {{args.m_Arg3, args.m_Arg4, args.m_Arg5}, {keys.m_Mode, keys.m_Channel, keys.m_Location}};
      for (const Term& term : terms) {
        const bool equal = term.a == term.b;
        if (term.op == L"&&")
          t = t && equal;
        else if (term.op == L"||")
          t = t || equal;
        else
          continue;
        if (trace)
          PrWin::Output(PrWin::General, L"       %s %s == %s: %s\n", term.op, term.a, term.b, Wahr(t));
      }
      break;
    }
    case 4: {
      // Reduces the word to the bare operator: "!is>=" becomes ">=". The exclamation mark is only
      // dropped here, as the negation comes from m_Bedingung.
      CString op = line.m_Ziel;
      if (op.GetLength() > 0 && op[0] == L'!')
        op = op.Mid(1);
      if (op.GetLength() >= 2 && _wcsnicmp(op.GetString(), L"is", 2) == 0)
        op = op.Mid(2);
      float a = 0.0f;
      float b = 0.0f;
      int sign = 0;
      // Numbers are compared by value only if both sides can be read as numbers; otherwise both
      // are compared as text. This matters for 10 and 9: as numbers 10 is greater, as text "10"
      // comes before "9".
      if (RapportZahlLesen(args.m_Arg1, a) && RapportZahlLesen(args.m_Arg2, b))
        sign = a > b ? 1 : (a < b ? -1 : 0);
      else
        sign = std::wcscmp(args.m_Arg1.GetString(), args.m_Arg2.GetString());
      t = Vergleichen(sign, op);
      if (trace)
        PrWin::Output(PrWin::General, L"Bedingung %s %s %s: %s\n", args.m_Arg1, op, args.m_Arg2, Wahr(t));
      break;
    }
    case 5: {
      t = Seitenbefehl(dispatcher, L"Daten:IstWunekMessung", line) == FernbedienErgebnis::Ausgefuehrt;
      if (trace)
        PrWin::Output(PrWin::General, L"Bedingung 'ist Wunek-Messung': %s\n", Wahr(t));
      break;
    }
    case 6:
    case 7: {
      const wchar_t* command = code == 6 ? L"Daten:DatenTextGleich" : L"Daten:DatenWertGleich";
      const long result = Seitenbefehl(dispatcher, command, line);
      t = result == FernbedienErgebnis::Ausgefuehrt;
      if (trace) {
        // The trace keeps different and no data apart, though both make the condition false; any
        // other code leaves the word empty.
        const wchar_t* word = result == 0   ? L"verschieden"
                              : result == 1 ? L"gleich"
                              : result == 8 ? L"keine Daten"
                                            : L"";
        PrWin::Output(PrWin::General, L"Bedingung %s %s = %s: %s\n", command, args.m_Arg1, args.m_Arg2, word);
      }
      break;
    }
    case 8: {
      // Without a measurement the condition is false, negated or not.
      const CMessungReferenz* measurement = BewertungsMessung();
      if (!measurement)
        return false;
      // The rating of the whole measurement is the starting value; a result named in the first
      // argument replaces it only if the page can deliver it.
      t = measurement->BewertungCode() == 1;
      if (!args.m_Arg1.IsEmpty()) {
        float value = 0.0f;
        // Must be exactly 1; unlike in EvalResult, nothing is truncated, so 1.5 is false here.
        if (m_DatenSeite->ErgebnisWert(args.m_Arg1, *measurement, value))
          t = value == 1.0f;
        if (trace)
          PrWin::Output(PrWin::General, L"Bedingung %s %s: %d\n", line.m_Befehl, line.m_Ziel, t ? 1 : 0);
      } else if (trace) {
        PrWin::Output(PrWin::General, L"Bedingung %s: %d\n", line.m_Befehl, t ? 1 : 0);
      }
      break;
    }
    default:
      // An unknown word runs the following line, negated or not.
      PrWin::Output(PrWin::General, L"Unknown conditional expression: %s\n", line.m_Befehl);
      return true;
  }
  // The trace lines above show the answer before the negation.
  return negated ? !t : t;
}

// The kind is compared without regard to case. Const, Var and EvalResult write to the run list,
// Num to the Rapport's own list. Var and EvalResult need m_Wurzel and a data page; without them
// they fall through to the error at the end.
long CRapport::Definieren(const CRapportBefehl& line, CParameterListe& run, CParameterListe& own) {
  const FernbedienArgumente& args = line.m_EffArgumente;
  const CString name = OhneKlammern(args.m_Arg1);
  const CString& kind = line.m_Ziel;
  const bool trace = m_TraceLevel >= 1;

  if (kind.CompareNoCase(L"Const") == 0) {
    // Without a label of its own, the constant is labelled with its name.
    CParameter parameter(name, args.m_Arg3.IsEmpty() ? name : args.m_Arg3);
    parameter.Waehlen(CParameterWert(args.m_Arg2, args.m_Arg2), true);
    ParameterAufnehmen(run, parameter, true);
    if (trace)
      PrWin::Output(PrWin::General, L"New definition: %s (%s) = %s\n", name, parameter.m_Label, args.m_Arg2);
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (kind.CompareNoCase(L"Num") == 0) {
    CParameter parameter(name, args.m_Arg3);
    parameter.ZahlAusText(args.m_Arg2);
    ParameterAufnehmen(own, parameter, true);
    if (trace)
      PrWin::Output(PrWin::General, L"New numeric parameter: %s = %s\n", name, parameter.m_ZahlText);
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (kind.CompareNoCase(L"Var") == 0 && m_Wurzel && m_DatenSeite) {
    // The type has no working default: a missing one becomes 0, which ends in ZielNichtGefunden
    // below.
    const int type = args.m_Arg4.IsEmpty() ? 0 : args.Int(4);
    const int subtype = args.m_Arg5.IsEmpty() ? 0 : args.Int(5);
    const CString& fallback = args.m_Arg3;
    CRapportBoxWerte box;
    CString value;
    bool found = false;
    if (type == 3) {
      // A box with an empty text counts as not found, so that the default in the third argument
      // can step in.
      found = m_DatenSeite->BoxFinden(3, subtype, args.m_Arg2, line.m_EffClavis, box) && !box.m_ZusatzText.IsEmpty();
      value = box.m_ZusatzText;
      if (!found && fallback.IsEmpty())
        return FernbedienErgebnis::ZielNichtGefunden;
    } else if (type == 5) {
      found = m_DatenSeite->BoxFinden(5, subtype, CString(), line.m_EffClavis, box);
      if (found) {
        // The third argument serves as number format or as default. With the value 2.5, "%.2f"
        // gives 2.50, while "n/a" is no format and the value is written with %g as 2.5.
        const CString format = IstZahlFormat(fallback) ? fallback : CString(L"%g");
        // These two subtypes deliver text, held to the same 99 characters as a formatted number.
        if (subtype == 28 || subtype == 29)
          value = (subtype == 28 ? box.m_Text1 : box.m_Text2).Left(99);
        else
          value = ZahlFormatieren(format, subtype == 27 ? box.m_Wert2 : box.m_Wert);
      } else if (fallback.IsEmpty() || fallback[0] == L'%') {
        return FernbedienErgebnis::ZielNichtGefunden;
      }
    } else {
      return FernbedienErgebnis::ZielNichtGefunden;
    }
    ParameterSetzen(run, name, found ? value : fallback);
    if (trace)
      PrWin::Output(PrWin::General, found ? L"New definition: %s = %s\n" : L"New definition: %s = %s (default)\n",
                    name, found ? value : fallback);
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (kind.CompareNoCase(L"EvalResult") == 0 && m_Wurzel && m_DatenSeite) {
    const CMessungReferenzSammlung* collection = m_DatenSeite->Messungen();
    if (collection && collection->Anzahl() > 0) {
      const CMessungReferenz* measurement = BewertungsMessung();
      // The collection was found not empty above, so null can only mean that it handed out no
      // measurement.
      if (!measurement)
        return FernbedienErgebnis::Ausfuehrungsfehler;
      int result = measurement->BewertungCode();
      if (!args.m_Arg2.IsEmpty()) {
        float value = 0.0f;
        // A named result that the page cannot deliver becomes 2, whereas condition 8 keeps the
        // overall rating in that case.
        result = m_DatenSeite->ErgebnisWert(args.m_Arg2, *measurement, value) ? ErgebnisCode(value) : 2;
      }
      CString number;
      number.Format(L"%d", result);
      CParameter parameter(name, LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS));
      // The parameter carries the code as its value and the name of the result as its text.
      parameter.Waehlen(CParameterWert(number, TamrelStrings::ResultName(result)), true);
      ParameterAufnehmen(run, parameter, true);
      if (trace)
        PrWin::Output(PrWin::General, L"New definition: %s (%s) = %s\n", name, parameter.m_Label, number);
      return FernbedienErgebnis::Ausgefuehrt;
    }
  }
  // Nothing is left to do for it during a run; without this line it would be reported as unknown.
  if (kind.CompareNoCase(L"Auto") == 0)
    return FernbedienErgebnis::Ausgefuehrt;
  // Also reached by EvalResult when there are no measurements. The line then gives two messages,
  // this one and the execution error from BefehlMelden.
  PrWin::Output(PrWin::General, L"Unknown 'define' expression: %s\n", line.m_Befehl);
  return FernbedienErgebnis::Ausfuehrungsfehler;
}
