// One command line of a Rapport: a page command with five arguments and six
// key texts, or a control line of the macro language (comment, output, Show,
// call, condition, otherwise, definition, return, jump, label, calculation).
// Lines are read from and written to the list of a Rapport in a rapport sea.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>

#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/rapport/Parameter.h"

class CResourceList;

class ORVANEL_API CRapportBefehl : public CObject {
  DECLARE_DYNAMIC(CRapportBefehl)

public:
  enum Art : int {
    Seitenbefehl = 0,
    Kommentar = 1,
    Ausgabe = 2,
    Zeigen = 3,
    Aufruf = 4,
    Bedingung = 5,
    Sonst = 6,
    Definition = 7,
    Rueckkehr = 8,
    Sprung = 9,
    Marke = 10,
    Berechnung = 11,
  };
  // The condition code carries this for a negated condition word ("!").
  static constexpr int kVerneint = 256;

  CRapportBefehl() = default;
  CRapportBefehl(const CRapportBefehl& other);
  CRapportBefehl& operator=(const CRapportBefehl& other);
  ~CRapportBefehl() override;

  void Lesen(CResourceList& cursor);
  void Schreiben(CResourceList& list) const;
  void Klassifizieren();
  // The condition code of a condition word (1-9, plus 256 when negated).
  static int BedingungKlassifizieren(const CString& word);

  void Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
              const CString& arg4, const CString& arg5, const CString& mode, const CString& channel,
              const CString& location, const CString& instrument, const CString& parameter, const CString& sensor);
  void Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
              const CString& arg4, const CString& arg5);
  void Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3,
              const CString& arg4, const CString& arg5, const FernbedienClavis& keys);
  void Setzen(const CString& command, const CString& arg1, const CString& arg2, const CString& arg3);
  void Setzen(const CString& command, const CString& arg1);
  void Zuruecksetzen();

  void ParameterEinsetzen(const CParameterListe& parameters);
  void UeberallErsetzen(const CString& text, const CString& replacement);
  void OrtAufloesen();
  // Writes the line (command, arguments, keys but the Sensor) to the output.
  void Ausgeben() const;

  int m_Art = Seitenbefehl;
  CString m_Befehl;
  CString m_Ziel;
  FernbedienArgumente m_Argumente;     // as written
  FernbedienArgumente m_EffArgumente;  // evaluated and sent
  FernbedienClavis m_Clavis;           // as written
  FernbedienClavis m_EffClavis;        // evaluated and sent
  CParameterListe m_AufrufParameter;
  int m_Bedingung = 0;

private:
  std::array<CString*, 12> ErsetzbareFelder();
};
