/*
 * Checks the wording of file error messages in English, German and French. The fixture picks the
 * resource language before the texts are asked for and puts it back after each test, so the tests
 * do not depend on their order. A table drives the fixed texts, while the other tests put those
 * texts together with one name, two names and the system's reason. The reason comes from the
 * thread's last error, which is why a test sets that value right before the call that reads it.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "support/TempFolder.h"

#include <string>

using testsupport::W;
using FileIO::CFileErrorText;

namespace {

class FileErrorTextTest : public testing::Test {
protected:
  // Runs after a failed assertion too, so a language chosen in one test cannot leak into the next.
  void TearDown() override { AfxSetResourceLanguage(0); }
  // The neutral sublanguage is 0, so the identifier is just the primary language: LANG_GERMAN
  // (0x07) gives 0x0007.
  static void Language(WORD primary) { AfxSetResourceLanguage(MAKELANGID(primary, SUBLANG_NEUTRAL)); }
};

struct TextRow {
  CFileErrorText::FileErrorId id;
  const wchar_t* english;
  const wchar_t* german;
  const wchar_t* french;
};

const TextRow kTexts[] = {
    {CFileErrorText::ErrorOpen, L"Error when opening file", L"Fehler beim \u00D6ffnen der Datei",
     L"Erreur lors de l'ouverture du fichier"},
    {CFileErrorText::ErrorRead, L"Error when reading from file", L"Fehler beim Lesen der Datei",
     L"Erreur lors de la lecture du fichier"},
    {CFileErrorText::ErrorWrite, L"Error when writing to file", L"Fehler beim Schreiben der Datei",
     L"Erreur lors de l'\u00E9criture du fichier"},
    {CFileErrorText::ErrorCreate, L"Error trying to create file", L"Fehler beim Erstellen der Datei",
     L"Erreur lors de la cr\u00E9ation du fichier"},
    {CFileErrorText::ErrorDelete, L"Error trying to delete file", L"Fehler beim L\u00F6schen der Datei",
     L"Erreur lors de la suppresson du fichier"},
    {CFileErrorText::ErrorRename, L"Error trying to rename file", L"Fehler beim Umbenennen der Datei",
     L"Erreur lors du changement de nom du fichier"},
    {CFileErrorText::ErrorMove, L"Error trying to move file", L"Fehler beim Verschieben der Datei",
     L"Erreur lors du d\u00E9placement du fichier"},
    {CFileErrorText::ErrorCopy, L"Error trying to copy file", L"Fehler beim Kopieren der Datei",
     L"Erreur lors de la copie du fichier"},
    {CFileErrorText::ErrorCreateDirectory, L"Error trying to create directory",
     L"Fehler beim Erstellen des Verzeichnisses", L"Erreur lors de la cr\u00E9ation du r\u00E9pertoire"},
    {CFileErrorText::ErrorRemoveDirectory, L"Error trying to remove directory",
     L"Fehler beim L\u00F6schen des Verzeichnisses", L"Erreur lors de la suppression du r\u00E9pertoire"},
    {CFileErrorText::ErrorNotExisting, L"Error: file does not exist", L"Fehler: Datei existiert nicht",
     L"Erreur : le fichier n'existe pas"},
    {CFileErrorText::ErrorZeroLength, L"Error: file has zero length", L"Diese Datei hat die L\u00E4nge 0",
     L"Erreur: file has zero length"},
    {CFileErrorText::ErrorFormat, L"Format error in file", L"Format-Fehler in der Datei",
     L"Format error in file"},
};

TEST_F(FileErrorTextTest, EveryTextInEveryLanguage) {
  // The language changes within each row, so the same id is read three times in a row. A text
  // remembered from the first call would fail on the second.
  for (const TextRow& row : kTexts) {
    Language(LANG_ENGLISH);
    EXPECT_EQ(W(CFileErrorText::GetText(row.id)), row.english) << row.id;
    Language(LANG_GERMAN);
    EXPECT_EQ(W(CFileErrorText::GetText(row.id)), row.german) << row.id;
    Language(LANG_FRENCH);
    EXPECT_EQ(W(CFileErrorText::GetText(row.id)), row.french) << row.id;
  }
  // An id outside the table yields an empty string.
  EXPECT_EQ(W(CFileErrorText::GetText(static_cast<CFileErrorText::FileErrorId>(13))), L"");
}

TEST_F(FileErrorTextTest, OneNameWithAndWithoutSystemReason) {
  Language(LANG_ENGLISH);
  // An error is pending here on purpose: the reason must be missing because of the false argument,
  // not because there was nothing to report.
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorOpen, L"a.txt", false)),
            L"Error when opening file 'a.txt'");

  // Set anew so that the message below does not depend on what the calls above left behind.
  // Fetching the reason on the next line must leave this value alone as well, since the formatter
  // reads it afterwards.
  SetLastError(ERROR_FILE_NOT_FOUND);
  const std::wstring reason = W(FileIO::GetLastErrorMessage(ERROR_FILE_NOT_FOUND));
  // An empty reason would turn the comparison below into a check of the colon alone.
  ASSERT_FALSE(reason.empty());
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorOpen, L"C:\\x\\a.txt")),
            L"Error when opening file 'C:\\x\\a.txt': " + reason);
  // The caller's last error survives the loading of the texts.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // With a last error of 0 there is no reason to add, so even the explicit true leaves out the
  // colon and what follows it.
  SetLastError(0);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorRead, L"b", true)),
            L"Error when reading from file 'b'");
  SetLastError(ERROR_ACCESS_DENIED);
  // An empty name and a null name give the same result: the bare text, without quotes and without
  // a trailing blank.
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorWrite, L"", false)),
            L"Error when writing to file");
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorWrite, nullptr, false)),
            L"Error when writing to file");

  Language(LANG_GERMAN);
  SetLastError(0);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorDelete, L"x.rdt")),
            L"Fehler beim L\u00F6schen der Datei 'x.rdt'");
}

// Two names go on a second line. That line ends with a full stop when no reason follows; with a
// reason, the stop gives way to a line break and the reason.
TEST_F(FileErrorTextTest, TwoNames) {
  Language(LANG_ENGLISH);
  SetLastError(0);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorMove, L"a", L"b", true)),
            L"Error trying to move file\r\n'a' to 'b'.");
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorMove, L"a", L"b", false)),
            L"Error trying to move file\r\n'a' to 'b'.");
  SetLastError(ERROR_ACCESS_DENIED);
  // C++ does not fix which argument is evaluated first, so GetLastErrorMessage may run before the
  // formatter and must not disturb the last error set above.
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorRename, L"a.rdt", L"a.rd$")),
            L"Error trying to rename file\r\n'a.rdt' to 'a.rd$'\r\n" +
                W(FileIO::GetLastErrorMessage(ERROR_ACCESS_DENIED)));
  SetLastError(0);
  // Unlike the form with one name, null names here keep their quotes and appear as empty strings.
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorCopy, nullptr, nullptr, true)),
            L"Error trying to copy file\r\n'' to ''.");

  Language(LANG_GERMAN);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorMove, L"a", L"b", false)),
            L"Fehler beim Verschieben der Datei\r\n'a' nach 'b'.");
  Language(LANG_FRENCH);
  EXPECT_EQ(W(FileIO::FormatFileErrorMessage(CFileErrorText::ErrorMove, L"a", L"b", false)),
            L"Erreur lors du d\u00E9placement du fichier\r\n'a' jusqu'\u00E0 'b'.");
}

// System message texts usually end with a line break. It has to be gone, because the reason is
// appended inside a longer message.
TEST_F(FileErrorTextTest, SystemReasonIsOneLine) {
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DISK_FULL}) {
    const std::wstring text = W(FileIO::GetLastErrorMessage(code));
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << code;
    EXPECT_EQ(text, W(FormatWinError(code))) << code;
  }
  // A code for which the system has no text gives an empty string, not a placeholder.
  EXPECT_EQ(W(FileIO::GetLastErrorMessage(0x2345ABCD)), L"");
}

}  // namespace
