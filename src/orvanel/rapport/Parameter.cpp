#include "orvanel/rapport/Parameter.h"

#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cwchar>

#include "dovrane/Formatting.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"

namespace {

// A value list line holds at most this many characters per field.
constexpr int kWertFeldLaenge = 998;

// "[%s]", "{%s}" and "{:%s}", joined rather than formatted so that the
// whole name is in them, whatever characters it holds.
CString Placeholder(const wchar_t* open, const CString& name, const wchar_t* close) {
  return CString(open) + name + close;
}

CString Cut(const CString& text) { return text.GetLength() > kWertFeldLaenge ? text.Left(kWertFeldLaenge) : text; }

}  // namespace

bool RapportZahlLesen(const CString& text, float& number) {
  float parsed = 0.0f;
  if (_swscanf_l(text.GetString(), L"%f", Formatting::CNumericLocale(), &parsed) != 1)
    return false;
  number = parsed;
  return true;
}

CString RapportZahlText(float number) {
  wchar_t buffer[64];
  _snwprintf_l(buffer, 63, L"%g", Formatting::CNumericLocale(), static_cast<double>(number));
  buffer[63] = L'\0';
  return CString(buffer);
}

// ------------------------------------------------------------ CParameter

CParameter::CParameter(const CString& name, const CString& label) {
  // The label defaults to the name as passed, brackets and all.
  m_Label = label.IsEmpty() ? name : label;
  m_Name = name;
  if (name.GetLength() > 0 && name[0] == L'[')
    m_Name = name.GetLength() >= 2 ? name.Mid(1, name.GetLength() - 2) : CString();
  m_WertPlatzhalter = Placeholder(L"[", m_Name, L"]");
  m_LabelPlatzhalter = Placeholder(L"{", m_Name, L"}");
  m_TextPlatzhalter = Placeholder(L"{:", m_Name, L"}");
}

CParameter::CParameter(const wchar_t* name, const wchar_t* label)
    : CParameter(CString(name ? name : L""), CString(label ? label : L"")) {}

void CParameter::Umbenennen(const CString& name, const CString& label) {
  m_Name = name;
  m_Label = label.IsEmpty() ? name : label;
  m_WertPlatzhalter = Placeholder(L"[", m_Name, L"]");
  m_LabelPlatzhalter = Placeholder(L"{", m_Name, L"}");
  m_TextPlatzhalter = Placeholder(L"{:", m_Name, L"}");
}

void CParameter::WerteLesen(CResourceList& list) {
  m_Werte.clear();
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    CString value = Cut(line->GetString(0));
    if (value == L",")
      value.Empty();
    CString text = Cut(line->GetString(1));
    if (text.IsEmpty())
      text = value;
    m_Werte.emplace_back(value, text);
  }
  if (!m_Werte.empty()) {
    m_Aktuell = m_Werte.front();
    m_Art = Werteliste;
  } else {
    m_Aktuell = CParameterWert();
    m_Art = Freitext;
  }
}

void CParameter::WerteSchreiben(CResourceList& list) const {
  list.RemoveAll();
  for (const CParameterWert& value : m_Werte) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      return;
    line->SetText(value.m_Wert.IsEmpty() ? CString(L",") : Cut(value.m_Wert), 0);
    line->SetText(Cut(value.m_Text), 1);
  }
}

bool CParameter::HatWert(const CParameterWert& value) const {
  return std::find(m_Werte.begin(), m_Werte.end(), value) != m_Werte.end();
}

void CParameter::WertHinzufuegen(const CParameterWert& value) {
  if (!HatWert(value))
    m_Werte.push_back(value);
  if (m_Werte.size() == 1)
    m_Aktuell = m_Werte.front();
}

void CParameter::WertEntfernen(const CParameterWert& value) {
  auto found = std::find(m_Werte.begin(), m_Werte.end(), value);
  if (found != m_Werte.end())
    m_Werte.erase(found);
}

void CParameter::WertErsetzen(const CParameterWert& old, const CParameterWert& replacement) {
  auto found = std::find(m_Werte.begin(), m_Werte.end(), old);
  if (found != m_Werte.end())
    *found = replacement;
}

void CParameter::WerteUebernehmen(const CParameter& other) {
  if (&other == this)
    return;
  for (const CParameterWert& value : other.m_Werte) {
    if (HatWert(value))
      continue;
    const bool wasEmpty = m_Werte.empty();
    m_Werte.push_back(value);
    if (wasEmpty)
      m_Aktuell = value;
  }
}

void CParameter::WerteAbziehen(const CParameter& other) {
  if (m_Art == Freitext)
    return;
  if (&other == this) {
    m_Werte.clear();
  } else {
    for (const CParameterWert& value : other.m_Werte)
      m_Werte.erase(std::remove(m_Werte.begin(), m_Werte.end(), value), m_Werte.end());
  }
  if (m_Werte.empty())
    m_Aktuell = CParameterWert();
  else if (!HatWert(m_Aktuell))
    m_Aktuell = m_Werte.front();
}

bool CParameter::Waehlen(const CParameterWert& value, bool add) {
  if (m_Art == Freitext || HatWert(value)) {
    m_Aktuell = value;
    return true;
  }
  if (!add)
    return false;
  m_Werte.push_back(value);
  m_Aktuell = value;
  return true;
}

bool CParameter::WaehlenNachWert(const CString& value) {
  if (m_Art == Freitext) {
    m_Aktuell = CParameterWert(value, value);
    return true;
  }
  for (const CParameterWert& candidate : m_Werte) {
    if (candidate.m_Wert == value) {
      m_Aktuell = candidate;
      return true;
    }
  }
  return false;
}

void CParameter::ZahlAusText(const CString& text) {
  float number = 0.0f;
  if (!RapportZahlLesen(text, number))
    number = 0.0f;
  ZahlSetzen(number);
}

void CParameter::ZahlSetzen(float number) {
  m_Art = Zahl;
  m_Zahl = number;
  m_ZahlText = RapportZahlText(m_Zahl);
}

void CParameter::ZahlAddieren(float operand) {
  m_Zahl = m_Zahl + operand;
  m_ZahlText = RapportZahlText(m_Zahl);
}

void CParameter::ZahlMultiplizieren(float operand) {
  m_Zahl = m_Zahl * operand;
  m_ZahlText = RapportZahlText(m_Zahl);
}

// ------------------------------------------------------------ lists

CParameter* ParameterFinden(CParameterListe& list, const CString& name) {
  for (CParameter& parameter : list)
    if (parameter.m_Name == name)
      return &parameter;
  return nullptr;
}

const CParameter* ParameterFinden(const CParameterListe& list, const CString& name) {
  for (const CParameter& parameter : list)
    if (parameter.m_Name == name)
      return &parameter;
  return nullptr;
}

void ParameterAufnehmen(CParameterListe& list, const CParameter& parameter, bool withValue) {
  CParameter* existing = ParameterFinden(list, parameter.m_Name);
  if (!existing) {
    list.push_back(parameter);
    return;
  }
  if (!parameter.m_Label.IsEmpty())
    existing->Umbenennen(parameter.m_Name, parameter.m_Label);
  existing->WerteUebernehmen(parameter);
  if (withValue) {
    existing->Waehlen(parameter.m_Aktuell, false);
    if (existing->m_Art == CParameter::Zahl) {
      existing->m_Zahl = parameter.m_Zahl;
      existing->m_ZahlText = RapportZahlText(existing->m_Zahl);
    }
  }
}

void ParameterListeAufnehmen(CParameterListe& list, const CParameterListe& other, bool withValue) {
  if (&list == &other)
    return;
  for (const CParameter& parameter : other)
    ParameterAufnehmen(list, parameter, withValue);
}

void ParameterSetzen(CParameterListe& list, const CString& name, const CString& value, int kind) {
  CParameter parameter(name);
  parameter.m_Art = kind;
  const CParameterWert pair(value, value);
  if (kind != CParameter::Freitext)
    parameter.m_Werte.push_back(pair);
  parameter.m_Aktuell = pair;
  ParameterAufnehmen(list, parameter, true);
}

void ParameterEntfernen(CParameterListe& list, const CString& name) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const CParameter& p) { return p.m_Name == name; }),
             list.end());
}

void ParameterListeEntfernen(CParameterListe& list, const CParameterListe& other) {
  if (&list == &other) {
    list.clear();
    return;
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const CParameter& p) { return ParameterFinden(other, p.m_Name) != nullptr; }),
             list.end());
}

const CParameter* ParameterOhneWerte(const CParameterListe& list) {
  for (const CParameter& parameter : list)
    if (parameter.m_Werte.empty() && parameter.m_Art != CParameter::Freitext)
      return &parameter;
  return nullptr;
}

void ParameterWerteZurueckgeben(CParameterListe& list, const CParameterListe& source) {
  for (CParameter& parameter : list)
    if (const CParameter* from = ParameterFinden(source, parameter.m_Name))
      parameter.Waehlen(from->m_Aktuell, true);
}

void ParameterAusgeben(const CParameterListe& list, const CString& prefix, const CString& suffix) {
  PrWin::Output(prefix.GetString(), PrWin::General, PrWin::Plain);
  bool first = true;
  for (const CParameter& parameter : list) {
    CString piece;
    piece.Format(L"%s%s=%s", first ? L"" : L", ", parameter.m_WertPlatzhalter, parameter.Ersatzwert());
    PrWin::Output(piece.GetString(), PrWin::General, PrWin::Plain);
    first = false;
  }
  PrWin::Output(suffix.GetString(), PrWin::General, PrWin::Plain);
}

// Definitions "[name]=value" separated by commas; text outside them is
// skipped. A name without "=" or a text ending right after "=" is reported
// at once, keeping what was parsed before.
int ParameterDefinitionLesen(const CString& text, CParameterListe& list, bool append) {
  if (!append)
    list.clear();
  const int length = text.GetLength();
  int at = 0;
  while (at < length) {
    while (at < length && text[at] != L'[' && text[at] != L'{')
      ++at;
    if (at >= length)
      break;
    const int equals = text.Find(L'=', at);
    if (equals < 0 || equals + 1 >= length) {
      AfxMessageBox(CString(L"Syntax-Fehler in Rapport-Parameter-Definition:\n") + text, MB_OK);
      break;
    }
    const int comma = text.Find(L',', equals + 1);
    const CString name = text.Mid(at, equals - at);
    const CString value = comma < 0 ? text.Mid(equals + 1) : text.Mid(equals + 1, comma - equals - 1);
    ParameterSetzen(list, name, value, CParameter::Werteliste);
    if (comma < 0)
      break;
    at = comma + 1;
  }
  return static_cast<int>(list.size());
}
