// The helpers the page tests build on: the dialog runner answers the system's
// file, folder and colour dialogs from inside their loops, and the builder
// fills a measurement collection without archives.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/MessungSammlungBuilder.h"

namespace testhelperstest {

namespace {

// A top-level popup the dialogs take as their owner. It is created visible and has no parent or
// menu, so it depends on no main frame of the application.
class CRunnerHostWnd : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Runner host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                    nullptr) != FALSE;
  }
};

// A folder with one archive, and COM for the shell's dialogs.
class DialogRunnerTest : public testing::Test {
protected:
  // A fatal assertion here skips the test body, yet TearDown still runs. CoInitializeEx also
  // succeeds with S_FALSE when the thread already has COM, and that success too must be paired
  // with CoUninitialize, so the result is kept in m_comStarted.
  void SetUp() override {
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ASSERT_TRUE(host.Make());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps two test runs on one machine out of each other's folder.
    folder.Format(L"%sorv_runner_%lu", temp, GetCurrentProcessId());
    CreateDirectoryW(folder, nullptr);
    archive = folder + L"\\chosen.rdt";
    // An empty file is enough: OFN_FILEMUSTEXIST makes the file dialog refuse a path that does not
    // exist, but nothing reads the content.
    HANDLE file = CreateFileW(archive, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
  // The file goes before the folder, as RemoveDirectoryW removes empty folders only. COM is
  // released last, after the pending messages of the destroyed window have been handled.
  void TearDown() override {
    host.DestroyWindow();
    uitest::PumpPending();
    DeleteFileW(archive);
    RemoveDirectoryW(folder);
    if (m_comStarted)
      CoUninitialize();
  }

  CRunnerHostWnd host;
  CString folder;
  CString archive;

private:
  bool m_comStarted = false;
};

}  // namespace

TEST_F(DialogRunnerTest, AnswersDialogsOneAfterTheOther) {
  orvaneltest::CDialogRunner runner;
  // The answers are queued in the order in which the dialogs open below. A dialog opened out of
  // turn would get an answer meant for another kind.
  runner.Cancel().ChooseFile(archive.GetString()).ChooseFolder(folder.GetString()).ChooseColour(RGB(12, 34, 56));

  CFileDialog cancelled(TRUE, L"rdt", nullptr, OFN_FILEMUSTEXIST, L"Archives (*.rdt)|*.rdt||", &host);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

  CFileDialog open(TRUE, L"rdt", nullptr, OFN_FILEMUSTEXIST, L"Archives (*.rdt)|*.rdt||", &host);
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), archive);

  CFolderPickerDialog picker(nullptr, 0, &host);
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(picker.GetPathName(), folder);

  // The start colour differs from the queued one, so a dialog confirmed without the answer would
  // return RGB(200, 100, 50) and fail the check.
  CColorDialog colour(RGB(200, 100, 50), CC_FULLOPEN, &host);
  ASSERT_EQ(colour.DoModal(), IDOK);
  EXPECT_EQ(colour.GetColor(), RGB(12, 34, 56));

  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(runner.Captions().size(), 4u);
}

TEST(SuppressedBoxesTest, BoxesAnswerWithoutAppearing) {
  {
    // The inner block ends the lifetime of the guard, so the check after it shows that suppression
    // is lifted again.
    const orvaneltest::SuppressedBoxes boxes(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Weiter?", MB_YESNO), IDNO);
  }
  EXPECT_FALSE(AfxIsMessageBoxSuppressed());
}

TEST(MessungSammlungBuilderTest, FillsTheCollectionWithoutArchives) {
  CMessungReferenzSammlung sammlung;
  // A modifier applies to the measurement added last: Markiert marks S1, DatenbankId and Fokus act
  // on S2, and Archiv and Verborgen on S3.
  testsupport::CMessungSammlungBuilder(sammlung)
      .Messung(1700000000, L"S1", L"Gear", L"Bench1", 0)
      .Gruppe(L"Gute")
      .Markiert()
      .Messung(1700000060, L"S2", L"Gear", L"Bench2", 1)
      .DatenbankId(42, 2)
      .Gruppe(L"Gute")
      .Fokus()
      .Messung(1700000120, L"S3", L"Axle", L"Bench1", 0)
      .Archiv(L"a.rdt", 512)
      .Gruppe(L"Andere")
      .Verborgen();
  ASSERT_EQ(sammlung.Anzahl(), 3u);
  const CMessungReferenz* s1 = sammlung.Messung(0);
  const CMessungReferenz* s2 = sammlung.Messung(1);
  const CMessungReferenz* s3 = sammlung.Messung(2);
  EXPECT_EQ(s1->Seriennummer(), L"S1");
  EXPECT_EQ(s1->Zeitpunkt(), 1700000000);
  EXPECT_EQ(s1->TypName(), L"Gear");
  EXPECT_EQ(s2->PrfstdName(), L"Bench2");
  EXPECT_EQ(s2->BewertungCode(), 1);
  EXPECT_EQ(s2->PkIdent(), 42);
  EXPECT_EQ(s2->WhichDatabase(), 2);
  EXPECT_EQ(s3->StartImFile(), 512u);
  EXPECT_EQ(sammlung.ArchivName(s3->ArchivId()), L"a.rdt");
  EXPECT_TRUE(s1->IstMarkiert());
  EXPECT_FALSE(s2->IstMarkiert());
  EXPECT_EQ(sammlung.FokusMessung(), s2);
  EXPECT_TRUE(s3->IstVerborgen());
  // One of three measurements is hidden, which leaves two. Naming "Gute" twice yields one group,
  // so with "Andere" there are two groups.
  EXPECT_EQ(sammlung.AnzahlSichtbare(), 2u);
  EXPECT_EQ(sammlung.GruppenAnzahl(), 2u);
  EXPECT_EQ(s1->GruppenId(), s2->GruppenId());
  EXPECT_EQ(s1->GruppenName(), L"Gute");
  EXPECT_EQ(s3->GruppenName(), L"Andere");
}

}  // namespace testhelperstest

namespace testhelperstest {

TEST(MemorySeasTest, ReadsAndWritesOfTheFourSeasAreLoggedInOrder) {
  orvaneltest::CMemorySeas seas;
  // Preset fills the sea without a log entry, so the log still starts empty and the first logged
  // line is the read that follows.
  seas.Preset(seas.Application(), L"ArchivLumetra-Filter", L"3");
  EXPECT_EQ(seas.Log().size(), 0u);
  EXPECT_EQ(seas.Application().LookupGetInt(L"ArchivLumetra-Filter", 0, 0), 3);
  bool open = true;
  seas.Preference().LookupBool(lookup::write, L"ArchivLumetra-IstOffen", open);
  CString serial;
  seas.Messages().LookupString(lookup::read, L"SerialNumber", serial);
  seas.Base().FindEntry(L"StartAsWriteProtected");
  // The configuration sea is not one of the four logged ones, so this lookup must add no fifth
  // line.
  CSeaBase::ConfigurationSea()->FindEntry(L"NotLogged");
  EXPECT_EQ(seas.LogLines(), (std::vector<std::wstring>{
                                 L"Application read ArchivLumetra-Filter", L"Preference write ArchivLumetra-IstOffen",
                                 L"Messages read SerialNumber", L"Base read StartAsWriteProtected"}));
  seas.ClearLog();
  EXPECT_TRUE(seas.Log().empty());
}

}  // namespace testhelperstest
