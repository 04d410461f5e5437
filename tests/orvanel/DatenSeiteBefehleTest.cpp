// The data page's page commands ("Daten:" and "Data:") as Rapports send
// them through the dispatcher: the options they set, the boxes they select
// by key, type and subtype, their answers, and a recorded show replayed.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <string>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "DialogRunner.h"
#include "FernbedienRecorder.h"
#include "support/MessungSammlungBuilder.h"

namespace datenseitebefehletest {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CDatenBoxSonde;
using orvaneltest::CFernbedienRecorder;
using orvaneltest::SuppressedBoxes;

// A probe of a given kind: it holds data, so it enters the tree.
class CArtSonde : public CDatenBoxSonde {
public:
  CArtSonde(int type, int subtype) { Init(type, subtype); }
  // The pretended assignment again, after a show dropped it.
  void Zuordnen() { m_graphMods.SetAt(L"Sonde", nullptr); }
};

class DatenSeiteBefehleTest : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    Anlegen();
  }
  CGtrArLuDaten& Seite() { return *root->DatenSeite(); }
  void Oeffnen() {
    root->DialogZeigen();
    Pumpen();
    ASSERT_TRUE(root->Sheet()->SetActivePage(root->DatenSeite()));
    Pumpen();
  }
  CDatenBoxSonde& Sonde(CDatenBox& parent, CDatenBoxSonde* box, const wchar_t* name, const CPalvornMFC& key) {
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    parent.KindEinfuegen(box);
    Seite().Wurzel().BoxAnmelden(box);
    return *box;
  }
  long Befehl(const wchar_t* text, const FernbedienArgumente& args = {}, const FernbedienClavis& keys = {}) {
    long result = -1;
    CFernbedienung::Senden(&dispatcher, text, args, keys, &result);
    Pumpen();
    return result;
  }
  static FernbedienArgumente Box(const wchar_t* name, int type, int subtype) {
    FernbedienArgumente a;
    a.m_Arg1 = name;
    a.m_Arg4.Format(L"%d", type);
    a.m_Arg5.Format(L"%d", subtype);
    return a;
  }
  bool Geprueft(int id) { return ::IsDlgButtonChecked(Seite().m_hWnd, id) == BST_CHECKED; }
};

// Without the page's window nothing is done; texts of other pages are not
// the page's and do not bring it to the front.
TEST_F(DatenSeiteBefehleTest, OtherPagesAndAMissingWindow) {
  EXPECT_EQ(Befehl(L"Daten:OptionSetzen", FernbedienArgumente(L"GrenzenZeigen", L"1")), 2);
  EXPECT_EQ(Seite().GrenzenAnzeigen(), 0);
  root->DialogZeigen();
  Pumpen();
  ASSERT_TRUE(root->Sheet()->SetActivePage(root->ListenSeite()));
  Pumpen();
  EXPECT_EQ(Befehl(L"Other:Foo"), 0);
  EXPECT_EQ(root->Sheet()->GetActivePage(), root->ListenSeite());
  EXPECT_EQ(Befehl(L"Daten:Foo"), 0);
  EXPECT_EQ(root->Sheet()->GetActivePage(), root->DatenSeite()) << "the page's own prefix activates it";
  EXPECT_EQ(Befehl(L"Data:Foo"), 0);
  EXPECT_EQ(Befehl(L"daten:OptionSetzen"), 0);
}

struct OptionFall {
  const wchar_t* command;
  const wchar_t* option;
  const wchar_t* value;
  int limits;
  int onlyLast;
};

TEST_F(DatenSeiteBefehleTest, SetOptionSwitchesTheLimitsAndTheirOnlyLast) {
  Oeffnen();
  const OptionFall faelle[] = {
      {L"Daten:OptionSetzen", L"GrenzenZeigen", L"2", 1, 1}, {L"Daten:OptionSetzen", L"GrenzenZeigen", L"1", 1, 0},
      {L"Data:SetOption", L"ShowLimits", L"2", 1, 1},        {L"Data:SetOption", L"ShowLimits", L"0", 0, 0},
      {L"Daten:OptionSetzen", L"Unbekannt", L"2", 0, 0},
  };
  for (const OptionFall& f : faelle) {
    EXPECT_EQ(Befehl(f.command, FernbedienArgumente(f.option, f.value)), 1) << f.option << f.value;
    EXPECT_EQ(Seite().GrenzenAnzeigen(), f.limits) << f.option << f.value;
    EXPECT_EQ(Seite().NurLetzteGrenze(), f.onlyLast) << f.option << f.value;
    EXPECT_EQ(Geprueft(IDC_DATEN_GRENZEN), f.limits == 1) << "the controls are written";
  }
  EXPECT_EQ(Befehl(L"Daten:OptionSetzen", FernbedienArgumente(L"ReferenzenZeigen", L"0")), 1);
  EXPECT_EQ(Seite().ReferenzenZeigen(), 0);
  EXPECT_FALSE(Geprueft(IDC_DATEN_REFERENZEN));
  EXPECT_EQ(Befehl(L"Daten:OptionSetzen", FernbedienArgumente(L"SpektrenAbsOrdnung", L"1")), 1);
  EXPECT_TRUE(Seite().SpektrenAufBezugswelle());
}

// Bit 2 of #4 is the extra flag; only with #4 = 0 does bit 0 of #5 let the
// other bits of #5 set the options.
TEST_F(DatenSeiteBefehleTest, OnOptionsReadsTheTwoWords) {
  Oeffnen();
  FernbedienArgumente a;
  a.m_Arg4 = L"0";
  a.m_Arg5 = L"527";
  ASSERT_EQ(Befehl(L"Daten:OnOptionen", a), 1);
  EXPECT_EQ(Seite().GrenzenAnzeigen(), 1);
  EXPECT_EQ(Seite().NurLetzteGrenze(), 1);
  EXPECT_EQ(Seite().ReferenzenZeigen(), 1);
  EXPECT_EQ(Seite().Zeigeauswahl(), 2);
  EXPECT_EQ(Seite().ExtraFlag(), 0);
  EXPECT_TRUE(Geprueft(IDC_DATEN_NUR_LETZTE));

  a.m_Arg4 = L"4";
  a.m_Arg5 = L"0";
  ASSERT_EQ(Befehl(L"Data:OnOptions", a), 1);
  EXPECT_EQ(Seite().ExtraFlag(), 1);
  EXPECT_EQ(Seite().GrenzenAnzeigen(), 1) << "only the extra flag changes";
  EXPECT_EQ(Seite().Zeigeauswahl(), 2);

  a.m_Arg4 = L"";
  a.m_Arg5 = L"0x20F";  // reads as 0: bit 0 clear
  ASSERT_EQ(Befehl(L"Data:OnOptions", a), 1);
  EXPECT_EQ(Seite().ExtraFlag(), 0);
  EXPECT_EQ(Seite().GrenzenAnzeigen(), 1);
}

// A box is found by its kind and key; one that is not in the tree (no data,
// so no item) counts as not found, and so does no box at all.
TEST_F(DatenSeiteBefehleTest, BoxCommandsAnswerByTheBoxTheyFind) {
  const CPalvornMFC key(L"M", L"C", L"L", L"I", L"P", L"S");
  CDatenBoxSonde& spektrum = Sonde(Seite().SpektrenContainer(), new CArtSonde(4, 7), L"Sp", key);
  auto* ohneDaten = new CDatenBox;
  ohneDaten->Init(4, 7);
  ohneDaten->SchluesselSetzen(CPalvornMFC(L"N", L"C", L"L", L"I", L"P", L"S"));
  Seite().SpektrenContainer().KindEinfuegen(ohneDaten);
  Seite().Wurzel().BoxAnmelden(ohneDaten);
  Oeffnen();
  const FernbedienClavis clavis(L"M", L"C", L"", L"I", L"P", L"S");
  EXPECT_EQ(Befehl(L"Data:HasData", Box(L"", 4, 7), clavis), 1);
  EXPECT_EQ(Seite().SelektierteBox(), &spektrum);
  EXPECT_EQ(Befehl(L"Daten:DatenVorhanden", Box(L"", 4, 7), FernbedienClavis(L"N", L"", L"", L"", L"", L"")), 4)
      << "the box without data has no item";
  EXPECT_EQ(Befehl(L"Daten:DatenVorhanden", Box(L"", 4, 7), FernbedienClavis(L"X", L"", L"", L"", L"", L"")), 4);
  EXPECT_EQ(Befehl(L"Daten:DatenVorbereiten", Box(L"", 4, 7), clavis), 8) << "the probe prepares nothing";
  spektrum.antwort = 3;
  EXPECT_EQ(Befehl(L"Data:PrepareData", Box(L"", 4, 7), clavis), 1);
  EXPECT_EQ(Befehl(L"Daten:DatenGrenzeNio", Box(L"", 4, 7), clavis), 8);
  EXPECT_EQ(Befehl(L"Daten:DatenTextGleich", Box(L"", 4, 7), clavis), 1) << "an empty text equals the empty #2";
  FernbedienArgumente text = Box(L"", 4, 7);
  text.m_Arg2 = L"x";
  EXPECT_EQ(Befehl(L"Data:DataTextEquals", text, clavis), 0);
  // Neither an info nor a single-value box: always equal. The container is
  // found by its name too.
  FernbedienArgumente value = Box(L"", 2, Seite().SpektrenContainer().Subtyp());
  value.m_Arg2 = L"12.5";
  EXPECT_EQ(Befehl(L"Daten:DatenWertGleich", value), 1);
  EXPECT_EQ(Seite().SelektierteBox(), &Seite().SpektrenContainer());
  value = Box(Seite().SpektrenContainer().NameText(), 2, 0);
  EXPECT_EQ(Befehl(L"Data:DataValueEquals", value), 1);
  EXPECT_EQ(Befehl(L"Daten:ExtraktionBilden", Box(L"", 4, 7), clavis), 1);
  EXPECT_EQ(Befehl(L"Daten:OnTafelWischen", Box(L"", 4, 7), clavis), 1);
  EXPECT_EQ(Befehl(L"Daten:OnTafelWischen", Box(L"", 4, 7), FernbedienClavis(L"X", L"", L"", L"", L"", L"")), 4);
}

// The focus measurement's flag of an archive read without software version.
TEST_F(DatenSeiteBefehleTest, IsWunekMeasurementLooksAtTheFocus) {
  Oeffnen();
  EXPECT_EQ(Befehl(L"Daten:IstWunekMessung"), 4);
  testsupport::CMessungSammlungBuilder(root->Messungen()).Messung(1700000000, L"S1");
  CMessungReferenz* m = root->Messungen()[0];
  root->Messungen().FokusMessungSetzen(m);
  EXPECT_EQ(Befehl(L"Data:IsWunekMeasurement"), 1);
  m->SetzeVostrelMessung(true);
  EXPECT_EQ(Befehl(L"Daten:IstWunekMessung"), 8);
}

// A show of a spectrum box is announced without its location, with the
// container's name and the kind; sent back it selects and shows the same
// box, since the empty location matches any.
TEST_F(DatenSeiteBefehleTest, ARecordedShowReplaysOnTheSameBox) {
  const CPalvornMFC key(L"M", L"C", L"L", L"I", L"P", L"S");
  auto* probe = new CArtSonde(4, 7);
  CDatenBoxSonde& spektrum = Sonde(Seite().SpektrenContainer(), probe, L"Sp", key);
  spektrum.antwort = 1;
  CDatenBoxSonde& anderes = Sonde(Seite().SpektrenContainer(), new CArtSonde(4, 7), L"Sp2",
                                  CPalvornMFC(L"M2", L"C", L"L", L"I", L"P", L"S"));
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&spektrum));
  SuppressedBoxes boxes;
  CFernbedienRecorder recorder(dispatcher);
  const LANGID before = AfxGetUserDefaultLanguage();
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  Seite().OnDatenAnzeigen();
  AfxSetUserDefaultLanguage(before);
  ASSERT_EQ(recorder.Commands().size(), 1u);
  const orvaneltest::RecordedCommand shown = recorder.Commands().front();
  EXPECT_EQ(shown.name, std::wstring(CFernbedienung::kTutEtwas));
  EXPECT_EQ(shown.text, L"Data:OnDisplayData");
  ASSERT_TRUE(shown.keys && shown.arguments);
  EXPECT_EQ(shown.keys->m_Mode, L"M");
  EXPECT_EQ(shown.keys->m_Location, L"");
  EXPECT_EQ(shown.keys->m_Sensor, L"S");
  EXPECT_EQ(shown.arguments->m_Arg1, L"Spectra");
  EXPECT_EQ(shown.arguments->m_Arg4, L"4");
  EXPECT_EQ(shown.arguments->m_Arg5, L"7");

  ASSERT_TRUE(Seite().BoxSelektieren(&anderes));
  spektrum.Vergessen();
  probe->Zuordnen();
  recorder.Clear();
  FernbedienArgumente args = *shown.arguments;
  args.m_Arg2 = L"16";
  EXPECT_EQ(Befehl(shown.text.c_str(), args, *shown.keys), 1);
  EXPECT_EQ(Seite().SelektierteBox(), &spektrum);
  ASSERT_FALSE(spektrum.flags_.empty());
  EXPECT_EQ(spektrum.flags_.front() & 16u, 16u) << "#2 adds its flags";
  for (const orvaneltest::RecordedCommand& c : recorder.Commands())
    EXPECT_NE(c.name, std::wstring(CFernbedienung::kTutEtwas)) << "a replayed show is not announced again";
}

// Opening the graphic assignment for a box from a Rapport: the dialog is in
// Rapport mode only meanwhile, so the opening is not announced.
TEST_F(DatenSeiteBefehleTest, OnGraphSelectOpensTheDialogInRapportMode) {
  CDatenBoxSonde& box = Sonde(Seite().ExtraktionsContainer(), new CArtSonde(7, 0), L"K", CPalvornMFC());
  Oeffnen();
  CFernbedienRecorder recorder(dispatcher);
  EXPECT_EQ(Befehl(L"Daten:OnGraphAuswahl", Box(L"", 9, 0)), 4);
  EXPECT_EQ(Befehl(L"Data:OnGraphSelect", Box(L"", 7, 0)), 1);
  CGraphikZuordnenDialog* dialog = Seite().GraphikDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->AufDemSchirm());
  EXPECT_NE(dialog->GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog->Box(), &box);
  EXPECT_EQ(dialog->RapportModus(), 0u);
  for (const orvaneltest::RecordedCommand& c : recorder.Commands())
    EXPECT_NE(c.name, std::wstring(CFernbedienung::kTutEtwas)) << std::wstring(c.text);
  const LANGID before = AfxGetUserDefaultLanguage();
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  Seite().OnGraphAuswahl();
  AfxSetUserDefaultLanguage(before);
  ASSERT_FALSE(recorder.Commands().empty());
  EXPECT_EQ(recorder.Commands().back().text, L"Data:OnGraphSelect") << "a user's opening is announced";
  dialog->FensterSchliessen();
}

// Dropping every assignment empties the association sea's lines; copying
// writes the tree's assignments into it again.
TEST_F(DatenSeiteBefehleTest, AssignmentCommandsOfTheWholeTree) {
  Oeffnen();
  CResourceSea* sea = Seite().ZuordnungsSee();
  ASSERT_NE(sea, nullptr);
  EXPECT_EQ(Befehl(L"Daten:OnAlleZuordnungenLoeschen"), 1);
  EXPECT_EQ(Seite().SeeInBenutzung(), sea);
  EXPECT_EQ(Befehl(L"Data:OnResetAllAssignments"), 1);
  EXPECT_EQ(Seite().SeeInBenutzung(), Seite().StartZustandSee());
  EXPECT_EQ(Befehl(L"Daten:OnAlleZuordnungenWiederherstellen"), 1);
  EXPECT_EQ(Seite().SeeInBenutzung(), sea);
  EXPECT_EQ(Befehl(L"Data:OnResetAllAssignments"), 1);
  EXPECT_EQ(Befehl(L"Daten:OnAlleZuordnungenÜbertragen"), 1);
  EXPECT_EQ(Seite().SeeInBenutzung(), sea);
  EXPECT_EQ(Befehl(L"Data:OnCopyAllAssignments"), 1);
}

}  // namespace datenseitebefehletest
