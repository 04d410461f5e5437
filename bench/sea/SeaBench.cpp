// Reading a sea file of 10 MB. The baseline is the plainest honest reader:
// the whole file read with one ReadFile, line ends found with memchr and
// every line converted with MultiByteToWideChar. Against it: the text read
// line by line through CUnicodeFile with no parsing, the lines parsed into
// entries with their lists, and a whole sea read from the file (parsed,
// indexed, every problem checked). Then finding an entry by identifier in
// seas of 1,000 and of 100,000 entries.
//
// The first run of each case is printed apart: it is the one that takes
// fresh memory from the system, which is slow in virtual machines; later
// runs find the pools' blocks ready.
#include "BenchHarness.h"

#include <elsket/UnicodeFile.h>
#include <fannulo/fannulo.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <random>
#include <cstdio>
#include <cstring>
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

// The baseline: the bytes in one piece, each line converted into a buffer
// that is reused; a CR before the LF is not part of the line. The byte
// buffer is kept from run to run too (keep), as the sea keeps its memory:
// fresh memory from the system costs several milliseconds a megabyte in a
// virtual machine and would make the baseline measure the machine. The
// reader with a fresh buffer for every file is shown beside it.
void PlainRead(const std::wstring& path, bool keep) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  static std::vector<char> kept;
  std::vector<char> fresh;
  std::vector<char>& bytes = keep ? kept : fresh;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  std::vector<wchar_t> line(256);
  size_t total = 0;
  const char* p = bytes.data() + 3;  // behind the byte-order mark
  const char* end = bytes.data() + read;
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf ? lf : end;
    const int length = static_cast<int>(stop - p) - (stop > p && stop[-1] == '\r' ? 1 : 0);
    if (static_cast<size_t>(length) > line.size())
      line.resize(static_cast<size_t>(length));
    total += static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, p, length, line.data(), length));
    p = stop + 1;
  }
  bench::DoNotOptimize(&total);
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

// Nanoseconds until every entry is read; deleting them afterwards is not
// part of reading.
double ParseEntries(const std::wstring& path) {
  const auto start = std::chrono::steady_clock::now();
  CUnicodeFile file;
  if (!file.OpenForRead(path.c_str()))
    return 0.0;
  CResValueReservoir pool(2000);
  static std::vector<ListReader*> entries;  // kept from run to run, as the sea keeps its arrays
  entries.clear();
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
  file.Close();
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench::DoNotOptimize(entries.data());
  for (ListReader* entry : entries)
    delete entry;
  return ns;
}

// Likewise until the sea holds the file, without its destruction.
double CreateSea(const std::wstring& path) {
  CResourceSea sea;
  const auto start = std::chrono::steady_clock::now();
  sea.Create(path.c_str(), true);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench::DoNotOptimize(&sea);
  return ns;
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

void ReadingGoals(bench::Goals& goals) {
  const std::wstring path = TempPath(L"lumetra_bench_sea.sea");
  WriteSea(path, MakeSeaText());
  auto plain = [&] { PlainRead(path, false); };
  auto plainKept = [&] { PlainRead(path, true); };
  auto read = [&] { ReadLines(path); };

  const double firstRead = Milliseconds(read);
  const double firstParse = ParseEntries(path) / 1e6;
  const double firstCreate = CreateSea(path) / 1e6;
  std::printf("first run: read %.0f ms, parse %.0f ms, sea %.0f ms\n", firstRead, firstParse, firstCreate);
  // A round of every case, then the next round: a busy spell of the machine
  // then slows all cases alike instead of the whole of one.
  auto timed = [](const std::function<void()>& fn) {
    return [fn] { return Milliseconds(fn) * 1e6; };
  };
  bench::Harness harness(15, 1);
  const std::vector<bench::Result> results = harness.RunTimedInTurn({
      {"plain reader (ReadFile, memchr, MBTWC)", timed(plainKept)},
      {"plain reader, fresh byte buffer", timed(plain)},
      {"read 10 MB sea line by line", timed(read)},
      {"parse 10 MB sea into entries", [&] { return ParseEntries(path); }},
      {"read 10 MB sea file into a sea", [&] { return CreateSea(path); }},
  });
  harness.Print();
  const double plainNs = results[0].minNs, freshNs = results[1].minNs, readNs = results[2].minNs;
  const double parseNs = results[3].minNs, createNs = results[4].minNs;
  DeleteFileW(path.c_str());
  std::printf("\n");
  goals.AtMost("CUnicodeFile line reading / plain reader", readNs / plainNs, 1.5);
  goals.AtMost("10 MB read into a sea / plain reader", createNs / plainNs, 3.0);
  // Parsing runs at no less than a quarter of the speed of reading the lines.
  goals.AtMost("parsing into entries / line reading", parseNs / readNs, 4.0);
  goals.Report("10 MB read into a sea / plain reader with a fresh buffer", createNs / freshNs);
  goals.Report("plain reader: MB/s", 10.0 * 1048576 / plainNs * 1e9 / 1e6, "MB/s");
  std::printf("\n");
}

void LookupGoals(bench::Goals& goals) {
  // Larger seas leave the processor's caches, so a lookup costs some memory
  // waits more; a walk over the entries, for comparison, grows with them.
  LookupCase small(1000), medium(10000), large(100000);
  bench::Harness lookups(7, 200000);
  const double lookupSmall = lookups.Run("lookup in a sea of 1,000 entries", [&] { small.LookupOne(); }).minNs;
  lookups.Run("lookup in a sea of 10,000 entries", [&] { medium.LookupOne(); });
  const double lookupLarge = lookups.Run("lookup in a sea of 100,000 entries", [&] { large.LookupOne(); }).minNs;
  bench::Harness walks(3, 20);
  const double walkSmall = walks.Run("walk to an entry of 1,000 entries", [&] { small.WalkOne(); }).minNs;
  walks.Run("walk to an entry of 100,000 entries", [&] { large.WalkOne(); });
  lookups.Print();
  walks.Print();
  std::printf("\n");
  // A hash lookup: in a sea a hundred times larger it may wait for memory,
  // but it never walks the entries (a walk over only 1,000 entries costs
  // more than ten lookups among 100,000).
  goals.AtMost("lookup among 100,000 entries / walk over 1,000", lookupLarge / walkSmall, 0.1);
  goals.Report("lookup among 100,000 entries / among 1,000", lookupLarge / lookupSmall);
}

}  // namespace

// A first argument runs one part: read or lookup.
int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  bench::Goals goals("sea");
  if (part.empty() || part == "read")
    ReadingGoals(goals);
  if (part.empty() || part == "lookup")
    LookupGoals(goals);
  return goals.Finish();
}
