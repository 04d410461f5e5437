// The pasted lists of the serial-number and defect-code queries: the input's
// first byte chooses the separators and the combination of the codes, the
// rest is the text (bytes below 0xF0 as characters, 0xF0 and up take the
// next two bytes as one UTF-16 unit). No item is empty, holds a separator
// or blanks at its ends; any apostrophe is refused; an accepted statement
// holds every item in list order, its quotes balanced, within the limit.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "orvanel/db/DirectQueryLists.h"

namespace FuzzDirectLists {

using namespace DirectQueryLists;

// An escape byte with fewer than two bytes behind it adds nothing, and the loop goes on with the
// next byte: F0 41 at the end of the input gives just "A".
CString Text(const std::uint8_t* data, std::size_t size) {
  CString text;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 0xF0) {
      text += static_cast<wchar_t>(data[i]);
    } else if (i + 2 < size) {
      // The low byte comes first: F0 AC 20 gives 0xAC | 0x20 << 8 = 0x20AC, the euro sign.
      const wchar_t unit = static_cast<wchar_t>(data[i + 1] | (data[i + 2] << 8));
      if (unit)
        text += unit;
      // Passes the two bytes of the unit; the loop's own step passes the escape byte.
      i += 2;
    }
  }
  return text;
}

// Only parity is tested, so a doubled quote inside a literal adds two and leaves the result alone.
bool Balanced(const CString& sql) {
  int quotes = 0;
  for (int i = 0; i < sql.GetLength(); ++i)
    quotes += sql[i] == L'\'';
  return quotes % 2 == 0;
}

void CheckSerials(const CString& text, bool wide) {
  const CStatement statement = BuildSerialStatement(text, wide, L"DSQD20240515101500", L"TirrSelec20240515101500");
  const bool apostrophe = text.Find(L'\'') >= 0;
  // Comparing the two truth values catches both a missed apostrophe and a refusal without one.
  Fuzz::Check((statement.outcome == Outcome::Apostrophe) == apostrophe, "an apostrophe not refused, or refused wrongly");
  if (apostrophe) {
    Fuzz::Check(statement.sql.IsEmpty(), "a statement built over an apostrophe");
    return;
  }
  // The wide form also splits at blanks and plus signs, so only there may no item hold one inside.
  const wchar_t* separators = wide ? L",;\t\r\n +" : L",;\t\r\n";
  for (const CString& item : statement.serials) {
    Fuzz::Check(!item.IsEmpty(), "an empty serial number");
    Fuzz::Check(item.FindOneOf(separators) < 0, "a serial number holds a separator");
    // Indexing the first and last character needs a non-empty item, hence the emptiness check
    // before it.
    Fuzz::Check(!iswspace(item[0]) && !iswspace(item[item.GetLength() - 1]), "a serial number not trimmed");
  }
  Fuzz::Check(statement.count == SerialCount(statement.serials), "the count is not the list's");
  // The limit itself is already refused: a count equal to kTextLimit belongs here, one less must
  // be built.
  if (statement.outcome == Outcome::TooManySerials) {
    Fuzz::Check(statement.count >= kTextLimit && statement.sql.IsEmpty(), "refused within the limit");
    return;
  }
  Fuzz::Check(statement.outcome == Outcome::Built, "a serial list neither built nor refused");
  Fuzz::Check(statement.count < kTextLimit, "built beyond the limit");
  Fuzz::Check(Balanced(statement.sql), "the statement's quotes are not balanced");
  // Each search starts behind the previous match, so a serial number listed twice must also stand
  // twice in the statement. A missing one gives -1, which is below any start.
  int at = 0;
  for (const CString& item : statement.serials) {
    const int found = statement.sql.Find(Literal(item), at);
    Fuzz::Check(found >= at, "a serial number missing or out of order");
    at = found + Literal(item).GetLength();
  }
}

void CheckDefects(const CString& text, Combination combination) {
  const CStatement statement =
      BuildDefectStatement(text, combination, L"DSQD20240515101500", L"TirrSelec20240515101500");
  const bool apostrophe = text.Find(L'\'') >= 0;
  Fuzz::Check((statement.outcome == Outcome::Apostrophe) == apostrophe, "an apostrophe not refused, or refused wrongly");
  if (apostrophe)
    return;
  // Checked before the outcome is looked at, so the codes kept in a refused statement must be
  // positive too.
  for (long code : statement.codes)
    Fuzz::Check(code > 0, "a code of 0 or below kept");
  Fuzz::Check(statement.codes == ParseDefectCodes(text), "the codes are not the list's");
  if (statement.outcome == Outcome::NoCodes) {
    Fuzz::Check(statement.codes.empty(), "codes kept and still refused as none");
    return;
  }
  Fuzz::Check(!statement.codes.empty(), "built without a code");
  Fuzz::Check(statement.count == DefectCount(statement.codes), "the count is not the list's");
  if (statement.outcome == Outcome::TooManyCodes) {
    Fuzz::Check(statement.count >= kTextLimit && statement.sql.IsEmpty(), "refused within the limit");
    return;
  }
  Fuzz::Check(statement.outcome == Outcome::Built && statement.count < kTextLimit, "built beyond the limit");
  Fuzz::Check(Balanced(statement.sql), "the statement's quotes are not balanced");
  int at = 0;
  for (long code : statement.codes) {
    CString literal;
    // The closing quote belongs to the pattern: without it code 12 would also be found in '123'.
    literal.Format(L"= '%ld'", code);
    const int found = statement.sql.Find(literal, at);
    Fuzz::Check(found >= at, "a code missing or out of order");
    at = found + literal.GetLength();
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // The options byte must exist before it is read; an input of that byte alone still tests the
  // empty text.
  if (size == 0)
    return 0;
  const CString text = Text(data + 1, size - 1);
  CheckSerials(text, (data[0] & 1) != 0);
  // Bits 1 and 2 give a value from 0 to 3, independent of bit 0: a first byte of 5 means wide
  // separators and combination 2.
  CheckDefects(text, static_cast<Combination>((data[0] >> 1) & 3));
  return 0;
}

// Among the words offered to the fuzzer, 99999999999 exceeds a 32-bit long and -3 is a number that
// may not be kept as a code.
const Fuzz::CRegistration registration("directlists", FuzzOne, {",", ";", "+", " ", "\r\n", "'", "99999999999", "-3",
                                                                 "7b"});

}  // namespace FuzzDirectLists
