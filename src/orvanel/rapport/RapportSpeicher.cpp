/*
 * Keeps the Rapports in memory and the sea file they come from in step. Binden supplies the
 * application sea, project folder and root and has to come first. Oeffnen and Laden create a sea
 * and let SeeLesen rebuild m_Liste and the global definitions from it; Speichern takes the way
 * back, from the lists into the sea and then to the file. Schliessen writes the sea as it stands
 * and releases it. Without a sea, Speichern does nothing and still reports success.
 */
#include "orvanel/rapport/RapportSpeicher.h"

#include <framework/FrameworkCore.h>

#include <framework/MessageBox.h>
#include <framework/WaitCursor.h>

#include <tuple>

#include "dovrane/BuildInfo.h"
#include "dovrane/DateTimeFormat.h"
#include "elsket/FileOperations.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/rapport/Rapport.h"

#include "resource.h"

namespace {

constexpr unsigned kSeeHashgroesse = 4001;

// Lines may have fewer fields than expected; a missing line or field reads as empty text.
CString Feld(CResourceEntry* line, std::size_t index) {
  return line && index < line->NValues() ? line->GetString(index) : CString();
}

// Changes the read-only bit alone and keeps the other attributes; a file whose attributes cannot
// be read is left as it is.
void Attribut(const CString& path, bool readOnly) {
  const DWORD attributes = GetFileAttributesW(path.GetString());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return;
  SetFileAttributesW(path.GetString(),
                     readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY));
}

}  // namespace

CRapportSpeicher::CRapportSpeicher() = default;
CRapportSpeicher::~CRapportSpeicher() = default;

void CRapportSpeicher::Binden(CResourceSea* applicationSea, const CString& projectFolder, CGtrArchivLumetra* root) {
  m_ApplicationSea = applicationSea;
  m_Projektordner = projectFolder;
  m_Wurzel = root;
}

CString CRapportSpeicher::DownloadAdresse() const {
  CString address = kStandardAdresse;
  if (m_ApplicationSea)
    m_ApplicationSea->LookupString(lookup::read_only, kAdresseSchluessel, address);
  return address;
}

bool CRapportSpeicher::Oeffnen() {
  CString path = kStandardDatei;
  if (m_ApplicationSea)
    m_ApplicationSea->LookupString(lookup::read, kPfadSchluessel, path);
  // An entry that exists but is empty counts like a missing one.
  if (path.IsEmpty())
    path = kStandardDatei;
  // Keeps the path as configured, before it is made absolute, so a relative path remains relative.
  m_Pfad = path;
  FileIO::makePathAbsolute(path, m_Projektordner.GetString());
  auto sea = std::make_unique<CResourceSea>(kSeeHashgroesse);
  // The old sea is let go before the file is opened, and the new one is stored only after Create
  // succeeds. A failure therefore leaves m_See null.
  m_See.reset();
  if (!sea->Create(path.GetString(), false)) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"GtrRapportSeePfad im Applikationssee ung\u00FCltig oder defekt!\n");
    return false;
  }
  m_See = std::move(sea);
  // Has to run before SeeLesen, which moves the listed Rapports to the spares and reuses them;
  // pointers held from before would then show other Rapports.
  if (m_EditorZuruecksetzen)
    m_EditorZuruecksetzen();
  SeeLesen();
  m_Geaendert = false;
  return true;
}

bool CRapportSpeicher::Laden(const CString& path, bool sedimentFilter, bool unicode) {
  CWaitCursor wait;
  // Tested before anything is touched, so a wrong path leaves the current sea and list in use.
  if (!FileIO::FileExists(path.GetString())) {
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path.GetString()), MB_ICONEXCLAMATION);
    return false;
  }
  if (m_EditorZuruecksetzen)
    m_EditorZuruecksetzen();
  // Needs the old sea and the old list, so it comes before the reset and before the new file is
  // read.
  Speichern(sedimentFilter, unicode);
  m_See.reset();
  auto sea = std::make_unique<CResourceSea>(kSeeHashgroesse);
  if (!sea->Create(path.GetString(), false)) {
    // The Rapports read before stay listed; without a sea nothing is
    // written until another one is loaded.
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path.GetString()), MB_ICONERROR);
    return false;
  }
  m_See = std::move(sea);
  CString relative = path;
  FileIO::makePathRelative(relative, m_Projektordner.GetString());
  m_Pfad = relative;
  if (m_ApplicationSea)
    m_ApplicationSea->LookupSetString(kPfadSchluessel, relative);
  SeeLesen();
  // Unlike after Oeffnen, Geaendert() answers true from here on, until Speichern has written or
  // Oeffnen is called.
  m_Geaendert = true;
  return true;
}

void CRapportSpeicher::SeeLesen() {
  VersionPruefen(*m_See, DownloadAdresse());
  Lesen(*m_See, m_Liste, m_GlobaleDefinitionen, m_Wurzel);
}

bool CRapportSpeicher::Speichern(bool sedimentFilter, bool unicode) {
  // Returns true without writing, and m_Geaendert keeps its value, so the result alone does not
  // show that a file was written.
  if (CSeaBase::GlobalWriteProtectionStatus() >= 2 || !m_See)
    return true;
  if (!SeeSchreiben(true, sedimentFilter, unicode))
    return false;
  m_Geaendert = false;
  return true;
}

void CRapportSpeicher::Schliessen(bool sedimentFilter, bool unicode) {
  // Stricter than Speichern, which also writes at status 1, and a file that has vanished is not
  // created again. With rebuild false, changes in m_Liste since the last Speichern do not get into
  // the sea; they need a Speichern beforehand.
  if (m_See && CSeaBase::GlobalWriteProtectionStatus() == 0 && FileIO::FileExists(m_See->Filename().GetString()))
    SeeSchreiben(false, sedimentFilter, unicode);
  m_See.reset();
}

// A read-only file is written only when the user agrees; its attribute is
// taken off for the replace and put back on the new file.
bool CRapportSpeicher::SeeSchreiben(bool rebuild, bool sedimentFilter, bool unicode) {
  const CString file = m_See->Filename();
  const bool readOnly = FileIO::FileExists(file.GetString()) && FileIO::GetFileReadOnly(file.GetString());
  if (readOnly && AfxMessageBox(FormatDllString1(IDS_RAPPORT_SCHREIBGESCHUETZT, file.GetString()),
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Comes after the question, so a refusal leaves the content of the sea untouched as well.
  if (rebuild)
    Schreiben(*m_See, m_Liste, m_GlobaleDefinitionen);
  m_See->MitSedimentfilter(sedimentFilter);
  m_See->SaveAsUnicode(unicode);
  if (readOnly)
    Attribut(file, false);
  const bool written = m_See->UpdateIfPossible();
  // Done whether or not the update worked, so a failed write does not leave the file writable.
  if (readOnly)
    Attribut(file, true);
  return written;
}

bool CRapportSpeicher::Geaendert() const {
  // The store's own flag covers changes to the set as a whole; edits to one Rapport are found
  // through that Rapport's flag.
  if (m_Geaendert)
    return true;
  for (const CRapport* rapport : m_Liste.Rapports())
    if (rapport->m_Geaendert)
      return true;
  return false;
}

void CRapportSpeicher::Auflisten(std::vector<std::pair<CString, int>>& list) const {
  list.clear();
  for (const CRapport* rapport : m_Liste.Rapports())
    if ((rapport->m_Flags & kHilfsRapport) == 0)
      list.emplace_back(rapport->m_Name, rapport->m_Nummer);
}

int CRapportSpeicher::NamenAuflisten(std::vector<CString>& names) const {
  names.clear();
  for (const CRapport* rapport : m_Liste.Rapports())
    if ((rapport->m_Flags & kHilfsRapport) == 0)
      names.push_back(rapport->m_Name);
  return static_cast<int>(names.size());
}

std::vector<CRapport*> CRapportSpeicher::Auswahl(unsigned bits) const {
  std::vector<CRapport*> chosen;
  // All the bits must be set: with bits 6, flags 7 pass and flags 4 do not. If nothing passes, all
  // Rapports that are not helpers are taken instead, so the result is empty only when there are
  // none of those.
  for (CRapport* rapport : m_Liste.Rapports())
    if ((rapport->m_Flags & kHilfsRapport) == 0 && (static_cast<unsigned>(rapport->m_Flags) & bits) == bits)
      chosen.push_back(rapport);
  if (chosen.empty())
    for (CRapport* rapport : m_Liste.Rapports())
      if ((rapport->m_Flags & kHilfsRapport) == 0)
        chosen.push_back(rapport);
  return chosen;
}

bool CRapportSpeicher::VersionPruefen(CResourceSea& sea, const CString& address) {
  int required[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i)
    sea.LookupInt(lookup::read_only, L"RequiresRapportVersion", required[i], i);
  int build[3] = {0, 0, 0};
  DateTimeFormat::GetDateFromTimeString(BuildInfo::Datum(), build[0], build[1], build[2]);
  // Tuples compare from the left: a required (5, 3, 1) is newer than a build (5, 2, 28) because 3
  // exceeds 2, and the last number no longer counts. Equal versions give no warning.
  if (std::tie(required[0], required[1], required[2]) <= std::tie(build[0], build[1], build[2]))
    return false;
  CString text;
  text.Format(L"Warning: requested version %d-%d-%d in Rapport.sea is newer than current version %d-%d-%d of "
              L"rapport processing. Some macros might not work.",
              required[0], required[1], required[2], build[0], build[1], build[2]);
  text += L"\r\n\r\nConsider updating Lumetra at ";
  text += address;
  AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
  return true;
}

void CRapportSpeicher::Lesen(CResourceSea& sea, CRapportListe& store, CParameterListe& globals,
                             CGtrArchivLumetra* root) {
  store.Leeren();
  const CResourceSea& reading = sea;
  CResourceList list(&reading, L"Rapports");
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    // Field 1 is not read: the sea name always follows from the name.
    const CString name = Feld(list.GetCurrentLine(), 0);
    CRapport* rapport = store.NeuerRapport();
    // Set before the reading, so that the root is in place while the Rapport takes in its lines.
    rapport->m_Wurzel = root;
    rapport->Lesen(sea, name.GetString());
  }

  // Cleared before the test for the list, or a file without global definitions would keep those of
  // the file read before.
  globals.clear();
  if (!reading.IsListEntry(L"GlobalDefs"))
    return;
  CResourceList definitions(&reading, L"GlobalDefs");
  for (bool more = definitions.GotoHead(); more; more = definitions.GotoNext()) {
    CResourceEntry* line = definitions.GetCurrentLine();
    const CString name = Feld(line, 0);
    if (name.IsEmpty())
      continue;
    const CString value = Feld(line, 1);
    CParameter parameter(name, Feld(line, 2));
    // "[" alone or "[x" loses its whole name to the brackets' removal.
    if (parameter.m_Name.IsEmpty())
      continue;
    // The value is set before the parameter goes into the list, as both text and value, since the
    // file stores just one.
    parameter.Waehlen(CParameterWert(value, value), true);
    ParameterAufnehmen(globals, parameter, true);
  }
}

void CRapportSpeicher::Schreiben(CResourceSea& sea, const CRapportListe& store, const CParameterListe& globals) {
  // The store's own lists go last: a Rapport named like one of them would
  // otherwise put its lines into them.
  for (CRapport* rapport : store.Rapports())
    rapport->Speichern(sea);
  CResourceList list(&sea, L"Rapports");
  list.RemoveAll();
  for (const CRapport* rapport : store.Rapports()) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      break;
    line->SetText(rapport->m_Name, 0);
    line->SetText(rapport->m_SeeName, 1);
  }
  // Without global definitions the file's own stay as they are.
  if (globals.empty())
    return;
  CResourceList definitions(&sea, L"GlobalDefs");
  definitions.RemoveAll();
  for (const CParameter& parameter : globals) {
    CResourceEntry* line = definitions.AddLineTail();
    if (!line)
      break;
    // Reading takes the brackets off a name that begins with "[".
    const bool bracketed = parameter.m_Name.GetLength() > 0 && parameter.m_Name[0] == L'[';
    // A name "[ab" is written as "[[ab]". The fields keep the order Lesen expects: name, value,
    // label.
    line->SetText(bracketed ? L"[" + parameter.m_Name + L"]" : parameter.m_Name, 0);
    line->SetText(parameter.Ersatzwert(), 1);
    line->SetText(parameter.m_Label, 2);
  }
}
