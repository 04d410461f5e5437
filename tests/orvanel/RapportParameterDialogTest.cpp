// The dialogs on a Rapport's parameters as windows: the choice before a
// run with its rows, its place on the screen and its Messages-sea entries,
// and the editor of the declared parameters and their values.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/orvanel.h>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "RapportLaufHelpers.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace rapportparameterdialogtest {

using orvaneltest::CDialogRunner;

// Control id of the check box that sets m_Neustart: checked when OK is pressed, it gives 1.
constexpr int kNeustart = 1533;

// Gives each value a text that differs from it, A7 with "Type A7", so that an expectation can tell
// which of the two was stored or shown. The first value added becomes the current one, so such a
// parameter starts on it without a choice.
CParameter Werteliste(const wchar_t* name, const wchar_t* label, std::initializer_list<const wchar_t*> values) {
  CParameter p{CString(name), CString(label)};
  for (const wchar_t* v : values)
    p.WertHinzufuegen(CParameterWert(v, CString(L"Type ") + v));
  return p;
}

void Bild(HWND window, const wchar_t* name) {
  RECT outer;
  GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
}

// Gives the control's place in the dialog's own client coordinates. Screen coordinates would also
// hold where the window happens to stand, and numbers from two separate dialogs could not be
// compared. MapWindowPoints takes the RECT as two points, hence the 2.
RECT Rechteck(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class RapportParameterDialogTest : public testing::Test {
protected:
  CWinApp app{L"OrvanelParameterDialog"};
  orvaneltest::CMemorySeas seas;
};

TEST_F(RapportParameterDialogTest, ThreeParametersGiveThreeRowsAndAShorterWindow) {
  // The start values of the three flags are the opposite of what the three-row dialog must show,
  // so a callback that never ran fails the test.
  struct Masse {
    int height = 0;
    int checkTop = 0;
    int rowTop = 0;
    bool fourthVisible = true;
    bool freeVisible = false;
    bool choiceVisible = true;
  };
  // The callback is queued before DoModal because DoModal does not return until the dialog is
  // closed; measuring and pressing Cancel both have to happen inside it.
  auto messen = [this](CParameterListe& list, Masse& masse, bool picture) {
    CDialogRunner runner;
    runner.Then([&masse, picture, &list](HWND dialog) {
      RECT window;
      GetWindowRect(dialog, &window);
      masse.height = window.bottom - window.top;
      masse.checkTop = Rechteck(dialog, kNeustart).top;
      // Rows count from 0, so LabelId(rows) is the first row left empty: 3 parameters give index
      // 3. The 22 parameters of the long list are capped to 20, no row is empty then, and the last
      // one, index 19, is taken instead.
      const int rows = static_cast<int>(std::min<std::size_t>(list.size(), 20));
      masse.rowTop = Rechteck(dialog, CRapportParameterDialog::LabelId(rows < 20 ? rows : 19)).top;
      masse.fourthVisible = IsWindowVisible(GetDlgItem(dialog, CRapportParameterDialog::LabelId(3))) != FALSE;
      masse.freeVisible = IsWindowVisible(GetDlgItem(dialog, CRapportParameterDialog::FreitextId(1))) != FALSE;
      masse.choiceVisible = IsWindowVisible(GetDlgItem(dialog, CRapportParameterDialog::AuswahlId(1))) != FALSE;
      if (picture)
        Bild(dialog, L"orvanel-rapport-parameters.png");
      uitest::PressButton(dialog, IDCANCEL);
    });
    CRapportParameterDialog dialog(L"R", list, L"Test", nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  };
  CParameterListe three = {Werteliste(L"Typ", L"Gearbox type", {L"A7", L"B7"}), CParameter(CString(L"frei")),
                           Werteliste(L"Prf", L"Test stand", {L"1", L"2", L"3"})};
  three[1].m_Art = CParameter::Freitext;
  three[1].m_Aktuell = CParameterWert(L"given", L"given");
  CParameterListe twenty;
  for (int i = 0; i < 22; ++i)
    twenty.push_back(Werteliste((L"p" + std::to_wstring(i)).c_str(), L"", {L"a", L"b"}));
  Masse klein, gross;
  messen(three, klein, true);
  messen(twenty, gross, false);
  EXPECT_FALSE(klein.fourthVisible);
  EXPECT_TRUE(klein.freeVisible) << "the free-text row shows its edit";
  EXPECT_FALSE(klein.choiceVisible);
  EXPECT_EQ(klein.checkTop, klein.rowTop) << "the check box takes the first empty row's place";
  // The window grows by exactly as much as the check box moves down, so the space below the box is
  // the same for both row counts.
  EXPECT_EQ(gross.height - klein.height, gross.checkTop - klein.checkTop);
  EXPECT_GT(gross.height - klein.height, 100);
  EXPECT_TRUE(gross.fourthVisible);
}

TEST_F(RapportParameterDialogTest, AStoredPlaceOffTheScreenComesBackToItsEdge) {
  int top = 40, left = -50;
  // Entry 0 is the top and entry 1 the left. The key is the dialog's name argument,
  // RapportParamDialog, with _Pos added, so the two have to change together.
  seas.Preference().LookupInt(lookup::write, L"RapportParamDialog_Pos", top, 0);
  seas.Preference().LookupInt(lookup::write, L"RapportParamDialog_Pos", left, 1);
  CParameterListe list = {Werteliste(L"Typ", L"", {L"A", L"B"})};
  RECT place{};
  CDialogRunner runner;
  runner.Then([&place](HWND dialog) {
    GetWindowRect(dialog, &place);
    uitest::PressButton(dialog, IDOK);
  });
  CRapportParameterDialog dialog(L"R", list, L"RapportParamDialog", nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 40);
  int storedLeft = -1;
  seas.Preference().LookupInt(lookup::read_only, L"RapportParamDialog_Pos", storedLeft, 1);
  EXPECT_EQ(storedLeft, 0) << "OK stores where the window stood";

  // Past the right and bottom edges it moves back by the excess.
  top = 100000;
  left = 100000;
  seas.Preference().LookupInt(lookup::write, L"RapportParamDialog_Pos", top, 0);
  seas.Preference().LookupInt(lookup::write, L"RapportParamDialog_Pos", left, 1);
  CDialogRunner second;
  second.Then([&place](HWND dialog) {
    GetWindowRect(dialog, &place);
    uitest::PressButton(dialog, IDCANCEL);
  });
  CRapportParameterDialog again(L"R", list, L"RapportParamDialog", nullptr);
  again.DoModal();
  EXPECT_EQ(place.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(place.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(RapportParameterDialogTest, AChoiceIsWrittenToTheMessagesSeaAndFreeTextIsNot) {
  CParameter frei{CString(L"frei")};
  frei.m_Art = CParameter::Freitext;
  // The third parameter is left on its first value: OK writes an entry for it although its row is
  // not touched.
  CParameterListe list = {Werteliste(L"Typ", L"Type", {L"A7", L"B7"}), frei,
                          Werteliste(std::wstring(90, L'n').c_str(), L"", {L"1", L"2"})};
  CDialogRunner runner;
  runner.Then([](HWND dialog) {
    // CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so B7 reaches the list because the dialog
    // reads the box's selection itself.
    SendDlgItemMessageW(dialog, CRapportParameterDialog::AuswahlId(0), CB_SETCURSEL, 1, 0);
    SetDlgItemTextW(dialog, CRapportParameterDialog::FreitextId(1), L"typed");
    CheckDlgButton(dialog, kNeustart, BST_CHECKED);
    uitest::PressButton(dialog, IDOK);
  });
  CRapportParameterDialog dialog(L"R", list, L"P", nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_Neustart, 1);
  EXPECT_EQ(list[0].m_Aktuell, CParameterWert(L"B7", L"Type B7"));
  EXPECT_EQ(list[1].m_Aktuell, CParameterWert(L"typed", L"typed"));
  CString text;
  EXPECT_EQ(seas.Messages().LookupString(lookup::read_only, L"AutoParam_Typ_Selektion", text, 0), lookup::found);
  EXPECT_EQ(text, L"Type B7");
  EXPECT_EQ(seas.Messages().FindEntry(L"AutoParam_frei_Selektion"), nullptr);
  // The 90 characters become 79; with AutoParam_ and _Selektion, ten characters each, the key is
  // 99 long.
  const CString cut = L"AutoParam_" + CString(std::wstring(79, L'n').c_str()) + L"_Selektion";
  EXPECT_NE(seas.Messages().FindEntry(cut), nullptr) << "a long name is cut to 79 characters";
}

// The editor, shown modeless so that the test presses its buttons; the
// entry dialogs it opens are answered by the runner.
TEST_F(RapportParameterDialogTest, TheEditorChangesParametersAndValuesAndMarksTheRapport) {
  CRapport r;
  r.m_Name = L"R";
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  CRapportParamEditDialog editor;
  // The editor is given pointers to the Rapport and the sea, so both are declared before it and
  // outlive it.
  editor.RapportSetzen(&r, &sea);
  ASSERT_EQ(editor.DisplayDialog(), 1);
  // Makes the answer to one entry dialog. The same two controls serve parameters and values: 1375
  // takes the label or text, 1376 the name or value. The pointers are captured by value and lead
  // to literals, so they still hold when the dialog opens later.
  auto eintragen = [](const wchar_t* label, const wchar_t* value) {
    return [label, value](HWND dialog) {
      SetDlgItemTextW(dialog, 1375, label);
      SetDlgItemTextW(dialog, 1376, value);
      uitest::PressButton(dialog, IDOK);
    };
  };
  {
    orvaneltest::SuppressedBoxes boxes;
    editor.OnWertNeu();
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Please select a parameter in the left list. ");
  }
  CDialogRunner runner;
  runner.Then(eintragen(L"Gearbox type", L"[Typ]")).Then(eintragen(L"", L"Prf"));
  editor.OnParameterNeu();
  editor.OnParameterNeu();
  ASSERT_EQ(r.m_Parameter.size(), 2u);
  EXPECT_EQ(r.m_Parameter[0].m_Name, L"Typ") << "brackets are dropped";
  EXPECT_EQ(r.m_Parameter[1].m_Label, L"Prf") << "the label defaults to the name";
  EXPECT_TRUE(r.m_Geaendert);

  r.m_Geaendert = false;
  // Picks the parameter that the new values go to; with none picked, OnWertNeu just shows the
  // message box tested above.
  editor.WerteZeigen(0);
  CDialogRunner values;
  values.Then(eintragen(L"Type A7", L"A7")).Then(eintragen(L"Type B7", L"B7"));
  editor.OnWertNeu();
  editor.OnWertNeu();
  EXPECT_EQ(rapporttest::Werte(r.m_Parameter[0]),
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"A7", L"Type A7"}, {L"B7", L"Type B7"}}));
  EXPECT_EQ(r.m_Parameter[0].m_Aktuell.m_Wert, L"A7") << "the first value became the current one";
  EXPECT_TRUE(r.m_Geaendert);
  Bild(editor.m_hWnd, L"orvanel-rapport-parameter-editor.png");

  // Change and delete the second value, then rename and delete a parameter.
  auto* liste = static_cast<CListCtrl*>(editor.GetDlgItem(1372));
  liste->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  CDialogRunner change;
  // Fills in 1376 alone, so the value changes from B7 to C7 while its text stays "Type B7", which
  // the delete question then shows.
  change.Then([](HWND dialog) {
    wchar_t label[64] = {};
    GetDlgItemTextW(dialog, 1375, label, 64);
    EXPECT_EQ(std::wstring(label), L"Type B7") << "the entry starts with the value's text";
    SetDlgItemTextW(dialog, 1376, L"C7");
    uitest::PressButton(dialog, IDOK);
  });
  editor.OnWertAendern();
  EXPECT_EQ(r.m_Parameter[0].m_Werte[1], CParameterWert(L"C7", L"Type B7"));
  liste->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  {
    orvaneltest::SuppressedBoxes boxes(IDYES);
    editor.OnWertLoeschen();
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Really delete entry\nType B7?");
  }
  EXPECT_EQ(r.m_Parameter[0].m_Werte.size(), 1u);

  CDialogRunner rename;
  rename.Then(eintragen(L"Kind", L"Art"));
  // Changes Typ, the parameter picked by WerteZeigen(0). The change drops the selection, so
  // WerteZeigen(1) has to pick Prf before the delete; Art, at index 0, is what remains.
  editor.OnParameterAendern();
  EXPECT_EQ(r.m_Parameter[0].m_Name, L"Art");
  EXPECT_EQ(editor.AusgewaehlterParameter(), -1) << "no values shown after a change";
  editor.WerteZeigen(1);
  {
    orvaneltest::SuppressedBoxes boxes(IDYES);
    editor.OnParameterLoeschen();
  }
  ASSERT_EQ(r.m_Parameter.size(), 1u);
  EXPECT_EQ(r.m_Parameter[0].m_Name, L"Art");
  EXPECT_EQ(static_cast<CListCtrl*>(editor.GetDlgItem(1371))->GetItemCount(), 1);
  editor.DestroyWindow();
}

}  // namespace rapportparameterdialogtest
