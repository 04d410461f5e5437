// What the content read into the tree says of one measurement.
#include "orvanel/data/GtrArLuDaten.h"

#include <framework/MessageBox.h>
#include <varnholt/index/DatenReferenz.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/data/DatenBox.h"
#include "resource.h"

bool CGtrArLuDaten::MessungHatDatenInMode(const CMessungReferenz* measurement, const CString& mode, int kind) {
  if (mode.IsEmpty())
    return true;
  CDatenBox* container = kind == 0   ? &m_spektrogrammContainer
                         : kind == 1 ? &m_kurvenContainer
                         : kind == 2 ? &m_spektrenContainer
                                     : nullptr;
  if (!container)
    return false;
  CDatenBox* box = container->BoxZuSchluessel(mode, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0);
  return box && box->HatMessung(measurement, true);
}

bool CGtrArLuDaten::MessungHatEigenschaft(const CMessungReferenz* measurement, const CString& name,
                                          const CString& value) {
  if (name.IsEmpty())
    return true;
  CDatenBox* box = m_pWeitereInfos ? m_pWeitereInfos->BoxZuNameUndSchluessel(nullptr, nullptr, nullptr, nullptr,
                                                                           nullptr, nullptr, name, 3, 0)
                                   : nullptr;
  const CDatenReferenz* reference = box && box->Eltern() == m_pWeitereInfos ? box->DRefZurMessung(measurement)
                                                                          : nullptr;
  return reference && reference->TextWert() == value;
}

const CString& CGtrArLuDaten::ZusatzInfoText(CString& out, const CMessungReferenz* measurement,
                                             const CString& name) {
  out.Empty();
  CDatenBox* box = m_pWeitereInfos ? m_pWeitereInfos->InfoKindSuchen(name, name == L"WaveFileName" ? 53 : 6)
                                   : nullptr;
  if (!box) {
    AfxMessageBox(FormatDllString1(IDS_DATEN_ZUSATZINFO_FEHLT, name), MB_OK | MB_ICONSTOP);
    return out;
  }
  if (const CDatenReferenz* reference = box->DRefZurMessung(measurement))
    out = reference->TextWert();
  return out;
}
