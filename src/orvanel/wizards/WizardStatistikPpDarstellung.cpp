// The statistics wizard's display page.
#include "orvanel/wizards/WizardStatistikPpDarstellung.h"

#include <dovrane/LibMgr.h>
#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairsTm.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/scale/Autoscaler.h>

#include <cstdint>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/wizards/StatistikEintrag.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"

namespace {

// The fixed date of the time pickers: only their time of day counts.
CTime PickerTag(int hour, int minute, int second) { return CTime(1995, 1, 1, hour, minute, second); }

// Only year, month and day come from the first argument and only the time of day from the second.
// A date picker at 5 March 08:15 and a time picker at 1 January 14:30 give 5 March 14:30, with the
// year of the date picker.
CTime Verbinden(const CTime& date, const CTime& time) {
  return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
}

}  // namespace

// The buttons for the fixed class counts share one handler through an id range, so their ids must
// stay together in the resource header. OnKlassen would treat a foreign button inside the range as
// the one for 500 classes.
BEGIN_MESSAGE_MAP(CWizardStatistikPpDarstellung, CPropertyPage)
ON_BN_CLICKED(IDC_STA_ZEITREIHE, OnZeitreihe)
ON_BN_CLICKED(IDC_STA_ZEITREIHE_AUTO, OnZeitreiheAuto)
ON_BN_CLICKED(IDC_STA_VERTEILUNG, OnVerteilung)
ON_BN_CLICKED(IDC_STA_VERTEILUNG_AUTO, OnVerteilungAuto)
ON_BN_CLICKED(IDC_STA_VON_NULL, OnVonNull)
ON_BN_CLICKED(IDC_STA_BIS_ENDE, OnBisEnde)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STA_1_20, IDC_STA_1_500, OnKlassen)
ON_BN_CLICKED(IDC_STA_1_N, OnEinN)
ON_BN_CLICKED(IDC_STA_MINMAX, OnMinMax)
ON_BN_CLICKED(IDC_STA_OPT, OnOptimal)
END_MESSAGE_MAP()

CWizardStatistikPpDarstellung::CWizardStatistikPpDarstellung(CWizardStatistikPS* sheet)
    : m_vonDatum(PickerTag(0, 0, 0)),
      m_vonZeit(PickerTag(0, 0, 0)),
      m_bisDatum(PickerTag(0, 0, 0)),
      m_bisZeit(PickerTag(0, 0, 0)),
      m_pSheet(sheet) {
  // A dialog whose template names an unregistered window class cannot be created, so the date
  // picker class is registered before the page can open.
  CDateTimeCtrl::RegisterClass();
  {
    // The inner block ends this object's life right after Construct, so it covers just the lookup
    // of the dialog template in this DLL.
    CSwitchResourceDefault source(OrvanelDLL.hModule);
    Construct(IDD_WIZARD_STATISTIK_DARSTELLUNG, 0);
  }
  // Cleared after Construct, which fills in m_psp; the sheet then offers no help for this page.
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CWizardStatistikPpDarstellung::~CWizardStatistikPpDarstellung() {
  // The icons were loaded without LR_SHARED, so the page owns them. The buttons only borrow the
  // handles and must not destroy them.
  for (HICON icon : m_icons)
    if (icon)
      DestroyIcon(icon);
}

// One exchange moves every listed field at once, in the direction the caller asks for. A handler
// that changes a field therefore has to read the controls first, or writing back would overwrite
// what the user has just typed.
void CWizardStatistikPpDarstellung::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_STA_ZEITTEXT, m_zeitText);
  // The radio buttons map to their position in the group: 0 for the first, which is the time axis,
  // then 1 and 2. Their tab order in the template must match the values of m_achsenModus.
  DDX_Radio(dx, IDC_STA_ACHSE_ZEIT, m_achsenModus);
  DDX_DateTimeCtrl(dx, IDC_STA_VON_DATUM, m_vonDatum);
  DDX_DateTimeCtrl(dx, IDC_STA_VON_ZEIT, m_vonZeit);
  DDX_DateTimeCtrl(dx, IDC_STA_BIS_DATUM, m_bisDatum);
  DDX_DateTimeCtrl(dx, IDC_STA_BIS_ZEIT, m_bisZeit);
  DDX_Text(dx, IDC_STA_WERTTEXT, m_wertText);
  DDX_Text(dx, IDC_STA_VON, m_von);
  DDX_Text(dx, IDC_STA_BIS, m_bis);
  DDX_Check(dx, IDC_STA_OHNE_AUSSEN, m_ohneAussen);
  DDX_Text(dx, IDC_STA_BREITE, m_klassenBreite);
  DDX_Text(dx, IDC_STA_KLASSEN, m_klassenAnzahl);
  DDX_Check(dx, IDC_STA_SUMME, m_summenhaeufigkeit);
  DDX_Check(dx, IDC_STA_GRENZVERTEILUNG, m_grenzVerteilung);
}

BOOL CWizardStatistikPpDarstellung::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  const UINT icons[2] = {IDI_GRUPPE_GEZEIGT, IDI_STATISTIK_AUTOSKALA};
  // The null test keeps icons from an earlier creation of the dialog, so opening it again does not
  // leak handles.
  for (int i = 0; i < 2; ++i)
    if (!m_icons[i])
      m_icons[i] =
          static_cast<HICON>(LoadImageW(OrvanelDLL.hResource, MAKEINTRESOURCEW(icons[i]), IMAGE_ICON, 16, 16, 0));
  // The icon column is an index into m_icons: both refresh buttons share entry 0 and both
  // autoscale buttons entry 1.
  const struct {
    UINT button;
    int icon;
    UINT tip;
  } buttons[] = {{IDC_STA_ZEITREIHE, 0, IDS_STA_TIP_AKTUALISIEREN},
                 {IDC_STA_ZEITREIHE_AUTO, 1, IDS_STA_TIP_AUTOSKALA},
                 {IDC_STA_VERTEILUNG, 0, IDS_STA_TIP_AKTUALISIEREN},
                 {IDC_STA_VERTEILUNG_AUTO, 1, IDS_STA_TIP_AUTOSKALA}};
  m_tips.Create(this);
  for (const auto& b : buttons)
    if (CWnd* button = GetDlgItem(static_cast<int>(b.button))) {
      button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[b.icon]));
      m_tips.AddTool(button, LoadDllString(b.tip));
    }
  const std::pair<UINT, UINT> tips[] = {{IDC_STA_1_N, IDS_STA_TIP_1_N},
                                        {IDC_STA_MINMAX, IDS_STA_TIP_MINMAX},
                                        {IDC_STA_OPT, IDS_STA_TIP_OPT},
                                        {IDC_STA_KLASSEN, IDS_STA_KLASSEN_TIP}};
  for (const auto& [control, tip] : tips)
    if (CWnd* window = GetDlgItem(static_cast<int>(control)))
      m_tips.AddTool(window, LoadDllString(tip));
  m_tips.Activate(TRUE);
  return result;
}

BOOL CWizardStatistikPpDarstellung::PreTranslateMessage(MSG* message) {
  // The tooltips learn of mouse movement only through relayed messages. The handle test covers
  // messages that arrive before OnInitDialog has created the tooltip window; the message itself
  // still goes on to the base class.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

CString CWizardStatistikPpDarstellung::ZeitText(const CSigPairsTm& axis) {
  const CString start = CTime(axis.StartZeit()).Format(L"%Y-%m-%d %H:%M");
  const CString end = CTime(axis.EndZeit()).Format(L"%Y-%m-%d %H:%M");
  CString text;
  // A count through a 64-bit conversion: msvcrt's formatter knows no "z".
  text.Format(L"%s  ...  %s  [%I64d]", start.GetString(), end.GetString(),
              static_cast<long long>(axis.NPaare()));
  return text;
}

CString CWizardStatistikPpDarstellung::WertText() const {
  // The "C" locale gives a decimal point whatever the user's settings are. It is created on the
  // first call and then shared by all later ones.
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  const CString unit = m_pSheet->Zeitachse().YUnit().prefixunit(false);
  wchar_t text[512] = L"";
  // At most 511 characters are written into the zeroed buffer of 512. _snwprintf_l sets no
  // terminator when it cuts a long text, so the last zero must stay untouched.
  _snwprintf_l(text, 511, L"%g  ...  %g  (%g ... %g) %s", locale, static_cast<double>(m_pSheet->WertMinimum()),
               static_cast<double>(m_pSheet->WertMaximum()), static_cast<double>(m_pSheet->SigmaVon()),
               static_cast<double>(m_pSheet->SigmaBis()), unit.GetString());
  return text;
}

CString CWizardStatistikPpDarstellung::LabelText(__time64_t when) {
  CString text = CTime(when).Format(L"%m-%d\n%H:%M");
  // The format yields 11 characters, such as "03-05", a line break and "14:30", so this limit only
  // matters if the format grows.
  if (text.GetLength() > 128)
    text = text.Left(128);
  return text;
}

CTime CWizardStatistikPpDarstellung::Von() const { return Verbinden(m_vonDatum, m_vonZeit); }

CTime CWizardStatistikPpDarstellung::Bis() const { return Verbinden(m_bisDatum, m_bisZeit); }

// Reads the controls and puts back the previous width or count if the new one is unusable. The
// other values typed at the same time are kept, because they are already in the fields when the
// restored one is written out.
void CWizardStatistikPpDarstellung::Uebernehmen() {
  if (!GetSafeHwnd())
    return;
  // Both values must be saved before UpdateData overwrites them.
  const float width = m_klassenBreite;
  const unsigned count = m_klassenAnzahl;
  UpdateData(TRUE);
  // A width of 0 or less, or one that would make more than the allowed
  // classes over the interval, is not taken (it would divide by zero or
  // allocate without end); the field shows the width before.
  if (!(m_klassenBreite > 0.0f) || (m_bis > m_von && StatistikKlassen::Anzahl(m_von, m_bis, m_klassenBreite) == 0)) {
    m_klassenBreite = width;
    UpdateData(FALSE);
  }
  // Only the upper limit is enforced here, so 0 and 1 get through; OnEinN tests for them itself.
  if (m_klassenAnzahl > static_cast<unsigned>(StatistikKlassen::kMaxKlassen)) {
    m_klassenAnzahl = count;
    UpdateData(FALSE);
  }
}

// Overwrites the controls with the fields, including text not yet read, so the button handlers
// call Uebernehmen first. Without a window it does nothing.
void CWizardStatistikPpDarstellung::Zeigen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// Called from OnSetActive, when the page has its window; GetDlgItem relies on that.
void CWizardStatistikPpDarstellung::Freigeben() {
  const bool series = m_pSheet->ZeitreiheAktiv();
  const bool distribution = m_pSheet->VerteilungAktiv();
  for (UINT id : {IDC_STA_ZEITREIHE, IDC_STA_ZEITREIHE_AUTO})
    if (CWnd* button = GetDlgItem(static_cast<int>(id)))
      button->EnableWindow(series);
  for (UINT id : {IDC_STA_VERTEILUNG, IDC_STA_VERTEILUNG_AUTO})
    if (CWnd* button = GetDlgItem(static_cast<int>(id)))
      button->EnableWindow(distribution);
  if (CWnd* check = GetDlgItem(IDC_STA_SUMME))
    check->EnableWindow(m_pSheet->SummenhaeufigkeitAktiv());
}

BOOL CWizardStatistikPpDarstellung::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  static_cast<CPropertySheet*>(m_pSheet)->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  // Each activation counts both displays as not yet shown, so Finish draws them unless a button
  // has done so in the meantime.
  m_zeitreiheGezeigt = false;
  m_verteilungGezeigt = false;
  const CSigPairsTm& axis = m_pSheet->Zeitachse();
  // The interval and class width are taken from the sheet only after a new computation. Returning
  // to the page without one keeps what the user had entered.
  if (m_neuInitialisieren) {
    m_neuInitialisieren = false;
    // Both pickers of a pair get the full timestamp. Von and Bis later use just the date of one
    // and the time of day of the other.
    m_vonDatum = m_vonZeit = CTime(axis.StartZeit());
    m_bisDatum = m_bisZeit = CTime(axis.EndZeit());
    m_von = m_pSheet->VerteilungVon();
    m_bis = m_pSheet->VerteilungBis();
    m_klassenBreite = m_pSheet->KlassenEinteilen(m_klassenAnzahl);
  }
  m_zeitText = ZeitText(axis);
  m_wertText = WertText();
  Zeigen();
  Freigeben();
  return result;
}

// The template id 3010 that would come back here is a dialog, no page of
// the sheet: the normal step back to the values page.
LRESULT CWizardStatistikPpDarstellung::OnWizardBack() { return 0; }

BOOL CWizardStatistikPpDarstellung::OnWizardFinish() {
  Uebernehmen();
  // A display already made by a button is not repeated, so scaling chosen with an autoscale button
  // survives Finish.
  if (!m_zeitreiheGezeigt)
    ZeitreiheAnzeigen(false);
  if (!m_verteilungGezeigt)
    VerteilungAnzeigen(false);
  return TRUE;
}

std::vector<std::pair<CString, CGSigCurvePlot*>> CWizardStatistikPpDarstellung::Plots(CDatenBox& box) {
  std::vector<std::pair<CString, CGSigCurvePlot*>> plots;
  for (const auto& [code, module] : box.Zuordnungen()) {
    // The class test is what makes the cast valid. A module of another kind is detached through
    // its pointer, while a code without a module can only be removed by its code. The returned
    // plot pointers are not owned by the caller.
    if (module && module->IsKindOf(RUNTIME_CLASS(CGSigCurvePlot)))
      plots.emplace_back(code, static_cast<CGSigCurvePlot*>(module));
    else if (module)
      box.ZuordnungLoesen(module);
    else
      box.GraphModEntfernen(code);
  }
  return plots;
}

int CWizardStatistikPpDarstellung::Quelle(CDatenBox& box, const CString& code, CGSigCurvePlot& plot) {
  int source = box.QuellIndex(code);
  // Valid source numbers start at 1, so anything lower means that this plot has none yet. If
  // RegisterSource gives 3, the box remembers 3, and the next display empties source 3 instead of
  // adding a second set of curves.
  if (source < 1) {
    source = plot.RegisterSource();
    box.QuellIndexSetzen(code, source);
  } else {
    plot.ResetContent(source);
  }
  return source;
}

void CWizardStatistikPpDarstellung::ZeitreiheAnzeigen(bool automatisch) {
  Uebernehmen();
  const CSigPairsTm& axis = m_pSheet->Zeitachse();
  if (automatisch) {
    // Autoscaling discards the entered interval in favour of the whole time axis and shows it in
    // the pickers before it is used.
    m_vonDatum = m_vonZeit = CTime(axis.StartZeit());
    m_bisDatum = m_bisZeit = CTime(axis.EndZeit());
    Zeigen();
  }
  const CTime from = Von();
  const CTime to = Bis();
  // Equal ends are refused too, since the axis would have no width. The return comes before any
  // plot is touched, so the earlier display and the interval stored for it stay as they were.
  if (to <= from) {
    AfxMessageBox(LoadDllString(IDS_STA_ZEITRAUM_UNGUELTIG), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CDatenBox& box = m_pSheet->BoxZeitreihe();
  for (const auto& [code, plot] : Plots(box)) {
    const int source = Quelle(box, code, *plot);
    // The curves go in before the scaling is set, because ZeitreiheEintragen ends with an
    // autoscale of the plot. In the reverse order that autoscale would come after the limits
    // chosen here.
    ZeitreiheEintragen(plot, source);
    if (m_achsenModus == 0) {
      plot->SetXScaling(axis.Time2Float(from.GetTime()), axis.Time2Float(to.GetTime()), 0.0);
    } else {
      // The autoscaler returns step, lo and hi through references, but SetXScaling expects lo, hi,
      // step; the orders are easy to mix up.
      float step = 0.0f, lo = 0.0f, hi = 0.0f;
      CGAutoscaler::SetFinerAreaAndScaling(static_cast<float>(axis.IndexZu(from.GetTime(), 0)),
                                           static_cast<float>(axis.IndexZu(to.GetTime(), 1)), step, lo, hi);
      plot->SetXScaling(lo, hi, step);
    }
    // The value axis gets the sheet's full value range only here. Otherwise it is left to the
    // plot's own autoscale.
    if (automatisch) {
      float step = 0.0f, lo = 0.0f, hi = 0.0f;
      CGAutoscaler::SetFinerAreaAndScaling(m_pSheet->WertMinimum(), m_pSheet->WertMaximum(), step, lo, hi);
      plot->SetYScaling(lo, hi, step);
    }
  }
  m_zeitVon = from;
  m_zeitBis = to;
  m_zeitreiheGezeigt = true;
}

void CWizardStatistikPpDarstellung::ZeitreiheEintragen(CGSigCurvePlot* plot, int source) {
  if (!plot)
    return;
  const CSigPairsTm& axis = m_pSheet->Zeitachse();
  constexpr int kX = 1;
  // The three modes need different label styles: 2 for time, 0 for the index and 3 for the
  // sequence. The time scale is set only in the first mode.
  if (m_achsenModus == 0) {
    plot->SetLabelTimeFormat(L"%m-%d\n%H:%M");
    plot->SetLabelTimeScale(CTime(axis.StartZeit()), m_pSheet->Zeitspanne());
    plot->SetAxisLabelStyle(kX, 2);
  } else {
    plot->SetAxisLabelStyle(kX, m_achsenModus == 1 ? 0 : 3);
  }
  for (const auto& item : m_pSheet->EintragListe()) {
    if (!item->m_aktiv)
      continue;
    // Limit curves are drawn only for items whose m_grenzFarbe is at least 1. The curves are
    // passed as raw pointers, and the item remains their owner.
    const bool limits = item->m_grenzFarbe >= 1;
    if (m_achsenModus == 0) {
      if (item->m_pWerteZeit)
        plot->EnterCurveDirect(item->m_pWerteZeit.get(), source);
      if (limits && item->m_pGrenzenZeit)
        plot->EnterCurveDirect(item->m_pGrenzenZeit.get(), source);
    } else {
      if (item->m_pWerteIndex)
        plot->EnterCurveDirect(item->m_pWerteIndex.get(), source);
      if (limits && item->m_pGrenzenIndex)
        plot->EnterCurveDirect(item->m_pGrenzenIndex.get(), source);
    }
  }
  // The sequence mode plots over the index but labels each position with its time: position 2
  // shows the time of the third point. Position 0 is set apart from the loop, so the start label
  // is there even if the axis has no points.
  if (m_achsenModus == 2) {
    plot->ClearAlternateLabels(3);
    plot->SetAlternateXLabel(0.0, LabelText(axis.StartZeit()));
    for (size_t i = 1; i < axis.NPaare(); ++i)
      plot->SetAlternateXLabel(static_cast<double>(i), LabelText(axis.Zeitpunkt(i)));
  }
  plot->PerformAutoscale();
  plot->Invalidate(0);
}

void CWizardStatistikPpDarstellung::VerteilungAnzeigen(bool automatisch) {
  Uebernehmen();
  if (!m_pSheet->VerteilungAktiv())
    return;
  // The classes must be laid out before the distributions are computed over them. That second step
  // also reports the largest value, which later becomes the top of the value axis.
  m_pSheet->KlassenAnlegen(m_von, m_bis, m_klassenBreite);
  float largest = 0.0f;
  m_pSheet->VerteilungenBerechnen(largest);
  if (m_klassenBreite > 0.0f) {
    // Adding 0.5 rounds to the nearest whole count: an interval of 100 with a width of 10 gives
    // 10.5, cut to 10. The range test precedes the cast because converting a value that does not
    // fit into unsigned is undefined; such a value shows as 0.
    const double count =
        static_cast<double>(m_pSheet->VerteilungBis() - m_pSheet->VerteilungVon()) / m_klassenBreite + 0.5;
    m_klassenAnzahl = count > 0.0 && count < 4294967295.0 ? static_cast<unsigned>(count) : 0u;
  }
  Zeigen();
  CDatenBox& box = m_pSheet->BoxVerteilung();
  for (const auto& [code, plot] : Plots(box)) {
    const int source = Quelle(box, code, *plot);
    if (m_grenzVerteilung)
      for (const auto& item : m_pSheet->EintragListe())
        if (item->m_aktiv && item->m_grenzFarbe >= 1 && item->m_pGrenzenVerteilung)
          plot->EnterCurveDirect(item->m_pGrenzenVerteilung.get(), source);
    for (const auto& item : m_pSheet->EintragListe())
      if (item->m_aktiv && item->m_pWerteVerteilung)
        plot->EnterCurveDirect(item->m_pWerteVerteilung.get(), source);
    plot->PerformAutoscale();
    // These limits are set after PerformAutoscale so that they hold. The class axis spans the
    // entered interval and the value axis starts at 0; step, lo and hi are reused for both.
    if (automatisch) {
      float step = 0.0f, lo = 0.0f, hi = 0.0f;
      CGAutoscaler::SetFinerAreaAndScaling(m_von, m_bis, step, lo, hi);
      plot->SetXScaling(lo, hi, step);
      CGAutoscaler::SetFinerAreaAndScaling(0.0f, largest, step, lo, hi);
      plot->SetYScaling(lo, hi, step);
    }
    plot->Invalidate(0);
  }
  m_verteilungGezeigt = true;
  CDatenBox& sums = m_pSheet->BoxSummenhaeufigkeit();
  for (const auto& [code, plot] : Plots(sums)) {
    // The source is emptied even when the sum switch is off, so switching it off clears curves
    // left from an earlier display.
    const int source = Quelle(sums, code, *plot);
    if (m_summenhaeufigkeit)
      for (const auto& item : m_pSheet->EintragListe())
        if (item->m_aktiv && item->m_pSummenhaeufigkeit)
          plot->EnterCurve(item->m_pSummenhaeufigkeit.get(), source);
    plot->Invalidate(0);
  }
}

void CWizardStatistikPpDarstellung::OnVonNull() {
  Uebernehmen();
  m_vonZeit = PickerTag(0, 0, 0);
  Zeigen();
}

void CWizardStatistikPpDarstellung::OnBisEnde() {
  Uebernehmen();
  // CTime counts whole seconds, so 23:59:59 is the last time of day it can hold.
  m_bisZeit = PickerTag(23, 59, 59);
  Zeigen();
}

// Changes only the layout in the fields; the plots keep their curves until a display button or
// Finish is used.
void CWizardStatistikPpDarstellung::OnKlassen(UINT id) {
  Uebernehmen();
  m_klassenAnzahl = id == IDC_STA_1_20 ? 20u : id == IDC_STA_1_100 ? 100u : 500u;
  m_klassenBreite = m_pSheet->KlassenEinteilen(m_klassenAnzahl);
  Zeigen();
}

void CWizardStatistikPpDarstellung::OnEinN() {
  Uebernehmen();
  // A count of 0 or 1 leaves the width as it is.
  if (m_klassenAnzahl >= 2)
    m_klassenBreite = m_pSheet->KlassenEinteilen(m_klassenAnzahl);
  Zeigen();
}

void CWizardStatistikPpDarstellung::OnMinMax() {
  Uebernehmen();
  m_von = m_pSheet->WertMinimum();
  m_bis = m_pSheet->WertMaximum();
  m_klassenBreite = m_pSheet->KlassenEinteilen(m_klassenAnzahl);
  Zeigen();
}

void CWizardStatistikPpDarstellung::OnOptimal() {
  Uebernehmen();
  // Takes the ±3σ interval that WertText shows in parentheses, instead of the full range that
  // OnMinMax uses.
  m_von = m_pSheet->SigmaVon();
  m_bis = m_pSheet->SigmaBis();
  m_klassenBreite = m_pSheet->KlassenEinteilen(m_klassenAnzahl);
  Zeigen();
}
