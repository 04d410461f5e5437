// The export dialog of the data boxes: the list export for the general
// data, the default file name, the workspace folder, the folder export of a
// container with one file per box, and the cases that write nothing.
#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <framework/CommonDialogs.h>
#include <framework/MessageBox.h>
#include <orvanel/archive/LumetraExportFileDialog.h>
#include <orvanel/data/DatenBoxExport.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace {

// Drives the export of data boxes from the file dialog to the files on disk without a user.
// Message boxes are suppressed and recorded, and the dialog is answered or cancelled through
// CFileDialogSeam before ExportDialog is called. The fixture builds a box tree with one
// measurement, a container named Spectra and a temporary workspace folder, and Box and Einfach
// hang prepared or unprepared boxes under that container. The tests then compare the recorded
// dialog request, the message texts, the files written and the project's modified flag. Two small
// box classes set m_datenAufbereitet directly, so no preparation pass has to run.
class CDlgKurvenBox : public CDatenBoxZKT {
public:
  // Box() calls this after it has added a curve, so the export finds both the flag and data behind
  // it.
  void Aufbereitet() { m_datenAufbereitet = true; }
};

// A box that keeps its own name (curve boxes name themselves by their key).
class CDlgBox : public CDatenBox {
public:
  // Raises the flag with no curve behind it. The folder export test shows that the flag alone is
  // enough for a file to be written.
  void Aufbereitet() { m_datenAufbereitet = true; }
};

// Lists the plain files directly in the folder, by name without path. A folder that does not exist
// gives an empty list, just as an empty folder does.
std::vector<std::wstring> DlgDateien(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  // FindFirstFileW has already delivered the first entry, so an entry is handled before the next
  // one is fetched.
  do {
    // This also drops the entries "." and "..", which carry the directory attribute.
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

// Reads in binary mode, so line ends and a UTF-8 mark reach the test as the bytes on disk. A file
// that cannot be opened gives an empty string.
std::string DlgLesen(const std::wstring& path) {
  std::string s;
  if (FILE* in = _wfopen(path.c_str(), L"rb")) {
    char buffer[8192];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
      s.append(buffer, n);
    fclose(in);
  }
  return s;
}

// A dot splits when it lies behind the last backslash and is not the first character of the name.
// In C:\a.b\name the dot belongs to a folder, and .hidden would leave no name, so both keep the
// whole path and get an empty extension.
TEST(DatenExportPfad, TheLastDotOfTheFileNamePartSplitsFolderAndExtension) {
  struct Fall {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* extension;
  };
  const Fall cases[] = {
      {L"C:\\x\\out.htm", L"C:\\x\\out", L".htm"},
      {L"C:\\a.b\\name", L"C:\\a.b\\name", L""},
      {L"C:\\x\\.hidden", L"C:\\x\\.hidden", L""},
      {L"C:\\x\\a.b.csv", L"C:\\x\\a.b", L".csv"},
      {L"out", L"out", L""},
  };
  for (const Fall& c : cases) {
    CString folder, extension;
    DatenExportPfadTeilen(c.path, folder, extension);
    EXPECT_EQ(folder, CString(c.folder)) << c.path;
    EXPECT_EQ(extension, CString(c.extension)) << c.path;
  }
}

class DatenBoxExportDialogTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    // A real message box would wait for a click. Suppressed, its text goes into the record that
    // Texte() reads.
    AfxSetMessageBoxSuppressed(true);
    // The seam is static, so an answer or request from an earlier test could still be in it.
    CFileDialogSeam::Reset();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    drb = std::make_unique<CDatenReferenzBox>(&modul->Messungen());
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    builder.Messung(1700000000, L"S1", L"T", L"B", 1);
    // The reference to the one measurement just built; Box() fetches it as DReferenz(0) for its
    // curve.
    drb->NeueReferenzEindeutig(builder.Letzte());
    container = new CDatenBox;
    // The containers here share the first number, 2, and differ in the second: 20 for this one, 16
    // in the general data test, 19 in the single-value test.
    container->Init(2, 20);
    container->NameSetzen(L"Spectra");
    wurzel->KindEinfuegen(container);
    wurzel->BoxAnmelden(container);
    Application().LookupSetString(L"StandardExportFormat", L"htm", 0);
    // With a known workspace folder the start folder offered by the dialog can be compared.
    Application().LookupSetFilename(L"WorkspaceFolder", ordner.Path().c_str(), modul->ProjectPath());
  }
  void TearDown() override {
    // The fixture owns drb and the boxes merely point to it. The pointers are cleared while the
    // boxes still exist, then the tree goes, then drb, and the module they were built on goes
    // last.
    for (CDatenBox* b : boxen)
      b->DatenReferenzBoxSetzen(nullptr);
    wurzel.reset();
    drb.reset();
    CFileDialogSeam::Reset();
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }
  // Adds a curve box under container and attaches the shared reference box. An unprepared box
  // stays in the tree with neither curve nor flag, which the export reports as no data.
  CDlgKurvenBox* Box(const wchar_t* name, bool prepared = true) {
    auto* b = new CDlgKurvenBox;
    b->Init(4, 7);
    b->SubtypSetzen(7);
    b->NameSetzen(name);
    container->KindEinfuegen(b);
    wurzel->BoxAnmelden(b);
    b->DatenReferenzBoxSetzen(drb.get());
    boxen.push_back(b);
    if (prepared) {
      CSigCurveExt curve(4);
      // The values 0, 1, 2, 3 come back as ";0;1;2;3" in the CSV test.
      for (int i = 0; i < 4; ++i)
        curve.SetAt(static_cast<std::size_t>(i), static_cast<float>(i));
      curve.SetXMinMax(0.0f, 4.0f);
      curve.ResetVMinMax();
      b->Messkurven().NeueKurve(&curve, drb->DReferenz(0));
      b->Aufbereitet();
    }
    return b;
  }
  // Like Box(), but the box keeps the given name, so the name of its export file can be predicted.
  CDlgBox* Einfach(const wchar_t* name, bool prepared = true) {
    auto* b = new CDlgBox;
    b->Init(4, 7);
    b->NameSetzen(name);
    container->KindEinfuegen(b);
    wurzel->BoxAnmelden(b);
    b->DatenReferenzBoxSetzen(drb.get());
    boxen.push_back(b);
    if (prepared)
      b->Aufbereitet();
    return b;
  }
  // Keeps the recorded order, so back() is the latest message.
  std::vector<CString> Texte() const {
    std::vector<CString> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(r.text);
    return texts;
  }
  CString Arbeitsordner() {
    CString folder;
    Application().LookupFilename(lookup::read_only, L"WorkspaceFolder", folder, modul->ProjectPath());
    return folder;
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  std::unique_ptr<CDatenReferenzBox> drb;
  CDatenBox* container = nullptr;
  // Plain pointers, kept so that TearDown can detach the reference box.
  std::vector<CDatenBox*> boxen;
  testsupport::TempFolder ordner;
};

TEST_F(DatenBoxExportDialogTest, TheGeneralDataContainerRunsTheListExport) {
  auto* general = new CDatenBox;
  general->Init(2, 16);
  wurzel->KindEinfuegen(general);
  wurzel->BoxAnmelden(general);
  // The question is asked inside ExportDialog, so the answer has to be queued before the call.
  // With No the export ends at the clipboard and the file dialog is not opened.
  AfxSetMessageBoxAnswers({IDNO});
  general->ExportDialog(nullptr, true);
  const std::vector<CString> texts = Texte();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], CString(L"Table copied to clipboard.\nDo you want to save the table as html file?"));
  CFileDialogSeam::Request request;
  EXPECT_FALSE(CFileDialogSeam::GetLastRequest(request));
}

TEST_F(DatenBoxExportDialogTest, TheDefaultFileNameIsTheSanitisedBoxName) {
  CDlgBox* box = Einfach(L" a/b:c ");
  CFileDialogSeam::CancelNext();
  box->ExportDialog(nullptr, true);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  // The checks leave the replacement character open: "/" and ":" must be gone, and the leading
  // blank too, since the name has to start with "a".
  EXPECT_EQ(request.strFileName.Find(L'/'), -1) << request.strFileName.GetString();
  EXPECT_EQ(request.strFileName.Find(L':'), -1) << request.strFileName.GetString();
  EXPECT_EQ(request.strFileName.Left(1), CString(L"a"));
  EXPECT_EQ(request.strFileName.Right(4), CString(L".htm"));
  EXPECT_EQ(request.strTitle, CString(L"Export Filename"));
  EXPECT_EQ(request.strFilter, CString(L"HTML files (*.htm)|*.htm|All files|*.*||"));
  // Windows ignores case in paths, and a closing backslash names the same folder, so both
  // differences are levelled out.
  EXPECT_EQ(CString(request.strInitialDir).TrimRight(L"\\").CompareNoCase(CString(ordner.Path().c_str()).TrimRight(L"\\")), 0)
      << request.strInitialDir.GetString();
  // Cancelled: nothing written, nothing changed.
  EXPECT_TRUE(DlgDateien(ordner.Path()).empty());
  EXPECT_FALSE(modul->GetProjectModified());
}

TEST_F(DatenBoxExportDialogTest, AFolderExportWritesOneFilePerBox) {
  Einfach(L"One");
  Einfach(L"Two");
  Einfach(L"a/b:c");
  Einfach(L"Empty", false);
  const std::wstring path = ordner / L"out.htm";
  CFileDialogSeam::AnswerNext(path.c_str());
  container->ExportDialog(nullptr, true);
  // The chosen out.htm is not written itself: without its extension it becomes the folder out.
  // Empty is unprepared, so three of the four boxes give a file.
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<std::wstring> files = DlgDateien(ordner / L"out");
  ASSERT_EQ(files.size(), 3u);
  for (const std::wstring& f : files) {
    EXPECT_EQ(f.substr(f.size() - 4), L".htm");
    EXPECT_EQ(f.find(L':'), std::wstring::npos);
  }
  const std::string one = DlgLesen(ordner / L"out\\One.htm");
  // UTF-8 without a mark.
  EXPECT_EQ(one.rfind("<html", 0), 0u);
  EXPECT_NE(one.find("<h1>"), std::string::npos);
  const std::vector<CString> texts = Texte();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), CString(L"Export finished for 3 items."));
}

TEST_F(DatenBoxExportDialogTest, OnlyUnpreparedBoxesGiveNoDataAndNoFolder) {
  Box(L"One", false);
  const std::wstring path = ordner / L"out.htm";
  CFileDialogSeam::AnswerNext(path.c_str());
  container->ExportDialog(nullptr, true);
  // With no data at all not even an empty folder may be left behind.
  EXPECT_EQ(GetFileAttributesW((ordner / L"out").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<CString> texts = Texte();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Find(L"no data found."), -1);
}

TEST_F(DatenBoxExportDialogTest, ThePathOfAFileCannotBeTheExportFolder) {
  Box(L"One");
  const std::wstring blocker = ordner / L"out";
  // An empty file named out takes the place where the folder for out.htm would go, so creating the
  // folder fails and the message names that path.
  FILE* f = _wfopen(blocker.c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  CFileDialogSeam::AnswerNext((blocker + L".htm").c_str());
  container->ExportDialog(nullptr, true);
  const std::vector<CString> texts = Texte();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], CString(L"Could not create export directory '") + blocker.c_str() + L"'");
}

TEST_F(DatenBoxExportDialogTest, TheTickedBoxMakesAnotherFolderTheWorkspaceFolder) {
  CDlgKurvenBox* box = Box(L"One");
  testsupport::TempFolder other;
  const std::wstring path = other / L"One.htm";
  // The answer also sets a control of the dialog, here the tick for the standard folder. Storing
  // the new workspace folder changes the project, hence the modified flag below.
  CFileDialogSeam::AnswerNext(path.c_str(), {{CLumetraExportFileDialog::kStandardOrdnerBox, TRUE}});
  box->ExportDialog(nullptr, true);
  EXPECT_NE(DlgLesen(path).find("</html>"), std::string::npos);
  CString expected = other.Path().c_str();
  EXPECT_EQ(Arbeitsordner().TrimRight(L"\\").CompareNoCase(expected.TrimRight(L"\\")), 0)
      << Arbeitsordner().GetString();
  EXPECT_TRUE(modul->GetProjectModified());
}

TEST_F(DatenBoxExportDialogTest, WithoutTheTickTheWorkspaceFolderStays) {
  CDlgKurvenBox* box = Box(L"One");
  testsupport::TempFolder other;
  CFileDialogSeam::AnswerNext((other / L"One.htm").c_str());
  const CString before = Arbeitsordner();
  box->ExportDialog(nullptr, true);
  EXPECT_EQ(Arbeitsordner(), before);
  // Writing a file alone must not mark the project as modified.
  EXPECT_FALSE(modul->GetProjectModified());
}

TEST_F(DatenBoxExportDialogTest, TheSingleValueContainerWithoutCollectionWritesHeadAndTail) {
  auto* single = new CDatenBox;
  single->Init(2, 19);
  single->NameSetzen(L"Single values");
  wurzel->KindEinfuegen(single);
  wurzel->BoxAnmelden(single);
  const std::wstring path = ordner / L"single.htm";
  CFileDialogSeam::AnswerNext(path.c_str());
  single->ExportDialog(nullptr, true);
  const std::string html = DlgLesen(path);
  // This route puts a UTF-8 mark before the page, unlike the files of the folder export.
  EXPECT_EQ(html.rfind("\xEF\xBB\xBF<html", 0), 0u);
  EXPECT_NE(html.find("<h1>"), std::string::npos);
  EXPECT_EQ(html.find("<table"), std::string::npos);
  EXPECT_NE(html.find("\n</body>\n\n</html>\n"), std::string::npos);
}

TEST_F(DatenBoxExportDialogTest, CsvAnsiIsWrittenInCodePage1252) {
  CResourceSea& sea = Application();
  // The entry is a list read by index: 0 format name, 1 rows or columns, 2 fixed digits, 3 number
  // of digits, 4 separator, 5 decimal comma, 6 title line.
  sea.LookupSetString(L"StandardExportFormat", L"csv-ansi", 0);
  sea.LookupSetString(L"StandardExportFormat", L"rows", 1);
  sea.LookupSetInt(L"StandardExportFormat", 0, 2);
  sea.LookupSetInt(L"StandardExportFormat", 2, 3);
  sea.LookupSetString(L"StandardExportFormat", L";", 4);
  sea.LookupSetBool(L"StandardExportFormat", false, 5);
  sea.LookupSetBool(L"StandardExportFormat", true, 6);
  // U+00C4 is the single byte C4 in code page 1252 but C3 84 in UTF-8, so the search for
  // "\xC4nderung" below fails if the file is written as UTF-8.
  container->NameSetzen(L"\x00C4nderung");
  CDlgKurvenBox* box = Box(L"Box");
  const std::wstring path = ordner / L"box.csv";
  CFileDialogSeam::AnswerNext(path.c_str());
  box->ExportDialog(nullptr, true);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  CString name;
  box->Name(name);
  EXPECT_EQ(request.strFileName, name + L".csv");
  const std::string csv = DlgLesen(path);
  ASSERT_FALSE(csv.empty());
  EXPECT_NE(csv.substr(0, 3), std::string("\xEF\xBB\xBF"));
  EXPECT_NE(csv.find(";0;1;2;3"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\xC4nderung"), std::string::npos) << csv;
}

}  // namespace
