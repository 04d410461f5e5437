// What the Rapport tests share: a rapport sea in memory with lines set and
// read field by field, a minimal store that finds Rapports by name, and a
// fake data page.
#pragma once

#include <fannulo/fannulo.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "orvanel/orvanel.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace rapporttest {

using Fields = std::vector<std::wstring>;

// Appends one line with these fields to the list entry.
inline void AddLine(CResourceSea& sea, const wchar_t* list, const Fields& fields) {
  CResourceList cursor(&sea, list);
  CResourceEntry* line = cursor.AddLineTail();
  for (std::size_t i = 0; i < fields.size(); ++i)
    line->SetText(fields[i].c_str(), i);
}

// The fields of every line of the list entry; empty without the entry.
inline std::vector<Fields> Lines(const CResourceSea& sea, const wchar_t* list) {
  std::vector<Fields> lines;
  CResourceList cursor(&sea, list);
  for (bool more = cursor.GotoHead(); more; more = cursor.GotoNext()) {
    CResourceEntry* line = cursor.GetCurrentLine();
    Fields fields;
    for (std::size_t i = 0; i < line->NValues(); ++i)
      fields.emplace_back(line->GetString(i).GetString());
    lines.push_back(fields);
  }
  return lines;
}

// A sea of no file, as the rapport sea of a test.
class CRapportSee {
public:
  CRapportSee() { m_sea.Create(); }
  CResourceSea& operator*() { return m_sea; }
  CResourceSea* operator->() { return &m_sea; }

private:
  CResourceSea m_sea;
};

// The store with a short way to add a named Rapport.
class CMinimalListe : public CRapportListe {
public:
  CRapport& Neu(const wchar_t* name) { return *NeuerRapport(name); }
};

struct DatenBoxSchluessel {
  int type;
  int subtype;
  std::wstring name;
  bool operator<(const DatenBoxSchluessel& o) const {
    return std::tie(type, subtype, name) < std::tie(o.type, o.subtype, o.name);
  }
};

class CFakeDatenSeite : public IRapportDatenSeite {
public:
  bool DatenBoxWerte(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                     std::vector<CString>& texts) const override {
    m_askedKeys.push_back(keys);
    auto found = boxes.find({type, subtype, name.GetString()});
    if (found == boxes.end() || found->second.empty())
      return false;
    for (const std::wstring& text : found->second)
      texts.emplace_back(text.c_str());
    return true;
  }
  void ModiMitDaten(std::vector<CString>& out) const override {
    for (const std::wstring& mode : modes)
      out.emplace_back(mode.c_str());
  }
  void DatenNamen(std::vector<CString>& out) const override {
    for (const std::wstring& name : names)
      out.emplace_back(name.c_str());
  }
  bool BoxFinden(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                 CRapportBoxWerte& box) const override {
    m_askedKeys.push_back(keys);
    auto found = werteBoxen.find({type, subtype, name.GetString()});
    if (found == werteBoxen.end())
      return false;
    box = found->second;
    return true;
  }
  bool ErgebnisWert(const CString& name, const CMessungReferenz& measurement, float& value) const override {
    auto found = ergebnisse.find({name.GetString(), &measurement});
    if (found == ergebnisse.end())
      return false;
    value = found->second;
    return true;
  }
  const CMessungReferenzSammlung* Messungen() const override { return sammlung; }

  std::map<DatenBoxSchluessel, std::vector<std::wstring>> boxes;
  std::vector<std::wstring> modes;
  std::vector<std::wstring> names;
  std::map<DatenBoxSchluessel, CRapportBoxWerte> werteBoxen;
  std::map<std::pair<std::wstring, const CMessungReferenz*>, float> ergebnisse;
  const CMessungReferenzSammlung* sammlung = nullptr;
  mutable std::vector<FernbedienClavis> m_askedKeys;
};

// The values of a parameter as (value, text) pairs.
inline std::vector<std::pair<std::wstring, std::wstring>> Werte(const CParameter& parameter) {
  std::vector<std::pair<std::wstring, std::wstring>> values;
  for (const CParameterWert& value : parameter.m_Werte)
    values.emplace_back(value.m_Wert.GetString(), value.m_Text.GetString());
  return values;
}

}  // namespace rapporttest
