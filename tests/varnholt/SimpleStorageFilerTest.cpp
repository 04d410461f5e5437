// The simple storage filer: joining the matching files of a folder into one
// target (with and without deleting them, the target in its own source
// folder, a file of exactly one copy block, no matching file), a source
// that cannot be deleted, a failure half-way, its parameters, and its
// dialog as a real window.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <string>
#include <vector>

#include "FailingAppend.h"
#include "FilerResource.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "varnholt/varnholt.h"

namespace simplefilertest {

class CJoinerUnderTest : public CSimpleStorageFiler {
public:
  std::vector<std::wstring> boxes;
  // What the dialog's user enters; IDCANCEL leaves it.
  INT_PTR dialogResult = IDOK;
  CString enteredFile = L"all.rdt";

protected:
  int Meldung(const CString& text, UINT /*typ*/) override {
    boxes.push_back(text.GetString());
    return IDOK;
  }
  INT_PTR DialogZeigen() override {
    Dialog()->m_zielDatei = enteredFile;
    return dialogResult;
  }
};

class CJoinerDialogUnderTest : public CSimpleStorageFilerDlg {
public:
  std::vector<UINT> shown;

protected:
  int Meldung(UINT textId) override {
    shown.push_back(textId);
    return IDOK;
  }
};

using FailingJoin = varnholttest::FailingAppend;

class SimpleStorageFiler : public ::testing::Test {
protected:
  void SetUp() override {
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style, const wchar_t* text) {
      messages.push_back(text);
    });
    AfxSetMessageBoxSuppressed(true);
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    joiner.Create(L"Joiner", nullptr);
    source = m_folder / L"in\\";
    targetFolder = m_folder / L"out\\";
    CreateDirectoryW(source.c_str(), nullptr);
    CreateDirectoryW(targetFolder.c_str(), nullptr);
    joiner.m_quelle = source.c_str();
    joiner.m_zielVerzeichnis = targetFolder.c_str();
    joiner.m_zielDatei = (targetFolder + L"all.rdt").c_str();
    messages.clear();
  }
  void TearDown() override {
    CSeaBase::Cleanup();
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
  }
  void Put(const std::wstring& path, const std::string& bytes) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
  }
  bool Said(const std::wstring& part) const {
    for (const auto& m : messages)
      if (m.find(part) != std::wstring::npos)
        return true;
    return false;
  }
  // The sources in the order the folder search gives them, joined.
  std::string Joined(const std::wstring& folder, const std::vector<std::wstring>& skip = {}) const {
    std::string all;
    for (const std::wstring& name : testsupport::FileNamesIn(folder)) {
      bool skipped = false;
      for (const std::wstring& s : skip)
        skipped = skipped || s == name;
      if (!skipped && name.size() > 4 && name.substr(name.size() - 4) == L".rdt")
        all += testsupport::ReadAll(folder + name);
    }
    return all;
  }

  testsupport::TempFolder m_folder;
  CJoinerUnderTest joiner;
  std::wstring source, targetFolder;
  std::vector<std::wstring> messages;
};

TEST_F(SimpleStorageFiler, JoinsTheMatchingFilesInSearchOrder) {
  Put(source + L"a.rdt", "first archive|");
  Put(source + L"b.rdt", "second|");
  Put(source + L"c.txt", "not matched|");
  Put(targetFolder + L"all.rdt", "kept|");
  const std::string expected = "kept|" + Joined(source);
  EXPECT_EQ(joiner.DateienVereinigen(), 2);
  EXPECT_EQ(testsupport::ReadAll(targetFolder + L"all.rdt"), expected);
  EXPECT_TRUE(testsupport::Exists(source + L"a.rdt")) << "deletion is off";
  EXPECT_TRUE(Said(L"Files aus " + source + L"*.rdt sammeln...\n"));
  EXPECT_TRUE(Said(L"\t" + source + L"a.rdt\n"));
  EXPECT_TRUE(Said(L"2 Files in " + targetFolder + L"all.rdt vereiningt.\n"));
}

TEST_F(SimpleStorageFiler, AFileOfExactlyOneBlockIsCopiedWhole) {
  ASSERT_TRUE(testsupport::MakeFile(source + L"block.rdt", 8192, 0, 'b'));
  joiner.m_optionen = 1;
  EXPECT_EQ(joiner.DateienVereinigen(), 1);
  EXPECT_EQ(testsupport::ReadAll(targetFolder + L"all.rdt"), std::string(8192, 'b'));
  EXPECT_FALSE(testsupport::Exists(source + L"block.rdt"));
}

TEST_F(SimpleStorageFiler, SourceEqualToTargetFolder) {
  Put(source + L"a.rdt", "A|");
  Put(source + L"b.rdt", "B|");
  Put(source + L"all.rdt", "T|");
  joiner.m_zielVerzeichnis = source.c_str();
  joiner.m_zielDatei = (source + L"all.rdt").c_str();
  // Without deletion the joining would feed on itself: refused, untouched.
  EXPECT_EQ(joiner.DateienVereinigen(), 0);
  ASSERT_EQ(joiner.boxes.size(), 1u);
  EXPECT_EQ(joiner.boxes[0].rfind(L"Achtung: Quell- und Zielverzeichnis sind identisch,\n", 0), 0u);
  EXPECT_EQ(testsupport::FileNamesIn(source).size(), 3u);
  EXPECT_EQ(testsupport::ReadAll(source + L"all.rdt"), "T|");

  // With deletion every other archive goes in and is deleted; the target,
  // held open, skips itself.
  joiner.m_optionen = 1;
  const std::string expected = "T|" + Joined(source, {L"all.rdt"});
  EXPECT_EQ(joiner.DateienVereinigen(), 2);
  EXPECT_EQ(testsupport::FileNamesIn(source), std::vector<std::wstring>{L"all.rdt"});
  EXPECT_EQ(testsupport::ReadAll(source + L"all.rdt"), expected);
}

TEST_F(SimpleStorageFiler, NoMatchingFileGivesZeroAndNoCollectingMessage) {
  Put(source + L"a.txt", "x");
  EXPECT_EQ(joiner.DateienVereinigen(), 0);
  EXPECT_FALSE(Said(L"Files aus"));
  // Missing folders and a target that cannot be made give 0 too.
  joiner.m_quelle = (m_folder / L"missing\\").c_str();
  EXPECT_EQ(joiner.DateienVereinigen(), 0);
  joiner.m_zielDatei = (m_folder / L"missing\\all.rdt").c_str();
  EXPECT_EQ(joiner.DateienVereinigen(), 0);
}

TEST_F(SimpleStorageFiler, ASourceThatCannotBeDeletedStopsTheJoiningAfterIt) {
  Put(source + L"a.rdt", "A|");
  Put(source + L"b.rdt", "B|");
  const std::wstring first = source + testsupport::FileNamesIn(source)[0];
  SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_READONLY);
  joiner.m_optionen = 1;
  EXPECT_EQ(joiner.DateienVereinigen(), 0);
  EXPECT_EQ(testsupport::ReadAll(targetFolder + L"all.rdt"), testsupport::ReadAll(first))
      << "appended, and it stays";
  EXPECT_TRUE(Said(L"Datei " + first + L" kann nicht geloescht werden!\n"));
  ASSERT_EQ(joiner.boxes.size(), 1u);
  EXPECT_EQ(joiner.boxes[0], L"File " + first +
                                 L" cannot be deleted automatically.\nExit the Collector-Application and delete the "
                                 L"file by hand. (If appropriate restart the computer.)");
  EXPECT_EQ(testsupport::FileNamesIn(source).size(), 2u);
  SetFileAttributesW(first.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SimpleStorageFiler, AFailureHalfWayLeavesTheTargetAsItWasAndTheSource) {
  Put(targetFolder + L"all.rdt", "kept|");
  ASSERT_TRUE(testsupport::MakeFile(source + L"big.rdt", (3u << 20) + 5, 0, 'g'));
  joiner.m_optionen = 1;
  for (auto schritt : {CArchivAnhaengen::Schritt::Schreiben, CArchivAnhaengen::Schritt::Flush}) {
    SCOPED_TRACE(static_cast<int>(schritt));
    FailingJoin fail(schritt, schritt == CArchivAnhaengen::Schritt::Schreiben ? 2 : 1);
    EXPECT_EQ(joiner.DateienVereinigen(), 0);
    EXPECT_EQ(testsupport::ReadAll(targetFolder + L"all.rdt"), "kept|");
    EXPECT_TRUE(testsupport::Exists(source + L"big.rdt"));
  }
}

TEST_F(SimpleStorageFiler, ParametersFollowTheInstanceNameWithoutHyphen) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  EXPECT_EQ(std::wstring(sea->LookupGetString(L"JoinerQuelle", 0, L"?").GetString()), L"C:\\tmp\\");
  EXPECT_EQ(std::wstring(sea->LookupGetString(L"JoinerFilter", 0, L"?").GetString()), L"*.rdt");
  joiner.m_optionen = 1;
  Put(source + L"a.rdt", "A");
  joiner.DateienVereinigen();
  EXPECT_EQ(std::wstring(sea->LookupGetString(L"JoinerQuelle", 0, L"?").GetString()), source);
  EXPECT_EQ(std::wstring(sea->LookupGetString(L"JoinerZiel", 0, L"?").GetString()), targetFolder);
  EXPECT_EQ(sea->LookupGetInt(L"JoinerOptionen", 0, -1), 1);
}

TEST_F(SimpleStorageFiler, ThePopupJoinsWhatTheDialogNamesAndShowsTheCount) {
  Put(source + L"a.rdt", "A|");
  Put(source + L"b.rdt", "B|");
  joiner.m_zielDatei.Empty();
  joiner.OnPopupDialog();
  EXPECT_EQ(std::wstring(joiner.m_zielDatei.GetString()), targetFolder + L"all.rdt");
  ASSERT_EQ(joiner.boxes.size(), 1u);
  EXPECT_EQ(joiner.boxes[0], L"2 Files concatenated.");
  joiner.dialogResult = IDCANCEL;
  joiner.OnPopupDialog();
  EXPECT_EQ(joiner.boxes.size(), 1u);
}

class SimpleStorageFilerDialog : public SimpleStorageFiler {
protected:
  void Open(const wchar_t* sourceText, const wchar_t* fileText) {
    dialog.m_quelle = L"x";
    dialog.m_zielVerzeichnis = targetFolder.substr(0, targetFolder.size() - 1).c_str();
    ASSERT_EQ(dialog.DisplayDialog(), 1);
    window = dialog.GetSafeHwnd();
    ::SetDlgItemTextW(window, IDC_SIMPLEFILER_SOURCE, sourceText);
    ::SetDlgItemTextW(window, IDC_SIMPLEFILER_TARGET_FILE, fileText);
    ::SendMessageW(window, WM_COMMAND, IDOK, 0);
    uitest::PumpPending();
  }
  void TearDown() override {
    if (::IsWindow(window))
      dialog.DestroyWindow();
    SimpleStorageFiler::TearDown();
  }

  CJoinerDialogUnderTest dialog;
  HWND window = nullptr;
};

TEST_F(SimpleStorageFilerDialog, ShowsWhatItWasGiven) {
  dialog.m_quelle = source.c_str();
  dialog.m_filter = L"*.rdt";
  dialog.m_loeschen = 1;
  ASSERT_EQ(dialog.DisplayDialog(), 1);
  window = dialog.GetSafeHwnd();
  uitest::PumpPending();
  wchar_t text[MAX_PATH] = L"";
  ::GetDlgItemTextW(window, IDC_SIMPLEFILER_SOURCE, text, MAX_PATH);
  EXPECT_EQ(std::wstring(text), source);
  EXPECT_EQ(::IsDlgButtonChecked(window, IDC_SIMPLEFILER_DELETE), static_cast<UINT>(BST_CHECKED));
  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-simple-filer-dialog.png"));
}

TEST_F(SimpleStorageFilerDialog, ABlankOnlySourceFolderIsRefused) {
  Open(L"   ", L"all.rdt");
  EXPECT_EQ(dialog.shown, std::vector<UINT>{IDS_SIMPLEFILER_NO_FOLDERS});
}

TEST_F(SimpleStorageFilerDialog, AnEmptyFileNameIsRefused) {
  Open(L"C:\\in", L"  ");
  EXPECT_EQ(dialog.shown, std::vector<UINT>{IDS_SIMPLEFILER_NO_FILE_NAME});
}

TEST_F(SimpleStorageFilerDialog, OkTrimsAndEndsTheFoldersWithASeparator) {
  Open(L"  C:\\in ", L" all.rdt ");
  EXPECT_TRUE(dialog.shown.empty());
  EXPECT_EQ(std::wstring(dialog.m_quelle.GetString()), L"C:\\in\\");
  EXPECT_EQ(std::wstring(dialog.m_zielVerzeichnis.GetString()), targetFolder);
  EXPECT_EQ(std::wstring(dialog.m_zielDatei.GetString()), L"all.rdt");
}

TEST(SimpleStorageFilerTexts, TheLibraryHoldsItsTexts) {
  for (UINT id : {IDS_SIMPLEFILER_NOT_DELETED, IDS_SIMPLEFILER_NO_FILE_NAME, IDS_SIMPLEFILER_NO_FOLDERS,
                  IDS_SIMPLEFILER_DONE}) {
    CString text;
    EXPECT_TRUE(text.LoadString(id)) << id;
  }
}

}  // namespace simplefilertest
