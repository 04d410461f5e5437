/*
 * Checks the FileIO functions that work on path strings: classifying, comparing, cleaning,
 * splitting and converting between absolute and relative. Most checks are tables of inputs and
 * expected results. Where a function has a CString form and a buffer form, both usually run on the
 * same row and must agree. CFileNames is tested as an object that keeps a path and its four parts
 * in step, whichever was set last. The substitution of drive letters also needs an application
 * profile, so a fixture supplies an application with a registry key of its own.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "support/TempFolder.h"

#include <string>

using testsupport::W;

namespace {

struct BoolCase {
  const wchar_t* text;
  bool expected;
};

TEST(FilePaths, AbsoluteAndNetworkPaths) {
  // Absolute means a drive letter, a colon and a separator, or two leading separators in either
  // style. "C:a" is not absolute, since it depends on the current folder of that drive, and "1:\x"
  // has no letter for a drive.
  const BoolCase absolute[] = {
      {L"C:\\a", true},   {L"c:/a", true},       {L"C:\\", true},   {L"C:", false},
      {L"C:a", false},    {L"\\\\srv\\s", true}, {L"\\/x", true},   {L"\\x", false},
      {L"a\\b", false},   {L"", false},          {L"1:\\x", false}, {L"/a/b", false},
  };
  for (const auto& c : absolute)
    EXPECT_EQ(FileIO::isAbsolutePath(c.text), c.expected) << c.text;
  EXPECT_FALSE(FileIO::isAbsolutePath(nullptr));

  // Narrower than absolute: two backslashes are needed, followed by at least two characters.
  // "\/srv" counts as an absolute path in the table above but not as a network path here.
  const BoolCase network[] = {
      {L"\\\\srv", true}, {L"\\\\ab", true}, {L"\\\\a", false}, {L"C:\\x\\y", false}, {L"\\/srv", false},
  };
  for (const auto& c : network)
    EXPECT_EQ(FileIO::isNetworkPath(c.text), c.expected) << c.text;
}

// The part before the first dot is compared without regard to case, and a mere beginning of a
// reserved name is enough. "CO.txt" matches because CON begins with CO, while "console" is longer
// than any reserved name it resembles. An empty part is the beginning of every name, which makes
// "" and ".hidden" reserved too.
TEST(FilePaths, ReservedNamesCompareTheirBeginnings) {
  const BoolCase cases[] = {
      {L"con.txt", true}, {L"Lpt1", true},   {L"CO.txt", true},      {L"console.txt", false},
      {L"", true},        {L"nul", true},    {L"COM10", false},      {L"aux.tar.gz", true},
      {L"LPT", true},     {L"report", false}, {L".hidden", true},    {L"com9.log", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileIO::isReservedFilename(c.text), c.expected) << c.text;
}

// The folder itself counts as its own content. The match has to end at a separator, so
// "C:\database\x" does not lie in "C:\data", although its text begins the same way.
TEST(FilePaths, IsContent) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* path;
    bool expected;
  } cases[] = {
      {L"C:\\data", L"C:\\data\\a.rdt", true},   {L"C:\\data\\", L"c:/DATA/x", true},
      {L"C:\\data", L"C:\\data", true},          {L"C:\\data", L"C:\\database\\x", false},
      {L"C:\\data\\sub", L"C:\\data", false},    {L"C:\\", L"C:\\x", true},
      {L"C:\\data", L"D:\\data\\x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileIO::isContent(c.folder, c.path), c.expected) << c.folder << L" " << c.path;
}

TEST(FilePaths, EquivalentNamesAndDepth) {
  EXPECT_TRUE(FileIO::equivalentFileNames(L"C:\\a/b", L"c:/A\\B"));
  // Case is ignored beyond the ASCII letters as well.
  EXPECT_TRUE(FileIO::equivalentFileNames(CString(L"x\u00E4"), CString(L"X\u00C4")));
  EXPECT_FALSE(FileIO::equivalentFileNames(L"a", L"ab"));
  EXPECT_FALSE(FileIO::equivalentFileNames(L"a\\b", L"a-b"));

  // The results agree with counting the separators, less one when the path is absolute: "C:\a\b"
  // has two and gives 1, "\\srv\share\x" has four and gives 3, while the relative "a/b/c/" gives
  // 3.
  const struct {
    const wchar_t* path;
    int depth;
  } depths[] = {{L"C:\\a\\b", 1}, {L"\\\\srv\\share\\x", 3}, {L"a\\b", 1},
                {L"", 0},         {L"C:\\", 0},              {L"a/b/c/", 3}};
  for (const auto& c : depths)
    EXPECT_EQ(FileIO::getPathDepth(c.path), c.depth) << c.path;
}

TEST(FilePaths, CommonRootDir) {
  // The buffer form takes / and \ as equal, the CString form does not.
  EXPECT_EQ(std::wstring(FileIO::getCommonRootDir(L"C:\\p\\q\\r", L"c:/P/q/s")), L"C:\\p\\q\\");
  // Here the texts already differ at the first separator, right after the drive, so no complete
  // folder is shared.
  EXPECT_EQ(W(FileIO::getCommonRootDir(CString(L"C:\\p\\q\\r"), CString(L"c:/P/q/s"))), L"");
  // Letter case is ignored in the comparison, and the result takes its spelling from the first
  // argument.
  EXPECT_EQ(W(FileIO::getCommonRootDir(CString(L"C:\\Data\\x.txt"), CString(L"c:\\data\\y.txt"))),
            L"C:\\Data\\");
  // The shared "ab" is not a folder, since the result reaches only up to the last common
  // separator.
  EXPECT_EQ(std::wstring(FileIO::getCommonRootDir(L"abc", L"abd")), L"");
  // Even for equal paths the last component is left out, because it might be a file.
  EXPECT_EQ(std::wstring(FileIO::getCommonRootDir(L"C:\\a\\b", L"C:\\a\\b")), L"C:\\a\\");
}

TEST(FilePaths, EnsureLimitedPathAndOneDirUp) {
  CString path;
  // An empty path must not become a lone separator, which would point to the root of the current
  // drive.
  EXPECT_FALSE(FileIO::ensureLimitedPath(path));
  EXPECT_TRUE(path.IsEmpty());
  path = L"C:\\a";
  EXPECT_TRUE(FileIO::ensureLimitedPath(path));
  EXPECT_EQ(W(path), L"C:\\a\\");
  // A forward slash already closes the path; it is neither doubled nor converted.
  path = L"C:\\a/";
  EXPECT_TRUE(FileIO::ensureLimitedPath(path));
  EXPECT_EQ(W(path), L"C:\\a/");

  // A buffer of 259 characters has no room for the separator.
  wchar_t buffer[FileIO::PathBufferSize];
  std::wstring full(259, L'a');
  wcscpy(buffer, full.c_str());
  EXPECT_FALSE(FileIO::ensureLimitedPath(buffer));
  EXPECT_EQ(std::wstring(buffer), full);
  // One character less leaves just enough room: 258 plus the separator is 259.
  wcscpy(buffer, full.substr(0, 258).c_str());
  EXPECT_TRUE(FileIO::ensureLimitedPath(buffer));
  EXPECT_EQ(wcslen(buffer), 259u);

  // The last component goes and the separator in front of it stays; a trailing separator does not
  // count as a level. With nothing to go up to, the text stays as it was and the result is false.
  const struct {
    const wchar_t* in;
    const wchar_t* out;
    bool result;
  } cases[] = {
      {L"C:\\a\\b", L"C:\\a\\", true}, {L"C:\\a\\b\\", L"C:\\a\\", true}, {L"abc", L"abc", false},
      {L"C:\\", L"C:\\", false},       {L"", L"", false},                 {L"a/b", L"a/", true},
      {L"\\a", L"\\", true},
  };
  for (const auto& c : cases) {
    CString text(c.in);
    EXPECT_EQ(FileIO::oneDirUp(text), c.result) << c.in;
    EXPECT_EQ(W(text), c.out) << c.in;
    wcscpy(buffer, c.in);
    EXPECT_EQ(FileIO::oneDirUp(buffer), c.result) << c.in;
    EXPECT_EQ(std::wstring(buffer), c.out) << c.in;
  }
}

// The name is changed in place to upper case with backslashes, accented letters included.
TEST(FilePaths, NormalizeFileName) {
  CString path(L"c:/Data/\u00E4.txt");
  FileIO::normalizeFileName(path);
  EXPECT_EQ(W(path), L"C:\\DATA\\\u00C4.TXT");
  wchar_t buffer[FileIO::PathBufferSize] = L"a/b";
  FileIO::normalizeFileName(buffer);
  EXPECT_EQ(std::wstring(buffer), L"A\\B");
}

struct SanitizeCase {
  const wchar_t* in;
  const wchar_t* out;
  bool changed;
};

TEST(FilePaths, SanitizeFileName) {
  // The replacement is one character for one, so the length never changes: both slashes and the
  // colon become hyphens, the star and the question mark become full stops. Control characters,
  // the tab among them, become S. Blanks and accented letters stay, and the flag tells whether
  // anything was replaced.
  const SanitizeCase cases[] = {
      {L"a:b?c", L"a-b.c", true},
      {L"report 1.txt", L"report 1.txt", false},
      {L"a\tb", L"aSb", true},
      {L"\\/:*?'\"<>|#%=$&,;@", L"---..`\u00B4()!XX-SE..a", true},
      {L"x\x01y\x7Fz", L"xSySz", true},
      {L"M\u00FCller \u00E9t\u00E9", L"M\u00FCller \u00E9t\u00E9", false},
      {L"", L"", false},
  };
  for (const auto& c : cases) {
    CString text(c.in);
    EXPECT_EQ(FileIO::sanitizeFileName(text), c.changed) << c.in;
    EXPECT_EQ(W(text), c.out) << c.in;
    wchar_t buffer[FileIO::PathBufferSize];
    wcscpy(buffer, c.in);
    EXPECT_EQ(FileIO::sanitizeFileName(buffer), c.changed) << c.in;
    EXPECT_EQ(std::wstring(buffer), c.out) << c.in;
  }
}

TEST(FilePaths, SanitizeFilePath) {
  // In contrast to the form for names, separators survive and are unified to backslashes, and a
  // tab is left alone. The colon is replaced in the relative "a:b" but stays in paths that begin
  // with a drive or a server.
  const SanitizeCase cases[] = {
      {L"C:\\a:b", L"C:\\a:b", false},
      {L"a:b", L"a-b", true},
      {L"C:/x/y*z", L"C:\\x\\y.z", true},
      {L"\\\\srv\\a:b", L"\\\\srv\\a:b", false},
      {L"a\tb", L"a\tb", false},
      {L"rel/a", L"rel\\a", true},
      {L"d:\\Pr\u00FCf & Test\\#1", L"d:\\Pr\u00FCf E Test\\X1", true},
  };
  for (const auto& c : cases) {
    // Each form gets a fresh copy of the input, because both change their argument in place.
    CString text(c.in);
    EXPECT_EQ(FileIO::sanitizeFilePath(text), c.changed) << c.in;
    EXPECT_EQ(W(text), c.out) << c.in;
    wchar_t buffer[FileIO::PathBufferSize];
    wcscpy(buffer, c.in);
    EXPECT_EQ(FileIO::sanitizeFilePath(buffer), c.changed) << c.in;
    EXPECT_EQ(std::wstring(buffer), c.out) << c.in;
  }
}

TEST(FilePaths, StripFileNameSelectsParts) {
  // The flags are bits that can be added: 1 drive, 2 directory, 4 base name, 8 extension. Thus 3
  // gives the folder and 12 the full file name. The extension starts at the last dot after the
  // last separator, so "name.ext.txt" has the base "name.ext" and "dir.d\file" has no extension. A
  // network path has no drive; server and share belong to the directory.
  const struct {
    const wchar_t* path;
    int flags;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\dir\\sub\\name.ext.txt", 1, L"C:"},
      {L"C:\\dir\\sub\\name.ext.txt", 2, L"\\dir\\sub\\"},
      {L"C:\\dir\\sub\\name.ext.txt", 4, L"name.ext"},
      {L"C:\\dir\\sub\\name.ext.txt", 8, L".txt"},
      {L"C:\\dir\\sub\\name.ext.txt", 3, L"C:\\dir\\sub\\"},
      {L"C:\\dir\\sub\\name.ext.txt", 12, L"name.ext.txt"},
      {L"C:\\dir\\sub\\name.ext.txt", 7, L"C:\\dir\\sub\\name.ext"},
      {L"C:\\dir\\sub\\name.ext.txt", 15, L"C:\\dir\\sub\\name.ext.txt"},
      {L"C:\\dir\\sub\\name.ext.txt", 0, L""},
      {L"name", 3, L""},
      {L"name", 12, L"name"},
      {L"C:file.txt", 1, L"C:"},
      {L"C:file.txt", 2, L""},
      {L"C:file.txt", 4, L"file"},
      {L"\\\\srv\\share\\a.b", 1, L""},
      {L"\\\\srv\\share\\a.b", 2, L"\\\\srv\\share\\"},
      {L"dir.d\\file", 8, L""},
      {L"dir.d/file", 4, L"file"},
      {L"C:\\dir\\", 12, L""},
  };
  for (const auto& c : cases) {
    // The four calls cover the overloads for a plain pointer, CString, std::wstring and
    // CFileNames, which must all give the same part.
    EXPECT_EQ(W(FileIO::stripFileName(c.path, c.flags)), c.expected) << c.path << L" " << c.flags;
    EXPECT_EQ(W(FileIO::stripFileName(CString(c.path), c.flags)), c.expected) << c.path;
    EXPECT_EQ(FileIO::stripFileName(std::wstring(c.path), c.flags), c.expected) << c.path;
    EXPECT_EQ(W(FileIO::stripFileName(FileIO::CFileNames(c.path), c.flags)), c.expected) << c.path;
  }
  // The named shortcuts give what the flags 12, 3 and 7 select.
  EXPECT_EQ(W(FileIO::getFileName(L"C:\\a\\b.txt")), L"b.txt");
  EXPECT_EQ(W(FileIO::getFilePath(CString(L"C:\\a\\b.txt"))), L"C:\\a\\");
  EXPECT_EQ(FileIO::stripFileExt(std::wstring(L"C:\\a\\b.txt")), L"C:\\a\\b");
}

// Each character becomes a question mark except the dots, so the pattern keeps the length and the
// position of the extensions.
TEST(FilePaths, BuildPattern) {
  EXPECT_EQ(W(FileIO::buildPattern(L"abc.txt")), L"???.???");
  EXPECT_EQ(W(FileIO::buildPattern(L"a.b.c")), L"?.?.?");
  EXPECT_EQ(W(FileIO::buildPattern(L"")), L"");
}

TEST(FileNames, SplitsAndJoinsLazily) {
  FileIO::CFileNames names(L"C:\\a\\b.txt");
  EXPECT_EQ(std::wstring(names.drive()), L"C:");
  EXPECT_EQ(std::wstring(names.directory()), L"\\a\\");
  EXPECT_EQ(std::wstring(names.base()), L"b");
  EXPECT_EQ(std::wstring(names.extension()), L".txt");
  EXPECT_EQ(std::wstring(names.path()), L"C:\\a\\b.txt");

  // Parts without their dot, separator or colon get them on joining, and
  // read back in the joined form.
  names.extension(L"rdt");
  // Reading the path joins the parts and supplies the missing dot; after that the extension reads
  // back as ".rdt".
  EXPECT_EQ(std::wstring(names.path()), L"C:\\a\\b.rdt");
  EXPECT_EQ(std::wstring(names.extension()), L".rdt");
  names.directory(L"x");
  names.drive(L"D");
  // The directory gets a separator at its end but none at its start, so the result is relative to
  // the current folder of drive D.
  EXPECT_EQ(std::wstring(names.path()), L"D:x\\b.rdt");
  EXPECT_EQ(std::wstring(names.directory()), L"x\\");
  EXPECT_EQ(std::wstring(names.drive()), L"D:");

  // Setting two parts in a row and reading a part joins and splits again.
  names.base(L"new.name");
  names.extension(L"");
  // The two parts set before join to "new.name", and splitting that again finds the last dot
  // inside what was given as the base. Parts therefore do not always read back as they were set.
  EXPECT_EQ(std::wstring(names.base()), L"new");
  EXPECT_EQ(std::wstring(names.extension()), L".name");

  FileIO::CFileNames fromParts(L"E", L"\\p", L"f", L"sea");
  EXPECT_EQ(std::wstring(fromParts.path()), L"E:\\p\\f.sea");
  EXPECT_EQ(std::wstring(fromParts.directory()), L"\\p\\");
  const FileIO::CFileNames copy = fromParts;
  EXPECT_EQ(std::wstring(copy.path()), L"E:\\p\\f.sea");
  // Given all four parts, the call replaces the old content completely and returns the joined path
  // at once.
  EXPECT_EQ(std::wstring(names.path(L"C:", L"\\q\\", L"g", L".h")), L"C:\\q\\g.h");

  FileIO::CFileNames empty;
  EXPECT_EQ(std::wstring(empty.path()), L"");
  EXPECT_EQ(std::wstring(empty.base()), L"");

  // The path is cut at 260 characters.
  const std::wstring longPath = L"C:\\" + std::wstring(300, L'n');
  FileIO::CFileNames cut(longPath.c_str());
  // The input has 3 + 300 = 303 characters, of which the first 260 are kept.
  EXPECT_EQ(wcslen(cut.path()), 260u);
}

struct PathCase {
  const wchar_t* path;
  const wchar_t* base;
  const wchar_t* expected;
  bool result;
};

// Takes the CString form and the buffer form as separate function pointers. Callers pass the same
// overloaded name twice, and the parameter types select the matching overload.
void CheckBothForms(bool (*cstringForm)(CString&, const wchar_t*),
                    bool (*bufferForm)(wchar_t*, const wchar_t*), const PathCase& c) {
  CString text(c.path);
  EXPECT_EQ(cstringForm(text, c.base), c.result) << c.path << L" | " << c.base;
  EXPECT_EQ(W(text), c.expected) << c.path << L" | " << c.base;
  wchar_t buffer[FileIO::PathBufferSize];
  wcscpy(buffer, c.path);
  EXPECT_EQ(bufferForm(buffer, c.base), c.result) << c.path << L" | " << c.base;
  EXPECT_EQ(std::wstring(buffer), c.expected) << c.path << L" | " << c.base;
}

TEST(FilePaths, MakePathAbsolute) {
  // 253 characters: with a separator and the ten digits of the last case the result would have
  // 264, too long for a path buffer, so that path stays unchanged.
  const std::wstring longBase = L"C:\\" + std::wstring(250, L'b');
  // Each leading ".." removes one folder of the base, and surplus ones stop at the root: three of
  // them from "C:\a" still give "C:\x". The separators of the base are kept as they are. The
  // result is false whenever the path is left alone, as with a path that is already absolute or an
  // empty base.
  const PathCase cases[] = {
      {L"..\\x\\y.sea", L"C:\\p\\q", L"C:\\p\\x\\y.sea", true},
      {L".\\a", L"D:\\r\\", L"D:\\r\\a", true},
      {L"b", L"C:\\p", L"C:\\p\\b", true},
      {L"..\\..\\..\\x", L"C:\\a", L"C:\\x", true},
      {L"./../y", L"C:\\p\\q\\", L"C:\\p\\y", true},
      {L"../a", L"C:/p/q", L"C:/p/a", true},
      {L"..\\..\\f", L"\\\\srv\\share\\a\\b", L"\\\\srv\\share\\f", true},
      {L"C:\\abs", L"D:\\b", L"C:\\abs", false},
      {L"\\\\srv\\x", L"D:\\b", L"\\\\srv\\x", false},
      {L"", L"C:\\b", L"", false},
      {L"x", L"", L"x", false},
      {L"0123456789", longBase.c_str(), L"0123456789", false},
  };
  for (const auto& c : cases)
    CheckBothForms(FileIO::makePathAbsolute, FileIO::makePathAbsolute, c);
  CString text(L"x");
  // A null base is treated like an empty one.
  EXPECT_FALSE(FileIO::makePathAbsolute(text, nullptr));
}

TEST(FilePaths, MakePathRelative) {
  const std::wstring longPath = L"C:\\p\\" + std::wstring(260, L'f');
  // The comparison ignores case and the kind of separator, but the remainder keeps its own
  // spelling. The base folder itself becomes "./". Stepping up with ".." needs enough in common:
  // from "C:\p\q\r" the shared "C:\p\q\" is sufficient, whereas a shared "C:\p\" leaves the path
  // absolute and gives false.
  const PathCase cases[] = {
      {L"C:\\p\\q\\s\\f.txt", L"C:\\p\\q\\r", L"..\\s\\f.txt", true},
      {L"C:\\p\\x\\f.txt", L"C:\\p\\r", L"C:\\p\\x\\f.txt", false},
      {L"C:\\p\\q", L"c:/P/q/", L"./", true},
      {L"C:\\p\\q\\", L"C:\\p\\q", L"./", true},
      {L"C:\\P\\Q\\Sub\\File.txt", L"c:\\p\\q", L"Sub\\File.txt", true},
      {L"D:\\p\\q\\f", L"C:\\p\\q", L"D:\\p\\q\\f", false},
      {L"rel\\f", L"C:\\p", L"rel\\f", false},
      {L"C:\\a\\b\\c\\d\\f", L"C:\\a\\b\\x\\y", L"..\\..\\c\\d\\f", true},
      {L"\\\\srv\\share\\a\\f", L"\\\\srv\\share\\b", L"..\\a\\f", true},
      {L"C:", L"C:\\", L"C:", false},
      {L"C:\\p\\q\\f", L"", L"C:\\p\\q\\f", false},
  };
  for (const auto& c : cases)
    CheckBothForms(FileIO::makePathRelative, FileIO::makePathRelative, c);
  CString tooLong(longPath.c_str());
  // The path has 5 + 260 = 265 characters and is refused although it lies below the base.
  EXPECT_FALSE(FileIO::makePathRelative(tooLong, L"C:\\p"));
  EXPECT_EQ(W(tooLong), longPath);
}

// The pair must restore the exact text, letter case included. The three paths lie in the base
// folder, beside it and in a subfolder of it.
TEST(FilePaths, RelativeAndAbsoluteRoundTrip) {
  const wchar_t* base = L"C:\\Pr\\Lumetra\\Seas\\";
  const wchar_t* paths[] = {L"C:\\Pr\\Lumetra\\Seas\\Base.sea", L"C:\\Pr\\Lumetra\\Archive\\a.rdt",
                            L"C:\\Pr\\Lumetra\\Seas\\Layouts\\L1.sea"};
  for (const wchar_t* original : paths) {
    CString path(original);
    // Both steps are fatal on failure, since the final comparison would also succeed if neither of
    // them had changed the path.
    ASSERT_TRUE(FileIO::makePathRelative(path, base)) << original;
    ASSERT_TRUE(FileIO::makePathAbsolute(path, base)) << original;
    EXPECT_EQ(W(path), original);
  }
}

// The profile of a test application under a registry key of its own, removed
// after each test.
class SubstitutePathTest : public testing::Test {
protected:
  static constexpr const wchar_t* kKey = L"LumetraTestSandbox-ElsketPaths";
  void SetUp() override {
    // Clears what an aborted earlier run may have left, because TearDown does not run in that
    // case.
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kKey).c_str());
    // With a registry key set, MFC keeps the profile in the registry instead of an INI file, so
    // this has to come before the first WriteProfileString.
    m_app.SetRegistryKey(kKey);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(L"Software\\") + kKey).c_str());
  }
  // Replaces the whole rule text, so a test can call it repeatedly and test several settings with
  // one application.
  void Setting(const wchar_t* rules) {
    ASSERT_TRUE(m_app.WriteProfileString(L"ApplicationSettings", L"PathSubstitution", rules));
  }
  // Created anew with the fixture for each test, so an application exists only while such a test
  // runs.
  CWinApp m_app{L"ElsketTests"};
};

struct SubstituteCase {
  const wchar_t* path;
  const wchar_t* expected;
  bool changed;
};

void CheckSubstitution(const SubstituteCase& c) {
  CString path(c.path);
  EXPECT_EQ(FileIO::substitutePath(path), c.changed) << c.path;
  EXPECT_EQ(W(path), c.expected) << c.path;
}

TEST_F(SubstitutePathTest, RulesForOneDriveAndForAll) {
  // Rules have the form from:to and are separated by semicolons; the star stands for any drive.
  // The rule for X takes precedence over the star, so "x:" becomes "D:" and not "E:".
  Setting(L"X:D;*:E");
  // Only a drive letter followed by a separator is replaced. A path already on the target drive
  // reports no change, and network paths, relative paths and a bare "C:" stay as they are.
  const SubstituteCase cases[] = {
      {L"x:\\data\\a.rdt", L"D:\\data\\a.rdt", true},
      {L"C:\\t\\b.rdt", L"E:\\t\\b.rdt", true},
      {L"E:\\t\\b.rdt", L"E:\\t\\b.rdt", false},
      {L"\\\\srv\\share\\a.rdt", L"\\\\srv\\share\\a.rdt", false},
      {L"rel\\a.rdt", L"rel\\a.rdt", false},
      {L"C:", L"C:", false},
      {L"\\/x\\a.rdt", L"\\/x\\a.rdt", false},
  };
  for (const auto& c : cases)
    CheckSubstitution(c);

  Setting(L";x:d;;");  // empty pieces are skipped, letters taken in upper case
  CheckSubstitution({L"X:\\a", L"D:\\a", true});
  // The star rule of the previous setting no longer applies, so the setting is not remembered from
  // the first use.
  CheckSubstitution({L"C:\\a", L"C:\\a", false});
}

TEST_F(SubstitutePathTest, AnInvalidRuleVoidsTheWholeSetting) {
  // Invalid are more than one letter, the same drive twice regardless of case, something other
  // than a letter, a missing colon, a blank after the semicolon and a second star.
  const wchar_t* invalid[] = {L"X:DD", L"X:D;x:E", L"1:D", L"X:1", L"X-D", L"X:D; *:E", L"*:E;*:F"};
  for (const wchar_t* rules : invalid) {
    Setting(rules);
    // "X:D;x:E" and "X:D; *:E" begin with a valid rule for X, which must not take effect either.
    CheckSubstitution({L"X:\\a", L"X:\\a", false});
    CheckSubstitution({L"C:\\a", L"C:\\a", false});
  }
  Setting(L"");
  CheckSubstitution({L"X:\\a", L"X:\\a", false});
}

TEST(SubstitutePath, WithoutApplicationNothingChanges) {
  // A precondition: an application left over from another test would provide a profile, and the
  // test would no longer check the case without one.
  ASSERT_EQ(AfxGetApp(), nullptr);
  CString path(L"X:\\a");
  EXPECT_FALSE(FileIO::substitutePath(path));
  EXPECT_EQ(W(path), L"X:\\a");
}

}  // namespace
