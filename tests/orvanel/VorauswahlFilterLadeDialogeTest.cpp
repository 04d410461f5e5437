// The archive dialogs as real windows: the load filter with its interval
// check, the name-extension question, the modeless folder-load progress and
// the pre-selection list with its sorting, driven by messages from inside
// their loops; pictures of each.
#include <gtest/gtest.h>

#include <orvanel/archive/ArchivFilterFileDialog.h>
#include <orvanel/archive/ArchivLadenDialoge.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/archive/OrvanelUhr.h>
#include <orvanel/archive/VorauswahlDialog.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace archivdialogetest {

using orvaneltest::SuppressedBoxes;

// 2026-06-15 08:00:00 UTC, a Monday in summer time.
constexpr std::int64_t kJetzt = 1781510400;
// Goes to OrvanelUhr::QuelleSetzen as the clock, so that the defaults a filter dialog takes from
// "now" are the same on every run.
std::int64_t FesteUhr() { return kJetzt; }

// Template ids and controls as the dialogs' templates number them.
constexpr int kErgebnisCombo = 1206;
constexpr int kDatenArtCombo = 1251;
// The check box for the use of time: while it is off, the four pickers below are disabled.
constexpr int kZeitraum = 1203;
constexpr int kDatumVon = 1072;
constexpr int kDatumBis = 1073;
constexpr int kZeitVon = 1075;
constexpr int kZeitBis = 1076;
constexpr int kNurTyp = 1005;
constexpr int kNurSerNr = 1201;
constexpr int kNurPrfst = 1202;
constexpr int kModeText = 1252;
constexpr int kZusatzEdit = 1537;
constexpr int kGeladen = 1254;
constexpr int kVerworfen = 1255;
constexpr int kAktuell = 1039;
constexpr int kNoch = 1256;
constexpr int kVorauswahlListe = 1182;

// ------------------------------------------------------------- helpers

void Press(HWND dialog, int id) {
  // Sends the command straight to the dialog, as a button's click would. SendMessage returns only
  // after the handler has run, so the caller can look at the outcome in its next line.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// BM_CLICK goes to the control itself, so a check box also changes its state before the dialog is
// told. Press would send the notification alone and leave the check mark as it was.
void ClickControl(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }
void SetText(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }
// Makes a std::wstring so that the expectations compare the characters and can print them.
std::wstring W(const CString& text) { return text.GetString(); }
// For failure messages: the text with other than ASCII as '?'.
std::string Narrow(const std::wstring& text) {
  // Example: the text \x00E4-2 becomes "?-2", since 0xE4 is 228 and so not below 128.
  std::string narrow;
  for (wchar_t c : text)
    narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

std::wstring ComboText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (item < 0)
    return L"<none>";
  wchar_t text[256] = {};
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
  return text;
}
// Reads the items in list order, so a comparison checks their positions too. The dialog's index
// members rely on those positions: m_ergebnisIndex 2 is the third item, "only not ok".
std::vector<std::wstring> ComboItems(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::wstring> items;
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}
void ChooseComboItem(HWND dialog, int id, int item) {
  HWND combo = GetDlgItem(dialog, id);
  // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a user's
  // choice would cause is sent by hand after it. The order matters: a handler that reads the combo
  // box must find the new item.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// A picker set as the user does it.
void SetPicker(HWND dialog, int id, const CTime& time) {
  // The picker takes a SYSTEMTIME in local time, so the CTime is converted first. A failed
  // ASSERT_TRUE leaves this helper only; the calling test goes on.
  SYSTEMTIME local{};
  ASSERT_TRUE(time.GetAsSystemTime(local));
  SendMessageW(GetDlgItem(dialog, id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&local));
}

// Runs the dialog modally; the action gets its window once it is shown and
// must close it.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, const std::function<void(HWND)>& action) {
  // The watcher has to exist before DoModal, which blocks until the dialog ends; the action
  // therefore runs from inside the dialog's own loop. An action that leaves the dialog open would
  // keep DoModal from returning.
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = dialog.DoModal();
  // Without this check a dialog that ended by itself would skip every expectation inside the
  // action unnoticed.
  EXPECT_TRUE(watcher.Fired());
  return result;
}

// OK pressed; when the dialog refused to end, Cancel closes it. True when
// OK was accepted.
bool PressOkOrCancel(HWND dialog) {
  // The action still runs inside the modal loop here, so an accepted OK shows as a hidden window,
  // not yet as a destroyed one. That is why visibility is tested. After a refusal the dialog is
  // still up and needs the Cancel to let DoModal return.
  Press(dialog, IDOK);
  if (!IsWindowVisible(dialog))
    return true;
  Press(dialog, IDCANCEL);
  return false;
}

// Gives the recorded boxes in the order they came up, so one comparison checks number, order and
// wording together.
std::vector<std::wstring> BoxTexts() {
  std::vector<std::wstring> texts;
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    texts.push_back(W(box.text));
  return texts;
}

// A picture of the whole window, frame included, taken once in the constructor. Changes made to
// the dialog afterwards do not show in it. Pixel positions count from the outer corner of the
// window, so client coordinates have to go through screen coordinates first.
struct DialogPicture {
  explicit DialogPicture(HWND dialog)
      : window(dialog), outer(WindowRect(dialog)), canvas(outer.right - outer.left, outer.bottom - outer.top) {
    PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  }
  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // The pixels of a rectangle given in the control's client coordinates.
  std::vector<COLORREF> ControlPixels(int id, const RECT& area) const {
    // Collects row by row; right and bottom are exclusive, as usual for a RECT. The window must
    // still stand where it was when the picture was taken, because the conversion uses the
    // control's present position and the stored outer corner.
    std::vector<COLORREF> pixels;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        // Example: with the window's corner at (100, 50) and the control's client area starting at
        // (110, 90) on the screen, the control's pixel (3, 2) is read from the canvas at (13, 42).
        POINT at{x, y};
        ClientToScreen(GetDlgItem(window, id), &at);
        pixels.push_back(canvas.Pixel(at.x - outer.left, at.y - outer.top));
      }
    return pixels;
  }
  bool Save(const wchar_t* name) const { return SaveTestPicture(canvas.Bitmap(), name); }

  HWND window;
  // Has to stay in front of canvas: members are initialised in the order of declaration, and the
  // canvas takes its size from this rectangle.
  RECT outer;
  DibCanvas canvas;
};

// True when at least one pixel differs from the colour by less than 40 in each of red, green and
// blue. This leaves room for blended edges: for RGB(200, 40, 40) a pixel (170, 70, 20) matches,
// while (240, 40, 40) does not, as its red is exactly 40 away. An empty list gives false.
bool HasColourNear(const std::vector<COLORREF>& pixels, COLORREF colour) {
  for (COLORREF pixel : pixels)
    if (std::abs(GetRValue(pixel) - GetRValue(colour)) < 40 && std::abs(GetGValue(pixel) - GetGValue(colour)) < 40 &&
        std::abs(GetBValue(pixel) - GetBValue(colour)) < 40)
      return true;
  return false;
}

// Holds the clock and the message boxes still for the filter dialog tests. The clock is set in
// SetUp, before a test body can construct a dialog, because the constructor already reads the
// time. TearDown removes it so that the fixed time does not reach tests outside the fixture.
class ArchivDialoge : public ::testing::Test {
protected:
  void SetUp() override { OrvanelUhr::QuelleSetzen(FesteUhr); }
  void TearDown() override { OrvanelUhr::QuelleSetzen(nullptr); }
  // As a member it covers the whole test body, so a refusal is recorded and does not wait for
  // somebody to close a box.
  SuppressedBoxes m_boxes;
};

// ------------------------------------------------------------- filter dialog

TEST_F(ArchivDialoge, FilterConfirmedAtOnceSpansTheSevenDaysBeforeNow) {
  CArchivFilterFileDialog dialog;
  EXPECT_EQ(dialog.m_datumBis.GetTime(), kJetzt);
  // 604800 seconds are 7 * 86400, seven days. The defaults are set by the constructor, before a
  // window exists.
  EXPECT_EQ(dialog.m_datumVon.GetTime(), kJetzt - 604800);
  // Zero is the start of 1970 in UTC. Only its local time of day enters the interval later, which
  // is why 01:00 appears below.
  EXPECT_EQ(dialog.m_zeitVon.GetTime(), 0);
  EXPECT_EQ(dialog.m_zeitBis.GetTime(), 0);
  bool pictured = false;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Define Measurement Filter");
    EXPECT_EQ(ComboItems(window, kErgebnisCombo), (std::vector<std::wstring>{L"(arbitrary)", L"only ok", L"only not ok"}));
    EXPECT_EQ(ComboItems(window, kDatenArtCombo),
              (std::vector<std::wstring>{L"Spectrograms", L"Tracking curves", L"End spectra", L"Gear Shift Force"}));
    EXPECT_EQ(ComboText(window, kErgebnisCombo), L"(arbitrary)");
    EXPECT_EQ(ComboText(window, kDatenArtCombo), L"Spectrograms");
    // Use time is off: the four pickers are disabled.
    for (int id : {kDatumVon, kDatumBis, kZeitVon, kZeitBis})
      EXPECT_FALSE(Enabled(window, id)) << id;
    pictured = DialogPicture(window).Save(L"orvanel-filter-dialog.png");
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(pictured);
  EXPECT_TRUE(BoxTexts().empty());
  // ZeitraumBilden writes its result into both arguments. It is called after the dialog has ended,
  // so it works on the members that OK stored and needs no window.
  std::int64_t from = 0;
  std::int64_t to = 0;
  dialog.ZeitraumBilden(from, to);
  // The dates of now and a week before, each with the time of day of the
  // time pickers (01:00 local: the start of 1970 in CET).
  EXPECT_EQ(from, CTime(2026, 6, 8, 1, 0, 0).GetTime());
  EXPECT_EQ(to, CTime(2026, 6, 15, 1, 0, 0).GetTime());
  // Local days are not always 86400 seconds long; the difference comes out exact because no clock
  // change lies between 8 and 15 June.
  EXPECT_EQ(to - from, 604800);
}

// The interval is checked whether or not the use of time is switched on, and equal ends are
// refused like reversed ones. Both times of day keep their equal defaults here, so the dates alone
// decide.
TEST_F(ArchivDialoge, FilterRefusesAnIntervalThatDoesNotEndAfterItStarts) {
  struct Case {
    const char* name;
    int useTime;
    std::int64_t fromDate;
    std::int64_t toDate;
    bool accepted;
  };
  const std::int64_t day = 86400;
  const Case cases[] = {
      {"equal, time off", 0, kJetzt, kJetzt, false},
      {"equal, time on", 1, kJetzt, kJetzt, false},
      {"reversed, time off", 0, kJetzt, kJetzt - day, false},
      {"one day, time on", 1, kJetzt - day, kJetzt, true},
  };
  // The expected text is loaded from the DLL and also compared with its wording, so a wrong string
  // number cannot pass by matching itself.
  const CString refused = LoadDllString(119);
  EXPECT_EQ(W(refused), L"The given time interval ends before it starts.\nPlease correct.");
  for (const Case& c : cases) {
    // Each round expects its own boxes only, one or none, so it depends on starting with an empty
    // record.
    AfxSetMessageBoxSuppressed(true);
    CArchivFilterFileDialog dialog;
    dialog.m_zeitBenutzen = c.useTime;
    dialog.m_datumVon = CTime(c.fromDate);
    dialog.m_datumBis = CTime(c.toDate);
    bool accepted = false;
    const INT_PTR result = RunModal(dialog, [&](HWND window) {
      // The pickers follow m_zeitBenutzen as soon as the dialog opens, without a click on the
      // check box.
      for (int id : {kDatumVon, kDatumBis, kZeitVon, kZeitBis})
        EXPECT_EQ(Enabled(window, id), c.useTime == 1) << c.name << " " << id;
      accepted = PressOkOrCancel(window);
    });
    EXPECT_EQ(accepted, c.accepted) << c.name;
    // A refused OK does not end the dialog, so the result comes from the Cancel that
    // PressOkOrCancel sends afterwards.
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.name;
    EXPECT_EQ(BoxTexts(), c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{W(refused)})
        << c.name;
  }
}

// A component the calendar refuses raises the framework's error.
TEST_F(ArchivDialoge, FilterTimeComponentsOutsideTheCalendarRaise) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  // The first seven entries each push one component just past its range, such as month 13 or hour
  // 24. The last is a proper date, but lies before 1970.
  const Case refused[] = {{2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 1, 32, 0, 0, 0},
                          {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0},
                          {2026, 1, 1, 0, 0, 60}, {1969, 12, 31, 23, 59, 59}};
  for (const Case& c : refused) {
    bool raised = false;
    try {
      CArchivFilterFileDialog::ZeitpunktBilden(c.year, c.month, c.day, c.hour, c.minute, c.second);
    } catch (COleException* error) {
      raised = true;
      // The exception is caught by pointer, so the handler has to release it with Delete.
      error->Delete();
    }
    EXPECT_TRUE(raised) << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
                        << c.second;
  }
  // Summer and winter time as the system decides them.
  EXPECT_EQ(CArchivFilterFileDialog::ZeitpunktBilden(2026, 6, 15, 10, 0, 0), kJetzt);
  EXPECT_EQ(CArchivFilterFileDialog::ZeitpunktBilden(2026, 1, 15, 9, 0, 0), CTime(2026, 1, 15, 9, 0, 0).GetTime());
  // 01:00 local time in CET is midnight UTC, so the result is 0. Zero is an ordinary result here;
  // failures are reported by the exception alone.
  EXPECT_EQ(CArchivFilterFileDialog::ZeitpunktBilden(1970, 1, 1, 1, 0, 0), 0);
}

// A date before 1970 in the picker: OK reports the framework's error and
// the dialog stays open.
TEST_F(ArchivDialoge, FilterWithADateTheCalendarRefusesStaysOpen) {
  // The check box is clicked first because the use of time is off in a new dialog. The SYSTEMTIME
  // is filled by hand, as SetPicker needs a CTime and that type does not cover 1969.
  CArchivFilterFileDialog dialog;
  bool accepted = true;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    ClickControl(window, kZeitraum);
    SYSTEMTIME early{};
    early.wYear = 1969;
    early.wMonth = 6;
    early.wDay = 1;
    SendMessageW(GetDlgItem(window, kDatumVon), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&early));
    accepted = PressOkOrCancel(window);
  });
  EXPECT_FALSE(accepted);
  EXPECT_EQ(result, IDCANCEL);
  // An assertion, since the next lines read element 0. Exactly one box also shows that the
  // interval check did not add its own message after the calendar error.
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_NE(AfxGetMessageBoxRecord()[0].type & MB_ICONSTOP, 0u);
  // Tells the two refusals apart: this box must not carry the text about the interval.
  EXPECT_NE(W(AfxGetMessageBoxRecord()[0].text), W(LoadDllString(119)));
}

// Follows the values both ways: members set before DoModal fill the controls, and OK writes the
// controls back into the members. ZeitraumBilden then combines the stored dates and times.
TEST_F(ArchivDialoge, FilterShowsAndReturnsItsValues) {
  CArchivFilterFileDialog dialog;
  dialog.m_ergebnisIndex = 2;
  dialog.m_nurTyp = L"Gear";
  dialog.m_nurSerNr = L"S-17";
  dialog.m_nurPrfst = L"P3";
  dialog.m_infoName[1] = L"Operator";
  dialog.m_infoWert[1] = L"Mai";
  dialog.m_mode = L"Drive";
  dialog.m_datenArt = 3;
  dialog.m_zeitBenutzen = 1;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(ComboText(window, kErgebnisCombo), L"only not ok");
    EXPECT_EQ(ComboText(window, kDatenArtCombo), L"Gear Shift Force");
    EXPECT_EQ(Text(window, kNurTyp), L"Gear");
    EXPECT_EQ(Text(window, kNurSerNr), L"S-17");
    EXPECT_EQ(Text(window, kNurPrfst), L"P3");
    // The name and value controls follow the array index by number: index 1 has 1219 and 1246,
    // index 2 has 1220 and 1247.
    EXPECT_EQ(Text(window, 1219), L"Operator");
    EXPECT_EQ(Text(window, 1246), L"Mai");
    EXPECT_EQ(Text(window, kModeText), L"Drive");
    EXPECT_TRUE(Enabled(window, kDatumVon));
    // The user switches the time off, picks "only ok" and tracking curves
    // and changes the texts.
    ClickControl(window, kZeitraum);
    EXPECT_FALSE(Enabled(window, kZeitBis));
    ChooseComboItem(window, kErgebnisCombo, 1);
    ChooseComboItem(window, kDatenArtCombo, 1);
    SetText(window, kNurTyp, L"Axle");
    SetText(window, 1220, L"Line");
    SetText(window, 1247, L"7");
    // Only the time of day of these two values counts. Their date, 1 June, does not appear in the
    // interval expected below.
    SetPicker(window, kZeitVon, CTime(2026, 6, 1, 6, 30, 0));
    SetPicker(window, kZeitBis, CTime(2026, 6, 1, 22, 15, 10));
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.m_ergebnisIndex, 1);
  EXPECT_EQ(dialog.m_datenArt, 1);
  EXPECT_EQ(dialog.m_zeitBenutzen, 0);
  EXPECT_EQ(W(dialog.m_nurTyp), L"Axle");
  EXPECT_EQ(W(dialog.m_infoName[2]), L"Line");
  EXPECT_EQ(W(dialog.m_infoWert[2]), L"7");
  // A pair the user left alone has to survive the way through the controls unchanged.
  EXPECT_EQ(W(dialog.m_infoName[1]), L"Operator");
  std::int64_t from = 0;
  std::int64_t to = 0;
  dialog.ZeitraumBilden(from, to);
  // The dates are still the defaults from the fixed clock, 8 and 15 June. The times come from the
  // pickers although the use of time was switched off: m_zeitBenutzen does not keep ZeitraumBilden
  // from using them.
  EXPECT_EQ(from, CTime(2026, 6, 8, 6, 30, 0).GetTime());
  EXPECT_EQ(to, CTime(2026, 6, 15, 22, 15, 10).GetTime());
}

// The choice made in the window must not reach the members: Cancel leaves index 1 as it was set
// before the dialog opened, although the combo box stood at 2.
TEST_F(ArchivDialoge, FilterCancelKeepsTheValues) {
  CArchivFilterFileDialog dialog;
  dialog.m_ergebnisIndex = 1;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    ChooseComboItem(window, kErgebnisCombo, 2);
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dialog.m_ergebnisIndex, 1);
}

// ------------------------------------------------------------- name extension

TEST(NamenszusatzFragen, RefusesBlanksColonsBracketsAndBraces) {
  // Geeignet is called without a dialog, so the rule is tested apart from the window. One bad
  // character is enough wherever it stands, and the empty text is refused too. Round brackets, a
  // tab and letters outside ASCII are accepted.
  struct Case {
    const wchar_t* text;
    bool accepted;
  };
  const Case cases[] = {{L"", false},     {L"a b", false},  {L"a:b", false},  {L"[x", false},
                        {L"x]", false},   {L"{x", false},   {L"}", false},    {L" ", false},
                        {L"abc_1", true}, {L"a\tb", true},  {L"(x)", true},   {L"\x00E4-2", true}};
  for (const Case& c : cases)
    EXPECT_EQ(CNamenszusatzFragenDialog::Geeignet(c.text), c.accepted) << Narrow(c.text);
}

TEST(NamenszusatzFragen, TheAcceptedExtensionIsOfferedNextTime) {
  // This test has no fixture, so it sets up the suppression itself; the five refusals below would
  // otherwise each wait for an answer.
  SuppressedBoxes boxes;
  const CString refused = LoadDllString(264);
  EXPECT_EQ(W(refused), L"This name extension is invalid.\n(Valid name extensions may not contain whitespace,\n"
                        L"colons :, brackets [] or braces {}.)");
  {
    // The inner scope destroys this dialog before LetzterZusatz is asked, which shows that the
    // accepted text is kept outside the object.
    CNamenszusatzFragenDialog dialog;
    bool pictured = false;
    const INT_PTR result = RunModal(dialog, [&](HWND window) {
      EXPECT_EQ(uitest::WindowText(window), L"Load With Name Extension");
      for (const wchar_t* bad : {L"", L"a b", L"a:b", L"[x", L"}"}) {
        SetText(window, kZusatzEdit, bad);
        Press(window, IDOK);
        // A refused text leaves the same window open, so all five bad texts and the good one go
        // through a single run.
        EXPECT_TRUE(IsWindowVisible(window)) << Narrow(bad);
      }
      SetText(window, kZusatzEdit, L"abc_1");
      pictured = DialogPicture(window).Save(L"orvanel-name-extension.png");
      Press(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(pictured);
    // One box for each bad text, five in all, and none for "abc_1".
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>(5, W(refused)));
    EXPECT_EQ(W(dialog.m_namenszusatz), L"abc_1");
  }
  EXPECT_EQ(W(CNamenszusatzFragenDialog::LetzterZusatz()), L"abc_1");
  // The next question offers it; Cancel keeps it whatever was typed.
  CNamenszusatzFragenDialog next;
  const INT_PTR result = RunModal(next, [&](HWND window) {
    // The kept text is already in the edit field when a new dialog opens.
    EXPECT_EQ(Text(window, kZusatzEdit), L"abc_1");
    SetText(window, kZusatzEdit, L"other");
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(W(CNamenszusatzFragenDialog::LetzterZusatz()), L"abc_1");
  // A tab passes.
  CNamenszusatzFragenDialog tab;
  RunModal(tab, [&](HWND window) {
    SetText(window, kZusatzEdit, L"a\tb");
    Press(window, IDOK);
  });
  // The kept extension outlives this test as well, so a later test must not expect an empty field.
  EXPECT_EQ(W(CNamenszusatzFragenDialog::LetzterZusatz()), L"a\tb");
}

// ------------------------------------------------------------- folder progress

TEST(OrdnerLadenFortschritt, UpdatesBeforeShowingOnlyStoreTheValues) {
  // Aktualisieren can be called before a window exists: it stores the values and works out what is
  // left, 10 - 2 - 1 = 7, without creating a window.
  OrdnerLadenFortschrittDialog dialog;
  dialog.m_gesamt = 10;
  dialog.Aktualisieren(L"first", 2, 1);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(dialog.m_gezeigt);
  EXPECT_EQ(W(dialog.m_aktuelleDatei), L"first");
  EXPECT_EQ(dialog.m_geladen, 2);
  EXPECT_EQ(dialog.m_verworfen, 1);
  EXPECT_EQ(dialog.m_noch, 7);
  // Closing without a window has to work too, and must not look like a request to stop.
  dialog.Schliessen();
  EXPECT_FALSE(dialog.m_stopGewuenscht);
}

TEST(OrdnerLadenFortschritt, ShowsTheCountsAndClosesWithOk) {
  OrdnerLadenFortschrittDialog dialog;
  dialog.m_gesamt = 10;
  // The dialog is modeless, so Zeigen returns at once. The test can go on in the same function and
  // needs no RunModal.
  dialog.Zeigen();
  ASSERT_TRUE(dialog.m_gezeigt);
  const HWND window = dialog.GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(uitest::WindowText(window), L"Load Archives from Folder");
  dialog.Aktualisieren(L"Getriebe_0815", 3, 1);
  EXPECT_EQ(Text(window, kGeladen), L"3");
  EXPECT_EQ(Text(window, kVerworfen), L"1");
  EXPECT_EQ(Text(window, kAktuell), L"Getriebe_0815");
  // What is left is the total without loaded and rejected files: 10 - 3 - 1 = 6.
  EXPECT_EQ(Text(window, kNoch), L"6");
  for (int id : {kGeladen, kVerworfen, kNoch})
    EXPECT_NE(GetWindowLongW(GetDlgItem(window, id), GWL_STYLE) & ES_RIGHT, 0) << id;
  // Shown again: the same window, brought up.
  dialog.Zeigen();
  // The same handle shows that a second Zeigen creates no second window.
  EXPECT_EQ(dialog.GetSafeHwnd(), window);
  // A modeless dialog has no loop of its own, so waiting messages have to be dispatched here
  // before positions and pixels are checked.
  uitest::PumpPending();
  // The folder icon stands in the upper right corner.
  HWND icon = nullptr;
  // The icon is searched for by its style among the child windows. The loop does not stop at a
  // match, so the last one found is kept.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      icon = child;
  ASSERT_NE(icon, nullptr);
  RECT client{};
  GetClientRect(window, &client);
  RECT iconRect{};
  GetWindowRect(icon, &iconRect);
  // GetWindowRect gives screen coordinates. The two points converted here are the two corners of
  // the rectangle, which can then be compared with the client area.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&iconRect), 2);
  // The icon has to start in the last quarter of the width and, by the next line, end within the
  // top third of the height.
  EXPECT_GT(iconRect.left, client.right * 3 / 4);
  EXPECT_LT(iconRect.bottom, client.bottom / 3);
  const DialogPicture picture(window);
  std::vector<COLORREF> iconPixels;
  // ControlPixels needs a control id, while the icon was found by its style. The same conversion
  // is therefore done here, starting from the dialog's client coordinates.
  for (int y = iconRect.top; y < iconRect.bottom; ++y)
    for (int x = iconRect.left; x < iconRect.right; ++x) {
      POINT at{x, y};
      ClientToScreen(window, &at);
      iconPixels.push_back(picture.canvas.Pixel(at.x - picture.outer.left, at.y - picture.outer.top));
    }
  EXPECT_TRUE(HasColourNear(iconPixels, RGB(230, 190, 60)));
  EXPECT_TRUE(picture.Save(L"orvanel-folder-progress.png"));
  Press(window, IDOK);
  EXPECT_FALSE(dialog.m_gezeigt);
  EXPECT_FALSE(dialog.m_stopGewuenscht);
  // The window is already gone when Press returns. A modal dialog is different: there the window
  // is only hidden while its loop is still running.
  EXPECT_FALSE(IsWindow(window));
  // Updates after closing only store.
  dialog.Aktualisieren(L"later", 4, 1);
  // 10 - 4 - 1 = 5: the total is still known after closing, and the update must not bring the
  // window back.
  EXPECT_EQ(dialog.m_noch, 5);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

// Stop uses the Cancel button. It closes the window and leaves m_stopGewuenscht set in the object,
// where the code that loads the files can still read it afterwards.
TEST(OrdnerLadenFortschritt, StopRequestsTheEndAndClosesTheWindow) {
  OrdnerLadenFortschrittDialog dialog;
  dialog.m_gesamt = 3;
  dialog.Zeigen();
  const HWND window = dialog.GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, IDCANCEL), L"Stop!");
  Press(window, IDCANCEL);
  EXPECT_TRUE(dialog.m_stopGewuenscht);
  EXPECT_FALSE(dialog.m_gezeigt);
  EXPECT_FALSE(IsWindow(window));
}

// The stop flag is what separates the two ways to close: Schliessen leaves it false as OK does, so
// an ordinary end is not taken for an abort.
TEST(OrdnerLadenFortschritt, CloseEndsAShownDialogAsOkDoes) {
  OrdnerLadenFortschrittDialog dialog;
  dialog.Zeigen();
  const HWND window = dialog.GetSafeHwnd();
  dialog.Schliessen();
  EXPECT_FALSE(dialog.m_gezeigt);
  EXPECT_FALSE(dialog.m_stopGewuenscht);
  EXPECT_FALSE(IsWindow(window));
}

// ------------------------------------------------------------- pre-selection

HWND Liste(HWND dialog) { return GetDlgItem(dialog, kVorauswahlListe); }
int Zeilen(HWND dialog) { return static_cast<int>(SendMessageW(Liste(dialog), LVM_GETITEMCOUNT, 0, 0)); }
// For LVM_GETITEMTEXTW the row goes into wParam and the column into iSubItem. The buffer starts
// out zeroed and takes at most 299 characters plus the terminator.
std::wstring Zelle(HWND dialog, int item, int column) {
  wchar_t text[300] = {};
  LVITEMW info{};
  info.iSubItem = column;
  info.pszText = text;
  info.cchTextMax = 300;
  SendMessageW(Liste(dialog), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
  return text;
}
// The mask limits the query to the image index; the structure's other fields are not filled for
// it.
int Bild(HWND dialog, int item) {
  LVITEMW info{};
  info.mask = LVIF_IMAGE;
  info.iItem = item;
  SendMessageW(Liste(dialog), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
  return info.iImage;
}
std::wstring Ueberschrift(HWND dialog, int column) {
  wchar_t text[100] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 100;
  SendMessageW(Liste(dialog), LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return text;
}
// Column 1 holds the serial number. The serials in Fuellen are all different, so their sequence
// alone identifies the order of the rows.
std::vector<std::wstring> Serien(HWND dialog) {
  std::vector<std::wstring> serials;
  for (int i = 0; i < Zeilen(dialog); ++i)
    serials.push_back(Zelle(dialog, i, 1));
  return serials;
}
// Sends the dialog the notification that a click on a column header causes, with iItem -1 because
// no row is meant. Doing it directly also allows column numbers the list does not have.
void SpalteKlicken(HWND dialog, int column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = Liste(dialog);
  click.hdr.idFrom = kVorauswahlListe;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = column;
  SendMessageW(dialog, WM_NOTIFY, kVorauswahlListe, reinterpret_cast<LPARAM>(&click));
}
// Only the bit named in stateMask is changed. A second call adds its row to the selection, which
// the OK test needs for its two rows.
void Selektieren(HWND dialog, int item) {
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  SendMessageW(Liste(dialog), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
}

// The sort column belongs to the dialog class and not to one dialog, so a choice made in one test
// would carry over to the next. It is set to the time column before and after each test.
class Vorauswahl : public ::testing::Test {
protected:
  void SetUp() override { CVorauswahlDialog::SortierspalteSetzen(CVorauswahlDialog::spZeit); }
  void TearDown() override { CVorauswahlDialog::SortierspalteSetzen(CVorauswahlDialog::spZeit); }

  // Four measurements in collection order, results 0 1 0 1; one more that
  // is hidden.
  static void Fuellen(CMessungReferenzSammlung& sammlung) {
    // Markiert and Verborgen apply to the measurement added just before them. Upper and lower case
    // serials separate an order by code value from an alphabetical one, and the hidden entry has
    // the earliest time, so it would come first if it were listed.
    testsupport::CMessungSammlungBuilder(sammlung)
        .Messung(kJetzt + 300, L"b2", L"Gear", L"P2", 0)
        .Messung(kJetzt + 100, L"B1", L"Axle", L"P1", 1)
        .Markiert()
        .Messung(kJetzt + 200, L"a3", L"Gear", L"P3", 0)
        .Messung(kJetzt + 400, L"A4", L"Box", L"P1", 1)
        .Messung(kJetzt + 50, L"hidden", L"Gear", L"P1", 1)
        .Verborgen();
  }
};

TEST_F(Vorauswahl, AnEmptyCollectionShowsAnEmptyListAndMarksNothing) {
  CVorauswahlDialog dialog;
  // A leftover count is put in on purpose: the run has to replace the 5 by 0 even when there is
  // nothing to select.
  dialog.m_selektiertAnzahl = 5;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(Zeilen(window), 0);
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.m_selektiertAnzahl, 0);
}

TEST_F(Vorauswahl, ListsTheVisibleMeasurementsWithTheirColumnsAndMarks) {
  CVorauswahlDialog dialog;
  // The collection is filled before the dialog runs, because the rows are already expected when
  // the window is shown.
  Fuellen(dialog.Messungen());
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Pre-selection of measurements");
    const std::vector<std::wstring> titles{Ueberschrift(window, 0), Ueberschrift(window, 1), Ueberschrift(window, 2),
                                           Ueberschrift(window, 3), Ueberschrift(window, 4)};
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Time", L"Serial", L"Type", L"Res.", L"TB"}));
    const int widths[] = {100, 80, 40, 40};
    // The four fixed widths add up to 260 pixels. The last column must take exactly the rest of
    // the client width, for example 90 of 350.
    LRESULT total = 0;
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(SendMessageW(Liste(window), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0), widths[c]) << c;
      total += widths[c];
    }
    // The last column fills the list.
    RECT client{};
    GetClientRect(Liste(window), &client);
    EXPECT_EQ(total + SendMessageW(Liste(window), LVM_GETCOLUMNWIDTH, 4, 0), client.right);
    EXPECT_NE(SendMessageW(Liste(window), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT, 0);
    // By time; the hidden one never appears.
    EXPECT_EQ(Serien(window), (std::vector<std::wstring>{L"B1", L"a3", L"b2", L"A4"}));
    // Rows and collection indices differ: B1 is index 1 in the collection, but row 0 by time. The
    // cells are compared with the measurement's own texts, so the test does not repeat their
    // format.
    CMessungReferenz* first = dialog.Messungen().Messung(1);
    EXPECT_EQ(Zelle(window, 0, 0), W(first->ZeitText()));
    EXPECT_EQ(Zelle(window, 0, 2), L"Axle");
    EXPECT_EQ(Zelle(window, 0, 3), W(first->BewertungText()));
    EXPECT_EQ(Zelle(window, 0, 4), L"P1");
    // Row 0 is marked and has result 1, row 1 is unmarked and has result 0; they show images 7 and
    // 0.
    EXPECT_EQ(Bild(window, 0), 7);
    EXPECT_EQ(Bild(window, 1), 0);
    // The marked line's picture carries the red tick, the unmarked's not.
    RECT icon0{};
    // LVM_GETITEMRECT reads the wanted part from the left field and then overwrites the rectangle
    // with the result. The field has to be set before each call, and what comes back is in the
    // list's client coordinates, as ControlPixels expects.
    icon0.left = LVIR_ICON;
    SendMessageW(Liste(window), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon0));
    RECT icon1{};
    icon1.left = LVIR_ICON;
    SendMessageW(Liste(window), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&icon1));
    const DialogPicture picture(window);
    EXPECT_TRUE(HasColourNear(picture.ControlPixels(kVorauswahlListe, icon0), RGB(200, 40, 40)));
    EXPECT_FALSE(HasColourNear(picture.ControlPixels(kVorauswahlListe, icon1), RGB(200, 40, 40)));
    // Finding blue in the unmarked icon shows that something was drawn there, so the missing red
    // above is not just an empty area.
    EXPECT_TRUE(HasColourNear(picture.ControlPixels(kVorauswahlListe, icon1), RGB(40, 90, 160)));
    EXPECT_TRUE(picture.Save(L"orvanel-preselection.png"));
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(Vorauswahl, ColumnClicksSortAndTheNextDialogKeepsTheColumn) {
  struct Case {
    int column;
    std::vector<std::wstring> serials;
  };
  // Equal lines go in front of each other: they end up in reverse
  // collection order.
  const Case cases[] = {
      {0, {L"B1", L"a3", L"b2", L"A4"}},
      {1, {L"A4", L"B1", L"a3", L"b2"}},  // by code value: capitals first
      {2, {L"B1", L"A4", L"a3", L"b2"}},  // Axle, Box, Gear (a3 in front of b2)
      {3, {L"A4", L"B1", L"a3", L"b2"}},  // result 1 first
      {4, {L"A4", L"B1", L"b2", L"a3"}},
      {7, {L"A4", L"a3", L"B1", L"b2"}},  // no such column: all equal
  };
  // Worked example for column 3: in collection order the results are b2 0, B1 1, a3 0, A4 1.
  // Result 1 comes first, and equal rows are reversed, which gives A4, B1, a3, b2.
  CVorauswahlDialog dialog;
  Fuellen(dialog.Messungen());
  RunModal(dialog, [&](HWND window) {
    // The clicks follow one another in the same window, yet each order depends on the clicked
    // column alone. Column 7 shows it: the rows come out in reverse collection order, not as the
    // click on column 4 left them.
    for (const Case& c : cases) {
      SpalteKlicken(window, c.column);
      EXPECT_EQ(Serien(window), c.serials) << c.column;
    }
    // A second click on the same column does not turn the order round.
    SpalteKlicken(window, 3);
    SpalteKlicken(window, 3);
    EXPECT_EQ(Serien(window), (std::vector<std::wstring>{L"A4", L"B1", L"a3", L"b2"}));
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(CVorauswahlDialog::Sortierspalte(), 3);
  // A new dialog with its own collection opens sorted by column 3 without any click, since the
  // column is kept by the class.
  CVorauswahlDialog next;
  Fuellen(next.Messungen());
  RunModal(next, [&](HWND window) {
    EXPECT_EQ(Serien(window), (std::vector<std::wstring>{L"A4", L"B1", L"a3", L"b2"}));
    Press(window, IDCANCEL);
  });
}

TEST_F(Vorauswahl, OkMarksTheSelectedMeasurementsAndCancelNothing) {
  CVorauswahlDialog dialog;
  Fuellen(dialog.Messungen());
  // Refers to the dialog's own collection, so the marks can be read after DoModal has returned, as
  // long as the dialog object exists.
  CMessungReferenzSammlung& sammlung = dialog.Messungen();
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    // Rows are in time order: row 1 is a3 with collection index 2, and row 3 is A4 with index 3.
    Selektieren(window, 1);  // a3
    Selektieren(window, 3);  // A4
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Counts the selected rows only. Three measurements are marked by now, because B1 at index 1 was
  // marked from the start and OK does not clear marks.
  EXPECT_EQ(dialog.m_selektiertAnzahl, 2);
  EXPECT_FALSE(sammlung.Messung(0)->IstMarkiert());
  EXPECT_TRUE(sammlung.Messung(1)->IstMarkiert());
  EXPECT_TRUE(sammlung.Messung(2)->IstMarkiert());
  EXPECT_TRUE(sammlung.Messung(3)->IstMarkiert());
  // The next run starts its count afresh; Cancel marks nothing.
  RunModal(dialog, [&](HWND window) {
    // The count has to fall from 2 to 0 although a row is selected again, because Cancel does not
    // take the selection over.
    Selektieren(window, 3);
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.m_selektiertAnzahl, 0);
  EXPECT_FALSE(sammlung.Messung(0)->IstMarkiert());
}

// ------------------------------------------------------------- German

struct DeutscheTexte {
  DeutscheTexte() { AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)); }
  ~DeutscheTexte() { AfxSetResourceLanguage(0); }
};

TEST_F(Vorauswahl, TheDialogsSpeakGerman) {
  // Comes first, because the dialogs below have to load their texts while German is set.
  const DeutscheTexte german;
  SuppressedBoxes boxes;
  // The Vorauswahl fixture does not fix the clock. The filter dialog reads it in its constructor,
  // so it has to be set before the next line.
  OrvanelUhr::QuelleSetzen(FesteUhr);
  CArchivFilterFileDialog filter;
  RunModal(filter, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Messungen-Filter spezifizieren");
    EXPECT_EQ(ComboItems(window, kErgebnisCombo), (std::vector<std::wstring>{L"(beliebig)", L"nur i.O.", L"nur n.i.O."}));
    EXPECT_EQ(ComboItems(window, kDatenArtCombo),
              (std::vector<std::wstring>{L"Spektrogramme", L"Messkurven", L"End-Spektren", L"Schaltkraft"}));
    EXPECT_EQ(Text(window, IDCANCEL), L"Abbruch");
    // Moves the start to the fixed now, which is also the default end. With equal times of day the
    // interval is empty, so OK brings up the refusal, and the Cancel after it ends the dialog.
    SetPicker(window, kDatumVon, CTime(kJetzt));
    Press(window, IDOK);
    Press(window, IDCANCEL);
  });
  // The hexadecimal escape ends at the first character that is not a hexadecimal digit, here the
  // t. A letter from a to f in that place would be read as part of the number.
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Das angegeben Zeitintervall beginnt sp\x00E4ter,\n"
                                                  L"als es endet. Bitte korrigieren."});
  OrvanelUhr::QuelleSetzen(nullptr);

  CNamenszusatzFragenDialog zusatz;
  RunModal(zusatz, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Laden mit Namenszusatz");
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(W(LoadDllString(264)), L"Dieser Namenszusatz ist ungeeignet.\n(Namenszus\x00E4tze d\x00FCrfen keine "
                                   L"Leerzeichen, Doppelpunkte,\neckige oder runde Klammern enthalten.)");

  OrdnerLadenFortschrittDialog fortschritt;
  // Modeless again, so the title is read right after Zeigen, and the window has to be closed by
  // Schliessen.
  fortschritt.Zeigen();
  EXPECT_EQ(uitest::WindowText(fortschritt.GetSafeHwnd()), L"Archive aus Ordner laden");
  fortschritt.Schliessen();

  CVorauswahlDialog vorauswahl;
  // The collection stays empty: title and column headings do not depend on rows.
  RunModal(vorauswahl, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Messungen-Vorauswahl");
    const std::vector<std::wstring> titles{Ueberschrift(window, 0), Ueberschrift(window, 1), Ueberschrift(window, 2),
                                           Ueberschrift(window, 3), Ueberschrift(window, 4)};
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Zeitpunkt", L"Serien-Nr.", L"Typ", L"Bew.", L"PS"}));
    Press(window, IDCANCEL);
  });
}

}  // namespace archivdialogetest
