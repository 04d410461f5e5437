// The additional-information editor as a real window over an info store:
// the entries listed, values edited, entries added and deleted, the two
// modes and the question for values too long to be replaced in place.
#include <gtest/gtest.h>

#include <orvanel/archive/DllStrings.h>
#include <orvanel/archive/ZusatzinfoEditDialog.h>
#include <varnholt/format/InfoStore.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace zusatzinfoedittest {

using orvaneltest::SuppressedBoxes;

// Control ids for GetDlgItem. They must match the dialog's template: for an unknown id GetDlgItem
// returns null, and messages sent to it reach no control.
constexpr int kListe = 1209;
constexpr int kName = 1210;
constexpr int kWert = 1211;
constexpr int kInPlace = 1207;
constexpr int kKopie = 1208;
constexpr int kNeu = 1198;
constexpr int kNeuerName = 1411;
constexpr int kLoeschen = 1212;

// Compared with the box text as a whole, so the line breaks and the blank before the second break
// count too.
const wchar_t kZuLang[] =
    L"Eine oder mehr der ge\u00E4nderten Informationen ist l\u00E4nger als\n"
    L"der urspr\u00FCngliche Text und muss gek\u00FCrzt werden, um eine \n"
    L"\"in place\"-Ersetzung zu erm\u00F6glichen.\n"
    L"\u00C4nderungen trotzdem \u00FCbernehmen?";

std::wstring W(const CString& text) { return text.GetString(); }
// Sends the button's notification straight to the dialog, so the handler has finished when this
// returns. The button itself gets no click: its check state does not change and a disabled one is
// not held back. Where that matters, BM_CLICK goes to the control instead.
void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }
// Typed by the user: the edit tells the dialog of the change.
void Type(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

HWND Liste(HWND dialog) { return GetDlgItem(dialog, kListe); }
int Zeilen(HWND dialog) { return static_cast<int>(SendMessageW(Liste(dialog), LVM_GETITEMCOUNT, 0, 0)); }
// LVM_GETITEMTEXTW takes the line in wParam and the column in the structure, and needs no mask.
// The buffer holds 1023 characters and the terminator, enough for the value of 300 used below. It
// starts zero-filled, so a read that fails gives an empty string.
std::wstring Zelle(HWND dialog, int item, int column) {
  std::vector<wchar_t> text(1024);
  LVITEMW info{};
  info.iSubItem = column;
  info.pszText = text.data();
  info.cchTextMax = static_cast<int>(text.size());
  SendMessageW(Liste(dialog), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
  return text.data();
}
// The tests expect image 0 for an entry from the store and 2 for one added in the dialog.
int Bild(HWND dialog, int item) {
  LVITEMW info{};
  info.mask = LVIF_IMAGE;
  info.iItem = item;
  SendMessageW(Liste(dialog), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info));
  return info.iImage;
}
// Starting at -1 includes the first line in the search; the result is -1 when no line is selected.
int Selektiert(HWND dialog) {
  return static_cast<int>(SendMessageW(Liste(dialog), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}
// A line clicked: selected, then the click reported.
void Klicken(HWND dialog, int item) {
  // Setting the state makes the list report a changed item, but not a click. NM_CLICK is therefore
  // sent by hand afterwards, when the selection is already in place.
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(Liste(dialog), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = Liste(dialog);
  click.hdr.idFrom = kListe;
  click.hdr.code = NM_CLICK;
  click.iItem = item;
  SendMessageW(dialog, WM_NOTIFY, kListe, reinterpret_cast<LPARAM>(&click));
}
std::vector<std::wstring> Namen(HWND dialog) {
  std::vector<std::wstring> names;
  for (int i = 0; i < Zeilen(dialog); ++i)
    names.push_back(Zelle(dialog, i, 0));
  return names;
}

// DoModal returns only when the dialog has ended, so the watcher that runs the action has to exist
// before the call. The action must end the dialog itself with OK or Cancel. Fired() is checked
// because a dialog that never came up would skip the expectations inside the action unnoticed.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, const std::function<void(HWND)>& action) {
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = dialog.DoModal();
  EXPECT_TRUE(watcher.Fired());
  return result;
}

// The dialog's picture as the screen shows it.
struct DialogPicture {
  // The canvas has the size of the whole window with title and frame, so a screen point becomes a
  // canvas point by subtracting the window's top left corner.
  explicit DialogPicture(HWND dialog)
      : window(dialog), outer(WindowRect(dialog)), canvas(outer.right - outer.left, outer.bottom - outer.top) {
    PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  }
  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // Whether a pixel near the colour lies in the rectangle (the control's
  // client coordinates).
  bool HasColour(int id, const RECT& area, COLORREF colour) const {
    // Right and bottom are exclusive, as usual for a RECT; an empty rectangle finds nothing.
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        // From client to screen to canvas: with the window at x 100 and the control's client area
        // starting at screen x 110, client x 5 is screen x 115 and canvas x 15.
        POINT at{x, y};
        ClientToScreen(GetDlgItem(window, id), &at);
        const COLORREF pixel = canvas.Pixel(at.x - outer.left, at.y - outer.top);
        // Each channel may be off by up to 39, which tolerates blended edges. The two colours
        // looked for stay apart all the same: red 200 accepts 161 to 239, red 40 accepts 1 to 79,
        // so no pixel matches both.
        if (std::abs(GetRValue(pixel) - GetRValue(colour)) < 40 && std::abs(GetGValue(pixel) - GetGValue(colour)) < 40 &&
            std::abs(GetBValue(pixel) - GetBValue(colour)) < 40)
          return true;
      }
    return false;
  }
  bool Save(const wchar_t* name) const { return SaveTestPicture(canvas.Bitmap(), name); }

  // The order of these members matters: they are initialised as declared, and the canvas takes its
  // size from outer.
  HWND window;
  RECT outer;
  DibCanvas canvas;
};

std::vector<AFX_MESSAGEBOX_RECORD> Boxes() { return AfxGetMessageBoxRecord(); }

// A store as read from an archive: each value with the width reserved for
// it there.
class ZusatzinfoEdit : public ::testing::Test {
protected:
  // Entered out of alphabetical order on purpose of the listing test. The dialog sorts by name, so
  // the line numbers in the tests mean 0 Bench, 1 Operator, 2 Order. The widths decide what fits
  // in place: 8 for Operator, 2 for Bench, 10 for Order.
  void SetUp() override {
    Eintrag(L"Operator", L"Mai", 8);
    Eintrag(L"Bench", L"P3", 2);
    Eintrag(L"Order", L"4711", 10);
  }
  // The width is independent of the value's present length: "Mai" has 3 characters but room for 8.
  void Eintrag(const wchar_t* name, const std::wstring& value, int width) {
    m_store.ZusatzInfoSetzen(name, value.c_str());
    m_store.SetZusatzInfoLen(name, width);
  }
  // The default tells a missing entry from one with an empty value, which the deletion test
  // depends on.
  std::wstring Wert(const wchar_t* name) const { return W(m_store.ZusatzInfo(name, L"<none>")); }

  CGtrInfoStore m_store;
  // Lives as long as the test, so the recorded boxes can still be read after the dialog has ended.
  SuppressedBoxes m_boxes;
};

TEST_F(ZusatzinfoEdit, ListsTheEntriesByNameAndShowsTheClickedOne) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Edit \"Additional Information\"");
    EXPECT_EQ(Namen(window), (std::vector<std::wstring>{L"Bench", L"Operator", L"Order"}));
    EXPECT_EQ(Zelle(window, 1, 1), L"Mai");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Bild(window, i), 0) << i;
    EXPECT_TRUE(Checked(window, kInPlace));
    EXPECT_TRUE(Enabled(window, kInPlace));
    Klicken(window, 1);
    EXPECT_EQ(Text(window, kName), L"Operator");
    EXPECT_EQ(Text(window, kWert), L"Mai");
    // The name field only displays; an existing entry can be given another value but no other name
    // here.
    EXPECT_FALSE(Enabled(window, kName));
    // The list takes the dialog's growth; the controls below it move along.
    auto rectOf = [window](int id) {
      RECT rect{};
      GetWindowRect(GetDlgItem(window, id), &rect);
      return rect;
    };
    const RECT listBefore = rectOf(kListe);
    const RECT okBefore = rectOf(IDOK);
    const RECT newBefore = rectOf(kNeu);
    RECT outer{};
    GetWindowRect(window, &outer);
    // The top left corner stays put, so the differences between the screen rectangles below come
    // from the layout alone.
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    const RECT listAfter = rectOf(kListe);
    EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left + 100);
    EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + 60);
    // OK follows the bottom right corner and moves by 100 and 60; the button for a new entry
    // follows the bottom left one and moves down only.
    EXPECT_EQ(rectOf(IDOK).top - okBefore.top, 60);
    EXPECT_EQ(rectOf(IDOK).left - okBefore.left, 100);
    EXPECT_EQ(rectOf(kNeu).top - newBefore.top, 60);
    EXPECT_EQ(rectOf(kNeu).left, newBefore.left);
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Clicking alone edits nothing.
  EXPECT_FALSE(dialog.m_modifiziert);
  EXPECT_EQ(dialog.m_modus, CZusatzinfoEditDialog::mdInPlace);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Wert(L"Operator"), L"Mai");
  EXPECT_EQ(m_store.ZusatzInfos().GetCount(), 3);
}

TEST_F(ZusatzinfoEdit, AValueThatFitsIsReplacedInPlace) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    Klicken(window, 1);
    // Seven characters for a reserved width of 8.
    Type(window, kWert, L"Schmidt");
    // The list line follows the typing at once, before OK.
    EXPECT_EQ(Zelle(window, 1, 1), L"Schmidt");
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialog.m_modifiziert);
  EXPECT_EQ(dialog.m_modus, CZusatzinfoEditDialog::mdInPlace);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Wert(L"Operator"), L"Schmidt");
}

TEST_F(ZusatzinfoEdit, AValueTooLongForItsPlaceAsksAndYesKeepsItUnchanged) {
  // The answer given to the question, and whether OK then ends the dialog.
  struct Case {
    int answer;
    bool ends;
  };
  for (const Case c : {Case{IDYES, true}, Case{IDNO, false}}) {
    // Sets what the suppressed box returns. One box is expected per round, so the record must not
    // carry over from the round before.
    AfxSetMessageBoxSuppressed(true, c.answer);
    CZusatzinfoEditDialog dialog;
    // The store does carry over: the second round starts with Order already at "0815".
    dialog.m_store = &m_store;
    bool endedByOk = false;
    RunModal(dialog, [&](HWND window) {
      Klicken(window, 0);
      // Seven characters where 2 are reserved, so OK has to ask. "0815" below needs 4 of 10 and
      // fits.
      Type(window, kWert, L"P3-long");
      Klicken(window, 2);
      Type(window, kWert, L"0815");
      Press(window, IDOK);
      // Ending a modal dialog hides its window at once, although DoModal has not returned yet. If
      // the window is still visible, the answer was No and the dialog stays open; Cancel then lets
      // DoModal return.
      endedByOk = !IsWindowVisible(window);
      if (!endedByOk)
        Press(window, IDCANCEL);
    });
    EXPECT_EQ(endedByOk, c.ends) << c.answer;
    const std::vector<AFX_MESSAGEBOX_RECORD> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].text), kZuLang);
    // The mask leaves only the set of buttons; icon and default button are not compared.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    // The long value stays as it was; the one that fits was changed.
    EXPECT_EQ(Wert(L"Bench"), L"P3");
    EXPECT_EQ(Wert(L"Order"), L"0815");
  }
}

TEST_F(ZusatzinfoEdit, ANewEntryGetsACleanNameAndSwitchesToTheArchiveCopy) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    Type(window, kNeuerName, L"a b:c");
    Press(window, kNeu);
    EXPECT_EQ(Zeilen(window), 4);
    EXPECT_EQ(Zelle(window, 3, 0), L"a_b-c");
    EXPECT_EQ(Zelle(window, 3, 1), L"?");
    EXPECT_EQ(Bild(window, 3), 2);
    EXPECT_EQ(Selektiert(window), 3);
    EXPECT_EQ(Text(window, kName), L"a_b-c");
    EXPECT_EQ(Text(window, kWert), L"?");
    EXPECT_EQ(Text(window, kNeuerName), L"");
    // An added entry rules out replacing in place, so the mode changes by itself and its button is
    // locked.
    EXPECT_FALSE(Enabled(window, kInPlace));
    EXPECT_TRUE(Checked(window, kKopie));
    // The added entry's picture differs from the store's entries'.
    const DialogPicture picture(window);
    // LVM_GETITEMRECT reads the wanted part from the left member and then overwrites the structure
    // with the rectangle, so LVIR_ICON has to be set before each call.
    RECT icon3{LVIR_ICON, 0, 0, 0};
    SendMessageW(Liste(window), LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&icon3));
    RECT icon0{LVIR_ICON, 0, 0, 0};
    SendMessageW(Liste(window), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&icon0));
    EXPECT_TRUE(picture.HasColour(kListe, icon3, RGB(200, 120, 30)));
    EXPECT_FALSE(picture.HasColour(kListe, icon0, RGB(200, 120, 30)));
    EXPECT_TRUE(picture.HasColour(kListe, icon0, RGB(40, 130, 40)));
    EXPECT_TRUE(picture.Save(L"orvanel-additional-info-editor.png"));
    // In the archive copy a longer value needs no question.
    Klicken(window, 0);
    // The same text for the same width of 2 that raises the question in place.
    Type(window, kWert, L"P3-long");
    // A click on the locked "in place" is no way back.
    SendMessageW(GetDlgItem(window, kInPlace), BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(window, kKopie));
    Press(window, IDOK);
    // Should OK have left the dialog open, Cancel ends it, so that the test fails on the result
    // below instead of waiting in DoModal.
    if (IsWindowVisible(window))
      Press(window, IDCANCEL);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(dialog.m_modifiziert);
  EXPECT_EQ(dialog.m_modus, CZusatzinfoEditDialog::mdArchivKopie);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Wert(L"a_b-c"), L"?");
  EXPECT_EQ(Wert(L"Bench"), L"P3-long");
  EXPECT_EQ(Wert(L"Operator"), L"Mai");
}

TEST_F(ZusatzinfoEdit, ADeletedEntryStaysWithAnEmptyValue) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    // Nothing selected: the request to select a line.
    Press(window, kLoeschen);
    // The press without a selection changed nothing in the list; it only raised the box checked at
    // the end.
    EXPECT_EQ(Zeilen(window), 3);
    Klicken(window, 1);
    Press(window, kLoeschen);
    EXPECT_EQ(Namen(window), (std::vector<std::wstring>{L"Bench", L"Order"}));
    EXPECT_EQ(Text(window, kName), L"");
    EXPECT_EQ(Text(window, kWert), L"");
    // Deleting locks the in-place mode just as adding does.
    EXPECT_FALSE(Enabled(window, kInPlace));
    EXPECT_TRUE(Checked(window, kKopie));
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = Boxes();
  // The single box belongs to the first press. Deleting the selected line asks no question.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W(boxes[0].text), W(LoadDllString(37)));
  // GetHead needs a list that is not empty; the deleted name is kept there beside the emptied
  // value in the store.
  EXPECT_EQ(W(dialog.m_geloeschteNamen.GetHead()), L"Operator");
  EXPECT_EQ(dialog.m_modus, CZusatzinfoEditDialog::mdArchivKopie);
  EXPECT_TRUE(m_store.HatZusatzInfo(L"Operator"));
  EXPECT_EQ(Wert(L"Operator"), L"");
  EXPECT_EQ(Wert(L"Bench"), L"P3");
}

// The whole text of each line goes back: an untouched long value is not
// cut in either mode.
TEST_F(ZusatzinfoEdit, AnUntouchedLongValueSurvivesOk) {
  const std::wstring lang(300, L'x');
  for (int modus : {CZusatzinfoEditDialog::mdInPlace, CZusatzinfoEditDialog::mdArchivKopie}) {
    Eintrag(L"Remark", lang, 300);
    CZusatzinfoEditDialog dialog;
    dialog.m_store = &m_store;
    // Set before DoModal, as the starting mode of the dialog.
    dialog.m_modus = modus;
    const INT_PTR result = RunModal(dialog, [&](HWND window) {
      EXPECT_EQ(Zelle(window, 3, 1), lang);
      Klicken(window, 0);
      // Two characters in a width of 2: a value that fills its place exactly still fits and raises
      // no question.
      Type(window, kWert, L"P4");
      Press(window, IDOK);
    });
    EXPECT_EQ(result, IDOK) << modus;
    EXPECT_TRUE(Boxes().empty()) << modus;
    EXPECT_EQ(Wert(L"Remark"), lang) << modus;
    EXPECT_EQ(Wert(L"Bench"), L"P4") << modus;
  }
}

TEST_F(ZusatzinfoEdit, ForbiddenInPlaceStartsInTheArchiveCopy) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  // Has to be set before DoModal, since the expectations look at the dialog as it opens.
  dialog.m_inPlaceVerboten = true;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_FALSE(Enabled(window, kInPlace));
    EXPECT_TRUE(Checked(window, kKopie));
    EXPECT_FALSE(Checked(window, kInPlace));
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.m_modus, CZusatzinfoEditDialog::mdArchivKopie);
  // Starting in the other mode does not count as a modification.
  EXPECT_FALSE(dialog.m_modifiziert);
}

TEST_F(ZusatzinfoEdit, CancelLeavesTheStoreAlone) {
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    // One edit of each kind, value, deletion and addition. All of them stay in the dialog until
    // OK, so the store keeps its three entries and the old value.
    Klicken(window, 1);
    Type(window, kWert, L"Other");
    Press(window, kLoeschen);
    Type(window, kNeuerName, L"New");
    Press(window, kNeu);
    Press(window, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Wert(L"Operator"), L"Mai");
  EXPECT_FALSE(m_store.HatZusatzInfo(L"New"));
  EXPECT_EQ(m_store.ZusatzInfos().GetCount(), 3);
}

// The dialog gets no store here. Without the fixture the test needs its own object for the
// suppressed boxes.
TEST(ZusatzinfoEditOhneStore, ShowsAnEmptyListAndEndsWithOk) {
  SuppressedBoxes boxes;
  CZusatzinfoEditDialog dialog;
  const INT_PTR result = RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(Zeilen(window), 0);
    Press(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

// Characters are replaced one for one, so the length stays the same: two blanks give two
// underscores and are not trimmed. A tab is not a blank here and stays.
TEST(ZusatzinfoEditNamen, BlanksBecomeUnderscoresAndColonsHyphens) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"a b:c", L"a_b-c"}, {L"  ", L"__"}, {L"::", L"--"}, {L"plain", L"plain"}, {L"", L""}, {L"a\tb", L"a\tb"}};
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(W(CZusatzinfoEditDialog::NeuerNameBereinigt(input)), expected);
}

TEST_F(ZusatzinfoEdit, TheEditorSpeaksGerman) {
  // Switched before the dialog is created, because its texts are loaded then.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  CZusatzinfoEditDialog dialog;
  dialog.m_store = &m_store;
  RunModal(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"\"Weitere Informationen\" bearbeiten");
    EXPECT_EQ(Text(window, kInPlace), L"\"in place\"");
    EXPECT_EQ(Text(window, kKopie), L"Archiv-Kopie");
    EXPECT_EQ(Text(window, kNeu), L"Neuer Eintrag:");
    EXPECT_EQ(Text(window, kLoeschen), L"Eintrag L\u00F6schen");
    // With no line selected this raises the request to select one, now in German.
    Press(window, kLoeschen);
    Press(window, IDCANCEL);
  });
  // Loaded while German is still set. The language is reset before the expectations, so the later
  // string 37 is the one of the default language.
  const std::wstring selectLine = W(LoadDllString(37));
  AfxSetResourceLanguage(0);
  // Shows that the two languages differ, without which the comparison with the box text would
  // prove nothing about the language.
  EXPECT_NE(selectLine, W(LoadDllString(37)));
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(W(boxes[0].text), selectLine);
}

}  // namespace zusatzinfoedittest
