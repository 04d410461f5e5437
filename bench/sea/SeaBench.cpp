// Reading a sea file of 10 MB: the text read line by line with no parsing
// (the reference) against the lines parsed into entries with their lists,
// kept until the whole file is read, and against a whole sea read from the
// file (parsed, indexed, every problem checked). Then finding an entry by
// identifier in seas of 1,000 and of 100,000 entries.
//
// The first run of each case is printed apart: it is the one that takes
// fresh memory from the system, which is slow in virtual machines; later
// runs find the pools' blocks ready.
#include "BenchHarness.h"

#include <elsket/UnicodeFile.h>
#include <fannulo/fannulo.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kFileCharacters = 10u << 20;

// A sea of the usual kinds of line: settings of module instances, lists of
// module and parameter lines, comments and blank lines, with some text
// outside ASCII.
std::wstring MakeSeaText() {
  std::wstring text;
  text.reserve(kFileCharacters + 1024);
  wchar_t line[256];
  for (int i = 0; text.size() < kFileCharacters; ++i) {
    if (i % 50 == 0) {
      swprintf(line, 256, L"; Abschnitt %d: Einstellungen f\x00FCr den Pr\x00FC" L"fstand\r\n\r\n", i / 50);
      text += line;
    }
    if (i % 20 == 0) {
      swprintf(line, 256, L"Instanz%d.Modules: {\r\n", i);
      text += line;
      for (int k = 0; k < 12; ++k) {
        swprintf(line, 256, L"\tCWertModul Wert%d_%d \"Gr\x00F6\x00DF" L"e %d\" %d 0x%X 4.%d\r\n", i, k, k,
                 k * 7, i + k, k);
        text += line;
      }
      swprintf(line, 256, L"} \t;-- Instanz%d.Modules\r\n", i);
      text += line;
    }
    swprintf(line, 256, L"Instanz%d-Fensterpos:\t%d %d %d %d 1 \"Kurven %d\"\r\n", i, i % 800, i % 600,
             640 + i % 7, 480 + i % 5, i);
    text += line;
    swprintf(line, 256, L"Instanz%d-Farbe:  %d %d %d\r\n", i, i % 256, (i * 3) % 256, (i * 7) % 256);
    text += line;
  }
  return text;
}

std::wstring TempPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

void WriteSea(const std::wstring& path, const std::wstring& text) {
  CUnicodeFile out;
  if (!out.CreateForWrite(path.c_str()))
    return;
  out.WriteText(text.c_str());
  out.Close();
}

void ReadLines(const std::wstring& path) {
  CUnicodeFile file;
  if (!file.OpenForRead(path.c_str()))
    return;
  CString line;
  size_t total = 0;
  while (file.ReadNextLine(line))
    total += static_cast<size_t>(line.GetLength());
  bench::DoNotOptimize(&total);
}

class ListReader : public CResourceEntry {
public:
  using CResourceEntry::CResourceEntry;
  using CResourceEntry::ReadListLines;
  using CResourceEntry::operator=;
};

void ParseEntries(const std::wstring& path) {
  CUnicodeFile file;
  if (!file.OpenForRead(path.c_str()))
    return;
  CResValueReservoir pool(2000);
  std::vector<ListReader*> entries;
  CString line;
  while (file.ReadNextLine(line)) {
    auto* entry = new (&pool) ListReader(&pool);
    try {
      *entry = line.GetString();
      if (entry->IsListEntry())
        entry->ReadListLines(file, false);
    } catch (const CResourceSeaException&) {
    }
    entries.push_back(entry);
  }
  bench::DoNotOptimize(entries.data());
  for (ListReader* entry : entries)
    delete entry;
}

void CreateSea(const std::wstring& path) {
  CResourceSea sea;
  sea.Create(path.c_str(), true);
  bench::DoNotOptimize(&sea);
}

// A sea of count entries with identifiers as modules name their settings,
// and the identifiers in a shuffled order to look them up by.
struct LookupCase {
  CResourceSea sea;
  std::vector<CString> keys;
  size_t next = 0;

  explicit LookupCase(int count) {
    sea.Create();
    for (int i = 0; i < count; ++i) {
      CString key;
      key.Format(L"Modul%d.Instanz-Einstellung", i);
      sea.SetLine(key, L"1 2 3");
      keys.push_back(key);
    }
    std::mt19937 random(4711);
    std::shuffle(keys.begin(), keys.end(), random);
  }
  // The same entry found by walking the entries in file order.
  void WalkOne() {
    const CString& key = keys[next];
    CString identifier;
    for (POSITION position = sea.GetEntriesStartPosition(); position;)
      if (identifier == key)
        break;
      else
        sea.GetNextEntry(identifier, position);
    bench::DoNotOptimize(&identifier);
    if (++next == keys.size())
      next = 0;
  }
  void LookupOne() {
    int value = sea.LookupGetInt(keys[next], 1, 0);
    bench::DoNotOptimize(&value);
    if (++next == keys.size())
      next = 0;
  }
};

double Milliseconds(const std::function<void()>& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::wstring path = TempPath(L"lumetra_bench_sea.sea");
  WriteSea(path, MakeSeaText());
  auto read = [&] { ReadLines(path); };
  auto parse = [&] { ParseEntries(path); };

  auto create = [&] { CreateSea(path); };

  const double firstRead = Milliseconds(read);
  const double firstParse = Milliseconds(parse);
  const double firstCreate = Milliseconds(create);
  std::printf("first run: read %.0f ms, parse %.0f ms, sea %.0f ms\n", firstRead, firstParse, firstCreate);
  bench::Harness harness(7, 1);
  harness.Run("read 10 MB sea line by line", read);
  harness.Run("parse 10 MB sea into entries", parse);
  harness.Run("read 10 MB sea file into a sea", create);
  harness.Print();
  DeleteFileW(path.c_str());

  // Larger seas leave the processor's caches, so a lookup costs some memory
  // waits more; a walk over the entries, for comparison, grows with them.
  LookupCase small(1000), medium(10000), large(100000);
  bench::Harness lookups(7, 200000);
  lookups.Run("lookup in a sea of 1,000 entries", [&] { small.LookupOne(); });
  lookups.Run("lookup in a sea of 10,000 entries", [&] { medium.LookupOne(); });
  lookups.Run("lookup in a sea of 100,000 entries", [&] { large.LookupOne(); });
  bench::Harness walks(3, 20);
  walks.Run("walk to an entry of 1,000 entries", [&] { small.WalkOne(); });
  walks.Run("walk to an entry of 100,000 entries", [&] { large.WalkOne(); });
  lookups.Print();
  walks.Print();
  return 0;
}
