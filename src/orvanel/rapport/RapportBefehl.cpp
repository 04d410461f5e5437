/*
 * Turns the eleven stored fields of a Rapport line into a command object and back, and substitutes
 * parameters in it. Lesen and the Setzen overloads fill the texts and finish with Klassifizieren,
 * which derives kind, target, call parameters and condition code from the command text.
 * ParameterEinsetzen, UeberallErsetzen and OrtAufloesen then change the effective copies, while
 * the texts as written stay untouched. Schreiben stores the command text with the effective
 * values, so whatever was substituted before it is what gets saved. Code that assigns m_Befehl
 * directly has to call Klassifizieren itself.
 */
#include "orvanel/rapport/RapportBefehl.h"

#include <framework/FrameworkCore.h>

#include <array>
#include <cwchar>
#include <string>
#include <utility>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"

IMPLEMENT_DYNAMIC(CRapportBefehl, CObject)

namespace {

// Channel and Sensor share one field of a stored line, joined by this.
constexpr wchar_t kMittelpunkt = L'\u00B7';

// The length is worked out at compile time, so matching a line against the table measures no
// keyword again.
struct Schluesselwort {
  constexpr Schluesselwort(const wchar_t* w, int k, bool exact)
      : word(w), kind(k), exactCase(exact), length(std::char_traits<wchar_t>::length(w)) {}
  const wchar_t* word;
  int kind;
  bool exactCase;
  std::size_t length;
};

// In this order; a later match replaces an earlier one.
constexpr Schluesselwort kSchluesselwoerter[] = {
    {L"//", CRapportBefehl::Kommentar, true},      {L"Stdout:", CRapportBefehl::Ausgabe, true},
    {L"Show:", CRapportBefehl::Zeigen, true},      {L"ShowIfData:", CRapportBefehl::Zeigen, true},
    {L"Call:", CRapportBefehl::Aufruf, true},      {L"Wenn:", CRapportBefehl::Bedingung, false},
    {L"If:", CRapportBefehl::Bedingung, false},    {L"Sonst:", CRapportBefehl::Sonst, false},
    {L"Else:", CRapportBefehl::Sonst, false},      {L"Def:", CRapportBefehl::Definition, true},
    {L"Return", CRapportBefehl::Rueckkehr, false}, {L"Goto:", CRapportBefehl::Sprung, false},
    {L"Label:", CRapportBefehl::Marke, false},     {L"Calc:", CRapportBefehl::Berechnung, false},
};

// Folds A to Z and nothing else; an umlaut has to match exactly.
wchar_t Klein(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c; }

// Every line of every Rapport passes here when it is read: compared in
// place, as the runtime's string functions are slow calls under Wine. The
// keywords are plain ASCII, so "any case" is ASCII case.
bool StartsWith(const CString& text, const Schluesselwort& keyword) {
  // Keeps the loop below inside the text: "If" is shorter than "If:" and is rejected here.
  if (static_cast<std::size_t>(text.GetLength()) < keyword.length)
    return false;
  const wchar_t* t = text.GetString();
  for (std::size_t i = 0; i < keyword.length; ++i) {
    const wchar_t a = t[i];
    const wchar_t b = keyword.word[i];
    // Folding is tried just for characters that differ: "IF:" matches "If:", but "CALL:" does not
    // match "Call:", whose row asks for exact case.
    if (a != b && (keyword.exactCase || Klein(a) != Klein(b)))
      return false;
  }
  return true;
}

// A field of exactly one character c.
bool Ist(const CString& text, wchar_t c) { return text.GetLength() == 1 && text[0] == c; }

// German and English spellings share a code. The comparison operators share code 4 as well, so
// whoever evaluates it has to look at the word itself to tell "<" from ">=".
struct Bedingungswort {
  const wchar_t* word;
  int code;
};

// Later rows win when several match.
constexpr Bedingungswort kBedingungswoerter[] = {
    {L"Definiert", 1},        {L"Def", 1},
    {L"Daten", 2},            {L"Data", 2},
    {L"IstGleich", 3},        {L"IsEqual", 3},
    {L"==", 3},               {L"=", 3},
    {L"<", 4},                {L"<=", 4},
    {L">", 4},                {L">=", 4},
    {L"is<", 4},              {L"is<=", 4},
    {L"is>", 4},              {L"is>=", 4},
    {L"IstWunekMessung", 5},  {L"IsWunekMeasurement", 5},
    {L"DatenTextGleich", 6},  {L"DataTextEquals", 6},
    {L"DatenWertGleich", 7},  {L"DataValueEquals", 7},
    {L"BewertungIO", 8},      {L"TestResultOK", 8},
    {L"DatenGrenzeNio", 9},   {L"DataLimitNok", 9},
};

// A stored field of exactly "," or one blank stands for an empty one. The
// text is copied into the field's own buffer, which a reused command
// already holds.
void FeldLesen(CResourceEntry* line, std::size_t index, CString& field) {
  // A missing line or an index past its end gives null and so an empty field. Short lines are
  // therefore valid, and a reused command keeps no text from the line before.
  const wchar_t* text = line && index < line->NValues() ? line->EintragText(index) : nullptr;
  if (!text || ((text[0] == L',' || text[0] == L' ') && text[1] == L'\0'))
    field.Empty();
  else
    field = text;
}

void ReplaceIn(CString& field, const CString& placeholder, const CString& value) {
  // Most fields hold no placeholder at all: look before replacing.
  if (!field.IsEmpty() && field.Find(placeholder.GetString()) >= 0)
    field.Replace(placeholder.GetString(), value.GetString());
}

}  // namespace

// The base is default-constructed and the members get their initial values first, so the
// assignment works on a complete object.
CRapportBefehl::CRapportBefehl(const CRapportBefehl& other) : CObject() { *this = other; }

// Copies member by member, so a new member has to be added here or copies lose it. The derived
// values are copied rather than recomputed: m_Ziel may already hold substituted text, which
// Klassifizieren would overwrite.
CRapportBefehl& CRapportBefehl::operator=(const CRapportBefehl& other) {
  if (&other == this)
    return *this;
  m_Art = other.m_Art;
  m_Befehl = other.m_Befehl;
  m_Ziel = other.m_Ziel;
  m_Argumente = other.m_Argumente;
  m_EffArgumente = other.m_EffArgumente;
  m_Clavis = other.m_Clavis;
  m_EffClavis = other.m_EffClavis;
  m_AufrufParameter = other.m_AufrufParameter;
  m_Bedingung = other.m_Bedingung;
  return *this;
}

CRapportBefehl::~CRapportBefehl() = default;

void CRapportBefehl::Lesen(CResourceList& cursor) {
  CResourceEntry* line = cursor.GetCurrentLine();
  // Every field goes straight into its member: reading a whole sea makes no
  // copies beyond the effective ones.
  FeldLesen(line, 0, m_Befehl);
  const int length = m_Befehl.GetLength();
  // The keyword table knows these words with a colon only, so a bare "Else" is completed to
  // "Else:" and would otherwise count as a page command. The comparison is exact: "else" without a
  // colon stays as it is.
  if ((length == 4 || length == 5) && (m_Befehl == L"Else" || m_Befehl == L"Sonst"))
    m_Befehl += L":";
  FeldLesen(line, 1, m_Argumente.m_Arg1);
  FeldLesen(line, 2, m_Argumente.m_Arg2);
  FeldLesen(line, 3, m_Argumente.m_Arg3);
  FeldLesen(line, 4, m_Argumente.m_Arg4);
  FeldLesen(line, 5, m_Argumente.m_Arg5);
  // "0" is how an empty argument #4 or #5 is stored before a later field.
  if (Ist(m_Argumente.m_Arg4, L'0'))
    m_Argumente.m_Arg4.Empty();
  // Just the single character counts, so "00" remains an argument. Arguments 1 to 3 keep a "0".
  if (Ist(m_Argumente.m_Arg5, L'0'))
    m_Argumente.m_Arg5.Empty();
  // Copied after the zeros are removed, so that the effective arguments start from the cleaned
  // texts.
  m_EffArgumente = m_Argumente;

  // Part by part by name: the block's order is not the line's.
  FeldLesen(line, 6, m_Clavis.m_Mode);
  FeldLesen(line, 7, m_Clavis.m_Channel);
  // The Sensor has no field of its own; without this a reused command would keep the previous
  // line's Sensor.
  m_Clavis.m_Sensor.Empty();
  const int dot = m_Clavis.m_Channel.Find(kMittelpunkt);
  // At least one character must precede the dot: "A·B" gives Channel "A" and Sensor "B", while
  // "·B" stays whole in the Channel. The Sensor is taken first because the next step cuts the
  // Channel.
  if (dot >= 1) {
    m_Clavis.m_Sensor = m_Clavis.m_Channel.Mid(dot + 1);
    m_Clavis.m_Channel = m_Clavis.m_Channel.Left(dot);
  }
  FeldLesen(line, 8, m_Clavis.m_Location);
  FeldLesen(line, 9, m_Clavis.m_Instrument);
  FeldLesen(line, 10, m_Clavis.m_Parameter);
  m_EffClavis = m_Clavis;
  Klassifizieren();
}

// Reverses Lesen: empty fields after the last filled one are dropped, empty ones before it get a
// filler. "Show:" with just argument 2 set to "x" becomes "Show:", ",", "x"; if a key follows,
// empty arguments 4 and 5 are stored as "0".
void CRapportBefehl::Schreiben(CResourceList& list) const {
  CString fields[11];
  fields[0] = m_Befehl;
  fields[1] = m_EffArgumente.m_Arg1;
  fields[2] = m_EffArgumente.m_Arg2;
  fields[3] = m_EffArgumente.m_Arg3;
  fields[4] = m_EffArgumente.m_Arg4;
  fields[5] = m_EffArgumente.m_Arg5;
  fields[6] = m_EffClavis.m_Mode;
  fields[7] = m_EffClavis.m_Channel;
  if (!m_EffClavis.m_Sensor.IsEmpty()) {
    fields[7] += kMittelpunkt;
    fields[7] += m_EffClavis.m_Sensor;
  }
  fields[8] = m_EffClavis.m_Location;
  fields[9] = m_EffClavis.m_Instrument;
  fields[10] = m_EffClavis.m_Parameter;

  // Stays 0 when the arguments and keys are all empty, and then the command text is written alone.
  int last = 0;
  for (int i = 1; i <= 10; ++i)
    if (!fields[i].IsEmpty())
      last = i;
  for (int i = 1; i <= last; ++i)
    if (fields[i].IsEmpty())
      fields[i] = (i == 4 || i == 5) ? L"0" : L",";

  // Without a new line the command is dropped silently; the caller gets no result to check.
  CResourceEntry* line = list.AddLineTail();
  if (!line)
    return;
  for (int i = 0; i <= last; ++i)
    line->SetText(fields[i], static_cast<std::size_t>(i));
}

// Recomputes everything derived from the command text. Running it again after ParameterEinsetzen
// discards the substitutions made in m_Ziel, since the target is cut from m_Befehl anew.
void CRapportBefehl::Klassifizieren() {
  // Kept when no keyword matches: "Layouts:OnWipe" is a page command with the target "OnWipe".
  m_Art = Seitenbefehl;
  for (const Schluesselwort& keyword : kSchluesselwoerter)
    if (StartsWith(m_Befehl, keyword))
      m_Art = keyword.kind;

  // The first colon separates, so "Call:A:B" has the target "A:B". No colon, or one at the very
  // start, leaves the target empty.
  const int colon = m_Befehl.Find(L':');
  // Copied into the target's own buffer, zero characters and all.
  if (colon >= 1) {
    m_Ziel = m_Befehl;
    m_Ziel.Delete(0, colon + 1);
  } else {
    m_Ziel.Empty();
  }

  // Emptied for every kind, so that a command changed from a call to something else keeps no
  // parameters. The list is parsed from the argument as written, not from the effective one.
  m_AufrufParameter.clear();
  if (m_Art == Aufruf)
    ParameterDefinitionLesen(m_Argumente.m_Arg1, m_AufrufParameter, false);
  m_Bedingung = m_Art == Bedingung ? BedingungKlassifizieren(m_Ziel) : 0;
}

// Compares the whole word in any ASCII case. "!Daten" gives 2 + 256 = 258, an unknown word 0, and
// an unknown word after "!" 256. One "!" is taken off, no more.
int CRapportBefehl::BedingungKlassifizieren(const CString& word) {
  const bool negated = word.GetLength() > 0 && word[0] == L'!';
  const wchar_t* plain = word.GetString() + (negated ? 1 : 0);
  // Cannot go below zero, because a negated word has at least one character.
  const std::size_t length = static_cast<std::size_t>(word.GetLength()) - (negated ? 1 : 0);
  int code = 0;
  for (const Bedingungswort& candidate : kBedingungswoerter) {
    const std::size_t n = std::char_traits<wchar_t>::length(candidate.word);
    // Equal length is required, so "<" does not match "<=", and the loop below stays inside the
    // word.
    if (n != length)
      continue;
    std::size_t i = 0;
    while (i < n && Klein(plain[i]) == Klein(candidate.word[i]))
      ++i;
    if (i == n)
      code = candidate.code;
  }
  return code + (negated ? kVerneint : 0);
}

// Written and effective texts become the same. Channel and Sensor arrive separately, and a dot
// inside the Channel is not split here.
void CRapportBefehl::Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
                            const CString& arg4, const CString& arg5, const CString& mode, const CString& channel,
                            const CString& location, const CString& instrument, const CString& parameter,
                            const CString& sensor) {
  m_Befehl = command;
  m_Argumente = FernbedienArgumente(arg1, arg2, arg3, arg4, arg5);
  m_EffArgumente = m_Argumente;
  m_Clavis.m_Mode = mode;
  m_Clavis.m_Channel = channel;
  m_Clavis.m_Location = location;
  m_Clavis.m_Instrument = instrument;
  m_Clavis.m_Parameter = parameter;
  m_Clavis.m_Sensor = sensor;
  m_EffClavis = m_Clavis;
  Klassifizieren();
}

void CRapportBefehl::Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
                            const CString& arg4, const CString& arg5) {
  Setzen(command, arg1, arg2, arg3, arg4, arg5, FernbedienClavis());
}

// Unlike the overload with single key texts, this one puts the keys into the effective block and
// leaves the written one empty.
void CRapportBefehl::Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
                            const CString& arg4, const CString& arg5, const FernbedienClavis& keys) {
  m_Befehl = command;
  m_Argumente = FernbedienArgumente(arg1, arg2, arg3, arg4, arg5);
  m_EffArgumente = m_Argumente;
  m_Clavis = FernbedienClavis();
  m_EffClavis = keys;
  Klassifizieren();
}

// Arguments 4 and 5 and the keys are emptied too; nothing of the former command survives.
void CRapportBefehl::Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3) {
  Setzen(command, arg1, arg2, arg3, CString(), CString());
}

void CRapportBefehl::Setzen(const CString& command, const CString& arg1) {
  Setzen(command, arg1, CString(), CString(), CString(), CString());
}

// Restores the state of a newly constructed command, derived values included, so Klassifizieren is
// not needed afterwards.
void CRapportBefehl::Zuruecksetzen() {
  m_Art = Seitenbefehl;
  m_Befehl.Empty();
  m_Ziel.Empty();
  m_Argumente = FernbedienArgumente();
  m_EffArgumente = FernbedienArgumente();
  m_Clavis = FernbedienClavis();
  m_EffClavis = FernbedienClavis();
  m_AufrufParameter.clear();
  m_Bedingung = 0;
}

// The texts that substitution and the editor's replacing change.
std::array<CString*, 12> CRapportBefehl::ErsetzbareFelder() {
  // Target, five arguments and six keys. The pointers lead into this object and must not outlive
  // it. m_Befehl is missing, so a replaced target does not reach the line Schreiben stores.
  return {&m_Ziel,
          &m_EffArgumente.m_Arg1,
          &m_EffArgumente.m_Arg2,
          &m_EffArgumente.m_Arg3,
          &m_EffArgumente.m_Arg4,
          &m_EffArgumente.m_Arg5,
          &m_EffClavis.m_Mode,
          &m_EffClavis.m_Channel,
          &m_EffClavis.m_Location,
          &m_EffClavis.m_Instrument,
          &m_EffClavis.m_Parameter,
          &m_EffClavis.m_Sensor};
}

// Each placeholder in one left-to-right pass per parameter, in list order:
// a value holding its own placeholder does not loop, one holding a later
// parameter's placeholder is replaced again by that parameter. The command
// text stays as written.
void CRapportBefehl::ParameterEinsetzen(const CParameterListe& parameters) {
  // In these kinds the first argument keeps its placeholders; for a call it is the parameter list
  // that Klassifizieren has parsed. The other eleven fields are substituted.
  const bool keepFirst = m_Art == Aufruf || m_Art == Definition || m_Art == Berechnung;
  const auto fields = ErsetzbareFelder();
  for (const CParameter& parameter : parameters) {
    for (CString* field : fields) {
      if (keepFirst && field == &m_EffArgumente.m_Arg1)
        continue;
      // The order matters: a value that contains the same parameter's label or text placeholder is
      // replaced again by the next two steps.
      ReplaceIn(*field, parameter.m_WertPlatzhalter, parameter.Ersatzwert());
      ReplaceIn(*field, parameter.m_LabelPlatzhalter, parameter.m_Label);
      ReplaceIn(*field, parameter.m_TextPlatzhalter, parameter.Ersatztext());
    }
  }
}

void CRapportBefehl::UeberallErsetzen(const CString& text, const CString& replacement) {
  // An empty search text has no meaningful match and changes nothing.
  if (text.IsEmpty())
    return;
  // No field is held back here, so the first argument of a call or definition is replaced as well.
  const auto fields = ErsetzbareFelder();
  for (CString* field : fields)
    ReplaceIn(*field, text, replacement);
}

// "Location(Channel,Sensor)" in the Channel key, then "Channel·Sensor".
void CRapportBefehl::OrtAufloesen() {
  CString& channel = m_EffClavis.m_Channel;
  const int open = channel.Find(L'(');
  // A Location has to stand before the bracket, and "(", "," and ")" must follow in this order;
  // otherwise the Channel is left alone.
  if (open >= 1) {
    const int comma = channel.Find(L',', open + 1);
    const int close = comma >= 0 ? channel.Find(L')', comma + 1) : -1;
    if (close >= 0) {
      // With "Loc(Ch,Se)" the positions are 3, 6 and 9, giving "Loc", "Ch" and "Se". The pieces
      // are copied out before the Channel, which is the source of all three, is overwritten. Text
      // after the closing bracket is dropped.
      CString location = channel.Left(open);
      CString inner = channel.Mid(open + 1, comma - open - 1);
      m_EffClavis.m_Sensor = channel.Mid(comma + 1, close - comma - 1);
      m_EffClavis.m_Location = location.Trim(L' ');
      channel = inner.Trim(L' ');
    }
  }
  // Lesen has already split a stored dot; this catches one that came in through a substituted
  // value or through Setzen.
  const int dot = channel.Find(kMittelpunkt);
  if (dot >= 1) {
    m_EffClavis.m_Sensor = channel.Mid(dot + 1);
    channel = channel.Left(dot);
  }
}
