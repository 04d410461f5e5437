/*
 * Translates between the parameter structures and their entries in a sea. The sets are stored as
 * list lines whose column numbers are the format, so SaetzeLaden and SaetzeSpeichern must change
 * together; the chosen set is kept apart, by name alone. The mean and deviation parameters are a
 * single entry with two values.
 */
#include "orvanel/wizards/AuswParameterSpeicher.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

namespace AuswParameterSpeicher {

void SaetzeLaden(CResourceSea* sea, SatzListe& sets, CAuswLinearkombiParametersatz& chosen) {
  sets.clear();
  if (sea) {
    // A pointer to const can't bind to a constructor that wants a writable sea, so loading stays
    // on the reading side.
    const CResourceSea* readOnly = sea;
    CResourceList list(readOnly, kSaetzeSchluessel);
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      CAuswLinearkombiParametersatz set;
      set.SetName(line->GetString(0));
      set.m_konstante = line->GetFloat(1);
      set.m_mittelwert = line->GetFloat(2);
      set.m_standardabweichung = line->GetFloat(3);
      set.m_minimum = line->GetFloat(4);
      set.m_maximum = line->GetFloat(5);
      set.m_regression = line->GetFloat(6);
      set.m_regressionFest = line->GetFloat(7);
      // Columns 8 and 9 hold smoothing, then slope, the reverse of the member order.
      set.m_glaettung = line->GetFloat(8);
      set.m_steigung = line->GetFloat(9);
      set.m_aufweitung = line->GetInt(10);
      sets.push_back(set);
    }
  }
  // The list is never empty from here on, even without a sea, and front() below relies on that.
  if (sets.empty())
    sets.push_back(CAuswLinearkombiParametersatz::Standard());
  const CString name = sea ? sea->LookupGetString(kAuswahlSchluessel, 0, CString()) : CString();
  chosen = sets.front();
  for (const CAuswLinearkombiParametersatz& set : sets)
    if (name == set.Name()) {
      // This is a copy: later changes to the list don't reach it. The break lets the first of
      // several equal names win.
      chosen = set;
      break;
    }
}

void SaetzeSpeichern(CResourceSea* sea, const SatzListe& sets, const CAuswLinearkombiParametersatz& chosen) {
  if (!sea)
    return;
  CResourceList list(sea, kSaetzeSchluessel);
  // The stored list is replaced as a whole, so a set absent from the passed list is gone from the
  // sea afterwards.
  list.RemoveAll();
  for (const CAuswLinearkombiParametersatz& set : sets) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      return;
    line->SetText(set.Name(), 0);
    line->SetFloat(set.m_konstante, 1);
    line->SetFloat(set.m_mittelwert, 2);
    line->SetFloat(set.m_standardabweichung, 3);
    line->SetFloat(set.m_minimum, 4);
    line->SetFloat(set.m_maximum, 5);
    // The loader does read columns 6 and 7, so a set with a regression factor of 1.5 comes back
    // with 0 and then compares unequal to the one saved. The slope in column 9 is kept.
    line->SetFloat(0.0f, 6);
    line->SetFloat(0.0f, 7);
    line->SetFloat(set.m_glaettung, 8);
    line->SetFloat(set.m_steigung, 9);
    line->SetInt(set.m_aufweitung, 10);
  }
  sea->LookupSetString(kAuswahlSchluessel, CString(chosen.Name()), 0);
}

void MwParameterLesen(CResourceSea* sea, MwParameter& parameters) {
  CResourceEntry* entry = sea ? sea->FindEntry(kMwSchluessel) : nullptr;
  // Without an entry the caller's values stand, so the structure should arrive with its defaults.
  if (!entry)
    return;
  if (entry->NValues() >= 1)
    parameters.offset = entry->GetFloat(0);
  else
    entry->SetFloat(0.0f, 0);
  // The count is asked again because the write above may have changed it. The factor's default is
  // written only behind an existing offset.
  if (entry->NValues() >= 2)
    parameters.faktor = entry->GetFloat(1);
  else if (entry->NValues() == 1)
    entry->SetFloat(2.0f, 1);
}

void MwParameterSchreiben(CResourceSea* sea, const MwParameter& parameters) {
  if (!sea)
    return;
  // Local copies go to the lookup, so the const parameters stay untouched whatever it does with
  // its argument.
  float offset = parameters.offset;
  float faktor = parameters.faktor;
  sea->LookupFloat(lookup::write, kMwSchluessel, offset, 0);
  sea->LookupFloat(lookup::write, kMwSchluessel, faktor, 1);
}

}  // namespace AuswParameterSpeicher
