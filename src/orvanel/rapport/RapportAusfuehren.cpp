// Running a Rapport: the walk over its lines with conditions, jumps and
// calls, the page commands sent to the module's pages, and the messages that
// tell the user why a line failed.
#include <framework/FrameworkCore.h>

#include "fannulo/PrWin.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportListe.h"
#include "sivrane/Dialog3d.h"

namespace {

// One request for all runs of the process, read and written on the GUI
// thread only; every start clears it.
bool g_abbruch = false;

unsigned long SystemTicks() { return GetTickCount(); }
// Never null: TickQuelleSetzen puts SystemTicks back when given null, so a run can call it without
// a check.
CRapport::TickQuelle g_ticks = &SystemTicks;

// The jump limit of one run: the next jump fails and ends the run.
constexpr int kMaxSpruenge = 122;
// The top-level run stands at depth 0 and each call adds one. A Rapport at depth 19 can still call
// one at depth 20, which then gets MakroZuTiefVerschachtelt for its own call lines.
constexpr int kMaxAufruftiefe = 20;

// Every placeholder of the list in the text, in list order.
void PlatzhalterErsetzen(CString& text, const CParameterListe& list, bool onlyValues) {
  // Each replacement works on the text left by the ones before it, so a value that itself holds a
  // placeholder of a later parameter is resolved too, while one of an earlier parameter stays as
  // text.
  for (const CParameter& parameter : list) {
    if (text.IsEmpty())
      return;
    text.Replace(parameter.m_WertPlatzhalter.GetString(), parameter.Ersatzwert().GetString());
    if (onlyValues)
      continue;
    text.Replace(parameter.m_LabelPlatzhalter.GetString(), parameter.m_Label.GetString());
    text.Replace(parameter.m_TextPlatzhalter.GetString(), parameter.Ersatztext().GetString());
  }
}

}  // namespace

void CRapport::TickQuelleSetzen(TickQuelle source) { g_ticks = source ? source : &SystemTicks; }

void CRapport::Abbrechen() {
  // Ausfuehren tests the flag only between lines, so the line in progress still finishes. Each
  // caller tests the same flag, so the whole call chain unwinds.
  g_abbruch = true;
  CDialog3d::PumpPaintMessages(true);
}

bool CRapport::AbbruchAngefordert() { return g_abbruch; }

void CRapportBefehl::Ausgeben() const {
  const FernbedienArgumente& a = m_EffArgumente;
  const FernbedienClavis& k = m_EffClavis;
  PrWin::Output(PrWin::General, L"%s \t%s \t%s \t%s \t%s \t%s \t", m_Befehl, a.m_Arg1, a.m_Arg2, a.m_Arg3, a.m_Arg4,
                a.m_Arg5);
  PrWin::Output(PrWin::General, L"%s \t%s \t%s \t%s \t%s\n", k.m_Mode, k.m_Channel, k.m_Location, k.m_Instrument,
                k.m_Parameter);
}

// Works on the effective arguments and keys, so the user sees the values after substitution rather
// than the placeholders.
void CRapport::BefehlMelden(const CRapportBefehl& line, long result) {
  const CString& c = line.m_Befehl;
  const FernbedienArgumente& a = line.m_EffArgumente;
  const FernbedienClavis& k = line.m_EffClavis;
  using namespace FernbedienErgebnis;
  switch (result) {
    case Ausgefuehrt:
      return;
    case NichtBehandelt:
      PrWin::Output(PrWin::General, L"%s: unknown command!\n", c);
      return;
    case NichtAusfuehrbar:
      PrWin::Output(PrWin::General, L"%s: unable to execute.\n", c);
      return;
    case ZielNichtGefunden:
    case KeineDaten:
      PrWin::Output(PrWin::General,
                    result == ZielNichtGefunden ? L"%s: target not found (%s >> %s %s %s %s %s)\n"
                                                : L"%s: no data (%s >> %s %s %s %s %s).\n",
                    c, a.m_Arg1, k.m_Mode, k.m_Channel, k.m_Location, k.m_Instrument, k.m_Parameter);
      return;
    case Ausfuehrungsfehler:
    case Benutzerabbruch:
      PrWin::Output(PrWin::General,
                    result == Ausfuehrungsfehler ? L"%s: execution error (%s %s %s >> %s %s %s %s %s)\n"
                                                 : L"%s: user interruption (%s %s %s >> %s %s %s %s %s)\n",
                    c, a.m_Arg1, a.m_Arg2, a.m_Arg3, k.m_Mode, k.m_Channel, k.m_Location, k.m_Instrument,
                    k.m_Parameter);
      return;
    case LayoutSeiteNichtGefunden:
      PrWin::Output(PrWin::General, L"%s: layout page not found (%s %s ...)\n", c, a.m_Arg1, a.m_Arg2);
      return;
    case GrafikObjektNichtGefunden:
      PrWin::Output(PrWin::General, L"%s: graphic object not found (%s %s %s)\n", c, a.m_Arg1, a.m_Arg2, a.m_Arg3);
      return;
    case MakroZuTiefVerschachtelt:
      PrWin::Output(PrWin::General, L"%s: macro too deeply nested\n", c);
      return;
    case BenanntesObjektNichtGefunden:
      PrWin::Output(PrWin::General, L"%s: '%s' not found.\n", c, line.m_Ziel);
      return;
    case IllegalesArgument:
      PrWin::Output(PrWin::General, L"%s:%s illegal argument in #1: \u2018%s\u2019 #2: \u2018%s\u2019 #3: \u2018%s\u2019\n",
                    c, line.m_Ziel, a.m_Arg1, a.m_Arg2, a.m_Arg3);
      return;
    default:
      PrWin::Output(PrWin::General, L"Impossible return code! Command '%s' processed twice?\n", c);
      return;
  }
}

// A failed line is reported and the walk goes on; only a return line, the end of the list or a
// stop request ends it. The result is therefore known only after the last executed line.
bool CRapport::Ausfuehren(const CCommandDispatcher* dispatcher, CParameterListe& run, int startNumber, Ebene ebene) {
  // A Rapport once called deep would otherwise never call again when the
  // Rapport page starts it.
  if (ebene == Ebene::Oben)
    m_Aufruftiefe = 0;
  if (m_TraceLevel >= 1)
    PrWin::Output(PrWin::General, L">>> '%s' ...\n", m_Name);
  const unsigned long start = g_ticks();
  g_abbruch = false;
  bool success = true;
  bool conditionFailed = false;
  int jumps = 0;
  std::size_t position = 0;
  CRapportBefehl line;
  while (position < m_Befehle.size() && !g_abbruch) {
    // The stored line stays as it is; the copy takes the values.
    line = *m_Befehle[position];
    // Moved on before the line runs, so conditions, Else and jumps below work relative to the
    // following line.
    ++position;
    if (m_TraceLevel >= 2)
      line.Ausgeben();
    // These leave conditionFailed alone, so a comment between a conditional line and its Else does
    // no harm. One directly after a condition, however, is itself the line that the condition
    // skips.
    if (line.m_Art == CRapportBefehl::Kommentar || line.m_Art == CRapportBefehl::Marke) {
      if (m_TraceLevel >= 1)
        PrWin::Output(PrWin::General, L"%s\n", line.m_Befehl);
      continue;
    }
    if (line.m_Art == CRapportBefehl::Rueckkehr) {
      if (m_TraceLevel >= 1)
        PrWin::Output(PrWin::General, L"Return:\n");
      break;
    }
    // Values go into the line before its kind is looked at, so conditions, definitions, calls and
    // page commands all see substituted text. The run list goes before the Rapport's own numbers.
    line.ParameterEinsetzen(run);
    line.ParameterEinsetzen(m_EigeneParameter);
    line.OrtAufloesen();
    if (m_TraceLevel >= 2)
      line.Ausgeben();

    // Kinds that set no result, such as output, conditions, Else and a jump that finds its label,
    // count as executed.
    long result = FernbedienErgebnis::Ausgefuehrt;
    switch (line.m_Art) {
      case CRapportBefehl::Ausgabe:
        line.Ausgeben();
        break;
      case CRapportBefehl::Zeigen:
        result = Zeigen(dispatcher, line, startNumber);
        CDialog3d::PumpWindowsMessages(0);
        break;
      case CRapportBefehl::Aufruf:
        result = Aufrufen(dispatcher, line, run, startNumber);
        break;
      case CRapportBefehl::Bedingung: {
        const bool t = BedingungPruefen(dispatcher, line, run);
        conditionFailed = !t;
        if (!t && position < m_Befehle.size())
          ++position;
        break;
      }
      // After a true condition the flag is false and Else leaves out its following line; after a
      // false one that line runs. The flag is then cleared, so a second Else without a new
      // condition leaves out its line.
      case CRapportBefehl::Sonst:
        if (!conditionFailed && position < m_Befehle.size())
          ++position;
        conditionFailed = false;
        break;
      case CRapportBefehl::Definition:
        result = Definieren(line, run, m_EigeneParameter);
        break;
      case CRapportBefehl::Sprung: {
        // 122 jumps are carried out and the 123rd fails, which ends an endless loop between
        // labels. Setting the shared flag also stops every Rapport further up the call chain.
        if (jumps >= kMaxSpruenge) {
          result = FernbedienErgebnis::MakroZuTiefVerschachtelt;
          g_abbruch = true;
          break;
        }
        ++jumps;
        std::size_t label = 0;
        // Searches from the top, so with duplicate labels the first one is taken. The names must
        // match exactly, including case.
        while (label < m_Befehle.size() &&
               !(m_Befehle[label]->m_Art == CRapportBefehl::Marke && m_Befehle[label]->m_Ziel == line.m_Ziel))
          ++label;
        if (label < m_Befehle.size()) {
          // Continues at the label line itself, which the loop then passes over like a comment,
          // tracing it on the way.
          position = label;
          if (m_TraceLevel >= 1)
            PrWin::Output(PrWin::General, L"Goto: %s\n", line.m_Ziel);
        } else {
          // A missing label does not stop the run; it goes on with the line after the jump and
          // counts as a failure.
          result = FernbedienErgebnis::BenanntesObjektNichtGefunden;
          if (m_TraceLevel >= 1)
            PrWin::Output(PrWin::General, L"Goto: %s -- Target not found!\n", line.m_Ziel);
        }
        break;
      }
      case CRapportBefehl::Berechnung:
        result = Berechnen(line);
        break;
      default:
        CFernbedienung::Senden(dispatcher, line.m_Befehl.GetString(), line.m_EffArgumente, line.m_EffClavis, &result);
        // The pages redraw, and the user can ask for an abort.
        CDialog3d::PumpWindowsMessages(0);
        break;
    }
    BefehlMelden(line, result);
    if (result != FernbedienErgebnis::Ausgefuehrt)
      success = false;
  }

  // Unsigned subtraction stays right when the tick count wraps during the run: from 4294967290 to
  // 10 gives 16.
  const unsigned long elapsed = g_ticks() - start;
  if (m_TraceLevel >= 1) {
    // A clean run shows raw ticks, a failed one seconds: 2500 ticks appear as 2.5 s.
    if (success)
      PrWin::Output(PrWin::General, L"Rapport '%s' processed without errors in %d ticks.\n", m_Name,
                    static_cast<int>(elapsed));
    else
      PrWin::Output(PrWin::General, L"Rapport '%s' produced errors -- see above. Processing time: %5.1f s.\n", m_Name,
                    static_cast<double>(elapsed) / 1000.0);
  }
  return success;
}

long CRapport::Aufrufen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line, CParameterListe& callerRun,
                        int startNumber) {
  if (!m_Liste)
    return FernbedienErgebnis::NichtAusfuehrbar;
  CRapport* callee = m_Liste->RapportFinden(line.m_Ziel);
  if (!callee)
    return FernbedienErgebnis::BenanntesObjektNichtGefunden;
  if (m_Aufruftiefe >= kMaxAufruftiefe)
    return FernbedienErgebnis::MakroZuTiefVerschachtelt;

  // A copy, as the values below are changed for this call only and the parameters of the call line
  // must stay reusable.
  CParameterListe list = line.m_AufrufParameter;
  if (!callerRun.empty() || !m_EigeneParameter.empty()) {
    for (CParameter& parameter : list) {
      // Values of the call line may name the caller's parameters, so they are resolved here,
      // before the callee sees them. The caller's run list may supply values, labels and texts,
      // its own numbers values only.
      CString value = parameter.Ersatzwert();
      PlatzhalterErsetzen(value, callerRun, false);
      PlatzhalterErsetzen(value, m_EigeneParameter, true);
      // A number is read again from the resolved text; the other kinds take the text as it is.
      if (parameter.m_Art == CParameter::Zahl)
        parameter.ZahlAusText(value);
      else
        parameter.m_Aktuell.m_Wert = value;
    }
  }
  // The caller's parameters join those of the call line, so the callee can use them without the
  // line passing them.
  ParameterListeAufnehmen(list, callerRun, false);
  ParameterListeAufnehmen(list, m_EigeneParameter, false);
  callee->m_TraceLevel = m_TraceLevel;
  callee->m_Aufruftiefe = m_Aufruftiefe + 1;
  if (m_TraceLevel >= 1)
    ParameterAusgeben(list, L"Call with: ", L"\n");
  // Runs with the default Ebene::Aufruf, which keeps the depth set above; Ebene::Oben would put it
  // back to 0 and defeat the depth limit.
  const bool ok = callee->Ausfuehren(dispatcher, list, startNumber);
  // Done before the result is looked at, so the caller's run list is served even after a failed
  // call.
  ParameterWerteZurueckgeben(callerRun, list);
  // The callee has already reported its own failing lines; the caller adds one execution error for
  // the call line, and so on up the chain.
  return ok ? FernbedienErgebnis::Ausgefuehrt : FernbedienErgebnis::Ausfuehrungsfehler;
}
