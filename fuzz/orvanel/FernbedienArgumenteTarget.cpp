// The blocks of page commands over arbitrary texts: the input is cut at
// line feeds into five argument and six key texts, and every accessor is
// asked for every index around the valid ones.
#include <framework/FrameworkCore.h>

#include <cwctype>

#include "orvanel/archive/Fernbedienung.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzFernbedienArgumente {

// Does the text start with a number as the blocks read one: blanks, a sign,
// then a digit (or, for a float, a point and a digit)?
bool StartsWithNumber(const CString& text, bool allowPoint) {
  const wchar_t* at = text.GetString();
  while (*at && std::iswspace(static_cast<wint_t>(*at)))
    ++at;
  if (*at == L'+' || *at == L'-')
    ++at;
  if (*at >= L'0' && *at <= L'9')
    return true;
  return allowPoint && at[0] == L'.' && at[1] >= L'0' && at[1] <= L'9';
}

template <class Block>
void CheckNumbers(const Block& block, int n, const CString& text, bool inRange) {
  constexpr int kIntDefault = -777;
  constexpr double kFloatDefault = -777.25;
  const int asInt = block.Int(n, kIntDefault);
  const double asFloat = block.Float(n, kFloatDefault);
  if (!inRange || !StartsWithNumber(text, false))
    Fuzz::Check(asInt == kIntDefault, "an integer read where there is none");
  if (!inRange || !StartsWithNumber(text, true))
    Fuzz::Check(asFloat == kFloatDefault, "a float read where there is none");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CString parts[11];
  int part = 0;
  FuzzSupport::ForEachLine(FuzzSupport::Latin1Text(data, size), [&](const CString& line) {
    if (part < 11)
      parts[part++] = line;
  });
  const FernbedienArgumente arguments(parts[0], parts[1], parts[2], parts[3], parts[4]);
  const FernbedienClavis keys(parts[5], parts[6], parts[7], parts[8], parts[9], parts[10]);

  // Through the command data, as a page receives them.
  const FernbedienDaten blocks{&keys, &arguments};
  FernbedienArgumente receivedArguments;
  FernbedienClavis receivedKeys;
  CFernbedienung::ArgumenteHolen(&blocks, receivedArguments, receivedKeys);

  const int count = receivedArguments.Anzahl();
  Fuzz::Check(count >= 0 && count <= 5, "argument count out of range");
  Fuzz::Check(count == 0 || !parts[count - 1].IsEmpty(), "the counted last argument is empty");
  for (int n = count + 1; n <= 5; ++n)
    Fuzz::Check(parts[n - 1].IsEmpty(), "an argument behind the counted ones");

  for (int n = -1; n <= 7; ++n) {
    const bool argumentInRange = n >= 1 && n <= 5;
    const CString& argument = receivedArguments.Text(n);
    const CString& expectedArgument = argumentInRange ? parts[n - 1] : n == 0 ? parts[0] : CString();
    Fuzz::Check(argument == expectedArgument, "an argument text differs from the one sent");
    CheckNumbers(receivedArguments, n, argumentInRange ? argument : CString(), argumentInRange);

    const bool keyInRange = n >= 1 && n <= 6;
    CheckNumbers(receivedKeys, n, keyInRange ? receivedKeys.Text(n - 1) : CString(), keyInRange);
    const CString& key = receivedKeys.Text(n);
    const bool textInRange = n >= 0 && n <= 5;
    Fuzz::Check(key == (textInRange ? parts[5 + n] : CString()), "a key text differs from the one sent");
  }
  const int fourth = receivedArguments.Int4();
  const int fifth = receivedArguments.Int5();
  Fuzz::Check(StartsWithNumber(parts[3], false) || fourth == 0, "argument 4 read where there is no number");
  Fuzz::Check(StartsWithNumber(parts[4], false) || fifth == 0, "argument 5 read where there is no number");
  return 0;
}

const Fuzz::CRegistration registration("fernbedienargumente", FuzzOne,
                                       {"\n", " ", "-", "+", ".", "e", "E", "1,5", "2.5", "99999999999", "\t"},
                                       1024);

}  // namespace FuzzFernbedienArgumente
