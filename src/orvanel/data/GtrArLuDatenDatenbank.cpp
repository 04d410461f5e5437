// The data page's reading of measurements found in the result database:
// the progress steps of the whole read and the additional infos of every
// measurement, through the database page's tables.
#include "orvanel/data/GtrArLuDaten.h"

#include <gervanti/Progress.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/AdditionalInfoTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include <cwchar>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "resource.h"

void CGtrArLuDaten::ZusatzInfoSetzen(CMessungReferenz* measurement, const CString& name, const CString& value) {
  CDatenBox* further = m_pWeitereInfos;
  if (!measurement || !further)
    return;
  const int subtype = name == L"WaveFileName" ? 53 : 6;
  CDatenBox* box = further->InfoKindSuchen(name, subtype);
  if (!box)
    box = ZusatzInfoBoxAnlegen(further, name, subtype, 0);
  if (CDatenReferenz* reference = box->NeueReferenz(measurement, 0))
    reference->TextWertSetzen(value);
}

void CGtrArLuDaten::DatenbankMessungEinlesen(CTemporaryTable& table, CContainerProgress& progress, bool values,
                                             const wchar_t*) {
  CNumberProgress infosQueried(progress, 1.0f);
  CNumberProgress infosRead(progress, 3.0f);
  CNumberProgress valuesQueried(progress, values ? 10.0f : 0.0f);
  CNumberProgress valuesRead(progress, values ? 70.0f : 0.0f);
  CNumberProgress curvesQueried(progress, 2.0f);
  CNumberProgress curvesRead(progress, 10.0f);
  CGtrArLuSQL* page = m_pModul ? m_pModul->SQLSeite() : nullptr;
  if (!page || !page->ZusatzinfoTabelle())
    return;
  page->DatenbankOeffnen();
  const int rows = table.Rows();
  const float divisor = rows > 0 ? static_cast<float>(rows) : 1.0f;
  CMessungReferenzSammlung& collection = m_pModul->Messungen();

  infosQueried.Info(LoadDllString(IDS_DATEN_ZUSATZINFO_ABFRAGEN));
  CAdditionalInfoTable& infos = *page->ZusatzinfoTabelle();
  CDatabaseReader reader = infos.ReadInfos(table.TableName());
  infosQueried.SetProgress();
  infosRead.Info(LoadDllString(IDS_DATEN_ZUSATZINFO_EINLESEN));
  long current = -1;
  bool first = true;
  int seen = 0;
  CMessungReferenz* measurement = nullptr;
  for (; !reader->Empty(); reader->MoveNext()) {
    if (first || infos.GetIdent() != current) {
      first = false;
      current = infos.GetIdent();
      measurement = collection.FindeMessung(static_cast<int>(current));
      if (measurement)
        measurement->ZeitzonenKorrekturSetzen(m_zeitzonenKorrektur);
      infosRead.SetProgress(static_cast<float>(++seen) / divisor);
    }
    const CString key = infos.GetKey();
    const CString value = infos.GetValue();
    int minutes = 0;
    if (measurement && key == L"{LocalTimeZone}" && std::swscanf(value, L"%d", &minutes) == 1 &&
        minutes != -1)
      measurement->ZeitzonenKorrekturSetzen(minutes);
    ZusatzInfoSetzen(measurement, key, value);
  }
  infosRead.SetProgress();
  valuesQueried.Info(LoadDllString(IDS_DATEN_EINZAHL_ABFRAGEN));
  valuesQueried.SetProgress();
  valuesRead.Info(LoadDllString(IDS_DATEN_EINZAHL_EINLESEN));
  valuesRead.SetProgress();
  curvesQueried.Info(LoadDllString(IDS_DATEN_KURVEN_ABFRAGEN));
  curvesQueried.SetProgress();
  curvesRead.Info(LoadDllString(IDS_DATEN_KURVEN_EINLESEN));
  curvesRead.SetProgress();
}
