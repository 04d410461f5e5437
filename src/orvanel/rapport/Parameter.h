// Rapport parameters: a named value with its value list, and the operations
// on the parameter lists a Rapport run works with (run list, own parameters,
// declared parameters). Placeholders of a parameter are "[name]", "{name}"
// and "{:name}".
#pragma once

#include <framework/FrameworkCore.h>

#include <utility>
#include <vector>

class CResourceList;

// A value of a parameter: the value that is substituted and the text shown.
struct ORVANEL_API CParameterWert {
  CParameterWert() = default;
  CParameterWert(const CString& value, const CString& text) : m_Wert(value), m_Text(text) {}
  bool operator==(const CParameterWert& other) const { return m_Wert == other.m_Wert && m_Text == other.m_Text; }
  bool operator!=(const CParameterWert& other) const { return !(*this == other); }

  CString m_Wert;
  CString m_Text;
};

class ORVANEL_API CParameter {
public:
  enum Art : int { Werteliste = 0, Freitext = 1, Zahl = 2 };

  CParameter() = default;
  CParameter(const CString& name, const CString& label = CString());
  CParameter(const wchar_t* name, const wchar_t* label);

  void Umbenennen(const CString& name, const CString& label);

  void WerteLesen(CResourceList& list);
  void WerteSchreiben(CResourceList& list) const;
  void WerteLeeren() { m_Werte.clear(); }
  void WertHinzufuegen(const CParameterWert& value);
  void WertEntfernen(const CParameterWert& value);
  void WertErsetzen(const CParameterWert& old, const CParameterWert& replacement);
  void WerteUebernehmen(const CParameter& other);
  void WerteAbziehen(const CParameter& other);
  bool Waehlen(const CParameterWert& value, bool add);
  bool WaehlenNachWert(const CString& value);
  bool HatWert(const CParameterWert& value) const;

  void ZahlAusText(const CString& text);
  void ZahlSetzen(float number);
  void ZahlAddieren(float operand);
  void ZahlMultiplizieren(float operand);

  // What the value placeholder and the text placeholder stand for.
  const CString& Ersatzwert() const { return m_Art == Zahl ? m_ZahlText : m_Aktuell.m_Wert; }
  const CString& Ersatztext() const { return m_Art == Zahl ? m_Name : m_Aktuell.m_Text; }

  CString m_Name;
  CString m_Label;
  CString m_WertPlatzhalter;
  CString m_LabelPlatzhalter;
  CString m_TextPlatzhalter;
  std::vector<CParameterWert> m_Werte;
  CParameterWert m_Aktuell;
  int m_Art = Werteliste;
  float m_Zahl = 0.0f;
  CString m_ZahlText;
};

using CParameterListe = std::vector<CParameter>;

// Numbers of Rapport texts: read with "%f", written with "%g", always with
// the decimal point whatever the process's locale.
ORVANEL_API bool RapportZahlLesen(const CString& text, float& number);
ORVANEL_API CString RapportZahlText(float number);

ORVANEL_API CParameter* ParameterFinden(CParameterListe& list, const CString& name);
ORVANEL_API const CParameter* ParameterFinden(const CParameterListe& list, const CString& name);
ORVANEL_API void ParameterAufnehmen(CParameterListe& list, const CParameter& parameter, bool withValue);
ORVANEL_API void ParameterListeAufnehmen(CParameterListe& list, const CParameterListe& other, bool withValue);
ORVANEL_API void ParameterSetzen(CParameterListe& list, const CString& name, const CString& value,
                                 int kind = CParameter::Werteliste);
ORVANEL_API void ParameterEntfernen(CParameterListe& list, const CString& name);
ORVANEL_API void ParameterListeEntfernen(CParameterListe& list, const CParameterListe& other);
ORVANEL_API const CParameter* ParameterOhneWerte(const CParameterListe& list);
ORVANEL_API void ParameterWerteZurueckgeben(CParameterListe& list, const CParameterListe& source);
ORVANEL_API void ParameterAusgeben(const CParameterListe& list, const CString& prefix, const CString& suffix);
ORVANEL_API int ParameterDefinitionLesen(const CString& text, CParameterListe& list, bool append);
