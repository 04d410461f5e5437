// Calculation lines: counters, sums and differences on the Rapport's own
// number parameters, in 32-bit floats.
#include <framework/FrameworkCore.h>

#include "fannulo/PrWin.h"
#include "orvanel/rapport/Rapport.h"

namespace {

// An operand: empty or blanks only count as 0; false when it is no number.
bool Operand(const CString& text, float& value) {
  // The trimmed copy only decides whether the operand is empty; RapportZahlLesen gets the text as
  // it was written. Trim removes blanks but no tabs, so a lone tab is not empty here and goes to
  // the reader.
  CString trimmed = text;
  trimmed.Trim(L' ');
  value = 0.0f;
  if (trimmed.IsEmpty())
    return true;
  return RapportZahlLesen(text, value);
}

enum class Operation { Set, Add, Sub, Mul, Div, Sum, Diff, None };

// The case of the word does not matter: "add" and "ADD" both give Add. A word outside the table
// gives None, which Berechnen turns into an error result before it changes anything.
Operation OperationVon(const CString& word) {
  struct Entry {
    const wchar_t* word;
    Operation operation;
  };
  static constexpr Entry kOperations[] = {{L"Set", Operation::Set}, {L"Add", Operation::Add},
                                          {L"Sub", Operation::Sub}, {L"Mul", Operation::Mul},
                                          {L"Div", Operation::Div}, {L"Sum", Operation::Sum},
                                          {L"Diff", Operation::Diff}};
  for (const Entry& entry : kOperations)
    if (word.CompareNoCase(entry.word) == 0)
      return entry.operation;
  return Operation::None;
}

}  // namespace

long CRapport::Berechnen(const CRapportBefehl& line) {
  // Trim takes brackets off both ends, so "[Count]" and "Count" name the same parameter. The
  // search covers only the Rapport's own parameters.
  CString name = line.m_EffArgumente.m_Arg1;
  name.Trim(L"[]");
  CParameter* parameter = ParameterFinden(m_EigeneParameter, name);
  if (!parameter)
    return FernbedienErgebnis::IllegalesArgument;
  // Argument 2 is read before the operation word is looked at, so a line with a bad number and an
  // unknown word reports the bad number.
  float x = 0.0f;
  if (!Operand(line.m_EffArgumente.m_Arg2, x))
    return FernbedienErgebnis::IllegalesArgument;
  const Operation operation = OperationVon(line.m_Ziel);
  if (operation == Operation::None)
    return FernbedienErgebnis::BenanntesObjektNichtGefunden;
  // This has to stand before the switch, because Div multiplies by 1.0f / x. Negative zero
  // compares equal to 0.0f and is refused too.
  if (operation == Operation::Div && x == 0.0f)
    return FernbedienErgebnis::IllegalesArgument;
  float y = 0.0f;
  // Argument 3 is read for Sum and Diff alone; with the other operations its text is ignored, even
  // when it is no number.
  if ((operation == Operation::Sum || operation == Operation::Diff) && !Operand(line.m_EffArgumente.m_Arg3, y))
    return FernbedienErgebnis::IllegalesArgument;

  // The trace shows the value before the change.
  const bool trace = m_TraceLevel >= 1;
  const double before = parameter->m_Zahl;
  switch (operation) {
    case Operation::Set:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s := %g\n", parameter->m_WertPlatzhalter, double(x));
      parameter->ZahlSetzen(x);
      break;
    case Operation::Add:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s (%g) += %g\n", parameter->m_Name, before, double(x));
      parameter->ZahlAddieren(x);
      break;
    case Operation::Sub:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s (%g) -= %g\n", parameter->m_Name, before, double(x));
      parameter->ZahlAddieren(-x);
      break;
    case Operation::Mul:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s (%g) *= %g\n", parameter->m_Name, before, double(x));
      parameter->ZahlMultiplizieren(x);
      break;
    case Operation::Div:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s (%g) /= %g\n", parameter->m_Name, before, double(x));
      parameter->ZahlMultiplizieren(1.0f / x);
      break;
    case Operation::Sum:
    case Operation::Diff:
      if (trace)
        PrWin::Output(PrWin::General, L"Calculation: %s := %s(%g, %g)\n", parameter->m_WertPlatzhalter,
                      line.m_Ziel, double(x), double(y));
      // The old value plays no part here. Diff is argument 2 minus argument 3: 7 and 2 store 5,
      // while Sum stores 9.
      parameter->ZahlSetzen(operation == Operation::Sum ? y + x : x - y);
      break;
    // None has already returned above; the case only completes the switch.
    case Operation::None:
      break;
  }
  return FernbedienErgebnis::Ausgefuehrt;
}
