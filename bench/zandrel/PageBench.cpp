// A layout page of 500 framed rectangles (about 5,000 sea entries) against
// the plain sea work under it. Reading: the layout file read into a sea and
// the page created from it, against reading the same file into a sea alone.
// Saving: SaveAll of the page into an emptied sea, against writing the same
// entries field by field with direct lookups into an empty sea (integers,
// floats and texts each by their own lookup).
#include "BenchHarness.h"

#include <fannulo/fannulo.h>
#include <zandrel/zandrel.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 500;

double NsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<double>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

CGOutputWndContainer* MakePage(CResourceSea* sea) {
  auto* page = new CGOutputWndContainer;
  page->SetUserIfName(L"Page");
  page->TheSea(sea);
  page->TheProjectSea(CSeaBase::ApplicationSea());
  page->Create(L"Page", nullptr);
  return page;
}

void DeletePage(CGOutputWndContainer* page) {
  page->PreDestroy();
  delete page;
}

// The file's content: 500 frames in a 25 x 20 grid, written by a page.
void WriteLayout(const wchar_t* path) {
  CResourceSea sea(4001);
  for (int n = 0; n < kFrames; ++n) {
    CString line;
    line.Format(L"CGFrame F%d Frame_%d 14", n, n);
    sea.AddListLine(L"Page.Modules", line);
    CString key;
    key.Format(L"F%d_CGRectangle", n);
    line.Format(L"%g %g 0.36 0.36 0", 0.4 * (n % 25), 0.4 * (n / 25));
    sea.SetLine(key, line);
  }
  CGOutputWndContainer* page = MakePage(&sea);
  page->SaveAll(true);
  DeletePage(page);
  sea.SaveAs(path);
}

// A field as the module wrote it: an integer, a float or a text, so that
// the direct writes format numbers as the module's lookups do.
struct Field {
  enum kind_t { kText, kInt, kFloat } kind = kText;
  int integer = 0;
  float real = 0;
};

Field FieldOf(const CString& text) {
  Field field;
  wchar_t* end = nullptr;
  const long integer = std::wcstol(text, &end, 10);
  if (!text.IsEmpty() && end && *end == L'\0') {
    field.kind = Field::kInt;
    field.integer = static_cast<int>(integer);
    return field;
  }
  const double real = std::wcstod(text, &end);
  if (!text.IsEmpty() && end && *end == L'\0') {
    field.kind = Field::kFloat;
    field.real = static_cast<float>(real);
  }
  return field;
}

// One entry of the saved sea: its fields, or the lines of a list.
struct Entry {
  CString identifier;
  bool list = false;
  std::vector<CString> values;
  std::vector<Field> fields;
};

std::vector<Entry> EntriesOf(CResourceSea& sea) {
  std::vector<Entry> entries;
  CString identifier;
  for (POSITION position = sea.GetEntriesStartPosition(); position;) {
    CResourceEntry* entry = sea.GetNextEntry(identifier, position);
    if (!entry || entry->IsComment())
      continue;
    Entry copy;
    copy.identifier = identifier;
    if (sea.IsListEntry(identifier)) {
      copy.list = true;
      CResourceList list(&sea, identifier);
      for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
        CString text;
        list.GetCurrentLine()->GetLineValuePart(text);
        copy.values.push_back(text);
      }
    } else {
      for (std::size_t i = 0; i < entry->NValues(); ++i) {
        copy.values.push_back(entry->EintragText(i));
        copy.fields.push_back(FieldOf(copy.values.back()));
      }
    }
    entries.push_back(copy);
  }
  return entries;
}

void WriteDirectly(CResourceSea& sea, std::vector<Entry>& entries) {
  for (Entry& entry : entries) {
    if (entry.list) {
      for (const CString& line : entry.values)
        sea.AddListLine(entry.identifier, line);
      continue;
    }
    for (std::size_t i = 0; i < entry.values.size(); ++i) {
      Field& field = entry.fields[i];
      if (field.kind == Field::kInt)
        sea.LookupInt(lookup::write, entry.identifier, field.integer, i);
      else if (field.kind == Field::kFloat)
        sea.LookupFloat(lookup::write, entry.identifier, field.real, i);
      else
        sea.LookupString(lookup::write, entry.identifier, entry.values[i], i);
    }
  }
}

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  bench::Goals goals("zandrel_page");
  const std::wstring path = L"zandrel_page_bench_" + std::to_wstring(GetCurrentProcessId()) + L".sea";
  WriteLayout(path.c_str());
  {
    CResourceSea probe(4001);
    probe.Create(path.c_str(), true);
    std::printf("layout file: %zu entries\n", probe.NrEntries());
  }

  {
    bench::Harness harness(9, 1);
    const auto results = harness.RunTimedInTurn({
        {"reading the file into a sea", [&] {
           const auto start = std::chrono::steady_clock::now();
           CResourceSea sea(4001);
           sea.Create(path.c_str(), true);
           return NsSince(start);
         }},
        {"reading the file and creating the page", [&] {
           const auto start = std::chrono::steady_clock::now();
           auto* sea = new CResourceSea(4001);
           sea->Create(path.c_str(), true);
           CGOutputWndContainer* page = MakePage(sea);
           const double ns = NsSince(start);
           DeletePage(page);
           delete sea;
           return ns;
         }},
    });
    harness.Print();
    goals.AtMost("reading and creating a 500-frame page / reading its file", results[1].medianNs / results[0].medianNs,
                 3.0);
  }

  {
    CResourceSea layout(4001);
    layout.Create(path.c_str(), false);
    CGOutputWndContainer* page = MakePage(&layout);
    CResourceSea saved(4001);
    page->TheSea(&saved);
    page->LoadSettings(&saved);
    saved.PurgeDataBase();
    page->SaveAll(true);
    std::vector<Entry> entries = EntriesOf(saved);
    std::printf("\n%zu entries written by SaveAll\n", entries.size());
    bench::Harness harness(9, 1);
    const auto results = harness.RunTimedInTurn({
        {"the same entries by direct lookups", [&] {
           CResourceSea sea(4001);
           const auto start = std::chrono::steady_clock::now();
           WriteDirectly(sea, entries);
           return NsSince(start);
         }},
        {"SaveAll into an emptied sea", [&] {
           saved.PurgeDataBase();
           const auto start = std::chrono::steady_clock::now();
           page->SaveAll(true);
           return NsSince(start);
         }},
    });
    harness.Print();
    goals.AtMost("SaveAll of a 500-frame page / the same entries by direct lookups",
                 results[1].medianNs / results[0].medianNs, 2.0);
    DeletePage(page);
  }
  DeleteFileW(path.c_str());
  CSeaBase::Cleanup();
  return goals.Finish();
}
