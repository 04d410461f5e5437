// The colours of a measurement's curves, limits and reference curves.
#include <varnholt/index/MessungReferenz.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxAuswertung.h"
#include "orvanel/data/EzakeweClavisFilter.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

namespace {

// The layout page's seven standard colours; the page's defaults without one.
struct DatenBoxStandardFarben {
  int normal = 0, normalGrenzen = 1, markiert = 3, fokus = 2, fokusGrenzen = 5, referenz = 4, fokusReferenz = 5;
};

DatenBoxStandardFarben StandardFarbenVon(const CGtrArchivLumetra* module) {
  DatenBoxStandardFarben farben;
  if (const CGtrArLuLayouts* page = module ? module->LayoutSeite() : nullptr) {
    farben.normal = page->FarbeNormal();
    farben.normalGrenzen = page->FarbeNormalGrenzen();
    farben.markiert = page->FarbeMarkiert();
    farben.fokus = page->FarbeFokus();
    farben.fokusGrenzen = page->FarbeFokusGrenzen();
    farben.referenz = page->FarbeReferenz();
    farben.fokusReferenz = page->FarbeFokusReferenz();
  }
  return farben;
}

const CMessungGruppenInfo* GruppeVon(const CGtrArchivLumetra* module, const CMessungReferenz* measurement) {
  if (!measurement)
    return nullptr;
  if (const CGtrArLuGruppen* groups = module ? module->GruppenSeite() : nullptr)
    return groups->GruppeZuNummer(measurement->GruppenId());
  return measurement->Gruppe();
}

bool GruppenModus(const CGtrArchivLumetra* module) {
  const CGtrArLuGruppen* groups = module ? module->GruppenSeite() : nullptr;
  return groups && groups->GruppenfarbeUebersteuert();
}

}  // namespace

int CDatenBox::KurvenFarbe(const CMessungReferenz* measurement, int option, int runningIndex) const {
  const DatenBoxStandardFarben farben = StandardFarbenVon(m_pModul);
  int c = option;
  if (option == 0)
    c = farben.normal;
  else if (option < 0)
    c = runningIndex >= 0 ? runningIndex : option;
  if (!measurement)
    return c;
  const CMessungGruppenInfo* group = GruppeVon(m_pModul, measurement);
  const int g = group ? group->Farbe() : c;
  int result = (c == 0 || GruppenModus(m_pModul)) ? g : c;
  if (measurement->HatFokus())
    result = farben.fokus;
  else if (measurement->IstMarkiert())
    result = farben.markiert;
  return result;
}

int CDatenBox::GrenzFarbe(const CMessungReferenz* measurement, int option, int state) const {
  const DatenBoxStandardFarben farben = StandardFarbenVon(m_pModul);
  const int r = option == 1 ? farben.normalGrenzen : option;
  if (!measurement)
    return r;
  const CMessungGruppenInfo* group = GruppeVon(m_pModul, measurement);
  int alternative = group ? group->Farbe2() : r;
  if (measurement->HatFokus() || measurement->IstMarkiert())
    alternative = farben.fokusGrenzen;
  if (state == 0 && r != 1 && !GruppenModus(m_pModul))
    return r;
  return alternative;
}

int CDatenBox::ReferenzFarbe(const CMessungReferenz* measurement, int option, int state) const {
  const DatenBoxStandardFarben farben = StandardFarbenVon(m_pModul);
  if (!measurement)
    return option == 5 ? farben.referenz : option;
  const CMessungGruppenInfo* group = GruppeVon(m_pModul, measurement);
  int alternative = group ? group->Stil() : farben.referenz;
  if (measurement->HatFokus() || measurement->IstMarkiert())
    alternative = farben.fokusReferenz;
  if (state == 0 && option != 5 && !GruppenModus(m_pModul))
    return option;
  return alternative;
}

COLORREF CDatenBox::KurvenfarbeRgb(int index) const {
  const CGtrArLuGruppen* groups = m_pModul ? m_pModul->GruppenSeite() : nullptr;
  const int count = groups ? static_cast<int>(groups->FarbAnzahl()) : 0;
  if (count <= 0 || index < 0)
    return RGB(0, 0, 0);
  return groups->Farbe(index % count);
}

int CDatenBox::KontextMenue(CMenu* menu) {
  if (m_typ != 2 || !menu)
    return 0;
  const int last = menu->GetMenuItemCount() - 1;
  const CString options = LoadDllString(IDS_DATENBOX_DARSTELLOPTIONEN);
  if (last >= 0)
    menu->ModifyMenu(static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, 6003, options);
  else
    menu->AppendMenu(MF_STRING, 6003, options);
  const bool data = HatDaten(true);
  if (data)
    menu->AppendMenu(MF_STRING, 6004, LoadDllString(IDS_DATENBOX_ALLE_LADEN));
  if (m_subtyp < 19)
    return data ? 2 : 1;
  menu->AppendMenu(MF_STRING, 6002, LoadDllString(IDS_DATENBOX_EXCEL_EXPORT));
  menu->AppendMenu(MF_STRING, 6007, L"Export Filter...");
  return data ? 4 : 3;
}

bool CDatenBox::KontextBefehl(int code, CMessungReferenzSammlung* collection) {
  switch (code) {
  case 2:
    ExportDialog(collection, false);
    return true;
  case 7:
    if (CEzakeweClavisFilter* filter = m_pModul && m_pModul->DatenSeite() ? m_pModul->DatenSeite()->ClavisFilter()
                                                                          : nullptr) {
      filter->AufDenSchirm();
      return true;
    }
    return false;
  case 3:
    if (CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr) {
      page->OptionenFuerBoxZeigen(this);
      return true;
    }
    return false;
  case 4:
    AlleDatenLaden(this);
    return true;
  case 8:
    if (!m_pModul)
      return false;
    m_pModul->CallDatenSchnellansichtHandler(1);
    return true;
  default:
    return false;
  }
}

bool CDatenBox::MessungFokussieren(CMessungReferenz* measurement) {
  CGtrArLuListe* list = m_pModul ? m_pModul->ListenSeite() : nullptr;
  if (!list)
    return false;
  // Only brings the list to the front of an open sheet; never opens it.
  m_pModul->ZeigeListenSeite(false);
  return list->FokusSetzen(measurement);
}

bool CDatenBox::MessungMarkieren(CMessungReferenz* measurement, bool mark) {
  CGtrArLuListe* list = m_pModul ? m_pModul->ListenSeite() : nullptr;
  if (!list)
    return false;
  m_pModul->ZeigeListenSeite(false);
  return list->MarkeSetzen(measurement, mark);
}

void CDatenBox::ZusatzText(CString& out) { out.Empty(); }

void CDatenBox::InfoZeigen() {
  CString text;
  InfoText(text);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

bool CDatenBox::DatenAnzeigenFragen() {
  CString info;
  InfoText(info);
  CString question;
  question.Format(L"%s\n\n%s", static_cast<const wchar_t*>(info),
                  static_cast<const wchar_t*>(LoadDllString(IDS_DATENBOX_DATEN_ZEIGEN)));
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDatenBox::InfoText(CString& out) const {
  const int own = AnzahlSichtbare(false);
  const int all = AnzahlSichtbare(true);
  CString path;
  PfadName(path);
  CString number;
  CString message;
  if (own == 1) {
    message = FormatDllString1(IDS_DATENBOX_EIN_WERT, path);
  } else if (own > 1) {
    number.Format(L"%d", own);
    message = FormatDllString2(IDS_DATENBOX_WERTE, path, number);
  } else if (all > 0) {
    number.Format(L"%d", all);
    message = FormatDllString2(IDS_DATENBOX_UNTERELEMENTE, path, number);
  } else {
    message = FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path);
  }
  if (!message.IsEmpty())
    message.SetAt(message.GetLength() - 1, L'.');
  out.Format(L"%s\r\n%s", static_cast<const wchar_t*>(m_typText), static_cast<const wchar_t*>(message));
}
