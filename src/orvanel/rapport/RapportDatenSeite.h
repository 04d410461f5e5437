// The look-ups of the data page that collecting a Rapport's automatic
// parameters needs, so that the Rapport engine does not depend on the page.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class FernbedienClavis;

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
};
