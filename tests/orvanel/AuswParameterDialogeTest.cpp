// The evaluation parameter dialogs as windows: the list of parameter sets
// loaded from and saved to the sea, New, Change, Delete and OK with their
// messages, the list texts, the marked Change button, the slope edit and
// the tooltips' language; the mean / deviation parameters with their
// single-value rule.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/fannulo.h>
#include <orvanel/orvanel.h>
#include <orvanel/wizards/AuswLinearkombiParameterDialog.h>
#include <orvanel/wizards/AuswerteParameterMwDialog.h>

#include <string>
#include <vector>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace auswparameterdialogetest {

using orvaneltest::CDialogRunner;
using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;

// These ids have to match the controls of the dialog resource. With a wrong one GetDlgItem finds
// no window, and the helpers below read empty texts or send their messages nowhere.
constexpr int kListe = 1024;
constexpr int kName = 1052;
constexpr int kKonstante = 1278;
constexpr int kMittelwert = 1279;
constexpr int kRegressionFest = 1284;
constexpr int kSteigung = 1124;
constexpr int kAufweitung = 1286;
constexpr int kNeu = 1114;
constexpr int kAendern = 1168;
constexpr int kLoeschen = 1115;

// The first entry holds one line per parameter set, the second the name of the chosen set. The
// spelling is part of the key, so a changed letter addresses a different entry.
constexpr const wchar_t* kSaetze = L"AuswertungLinearkobiParametersätze";
constexpr const wchar_t* kAuswahl = L"AuswertungLinearkobiParameterAuswahl";

std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }

// Reads a cell as the list view displays it. The row travels in WPARAM and the column in iSubItem;
// the zeroed buffer makes a cell without text come back empty, and a text is cut at 255 characters
// plus the terminator.
std::wstring Zelle(HWND dialog, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendDlgItemMessageW(dialog, kListe, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

int Zeilen(HWND dialog) { return static_cast<int>(SendDlgItemMessageW(dialog, kListe, LVM_GETITEMCOUNT, 0, 0)); }

// A click into the row's name cell, where its radio button sits.
void RadioKlicken(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, kListe);
  RECT rect{};
  // LVM_GETITEMRECT takes the wanted part in rect.left and then overwrites the rectangle, so this
  // must be set before the call.
  rect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  // The point is in the list's client coordinates: 8 pixels in from the row's left edge and
  // halfway down. A row from 20 to 40 is hit at y = 30.
  const LPARAM at = MAKELPARAM(rect.left + 8, (rect.top + rect.bottom) / 2);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list, WM_LBUTTONUP, 0, at);
}

// Selects a row without touching its radio.
void ZeileMarkieren(HWND dialog, int row) {
  LVITEMW item{};
  // stateMask names the bits that may change; without it the list view would ignore the values in
  // state.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendDlgItemMessageW(dialog, kListe, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A modal dialog that has been ended is hidden before it is destroyed, so the handle alone does
// not tell whether it is still open.
bool Offen(HWND dialog) { return IsWindow(dialog) && IsWindowVisible(dialog); }

// Sends the notification a clicked button sends to its parent. SendMessageW returns after the
// handler has run, so the caller can check the result at once.
void Druecken(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Each test gets a new fixture, so sea entries do not carry over from one test to the next. The
// app is declared before the seas, hence constructed first and destroyed last.
class AuswParameterDialogeTest : public testing::Test {
protected:
  CResourceSea& Sea() { return seas.Application(); }
  // Appends one raw line in the stored form: name, constant, mean, deviation, minimum, maximum,
  // the two regression factors, smoothing, slope, widening. Smoothing comes before the slope here.
  // Call it before constructing the dialog, because the constructor loads the sets.
  void Zeile(const wchar_t* line) {
    CResourceList list(&Sea(), kSaetze);
    *list.AddLineTail() = line;
  }
  std::vector<std::wstring> GespeicherteZeilen() {
    std::vector<std::wstring> lines;
    // The pointer to const selects the list's read-only access, so looking at the entry does not
    // open it for writing.
    const CResourceSea* readOnly = &Sea();
    CResourceList list(readOnly, kSaetze);
    // On an empty list GotoHead yields false and the result stays empty.
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CString line;
      list.GetCurrentLine()->GetLineValuePart(line);
      lines.emplace_back(line.GetString());
    }
    return lines;
  }

  CWinApp app{L"OrvanelAuswParameter"};
  CMemorySeas seas;
};

// Loading without a window: an empty list gives "Standard"; the stored
// choice picks the first of its name, an unknown one the first set; names
// keep 79 characters; the regression factors are read but saved as 0.0.
TEST_F(AuswParameterDialogeTest, SetsLoadWithTheirDefaultsAndSaveTheRegressionFactorsAsZero) {
  {
    // The inner block ends this dialog before lines are added; it has loaded the empty list and
    // would not show them.
    CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
    ASSERT_EQ(dialog.Saetze().size(), 1u);
    EXPECT_EQ(dialog.Saetze().front(), CAuswLinearkombiParametersatz::Standard());
    EXPECT_EQ(dialog.Auswahl(), CAuswLinearkombiParametersatz::Standard());
  }
  const std::wstring lang(100, L'n');
  Zeile(L"A 1 2 3 4 5 6 7 8 9 10");
  // The quotes delimit the name within the line; its 100 characters exceed the 79 that are kept.
  Zeile((L"\"" + lang + L"\" 0 1 0 0 0 0 0 0 0 0").c_str());
  Zeile(L"B 7 0 0 0 0 0 0 0 0 0");
  Zeile(L"B 8 0 0 0 0 0 0 0 0 0");
  struct Fall {
    const wchar_t* gewaehlt;
    const wchar_t* name;
    float konstante;
  };
  // Two sets are called "B", and their constants 7 and 8 tell which one was picked: 7 means the
  // first. The name "gone" matches no set and falls back to "A" with constant 1.
  for (const Fall& fall : {Fall{L"B", L"B", 7}, Fall{L"gone", L"A", 1}, Fall{L"", L"A", 1}}) {
    Sea().LookupSetString(kAuswahl, fall.gewaehlt, 0);
    CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
    // Both sets named "B" are kept; loading does not merge duplicates.
    ASSERT_EQ(dialog.Saetze().size(), 4u);
    EXPECT_STREQ(dialog.Auswahl().Name(), fall.name) << fall.gewaehlt;
    EXPECT_EQ(dialog.Auswahl().m_konstante, fall.konstante) << fall.gewaehlt;
  }
  CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
  const CAuswLinearkombiParametersatz& a = dialog.Saetze().front();
  // In the line for "A" each number equals its position, so these values show which field each
  // position feeds: 8 is the smoothing and 9 the slope.
  EXPECT_EQ(a.m_regression, 6);
  EXPECT_EQ(a.m_regressionFest, 7);
  EXPECT_EQ(a.m_glaettung, 8);
  EXPECT_EQ(a.m_steigung, 9);
  EXPECT_EQ(a.m_aufweitung, 10);
  EXPECT_EQ(std::wstring(std::next(dialog.Saetze().begin())->Name()), lang.substr(0, 79));

  // Saving works on the loaded sets without a window ever being opened.
  AuswParameterSpeicher::SaetzeSpeichern(&Sea(), dialog.Saetze(), dialog.Auswahl());
  const std::vector<std::wstring> lines = GespeicherteZeilen();
  ASSERT_EQ(lines.size(), 4u);
  // Positions six and seven held 6 and 7 and come out as zero. The floats are written with six
  // decimals, the widening as an integer.
  EXPECT_EQ(lines[0], L"A 1.000000 2.000000 3.000000 4.000000 5.000000 0.000000 0.000000 8.000000 9.000000 10");
  // Loading the saved lines again shows that the zeros are really what is stored, and that a name
  // already cut to 79 characters survives the round trip unchanged.
  CAuswLinearkombiParameterDialog again(&Sea(), nullptr);
  EXPECT_EQ(again.Saetze().front().m_regression, 0.0f);
  EXPECT_EQ(again.Saetze().front().m_regressionFest, 0.0f);
  EXPECT_EQ(std::wstring(std::next(again.Saetze().begin())->Name()), lang.substr(0, 79));
  EXPECT_EQ(Sea().LookupGetString(kAuswahl, 0, L"?"), L"A");
}

TEST_F(AuswParameterDialogeTest, TheListShowsEachSetAndThePreselectedOneWithItsRadioAndValues) {
  Zeile(L"Standard 5 1 3 0 0 0 0 0 0 0");
  Zeile(L"Breit 0 1.5 0 -1 0 0 0 0.5 0 3");
  // The callback runs while the window exists and copies what it sees into g, to be checked after
  // DoModal returns. steigungFrei and steigungFreiMitFaktor start with the opposite of the
  // expected value, so a callback that never ran makes the test fail.
  struct {
    int zeilen = 0;
    std::vector<std::wstring> standard, breit;
    std::wstring name, mittelwert, aufweitung;
    bool steigungFrei = true, steigungFreiMitFaktor = false, aendernFarbig = true, aendernNachEdit = false;
    COLORREF farbe = 0;
  } g;
  CDialogRunner runner;
  // Captured by reference and set further down, after the dialog is constructed; that has to
  // happen before DoModal starts the callback.
  CAuswLinearkombiParameterDialog* pDialog = nullptr;
  runner.Then([&](HWND dialog) {
    g.zeilen = Zeilen(dialog);
    for (int c = 0; c < 8; ++c) {
      g.standard.push_back(Zelle(dialog, 0, c));
      g.breit.push_back(Zelle(dialog, 1, c));
    }
    g.name = Text(dialog, kName);
    g.mittelwert = Text(dialog, kMittelwert);
    g.aufweitung = Text(dialog, kAufweitung);
    // The set "Breit" has a fixed-slope factor of 0, so its slope edit is expected to be disabled.
    g.steigungFrei = IsWindowEnabled(GetDlgItem(dialog, kSteigung)) != FALSE;
    g.aendernFarbig = false;
    SetDlgItemTextW(dialog, kRegressionFest, L"2");
    // Setting the text from code does not move the focus, so the notification that makes the
    // dialog look at the factor again is sent by hand. With the factor at 2 the slope edit becomes
    // enabled.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kRegressionFest, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, kRegressionFest)));
    g.steigungFreiMitFaktor = IsWindowEnabled(GetDlgItem(dialog, kSteigung)) != FALSE;
    SetDlgItemTextW(dialog, kKonstante, L"6");
    // The edits now differ from the selected set, which is what colours the Change button. Its
    // colour is read from the dialog here and again from the painted picture below.
    g.aendernNachEdit = pDialog->AendernFarbe() == RGB(220, 130, 100);
    RECT outer, button;
    GetWindowRect(dialog, &outer);
    GetWindowRect(GetDlgItem(dialog, kAendern), &button);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(dialog, picture.dc.GetSafeHdc());
    // GetWindowRect gives screen coordinates, so the dialog's origin is subtracted to get picture
    // coordinates: a button at 110 in a dialog at 100 is sampled at x = 14. Four pixels in from
    // the edge lies on the button's background, clear of the border and the centred caption.
    g.farbe = picture.Pixel(button.left - outer.left + 4, (button.top + button.bottom) / 2 - outer.top);
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"parameter-sets.png"));
    // Pressing OK ends the dialog, so everything that needs the window stands before this line.
    uitest::PressButton(dialog, IDOK);
  });
  CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
  pDialog = &dialog;
  // Must be set before DoModal; it selects the row of this name and switches on its radio while
  // the dialog opens.
  dialog.m_vorauswahl = L"Breit";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(g.zeilen, 2);
  // Zeros appear as a single space instead of "0".
  EXPECT_EQ(g.standard, (std::vector<std::wstring>{L"Standard", L"5", L"1", L"3", L" ", L" ", L" ", L" "}));
  // The eight columns leave out the regression factors and the slope. The seventh is the
  // smoothing, where 0.5 appears as " 0.50", and the last is the widening.
  EXPECT_EQ(g.breit, (std::vector<std::wstring>{L"Breit", L" ", L"1.5", L" ", L"-1", L" ", L" 0.50", L"3"}));
  EXPECT_EQ(g.name, L"Breit");
  EXPECT_EQ(g.mittelwert, L"1.5");
  EXPECT_EQ(g.aufweitung, L"3");
  EXPECT_FALSE(g.steigungFrei);
  EXPECT_TRUE(g.steigungFreiMitFaktor);
  EXPECT_TRUE(g.aendernNachEdit);
  EXPECT_EQ(g.farbe, RGB(220, 130, 100));
  EXPECT_STREQ(dialog.Auswahl().Name(), L"Breit") << "the active radio supplies the choice";
}

TEST_F(AuswParameterDialogeTest, NewRefusesEmptyAndUsedNamesAndOkWantsAnActiveRadio) {
  // Message boxes are recorded instead of shown; a real one would wait for a click and stop the
  // test.
  SuppressedBoxes boxes;
  struct {
    bool offenOhneRadio = false;
    int zeilenNachNeu = 0;
    std::wstring neuerName;
    bool neuesRadio = false;
  } g;
  CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    Druecken(dialog, IDOK);  // nothing preselected: no radio
    g.offenOhneRadio = Offen(dialog);
    SetDlgItemTextW(dialog, kName, L"");
    Druecken(dialog, kNeu);
    // The sea is empty, so the list starts with the built-in "Standard", and that name is already
    // taken.
    SetDlgItemTextW(dialog, kName, L"Standard");
    Druecken(dialog, kNeu);
    SetDlgItemTextW(dialog, kName, L"Neu");
    SetDlgItemTextW(dialog, kKonstante, L"2.5");
    Druecken(dialog, kNeu);
    // Two rows prove that both refused attempts added nothing: "Standard" and the new set below
    // it.
    g.zeilenNachNeu = Zeilen(dialog);
    g.neuerName = Zelle(dialog, 1, 0);
    g.neuesRadio = Text(dialog, kName) == L"Neu";
    uitest::PressButton(dialog, IDOK);
  });
  CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The records follow the order of the presses: OK without a radio, New with an empty name, New
  // with a used name. The successful New and the last OK add no message.
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].text, L"Please select a list item.");
  // The mask removes the button bits, so the icon is compared by itself.
  EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(record[1].text, L"Please enter a name.");
  EXPECT_EQ(record[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(record[2].text, L"'Standard' is already existing.\nPlease select a different name.");
  EXPECT_EQ(record[2].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_TRUE(g.offenOhneRadio);
  EXPECT_EQ(g.zeilenNachNeu, 2);
  EXPECT_EQ(g.neuerName, L"Neu");
  EXPECT_TRUE(g.neuesRadio);
  EXPECT_STREQ(dialog.Auswahl().Name(), L"Neu") << "the new set is selected with its radio";
  EXPECT_EQ(dialog.Auswahl().m_konstante, 2.5f);
  EXPECT_EQ(Sea().LookupGetString(kAuswahl, 0, L"?"), L"Neu");
}

// Cancel keeps the chosen set but saves the list: a new set stays.
TEST_F(AuswParameterDialogeTest, CancelAfterNewKeepsTheNewSetInTheSea) {
  SuppressedBoxes boxes;
  CDialogRunner runner;
  runner.Then([](HWND dialog) {
    SetDlgItemTextW(dialog, kName, L"Zweiter");
    Druecken(dialog, kNeu);
    uitest::PressButton(dialog, IDCANCEL);
  });
  CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  // New switches the radio to the new set, as the test above shows, but Cancel does not take that
  // radio over as the choice.
  EXPECT_STREQ(dialog.Auswahl().Name(), L"Standard");
  const std::vector<std::wstring> lines = GespeicherteZeilen();
  ASSERT_EQ(lines.size(), 2u);
  // Seven letters and the separating space make eight characters, so the stored name is exactly
  // "Zweiter" and not the start of a longer one.
  EXPECT_EQ(lines[1].substr(0, 8), L"Zweiter ");
  EXPECT_EQ(Sea().LookupGetString(kAuswahl, 0, L"?"), L"Standard");
}

// Change without a line and Delete without a line say so without an icon;
// Change may give a second set the same name; Delete asks first and then
// leaves no line selected.
TEST_F(AuswParameterDialogeTest, ChangeAndDeleteWorkOnTheSelectedLine) {
  Zeile(L"Standard 5 1 3 0 0 0 0 0 0 0");
  Zeile(L"X 1 0 0 0 0 0 0 0 0 0");
  // IDYES is the answer the suppressed boxes give, so the question asked by Delete is confirmed.
  SuppressedBoxes boxes(IDYES);
  struct {
    std::wstring nachAendern;
    int zeilenNachLoeschen = 0;
    bool offenNachOk = false;
  } g;
  CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    // Nothing is preselected and no row is marked yet, so Change and Delete each give a message
    // and leave the list as it is.
    Druecken(dialog, kAendern);
    Druecken(dialog, kLoeschen);
    // The click selects row 1 as well as its radio, which makes it the row that Change rewrites.
    RadioKlicken(dialog, 1);
    SetDlgItemTextW(dialog, kName, L"Standard");
    Druecken(dialog, kAendern);
    g.nachAendern = Zelle(dialog, 1, 0);
    // Moves the selection to row 0 while the radio stays on row 1. Delete follows the selection,
    // so the set with constant 5 goes and the changed one with constant 1 remains.
    ZeileMarkieren(dialog, 0);
    Druecken(dialog, kLoeschen);
    g.zeilenNachLoeschen = Zeilen(dialog);
    // Refused with the fourth message: deleting has left no radio on, although one set is still
    // listed.
    Druecken(dialog, IDOK);
    g.offenNachOk = Offen(dialog);
    // The remaining set has moved up from row 1 to row 0.
    RadioKlicken(dialog, 0);
    uitest::PressButton(dialog, IDOK);
  });
  CAuswLinearkombiParameterDialog dialog(&Sea(), nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 4u);
  for (int i : {0, 1}) {
    EXPECT_EQ(record[i].text, L"Please select a list item.");
    // Zero after masking means that the box has no icon, unlike the one OK shows for the same text
    // in the test above.
    EXPECT_EQ(record[i].type & MB_ICONMASK, 0u);
  }
  EXPECT_EQ(record[2].text, L"Really delete 'Standard'?");
  EXPECT_EQ(record[2].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
  EXPECT_EQ(record[3].text, L"Please select a list item.");
  EXPECT_EQ(g.nachAendern, L"Standard") << "a duplicate name after Change";
  EXPECT_EQ(g.zeilenNachLoeschen, 1);
  EXPECT_TRUE(g.offenNachOk) << "no radio is on after a delete";
  EXPECT_STREQ(dialog.Auswahl().Name(), L"Standard");
  // Both sets were named "Standard" before the delete, so the constant is what tells them apart.
  EXPECT_EQ(dialog.Auswahl().m_konstante, 1.0f) << "the changed set is the one left";
}

TEST_F(AuswParameterDialogeTest, TheTooltipsFollowTheUsersDefaultLanguage) {
  // The Austrian variant shows that the German texts depend on the primary language and not on one
  // particular country.
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN));
  const auto deutsch = CAuswLinearkombiParameterDialog::Tooltips();
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_FRENCH, SUBLANG_DEFAULT));
  const auto franzoesisch = CAuswLinearkombiParameterDialog::Tooltips();
  // The setting outlives this test, so it is put back before the ASSERT lines, which leave the
  // function when they fail.
  AfxSetUserDefaultLanguage(0);
  ASSERT_EQ(deutsch.size(), 7u);
  ASSERT_EQ(franzoesisch.size(), 7u);
  EXPECT_EQ(deutsch[0].second, L"konstanter Offset");
  // French has no texts of its own here and gets the English ones.
  EXPECT_EQ(franzoesisch[0].second, L"constant offset");
  EXPECT_EQ(franzoesisch[1].second, L"factor for mean value (typically 1, use f.e. 1.5 for ‘+50%’)");
  // Each entry pairs a control id with its text; the widening edit comes last of the seven.
  EXPECT_EQ(franzoesisch[6].first, static_cast<UINT>(kAufweitung));
}

// ---------------------------------------------------------------------------
// Mean and deviation

constexpr int kFaktor = 1020;
constexpr int kOffset = 1021;
constexpr int kFarbeMw = 1106;
constexpr int kFarbeSa = 1107;
// The entry is a single line with the offset first and the factor second.
constexpr const wchar_t* kMw = L"AuswerteParamsMwStdabw";

TEST_F(AuswParameterDialogeTest, ASingleStoredValueIsTheOffsetAndTheFactorIsWrittenAtOnce) {
  seas.Preset(Sea(), kMw, L"0.5");
  // No sea is passed in, yet the constructor picks up the entry just placed in the application
  // sea. Loading therefore needs no window.
  CAuswerteParameterMwDialog dialog(nullptr);
  EXPECT_EQ(dialog.m_offset, 0.5f);
  EXPECT_EQ(dialog.m_faktor, 2.0f);
  CString line;
  Sea().GetLine(kMw, line);
  // The missing factor is added as the default 2 behind the stored text. The offset keeps its form
  // "0.5", which shows that it was not formatted anew.
  EXPECT_EQ(line, L"0.5 2.000000");

  // With two values present both are taken over as they are: 1.25 as the offset and 3 as the
  // factor.
  seas.Preset(Sea(), kMw, L"1.25 3");
  CAuswerteParameterMwDialog both(nullptr);
  EXPECT_EQ(both.m_offset, 1.25f);
  EXPECT_EQ(both.m_faktor, 3.0f);
}

TEST_F(AuswParameterDialogeTest, AMissingEntryIsNeitherReadNorWrittenUntilOk) {
  struct {
    std::wstring faktor, offset, mw, sa;
    int obenMw = 0;
  } g;
  CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    g.faktor = Text(dialog, kFaktor);
    g.offset = Text(dialog, kOffset);
    g.mw = Text(dialog, kFarbeMw);
    g.sa = Text(dialog, kFarbeSa);
    int low = 0, high = 0;
    // UDM_GETRANGE32 writes the limits through the two pointers, which works because the spin
    // control belongs to this same process.
    SendDlgItemMessageW(dialog, 1109, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    g.obenMw = high;
    RECT outer;
    GetWindowRect(dialog, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(dialog, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"mean-stddev.png"));
    uitest::PressButton(dialog, IDCANCEL);
  });
  {
    // The block ends the cancelled dialog before the second one is constructed.
    CAuswerteParameterMwDialog dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // Opening and cancelling must not create the entry, although the edits showed the defaults 2, 0,
  // 4 and 5. This differs from an entry with a single value, which is completed as soon as it is
  // loaded.
  EXPECT_FALSE(Sea().HasEntry(kMw));
  EXPECT_EQ(g.faktor, L"2");
  EXPECT_EQ(g.offset, L"0");
  EXPECT_EQ(g.mw, L"4");
  EXPECT_EQ(g.sa, L"5");
  EXPECT_EQ(g.obenMw, 100);

  CDialogRunner ok;
  // The second DoModal gets its own runner with its own steps.
  ok.Then([](HWND dialog) {
    SetDlgItemTextW(dialog, kFaktor, L"2.5");
    SetDlgItemTextW(dialog, kOffset, L"-1");
    SetDlgItemTextW(dialog, kFarbeMw, L"9");
    uitest::PressButton(dialog, IDOK);
  });
  CAuswerteParameterMwDialog dialog(nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_farbeMw, 9);
  CString line;
  Sea().GetLine(kMw, line);
  // OK writes both values with six decimals, the offset -1 before the factor 2.5, although the
  // factor was entered first.
  EXPECT_EQ(line, L"-1.000000 2.500000");
  // A new dialog has to rely on what was stored: the factor returns as 2.5, while the colour 9
  // entered before is back at 4.
  CAuswerteParameterMwDialog next(nullptr);
  EXPECT_EQ(next.m_farbeMw, 4) << "the colours are never stored";
  EXPECT_EQ(next.m_faktor, 2.5f);
}

}  // namespace auswparameterdialogetest
