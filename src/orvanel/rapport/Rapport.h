// One Rapport: a named, ordered list of command lines with its declared and
// own parameters, read from and written to a rapport sea, edited line by
// line, and the pieces of a run that work on one line (calculation, Show).
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

#include "orvanel/rapport/Parameter.h"
#include "orvanel/rapport/RapportBefehl.h"

class CCommandDispatcher;
class CGtrArchivLumetra;
class CMessungReferenz;
class CRapportListe;
class CResourceSea;
class IRapportDatenSeite;

class ORVANEL_API CRapport : public CObject {
  DECLARE_DYNAMIC(CRapport)

public:
  CRapport();
  CRapport(const CRapport&) = delete;
  CRapport& operator=(const CRapport&) = delete;
  ~CRapport() override;

  int Lesen(CResourceSea& sea, const wchar_t* name);
  void Speichern(CResourceSea& sea);
  void AusSeeLoeschen(CResourceSea& sea);
  void Umbenennen(const CString& name);
  static CString SeeNameBilden(const CString& name);

  CRapportBefehl* NeuerBefehl();
  CRapportBefehl* BefehlEinfuegenNach(const CRapportBefehl* after);
  CRapportBefehl* BefehlAnfuegen(const CString& command, const FernbedienArgumente& arguments,
                                 const FernbedienClavis& keys);
  void BefehlEntfernen(CRapportBefehl* command);
  bool BefehlAnsEnde(CRapportBefehl* command);
  bool BefehlAnDenAnfang(CRapportBefehl* command);
  bool BefehlAbwaerts(CRapportBefehl* command);
  bool BefehlAufwaerts(CRapportBefehl* command);
  void BefehleLeeren();

  void ParameterLesen(CResourceSea& sea);
  void ParameterSpeichern(CResourceSea& sea) const;
  void AutoParameterSammeln(CParameterListe& list) const;
  void AufrufParameterSammeln(CParameterListe& list) const;

  // One calculation line after substitution; a page-command result code.
  long Berechnen(const CRapportBefehl& line);
  // One Show line after substitution, as its four page commands.
  long Zeigen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line, int startNumber) const;
  void Verdichten();

  // A condition line after substitution: whether the following line runs.
  bool BedingungPruefen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line,
                        const CParameterListe& run) const;
  // A definition line after substitution; a page-command result code.
  long Definieren(const CRapportBefehl& line, CParameterListe& run, CParameterListe& own);

  // Runs the Rapport with the run list; true when every executed line
  // succeeded. A top-level run (the Rapport page's) starts at call depth 0.
  enum class Ebene { Aufruf, Oben };
  bool Ausfuehren(const CCommandDispatcher* dispatcher, CParameterListe& run, int startNumber,
                  Ebene ebene = Ebene::Aufruf);
  // A call line after substitution; a page-command result code.
  long Aufrufen(const CCommandDispatcher* dispatcher, const CRapportBefehl& line, CParameterListe& callerRun,
                int startNumber);
  // The message of a line's result code (nothing for 1).
  static void BefehlMelden(const CRapportBefehl& line, long result);
  // Asks every running Rapport of the process to stop before its next line.
  static void Abbrechen();
  static bool AbbruchAngefordert();
  // The millisecond clock of the closing trace line; null restores the
  // system's tick count.
  using TickQuelle = unsigned long (*)();
  static void TickQuelleSetzen(TickQuelle source);

  CString m_Name;
  CString m_SeeName;
  int m_Nummer = -1;
  bool m_Geaendert = false;
  int m_Optionen = 0;
  int m_Flags = 0;
  int m_TraceLevel = 0;
  int m_Aufruftiefe = 0;
  std::vector<CRapportBefehl*> m_Befehle;  // owned
  std::vector<CRapportBefehl*> m_Reserve;  // owned, waiting for reuse
  CParameterListe m_Parameter;             // declared
  CParameterListe m_EigeneParameter;       // numeric definitions and calculations
  CRapportListe* m_Liste = nullptr;
  CGtrArchivLumetra* m_Wurzel = nullptr;
  const IRapportDatenSeite* m_DatenSeite = nullptr;

private:
  const CMessungReferenz* BewertungsMessung() const;
  CRapportBefehl* FrischerBefehl(bool reset = true);
  std::vector<CRapportBefehl*>::iterator Position(const CRapportBefehl* command);
  void AutoSammeln(CParameterListe& list, std::vector<const CRapport*>& chain,
                   const IRapportDatenSeite* page) const;
  void AufrufSammeln(CParameterListe& list, std::vector<const CRapport*>& chain) const;
};
