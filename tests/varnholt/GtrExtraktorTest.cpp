// The archive reader over the whole archive built from the layouts: opening,
// the index with its project info, analyser and foreign chunks, loading
// every measurement, damaged archives, and the edits with failures
// injected into their writes.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"

namespace gtrextraktortest {

using archivefixture::Bytes;
using archivefixture::FullArchive;
using testsupport::TempFolder;

Bytes ReadAll(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return {};
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  Bytes bytes(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!bytes.empty())
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(h);
  return bytes;
}

void WriteAll(const std::wstring& path, const Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  if (!bytes.empty())
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(h);
}

// Files in the folder other than the archive: a left temporary file.
int OtherFiles(const TempFolder& folder, const std::wstring& archive) {
  WIN32_FIND_DATAW data;
  int count = 0;
  HANDLE find = FindFirstFileW((folder.Path() + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return 0;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L".." && folder / name != archive)
      ++count;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

// Changes the u32 at the offset by delta.
void AddToU32(Bytes& b, std::size_t at, int delta) {
  std::uint32_t v = LoadU32(b.data() + at);
  v = static_cast<std::uint32_t>(static_cast<std::int64_t>(v) + delta);
  StoreU32(b.data() + at, v);
}

std::wstring Text(const CString& s) { return s.GetString(); }

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class Extraktor : public varnholttest::MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    reader.Initialisieren(true);
    archive = folder / L"archive.rdt";
  }

  void Put(const Bytes& bytes) { WriteAll(archive, bytes); }

  // The types the scan lists.
  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> types;
    for (POSITION p = reader.StartEintraege(); p;)
      types.push_back(Text(reader.NaechsterEintrag(p)->type));
    return types;
  }

  int Count(const wchar_t* part) const {
    int n = 0;
    for (const auto& m : messages)
      n += m.find(part) != std::wstring::npos;
    return n;
  }

  TempFolder folder;
  std::wstring archive;
  CGtrExtraktor reader;
  FullArchive full = archivefixture::BuildFullArchive();
};

TEST_F(Extraktor, TheFullArchiveIsListedWithEveryField) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(Text(reader.ProjectInfoChunk()->ZusatzInfo(L"Project", L"")), L"Gearbox 7");
  EXPECT_EQ(Text(reader.ProjectInfoChunk()->ZusatzInfo(L"Site", L"")), L"Hall \u00e4");
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T3", L"T4", L"T5"}));
  EXPECT_EQ(Count(L"Skipping WUNEK chunk at"), 1);
  EXPECT_EQ(Count(L"unexpected chunk 'GtIS'"), 1);
  EXPECT_EQ(Count(L"corrupted"), 0);

  const std::size_t order[] = {0, 2, 3, 4};
  for (unsigned i = 0; i < 4; ++i) {
    const CGtrChunkInfo* e = reader.EintragBeiIndex(i);
    const archivefixture::Identity& m = full.identities[order[i]];
    SCOPED_TRACE(m.type);
    EXPECT_EQ(e->position, full.measurements[order[i]]);
    EXPECT_EQ(Text(e->serial), Wide(m.serial));
    EXPECT_EQ(Text(e->bench), Wide(m.bench));
    EXPECT_EQ(Text(e->line), Wide(m.line));
    EXPECT_EQ(Text(e->baseType), Wide(m.baseType));
    EXPECT_EQ(e->time, m.time);
    EXPECT_EQ(e->result, m.result);
    EXPECT_EQ(e->kind, m.kind);
    // Version 1 knows no test properties.
    EXPECT_EQ(e->testProperties, m.type == "T3" ? 0u : m.properties);
    EXPECT_EQ(e->number, -1);
  }
  EXPECT_EQ(reader.EintragBeiIndex(4), nullptr);
  EXPECT_EQ(reader.ChunksDurchnummerieren(10), 4);
  EXPECT_EQ(reader.EintragBeiIndex(3)->number, 13);
}

TEST_F(Extraktor, EveryMeasurementLoadsWithAllItsChunks) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  messages.clear();
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(0)));
  EXPECT_EQ(Text(reader.MainChunk()->SerienNr()), L"SERIAL-0123456789-ABCDEF");
  EXPECT_EQ(Text(reader.InfoChunk()->Serial()), L"SERIAL-0123456789-ABCDEF");
  EXPECT_EQ(Text(reader.InfoChunk()->ZusatzInfo(L"K", L"")), L"abc" + std::wstring(17, L' '));
  EXPECT_EQ(Text(reader.InfoChunk()->KommentarName()), L"Comment");
  EXPECT_EQ(reader.InfoChunk()->ComponentInfoChunk()->Count(), 1u);
  EXPECT_EQ(reader.ReportChunk()->Anzahl(), 1);
  EXPECT_EQ(reader.ReportChunk()->NumFGruppen(), 1);
  EXPECT_EQ(reader.EzakeweChunk()->Anzahl(), 1u);
  EXPECT_TRUE(reader.ProtokollChunk()->HasData());
  EXPECT_EQ(reader.BerichtsChunk()->FehlerAnzahl(), 2);
  ASSERT_EQ(reader.CurveChunk()->KurvenAnzahl(), 2u);
  EXPECT_EQ(reader.CurveChunk()->KurveAt(1)->Kurve()->ILen(), 4);
  EXPECT_EQ(reader.TracksChunk()->KurvenAnzahl(), 1u);
  ASSERT_EQ(reader.TracksChunk()->VmsAnzahl(), 1u);
  EXPECT_EQ(reader.TracksChunk()->VmsAt(0)->Kurven()->ALen(), 2u);
  for (unsigned i = 1; i < 4; ++i)
    EXPECT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(i))) << i;
  EXPECT_EQ(Count(L"Fehler"), 0);
  // Loading reads the main chunk's fields as the index has them.
  EXPECT_EQ(Text(reader.MainChunk()->Typ()), L"T5");
}

TEST_F(Extraktor, AnArchiveInMemoryReadsAsTheFile) {
  ASSERT_TRUE(reader.ArchivOeffnenAusSpeicher(full.bytes.data(), full.bytes.size()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 4);
  CGtrChunkInfo first;
  ASSERT_TRUE(reader.ArchivOeffnenAusSpeicher(full.bytes.data(), full.bytes.size(), &first));
  EXPECT_EQ(Text(first.type), L"T1");
  EXPECT_EQ(first.position, full.measurements[0]);
}

TEST_F(Extraktor, DeletedAndEmptyArchives) {
  using namespace archivefixture;
  ByteBuilder deleted;
  deleted.Raw(Measurement(T(2), {}, true)).Raw(Measurement(T(3), {SingleValues()}, true));
  const struct {
    Bytes bytes;
    std::int64_t found;
  } cases[] = {{deleted.Get(), -2}, {Bytes{}, 0}, {ProjectInfo({{"a", "b"}}), 0}};
  for (const auto& c : cases) {
    Put(c.bytes);
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    EXPECT_EQ(reader.ArchivBesichtigen(), c.found);
    EXPECT_EQ(reader.ErsterEintrag(), nullptr);
    reader.ArchivSchliessen();
  }
  EXPECT_EQ(Count(L"corrupted"), 0);
  EXPECT_FALSE(reader.ArchivOeffnen((folder / L"missing.rdt").c_str()));
}

TEST(ExtraktorSeek, FindsTheNextHeaderBehindThePositionOnly) {
  archivefixture::ByteBuilder b;
  b.Zeros(7).U32(64).U32(0).U32(886221).DType("Gtr ").Zeros(20);
  CMemFile file;
  file.Write(b.Get().data(), static_cast<UINT>(b.Size()));
  file.Seek(3, CFile::begin);
  ASSERT_TRUE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 7u) << "a header at an odd offset";
  // From the header's own place it is not found again.
  EXPECT_FALSE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 7u);
  file.Seek(8, CFile::begin);
  EXPECT_FALSE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 8u);
}

TEST(ExtraktorFilter, AJustConstructedFilterPassesEverything) {
  CGtrChunkInfo filter;
  CGtrChunkInfo entry;
  entry.type = L"T";
  entry.result = 1;
  entry.kind = 4;
  entry.testProperties = 8;
  entry.time = 100;
  EXPECT_TRUE(CGtrExtraktor::FilterPasst(entry, filter, 0, false));
  EXPECT_FALSE(CGtrExtraktor::FilterPasst(entry, filter, 50, true));
  filter.testProperties = 9;
  filter.type = L"T";
  EXPECT_TRUE(CGtrExtraktor::FilterPasst(entry, filter, 100, true));
  filter.type = L"t";
  EXPECT_FALSE(CGtrExtraktor::FilterPasst(entry, filter, 100, true));
}

// ---- damaged archives

TEST_F(Extraktor, DamageIsReportedOnceAndWhatFollowsIsListed) {
  const std::size_t t3 = full.measurements[2], t4 = full.measurements[3], t5 = full.measurements[4];
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::vector<std::wstring> listed;
    std::vector<std::wstring> failing;
  };
  const Case cases[] = {
      {"cut inside the last payload", [&](Bytes& b) { b.resize(t5 + 16 + 30); }, {L"T1", L"T3", L"T4"}, {}},
      {"garbage over a main header",
       [&](Bytes& b) { std::fill(b.begin() + t3, b.begin() + t3 + 40, 0xEE); },
       {L"T1", L"T4", L"T5"},
       {}},
      {"a main chunk 100 bytes short",
       [&](Bytes& b) { AddToU32(b, t4, -100); },
       {L"T1", L"T3", L"T4", L"T5"},
       {L"T4"}},
      {"a subchunk past its parent",
       [&](Bytes& b) { AddToU32(b, full.curveInT4, 1000); },
       {L"T1", L"T3", L"T4", L"T5"},
       {L"T4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = full.bytes;
    c.damage(bytes);
    Put(bytes);
    messages.clear();
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    reader.ArchivBesichtigen();
    EXPECT_EQ(Listed(), c.listed);
    for (unsigned i = 0; i < reader.AnzahlEintraege(); ++i) {
      const CGtrChunkInfo* e = reader.EintragBeiIndex(i);
      const bool fails = std::find(c.failing.begin(), c.failing.end(), Text(e->type)) != c.failing.end();
      EXPECT_EQ(reader.ChunkExtrahieren(e), !fails) << Text(e->type);
    }
    EXPECT_EQ(Count(L"corrupted") + Count(L"Fehler beim Einlesen"), 1);
    reader.ArchivSchliessen();
  }
}

}  // namespace gtrextraktortest
