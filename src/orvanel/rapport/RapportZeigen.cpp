// Show lines: the four page commands that show a piece of data in a graphic
// object of a layout page, folded from recorded lines into one line and
// expanded again when the line runs.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "orvanel/rapport/Rapport.h"

namespace {

enum class Rolle { Keine, Auswahl, Hinzunehmen, Anwenden, Anzeigen, Optionen, Zeigen };

// The recorded names of each role, German and English; letter case counts.
// A Show line already folded plays a role too: it ends a pending sequence.
Rolle RolleVon(const CString& command) {
  struct Entry {
    constexpr Entry(const wchar_t* n, Rolle r) : name(n), role(r), length(std::char_traits<wchar_t>::length(n)) {}
    const wchar_t* name;
    Rolle role;
    std::size_t length;
  };
  static constexpr Entry kNames[] = {
      {L"Daten:OnGraphAuswahl", Rolle::Auswahl},       {L"Data:OnGraphSelect", Rolle::Auswahl},
      {L"GraphMod:OnHinzunehmen", Rolle::Hinzunehmen}, {L"GraphMod:OnShowIn", Rolle::Hinzunehmen},
      {L"GraphMod:OnApply", Rolle::Anwenden},          {L"GraphMod:OnOK", Rolle::Anwenden},
      {L"Daten:OnDatenAnzeigen", Rolle::Anzeigen},     {L"Data:OnDisplayData", Rolle::Anzeigen},
      {L"Daten:OnOptionen", Rolle::Optionen},          {L"Data:OnOptions", Rolle::Optionen},
  };
  // Every name starts with "D", "G" or "S", and no more than two names share
  // a length: most lines are ruled out at once, the others after at most
  // two comparisons.
  const int length = command.GetLength();
  const wchar_t first = length ? command[0] : L'\0';
  if (first == L'S') {
    const wchar_t* text = command.GetString();
    return std::wcsncmp(text, L"Show:", 5) == 0 || std::wcsncmp(text, L"ShowIfData:", 11) == 0 ? Rolle::Zeigen
                                                                                               : Rolle::Keine;
  }
  if (first != L'D' && first != L'G')
    return Rolle::Keine;
  // Compared in place: the runtime's string comparison is a slow call
  // under Wine, and every line of every Rapport read passes here.
  const wchar_t* text = command.GetString();
  for (const Entry& entry : kNames) {
    if (entry.length != static_cast<std::size_t>(length))
      continue;
    std::size_t i = 0;
    while (i < entry.length && text[i] == entry.name[i])
      ++i;
    if (i == entry.length)
      return entry.role;
  }
  return Rolle::Keine;
}

// A becomes the Show line of the sequence A, B, C, D: what Setzen with the
// key block and classifying would give, without looking up the keyword.
void MacheZeigen(CRapportBefehl& a, const CRapportBefehl& b, const CRapportBefehl& c, const CRapportBefehl& d) {
  // The name grows with A's argument #1; nothing is cut.
  a.m_Ziel = a.m_EffArgumente.m_Arg1;
  a.m_Befehl = L"Show:";
  a.m_Befehl += a.m_Ziel;
  a.m_Art = CRapportBefehl::Zeigen;
  a.m_Bedingung = 0;
  a.m_AufrufParameter.clear();
  FernbedienArgumente& args = a.m_Argumente;
  args.m_Arg1 = b.m_EffArgumente.m_Arg1;
  args.m_Arg2 = b.m_EffArgumente.m_Arg2;
  args.m_Arg3 = c.m_EffArgumente.m_Arg4;
  args.m_Arg4 = d.m_EffArgumente.m_Arg4;
  args.m_Arg5 = d.m_EffArgumente.m_Arg5;
  a.m_EffArgumente = args;
  a.m_Clavis = FernbedienClavis();
  a.m_EffClavis = d.m_EffClavis;
}

bool GleicheArgumente(const FernbedienArgumente& a, const FernbedienArgumente& b) {
  return a.m_Arg1 == b.m_Arg1 && a.m_Arg2 == b.m_Arg2 && a.m_Arg3 == b.m_Arg3 && a.m_Arg4 == b.m_Arg4 &&
         a.m_Arg5 == b.m_Arg5;
}

}  // namespace

long CRapport::Zeigen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line, int startNumber) const {
  const FernbedienArgumente& args = line.m_EffArgumente;
  const bool onlyIfData = line.m_Befehl.Left(11) == L"ShowIfData:";
  long result = 0;
  CFernbedienung::Senden(dispatcher, L"Daten:OnGraphAuswahl",
                         FernbedienArgumente(line.m_Ziel, CString(), CString(), args.m_Arg4, args.m_Arg5),
                         line.m_EffClavis, &result);
  if (result != FernbedienErgebnis::Ausgefuehrt)
    return onlyIfData ? FernbedienErgebnis::Ausgefuehrt : result;
  CFernbedienung::Senden(dispatcher, L"GraphMod:OnHinzunehmen", FernbedienArgumente(args.m_Arg1, args.m_Arg2),
                         line.m_EffClavis, &result);
  if (result != FernbedienErgebnis::Ausgefuehrt)
    return result;
  CFernbedienung::Senden(dispatcher, L"GraphMod:OnApply",
                         FernbedienArgumente(CString(), CString(), CString(), args.m_Arg3), line.m_EffClavis,
                         &result);
  if (result != FernbedienErgebnis::Ausgefuehrt)
    return result;
  CString start;
  if (startNumber != 0)
    start.Format(L"%d", startNumber);
  CFernbedienung::Senden(dispatcher, L"Daten:OnDatenAnzeigen",
                         FernbedienArgumente(line.m_Ziel, start, CString(), args.m_Arg4, args.m_Arg5),
                         line.m_EffClavis, &result);
  return result;
}

// Recorded select, add, apply and display lines become one Show line where
// the display line stood; an option line that repeats the last one appended
// is dropped. Lines that do not take part may stand between the four, and
// so come before the Show line. Lines of a sequence that stays incomplete
// keep their places, and a sequence ends at a Show line as at a new select
// line: folding what was folded and read again changes nothing, so saving
// and reading a Rapport never reorders or joins its lines.
void CRapport::Verdichten() {
  std::vector<CRapportBefehl*> folded;  // a folded line's place is emptied
  folded.reserve(m_Befehle.size());
  m_Reserve.reserve(m_Reserve.size() + m_Befehle.size());
  CRapportBefehl* a = nullptr;
  CRapportBefehl* b = nullptr;
  CRapportBefehl* c = nullptr;
  std::size_t atA = 0, atB = 0, atC = 0;
  const CRapportBefehl* lastOption = nullptr;
  auto end = [&] { a = b = c = nullptr; };
  bool emptied = false;
  for (CRapportBefehl* line : m_Befehle) {
    switch (RolleVon(line->m_Befehl)) {
      case Rolle::Optionen:
        if (lastOption && GleicheArgumente(lastOption->m_EffArgumente, line->m_EffArgumente)) {
          m_Reserve.push_back(line);
        } else {
          folded.push_back(line);
          lastOption = line;
        }
        break;
      case Rolle::Auswahl:
        end();
        a = line;
        atA = folded.size();
        folded.push_back(line);
        break;
      case Rolle::Hinzunehmen:
        if (a && !b) {
          b = line;
          atB = folded.size();
        } else {
          end();
        }
        folded.push_back(line);
        break;
      case Rolle::Anwenden:
        if (b) {
          if (c) {
            folded[atC] = nullptr;
            m_Reserve.push_back(c);
            emptied = true;
          }
          c = line;
          atC = folded.size();
        } else {
          end();
        }
        folded.push_back(line);
        break;
      case Rolle::Anzeigen:
        if (c) {
          MacheZeigen(*a, *b, *c, *line);
          folded[atA] = folded[atB] = folded[atC] = nullptr;
          emptied = true;
          folded.push_back(a);
          m_Reserve.push_back(b);
          m_Reserve.push_back(c);
          m_Reserve.push_back(line);
        } else {
          folded.push_back(line);
        }
        end();
        break;
      case Rolle::Zeigen:
        end();
        folded.push_back(line);
        break;
      case Rolle::Keine:
        folded.push_back(line);
        break;
    }
  }
  if (emptied)
    folded.erase(std::remove(folded.begin(), folded.end(), nullptr), folded.end());
  m_Befehle.swap(folded);
}
