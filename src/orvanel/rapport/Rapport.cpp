/*
 * Keeps a Rapport as an ordered list of command lines with its parameters, and moves both between
 * memory and a sea. Entries are found by a name derived from the Rapport's name, with suffixes for
 * options and parameters. The object owns its commands through two lists, the active one and a
 * reserve: removed commands go to the reserve and are handed out again before new ones are
 * allocated. The editing methods identify a command by its pointer and set m_Geaendert, which
 * reading and saving clear.
 */
#include "orvanel/rapport/Rapport.h"

#include <framework/FrameworkCore.h>

#include <algorithm>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "orvanel/rapport/RapportListe.h"

IMPLEMENT_DYNAMIC(CRapport, CObject)

IRapportDatenSeite::~IRapportDatenSeite() = default;

CRapport::CRapport() = default;

// A command is in exactly one of the two lists, so each is deleted once. Code that moves a command
// must keep this so.
CRapport::~CRapport() {
  for (CRapportBefehl* command : m_Befehle)
    delete command;
  for (CRapportBefehl* command : m_Reserve)
    delete command;
}

// The mapping is one-way, so m_Name is kept beside m_SeeName: "Lauf 1: A=2" becomes "Lauf_1-_A-2",
// and both "A:1" and "A=1" give "A-1".
CString CRapport::SeeNameBilden(const CString& name) {
  CString seaName = name;
  seaName.Replace(L' ', L'_');
  seaName.Replace(L':', L'-');
  seaName.Replace(L'=', L'-');
  seaName.Replace(L'|', L'~');
  seaName.Replace(L';', L',');
  return seaName;
}

// Changes only the names in memory. Entries under the old name stay in the sea, and AusSeeLoeschen
// finds them only if it is called before the rename.
void CRapport::Umbenennen(const CString& name) {
  m_Name = name;
  m_SeeName = SeeNameBilden(name);
  m_Geaendert = true;
}

// ------------------------------------------------------------ sea

int CRapport::Lesen(CResourceSea& sea, const wchar_t* name) {
  // A null or empty name reads again under the present one.
  if (name && *name) {
    m_Name = name;
    m_SeeName = SeeNameBilden(m_Name);
  }
  // The entry name grows with the sea name; no length is cut off.
  if (CResourceEntry* options = sea.FindEntry(m_SeeName + L"-Optionen")) {
    // A value that is not stored leaves the member as it was.
    if (options->NValues() > 0)
      m_Optionen = options->GetInt(0);
    if (options->NValues() > 1)
      m_Flags = options->GetInt(1);
  }

  // The old commands go to the reserve, from which the loop below takes them again, so reading
  // again allocates only for additional lines.
  BefehleLeeren();
  int count = 0;
  CResourceList list(static_cast<const CResourceSea*>(&sea), m_SeeName.GetString());
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    // Reading sets every part of the line: no reset first.
    CRapportBefehl* command = FrischerBefehl(false);
    m_Befehle.push_back(command);
    command->Lesen(list);
    ++count;
  }
  // Runs after the counting, so the result is the number of command lines read and not necessarily
  // the length of the list.
  Verdichten();
  ParameterLesen(sea);
  m_Geaendert = false;
  return count;
}

void CRapport::Speichern(CResourceSea& sea) {
  const CString optionName = m_SeeName + L"-Optionen";
  sea.LookupSetInt(optionName.GetString(), m_Optionen, 0);
  sea.LookupSetInt(optionName.GetString(), m_Flags, 1);
  Verdichten();
  CResourceList list(&sea, m_SeeName.GetString());
  // The old lines must go first, or they would remain beside the ones written now.
  list.RemoveAll();
  for (const CRapportBefehl* command : m_Befehle)
    command->Schreiben(list);
  // Without parameters, bit 0 of m_Flags decides: with m_Flags 3 the entry is deleted, with 2 an
  // empty list is written.
  if (m_Parameter.empty() && (m_Flags & 1) != 0)
    sea.Delete((m_SeeName + L"_Params").GetString());
  else
    ParameterSpeichern(sea);
  m_Geaendert = false;
}

void CRapport::AusSeeLoeschen(CResourceSea& sea) {
  sea.Delete(m_SeeName.GetString());
  sea.Delete((m_SeeName + L"-Optionen").GetString());
  sea.Delete((m_SeeName + L"_Params").GetString());
}

void CRapport::ParameterLesen(CResourceSea& sea) {
  m_Parameter.clear();
  CResourceList params(static_cast<const CResourceSea*>(&sea), (m_SeeName + L"_Params").GetString());
  for (bool more = params.GotoHead(); more; more = params.GotoNext()) {
    CResourceEntry* line = params.GetCurrentLine();
    if (!line)
      continue;
    CParameter parameter(line->NValues() > 0 ? line->GetString(0) : CString(),
                         line->NValues() > 1 ? line->GetString(1) : CString());
    // The key uses the name as the constructor left it, without the brackets added for storing,
    // and ParameterSpeichern builds it from the same form. A name "[x]" is stored as "[[x]]" but
    // has its values under "_Param_[x]" both times.
    CResourceList values(static_cast<const CResourceSea*>(&sea),
                         (m_SeeName + L"_Param_" + parameter.m_Name).GetString());
    parameter.WerteLesen(values);
    // Chosen after the values are read, so that the choice meets the loaded list. A missing or
    // empty third value chooses nothing.
    const CString current = line->NValues() > 2 ? line->GetString(2) : CString();
    if (!current.IsEmpty())
      parameter.WaehlenNachWert(current);
    m_Parameter.push_back(parameter);
  }
}

void CRapport::ParameterSpeichern(CResourceSea& sea) const {
  CResourceList params(&sea, (m_SeeName + L"_Params").GetString());
  params.RemoveAll();
  for (const CParameter& parameter : m_Parameter) {
    CResourceEntry* line = params.AddLineTail();
    if (!line)
      break;
    // Reading takes the brackets off a name that begins with "[": such a
    // name is written in brackets so that it reads back as it is.
    const bool bracketed = parameter.m_Name.GetLength() > 0 && parameter.m_Name[0] == L'[';
    line->SetText(bracketed ? L"[" + parameter.m_Name + L"]" : parameter.m_Name, 0);
    line->SetText(parameter.m_Label, 1);
    // For a number this is its text, otherwise the value of the current choice. An empty one is
    // left out, which reading takes as no choice.
    const CString& current = parameter.Ersatzwert();
    if (!current.IsEmpty())
      line->SetText(current, 2);
    CResourceList values(&sea, (m_SeeName + L"_Param_" + parameter.m_Name).GetString());
    parameter.WerteSchreiben(values);
  }
}

// ------------------------------------------------------------ editing

// A command from the spare ones (reset) or a new one; not yet in the list.
CRapportBefehl* CRapport::FrischerBefehl(bool reset) {
  if (m_Reserve.empty())
    return new CRapportBefehl;
  CRapportBefehl* command = m_Reserve.back();
  m_Reserve.pop_back();
  if (reset)
    command->Zuruecksetzen();
  return command;
}

std::vector<CRapportBefehl*>::iterator CRapport::Position(const CRapportBefehl* command) {
  return std::find(m_Befehle.begin(), m_Befehle.end(), command);
}

CRapportBefehl* CRapport::NeuerBefehl() {
  CRapportBefehl* command = FrischerBefehl();
  m_Befehle.push_back(command);
  m_Geaendert = true;
  return command;
}

// A null or unknown pointer is not found, and the new command then goes to the end.
CRapportBefehl* CRapport::BefehlEinfuegenNach(const CRapportBefehl* after) {
  CRapportBefehl* command = FrischerBefehl();
  auto at = Position(after);
  if (at == m_Befehle.end())
    m_Befehle.push_back(command);
  else
    m_Befehle.insert(at + 1, command);
  m_Geaendert = true;
  return command;
}

CRapportBefehl* CRapport::BefehlAnfuegen(const CString& command, const FernbedienArgumente& arguments,
                                         const FernbedienClavis& keys) {
  // Recorded: only the effective copies, unclassified until read again.
  CRapportBefehl* line = FrischerBefehl();
  line->m_Befehl = command;
  line->m_EffArgumente = arguments;
  line->m_EffClavis = keys;
  m_Befehle.push_back(line);
  m_Geaendert = true;
  return line;
}

// The command is kept in the reserve, not deleted, so its pointer stays valid. FrischerBefehl
// takes from the back, so it may soon return as a different command, and callers should drop the
// pointer.
void CRapport::BefehlEntfernen(CRapportBefehl* command) {
  auto at = Position(command);
  if (at != m_Befehle.end()) {
    m_Befehle.erase(at);
    m_Reserve.push_back(command);
  }
  m_Geaendert = true;
}

bool CRapport::BefehlAnsEnde(CRapportBefehl* command) {
  auto at = Position(command);
  if (at == m_Befehle.end())
    return false;
  // The others keep their order: moving B in A B C D gives A C D B.
  std::rotate(at, at + 1, m_Befehle.end());
  m_Geaendert = true;
  return true;
}

bool CRapport::BefehlAnDenAnfang(CRapportBefehl* command) {
  auto at = Position(command);
  if (at == m_Befehle.end())
    return false;
  // The same in the other direction: moving C in A B C D gives C A B D.
  std::rotate(m_Befehle.begin(), at, at + 1);
  m_Geaendert = true;
  return true;
}

bool CRapport::BefehlAbwaerts(CRapportBefehl* command) {
  auto at = Position(command);
  // The last command has nothing to change places with; the list and m_Geaendert stay as they are.
  if (at == m_Befehle.end() || at + 1 == m_Befehle.end())
    return false;
  std::iter_swap(at, at + 1);
  m_Geaendert = true;
  return true;
}

bool CRapport::BefehlAufwaerts(CRapportBefehl* command) {
  auto at = Position(command);
  if (at == m_Befehle.end() || at == m_Befehle.begin())
    return false;
  // Only the pointers change places, so pointers to commands held elsewhere still refer to the
  // same ones.
  std::iter_swap(at, at - 1);
  m_Geaendert = true;
  return true;
}

// The pointers are copied to the reserve before the list is cleared, or the commands would have no
// owner. m_Geaendert is left to the caller.
void CRapport::BefehleLeeren() {
  m_Reserve.insert(m_Reserve.end(), m_Befehle.begin(), m_Befehle.end());
  m_Befehle.clear();
}
