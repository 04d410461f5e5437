// The storage module's archive files: opening the next one, the names built
// from the parts of the test object, and the watch on the folder's size.
#include "varnholt/modules/StorageModule.h"

#include "cadrimo/TestState.h"
#include "elsket/FileOperations.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/engine/SequencerErrorEntry.h"
#include "tobrekk/stores/StoreServer.h"
#include "varnholt/format/GtrExtraktor.h"

#include <string>

namespace {

// A file name of at most 259 characters: every append stops silently where
// the room ends, and a part is preceded by one blank once something stands.
class ArchiveNamingBuffer {
public:
  static constexpr std::size_t kRoom = 259;

  // A null text counts as an empty one, so an optional part can be handed over without a check.
  void Append(const wchar_t* text) {
    for (; text && *text && m_text.size() < kRoom; ++text)
      m_text.push_back(*text);
  }
  // The blank depends on what already stands, not on the new text: the parts "A", "" and "B" give
  // "A", two blanks and "B", while an empty part at the very start adds nothing.
  void Part(const wchar_t* text) {
    if (!m_text.empty())
      Append(L" ");
    Append(text);
  }
  bool Empty() const { return m_text.empty(); }
  CString Text() const { return CString(m_text.c_str()); }

private:
  std::wstring m_text;
};

}  // namespace

// Closes the running archive before any check, so a failed check leaves it closed as well. Each
// failure keeps its text in m_lastError besides printing it.
bool CStorageModule::OpenNextFile() {
  m_writer->ArchivSchliessen();
  if (!FileIO::CreateFolder(m_directory)) {
    m_lastError = UserIfName() + L": Can't create directory '" + m_directory +
                  L"'! Writing of measurement archives is suspended!\n";
    PrWin::Output(m_lastError, PrWin::General, PrWin::Warning);
    return false;
  }
  if (!DiskSpaceFree(m_directory, 100)) {
    m_lastError = UserIfName() + L": Disc '" + FileIO::stripFileName(m_directory, 1) +
                  L"' nearly full! Writing of measurement archives is suspended!\n";
    PrWin::Output(m_lastError, PrWin::General, PrWin::Warning);
    return false;
  }
  const CString path = BuildFileName();
  if (m_writer->ArchivOeffnenLS(path, true, true))
    return true;
  m_lastError = UserIfName() + L": Could not create '" + path + L"'! Writing of measurement archives is suspended.\n";
  // Only the first failed creation goes out as a warning. The flag set below is not cleared here,
  // so repeated attempts print plain text.
  PrWin::Output(m_lastError, PrWin::General, m_creationFailedBefore ? PrWin::Plain : PrWin::Warning);
  m_creationFailedBefore = true;
  if (m_verbose)
    FehlerZeigen(m_lastError);
  return false;
}

// Besides building the name this refreshes m_testBench, m_type, m_display and m_currentFile. The
// bits choose which parts appear, not their order: base, bench, base type, type, serial, time,
// modes, result.
CString CStorageModule::BuildFileName() {
  LookupArchivePath(lookup::read_only);
  m_display.insertionTime = McGetInsertCandidateTime();
  m_testBench = McGetPlatformName();
  m_type = McGetType();
  const CString serial = McGetSerial();
  m_display.testBench = m_testBench;
  m_display.type = m_type;
  m_display.serial = serial;

  ArchiveNamingBuffer name;
  const std::uint32_t bits = m_nameConstruction;
  if (bits & kNameBase)
    name.Part(m_baseName);
  if (bits & kNameBench)
    name.Part(m_testBench);
  if (bits & kNameBaseType)
    name.Part(m_baseType);
  if (bits & kNameType)
    name.Part(m_type);
  if (bits & kNameSerial)
    name.Part(serial);
  if (bits & kNameTime)
    name.Part(m_display.insertionTime);
  if (bits & kNameModes) {
    name.Part(L"(");
    // The set runs in ascending mode id. No collected mode gives "(-x-)", five or more give
    // "(multi)", and two modes named A and B give "(A B)".
    const std::set<int>& modes = m_collectedKeys[0];
    if (modes.empty()) {
      name.Append(L"-x-)");
    } else if (modes.size() > 4) {
      name.Append(L"multi)");
    } else {
      bool first = true;
      for (int mode : modes) {
        if (!first)
          name.Append(L" ");
        name.Append(m_params.ModeName(mode));
        first = false;
      }
      name.Append(L")");
    }
  }
  if (bits & kNameResult) {
    CResourceSea* messages = CSeaBase::MessagesSea();
    m_display.resultText =
        messages ? messages->LookupGetString(L"LongResultNames", static_cast<std::size_t>(McGetGlobalResult()), CString())
                 : CString();
    name.Part(m_display.resultText);
  }
  // Tested before the extension goes on: with no part chosen, or only empty ones, the file becomes
  // "X.rdt" instead of a bare ".rdt".
  if (name.Empty())
    name.Append(L"X");
  name.Append(L".rdt");
  CString file = name.Text();
  // The folder is put in front afterwards, so its separators do not pass through this call.
  // m_directory has to end with a separator, as nothing here adds one.
  FileIO::sanitizeFileName(file);
  m_currentFile = m_directory + file;
  return m_currentFile;
}

// The first text sticks to the base name without a blank and is dropped together with it; the
// second is added whatever the bits say. Base "Rig", first "-XtraLearn" and second "S1" give
// "Rig-XtraLearn S1.rdt". Here kNameType adds the base type, and the bench is m_testBench as it
// stands, not asked for again.
CString CStorageModule::BuildExtraFileName(const wchar_t* first, const wchar_t* second) {
  ArchiveNamingBuffer name;
  const std::uint32_t bits = m_nameConstruction;
  if (bits & kNameBase) {
    name.Part(m_baseName);
    name.Append(first);
  }
  if (bits & kNameBench)
    name.Part(m_testBench);
  if (bits & kNameType)
    name.Part(m_baseType);
  name.Part(second);
  if (bits & kNameTime)
    name.Part(McGetInsertCandidateTime());
  CString file = name.Text();
  FileIO::sanitizeFileName(file);
  return m_directory + file + L".rdt";
}

CString CStorageModule::BuildFilePattern() {
  m_filePattern = m_directory + L"*.rdt";
  return m_filePattern;
}

// A limit of 0 switches off the whole check, including the removal of small files at the end. That
// removal otherwise runs even when the folder is within its limit.
void CStorageModule::CheckDirectorySize() {
  if (!m_active || m_maxDirSize == 0)
    return;
  const CString pattern = BuildFilePattern();
  const std::uint32_t size = FileIO::GetFolderFileSize(pattern);
  if (size > m_maxDirSize) {
    // Reported before anything is deleted, from the size measured above; an error code below 1
    // turns the report off.
    if (m_reportSizeError && m_sizeErrorCode >= 1)
      ReportMaxDirSizeError(size);
    if (m_deleteOldestFiles)
      FileIO::DeleteOldFilesSize(pattern, m_maxDirSize);
  }
  FileIO::DeleteSmallFiles(pattern, 2000);
}

void CStorageModule::ReportMaxDirSizeError(std::uint32_t megabytes) {
  CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1);
  if (!shop)
    return;
  // The entry's key needs a mode: the first one flagged 0x100 is taken, otherwise the first of
  // all, and -1 remains only when the parameter set has no modes.
  int mode = -1;
  for (const auto& [id, record] : m_params.ModeProperty())
    if (record.flags & 0x100) {
      mode = id.idx[0];
      break;
    }
  if (mode == -1 && !m_params.ModeProperty().empty())
    mode = m_params.ModeProperty().begin()->first.idx[0];
  int location = 0;
  for (const auto& [id, record] : m_params.LocationProperty())
    if (record.flags == 0 && record.param_3 == 1) {
      location = id.idx[0];
      break;
    }
  // The order is mode, instrument, channel, location, parameter, sensor; the sensor -1 stands for
  // "not set".
  const QClavis key(mode, 9500, 0, location, 9500, -1);
  const MetricData::positions_t positions{};
  shop->AddErrorEntry(key, m_sizeErrorCode, TobrekkSequencer::NeutralUnit(), static_cast<float>(megabytes),
                      static_cast<float>(m_maxDirSize), 0.0f, positions);
}
