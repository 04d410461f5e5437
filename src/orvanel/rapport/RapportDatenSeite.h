// The look-ups of the data page (and of the root module's measurements) that
// a Rapport needs for its automatic parameters, conditions and definitions,
// so that the Rapport engine does not depend on the page.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CMessungReferenz;
class CMessungReferenzSammlung;
class FernbedienClavis;

// What a definition reads of one data box: the extra text of an info box
// (type 3), the values and texts of a single-value box (type 5).
struct ORVANEL_API CRapportBoxWerte {
  CString m_ZusatzText;
  float m_Wert = 0.0f;
  float m_Wert2 = 0.0f;
  CString m_Text1;
  CString m_Text2;
};

class ORVANEL_API IRapportDatenSeite {
public:
  IRapportDatenSeite() = default;
  IRapportDatenSeite(const IRapportDatenSeite&) = delete;
  IRapportDatenSeite& operator=(const IRapportDatenSeite&) = delete;
  virtual ~IRapportDatenSeite();

  // The visible value texts of the data box of that type, subtype, name and
  // keys; false when there is no such box or it shows no data.
  virtual bool DatenBoxWerte(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                             std::vector<CString>& texts) const = 0;
  // The modes that have data, and the names of the data.
  virtual void ModiMitDaten(std::vector<CString>& modes) const = 0;
  virtual void DatenNamen(std::vector<CString>& names) const = 0;

  // The data box of that type and subtype found by name or by key; a
  // single-value box not yet prepared is prepared first. False without one.
  virtual bool BoxFinden(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                         CRapportBoxWerte& box) const = 0;
  // The result value of that name for the measurement: the result tree's box
  // of type 3, subtype 55 and its data reference for the measurement. False
  // when either is missing.
  virtual bool ErgebnisWert(const CString& name, const CMessungReferenz& measurement, float& value) const = 0;
  // The root module's measurement collection; null when there is none.
  virtual const CMessungReferenzSammlung* Messungen() const = 0;
};
