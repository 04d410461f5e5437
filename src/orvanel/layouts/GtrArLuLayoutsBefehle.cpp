// The "Layouts:" page commands of the layout page: words compared exactly,
// a German and an English form of each, the page found by its title or name.
#include "orvanel/layouts/GtrArLuLayouts.h"

#include <belqora/array/GArrayVisualizer.h>
#include <zandrel/GFrame.h>
#include <zandrel/GRectangle.h>
#include <zandrel/elements/GLine.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/scale/ScaleGrid.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <cwchar>

#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

namespace {

using namespace FernbedienErgebnis;

constexpr wchar_t kLayoutSeitenwort[] = L"Layouts:";
constexpr std::size_t kLayoutSeitenwortLaenge = 8;

bool LayoutWortIst(const wchar_t* word, std::initializer_list<const wchar_t*> forms) {
  for (const wchar_t* form : forms)
    if (std::wcscmp(word, form) == 0)
      return true;
  return false;
}

// The module of the page by its instance name, when it is of that class.
template <class T>
T* LayoutModulAufSeite(CLayoutViewContainer* page, const CString& name) {
  CModule* module = page ? page->FindModuleByName(name) : nullptr;
  return module && module->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(module) : nullptr;
}

int FarbAnteil(int value) { return ((value % 256) + 256) % 256; }

}  // namespace

CString CGtrArLuLayouts::Befehlswort(const wchar_t* german, const wchar_t* english) {
  return CString(L"Layouts:") + (CGtrArchivLumetra::RapportsAufDeutsch() ? german : english);
}

long CGtrArLuLayouts::OnFernbedienung(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  if (!text || std::wcsncmp(text, kLayoutSeitenwort, kLayoutSeitenwortLaenge) != 0)
    return NichtBehandelt;
  if (m_pModul)
    m_pModul->ZeigeLayoutSeite(false);
  if (!FensterExistiert())
    return NichtAusfuehrbar;
  FernbedienArgumente args;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, args, keys);
  const wchar_t* word = text + kLayoutSeitenwortLaenge;

  auto mitSeite = [&](auto action) -> long {
    CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
    if (!seite)
      return LayoutSeiteNichtGefunden;
    action(seite);
    return Ausgefuehrt;
  };

  if (LayoutWortIst(word, {L"OnWischen", L"OnWipe"}))
    return mitSeite([this](CLayoutViewContainer* seite) { SeiteWischen(seite); });
  if (LayoutWortIst(word, {L"AlleWischen", L"WipeAll"})) {
    AlleSeitenWischen();
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"OnZuordnL\u00f6sen", L"OnRemoveAssoc"})) {
    if (CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1)) {
      SeitenListeFuellen();
      for (int i = 0; i < m_seitenBox.GetCount(); ++i)
        if (m_seitenBox.GetItemDataPtr(i) == seite)
          m_seitenBox.SetCurSel(i);
    }
    OnZuordnungenLoesen();
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"OnDrucken", L"OnPrint"})) {
    if (!m_druckenIgnorieren)
      LayoutDrucken(args.m_Arg1);
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"OnAlleDrucken", L"OnPrintAll"})) {
    if (!m_druckenIgnorieren) {
      CString titel = args.m_Arg1;
      if (titel == L"[AutoTitle]" && m_pModul)
        titel = m_pModul->MessungTitel(nullptr);
      AlleOffenenDrucken(titel, true);
    }
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"OnVordergrund", L"OnForeground"}))
    return mitSeite([](CLayoutViewContainer* seite) { seite->ShowView(); });
  if (LayoutWortIst(word, {L"Minmieren", L"Minimize"}))
    return mitSeite([](CLayoutViewContainer* seite) { seite->MinimizeView(); });
  if (LayoutWortIst(word, {L"Maxmieren", L"Maximize"}))
    return mitSeite([](CLayoutViewContainer* seite) { seite->MaximizeView(); });
  if (LayoutWortIst(word, {L"OnSchliessen", L"Schliessen", L"OnClose", L"Close"}))
    return mitSeite([](CLayoutViewContainer* seite) { seite->CloseView(); });
  if (LayoutWortIst(word, {L"AlleSchliessen", L"AlleSchlie\u00dfen", L"CloseAll"})) {
    AlleLayoutsSchliessen();
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"DruckenIgnorieren", L"IgnorePrint"})) {
    m_druckenIgnorieren = args.Int4() != 0;
    return Ausgefuehrt;
  }
  if (LayoutWortIst(word, {L"VarianteWechseln", L"ChangeVariant"})) {
    CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
    if (!seite)
      return LayoutSeiteNichtGefunden;
    return VarianteWechseln(seite, args.m_Arg2, false) ? Ausgefuehrt : Ausfuehrungsfehler;
  }
  if (LayoutWortIst(word, {L"TextAnzeigen", L"TextAusgeben", L"DisplayText"}))
    return TextAnzeigen(args);
  if (LayoutWortIst(word, {L"SetRectStyle"}))
    return RechteckStilSetzen(args, keys);
  if (LayoutWortIst(word, {L"SetPlotStyle"}))
    return PlotStilSetzen(args, keys);
  if (LayoutWortIst(word, {L"SetBarGraphStyle"}))
    return BalkenStilSetzen(args, keys);
  return NichtBehandelt;
}

long CGtrArLuLayouts::TextAnzeigen(const FernbedienArgumente& args) {
  CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
  if (!seite)
    return LayoutSeiteNichtGefunden;
  auto* box = LayoutModulAufSeite<CGTextBox>(seite, args.m_Arg2);
  if (!box)
    return GrafikObjektNichtGefunden;
  if (args.m_Arg3 == L"$Anzahl$" || args.m_Arg3 == L"$Count$") {
    CString anzahl;
    anzahl.Format(L"%d", m_pModul ? m_pModul->AnzahlMessungen() : 0);
    box->SetTextStr(anzahl);
  } else if (box->IsKindOf(RUNTIME_CLASS(CGKeysTextBox))) {
    auto* keysBox = static_cast<CGKeysTextBox*>(box);
    keysBox->AddColorIndexKey(args.m_Arg3, args.Int(4, 0), nullptr, false);
    keysBox->AddKeysCompleted();
  } else {
    box->SetTextStr(args.m_Arg3);
    const int index = args.Int(4, 0);
    if (index >= 1)
      box->SetTextColorIndex(index);
  }
  box->Invalidate(1);
  return Ausgefuehrt;
}

long CGtrArLuLayouts::RechteckStilSetzen(const FernbedienArgumente& args, const FernbedienClavis& keys) {
  CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
  if (!seite)
    return LayoutSeiteNichtGefunden;
  auto* rechteck = LayoutModulAufSeite<CGRectangle>(seite, args.m_Arg2);
  if (!rechteck)
    return GrafikObjektNichtGefunden;
  const COLORREF farbe = RGB(FarbAnteil(args.Int(3, 0)), FarbAnteil(args.Int4()), FarbAnteil(args.Int5()));
  const int ziel = keys.Int(1, -1);
  const int transparenz = keys.Int(2, -1);
  if (ziel == 0)
    rechteck->SetColor(farbe);
  if (transparenz >= 0)
    rechteck->SetTransparent(transparenz != 0 ? 1 : 0);
  const bool istRahmen = rechteck->IsKindOf(RUNTIME_CLASS(CGFrame));
  const bool istLinie = rechteck->IsKindOf(RUNTIME_CLASS(CGLine));
  if (ziel == 1) {
    if (istRahmen)
      static_cast<CGFrame*>(rechteck)->SetFrameColor(farbe);
    else if (istLinie)
      static_cast<CGLine*>(rechteck)->SetLineColor(farbe);
  }
  if (istRahmen || istLinie) {
    const double breite = keys.Float(3, -1.0);
    const double rand = keys.Float(4, -1.0);
    if (istRahmen) {
      if (breite >= 0)
        static_cast<CGFrame*>(rechteck)->SetFrameWidth(static_cast<float>(breite));
      if (rand >= 0)
        static_cast<CGFrame*>(rechteck)->SetBorder(static_cast<float>(rand));
    } else if (breite >= 0) {
      static_cast<CGLine*>(rechteck)->SetLineWidth(static_cast<float>(breite));
    }
  }
  rechteck->Invalidate(1);
  return Ausgefuehrt;
}

long CGtrArLuLayouts::PlotStilSetzen(const FernbedienArgumente& args, const FernbedienClavis& keys) {
  CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
  if (!seite)
    return LayoutSeiteNichtGefunden;
  auto* rechteck = LayoutModulAufSeite<CGRectangle>(seite, args.m_Arg2);
  if (!rechteck)
    return GrafikObjektNichtGefunden;
  auto* gitter = rechteck->IsKindOf(RUNTIME_CLASS(CGScaleGrid)) ? static_cast<CGScaleGrid*>(rechteck) : nullptr;
  auto* plot = rechteck->IsKindOf(RUNTIME_CLASS(CGSigCurvePlot)) ? static_cast<CGSigCurvePlot*>(rechteck) : nullptr;
  auto* array =
      rechteck->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)) ? static_cast<CGArrayVisualizer*>(rechteck) : nullptr;

  const CString& titel = args.m_Arg3;
  if (!titel.IsEmpty() && titel != L",") {
    if (plot) {
      plot->SetPlotTitle(titel, true);
      plot->Invalidate(1);
    }
    if (array) {
      CGraphModCommand command(L"SetPlotTitle");
      array->ProcessGMCommand(&command, titel);
    }
  }
  const int selector = args.Int4();
  const int flags = args.Int5();
  const double k1 = keys.Float(1, 0.0);
  const double k2 = keys.Float(2, 0.0);
  const double k3 = keys.Float(3, 0.0);
  const double k4 = keys.Float(4, 0.0);
  auto skala = [&](const wchar_t* name, bool x) -> bool {
    if (array) {
      CGraphModCommand command(name);
      command.IntValue = 1 - flags;
      command.Values[0] = k1;
      command.Values[1] = k2;
      command.Values[2] = k3;
      array->ProcessGMCommand(&command, nullptr);
      return true;
    }
    if (!gitter)
      return false;
    if (flags == 1) {
      x ? gitter->SetXAutoscale(1) : gitter->SetYAutoscale(1);
    } else if (x) {
      gitter->SetXAutoscale(0);
      gitter->SetXScaling(k1, k2, k3);
    } else {
      gitter->SetYAutoscale(0);
      gitter->SetYScaling(k1, k2, k3);
    }
    return true;
  };
  switch (selector) {
    case 1:
      if (!skala(L"SetXScale", true))
        return GrafikObjektNichtGefunden;
      break;
    case 2:
      if (!skala(L"SetYScale", false))
        return GrafikObjektNichtGefunden;
      break;
    case 3: {
      if (!gitter)
        return GrafikObjektNichtGefunden;
      const CString& partner = keys.Text(4);
      const wchar_t* name = partner.IsEmpty() ? nullptr : partner.GetString();
      if (flags & 1)
        gitter->SetXAttachValues(static_cast<float>(k1), static_cast<float>(k2), name);
      if (flags & 2)
        gitter->SetYAttachValues(static_cast<float>(k3), static_cast<float>(k4), name);
      break;
    }
    case 4:
      rechteck->SetTransparent(flags == 0 ? 1 : 0);
      rechteck->SetColor(RGB(keys.Int(1, 0), keys.Int(2, 0), keys.Int(3, 0)));
      break;
    case 5: {
      CGraphModCommand command(L"SetZScale");
      command.IntValue = 1 - flags;
      command.Values[0] = k1;
      command.Values[1] = k2;
      command.Values[2] = 0;
      if (gitter)
        gitter->ProcessGMCommand(&command, nullptr);
      if (array) {
        CGraphModCommand again = command;
        array->ProcessGMCommand(&again, nullptr);
      }
      break;
    }
    default:
      break;
  }
  rechteck->Invalidate(1);
  return Ausgefuehrt;
}

long CGtrArLuLayouts::BalkenStilSetzen(const FernbedienArgumente& args, const FernbedienClavis& keys) {
  CLayoutViewContainer* seite = SeiteFinden(args.m_Arg1);
  if (!seite)
    return LayoutSeiteNichtGefunden;
  auto* anzeige = LayoutModulAufSeite<CGMultiValueDisplay>(seite, args.m_Arg2);
  if (!anzeige)
    return GrafikObjektNichtGefunden;
  const int index = args.Int(3, -1);
  const double minimum = args.Float(4, 0.0);
  const double maximum = args.Float(5, 1.0);
  const int balken = keys.Int(1, -1);
  if (index >= 0)
    anzeige->SetScaling(index, static_cast<float>(minimum), static_cast<float>(maximum));
  if (balken >= 0)
    anzeige->SetMinNumBars(balken);
  anzeige->Invalidate(1);
  return Ausgefuehrt;
}
