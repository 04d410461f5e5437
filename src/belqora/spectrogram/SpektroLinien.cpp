/*
 * Converts order and frequency lines between three forms: the records in m_slots, a text with one
 * row per record, and a five-column list in a sea. Both ways of reading empty the list first and
 * refill it through Add, which writes into records left by earlier readings. The number helpers
 * take explicit bounds and ignore the locale, so FromText can parse rows of the shape ToText
 * prints.
 */
#include "belqora/spectrogram/SpektroLinien.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaLookup.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool LinienIsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
// What "%d" skips before a number; the line feed is never reached here.
bool LinienIsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }
bool LinienIsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A decimal number as "%f" reads it in "C" conventions, from a digit on.
// Returns the characters taken, 0 when none; the value is finite or the
// line is refused (an order at infinity can be neither drawn nor written
// back in a form that reads again).
std::size_t LinienReadFloat(const wchar_t* text, std::size_t length, float& value) {
  // std::from_chars has no wide form, hence the narrow copy. Only ASCII characters pass the
  // filter, so the cast loses nothing.
  std::string narrow;
  for (std::size_t i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (!(LinienIsDigit(c) || c == L'.' || c == L'e' || c == L'E' || c == L'+' || c == L'-'))
      break;
    narrow.push_back(static_cast<char>(c));
  }
  float parsed = 0;
  // Takes the longest valid prefix: "2.5e" gives 2.5 with 3 characters taken. When nothing is
  // taken, value stays untouched.
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), parsed);
  const std::size_t taken = static_cast<std::size_t>(end - narrow.data());
  if (taken == 0)
    return 0;
  // The characters still count as taken here, so it is the caller's test for a value above 0 that
  // drops the line.
  if (error == std::errc::result_out_of_range) {
    // Too small gives 0 as "%f" would (and is dropped); too large is refused.
    parsed = 0;
  } else if (error != std::errc() || !std::isfinite(parsed)) {
    parsed = 0;
  }
  value = parsed;
  return taken;
}

// One "%d" confined to the line: blanks, an optional sign, digits. Only the
// low 8 bits are kept by the caller, so the value wraps instead of
// overflowing.
bool LinienReadInt(const wchar_t* text, std::size_t length, std::size_t& pos, std::uint32_t& value) {
  // length is an end index into text, not a count from pos. pos moves past what was read, so
  // successive calls read successive columns.
  while (pos < length && LinienIsSpace(text[pos]))
    ++pos;
  bool negative = false;
  if (pos < length && (text[pos] == L'+' || text[pos] == L'-')) {
    negative = text[pos] == L'-';
    ++pos;
  }
  if (pos >= length || !LinienIsDigit(text[pos]))
    return false;
  std::uint32_t magnitude = 0;
  while (pos < length && LinienIsDigit(text[pos]))
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[pos++] - L'0');
  // "-1" becomes 0xFFFFFFFF, whose low 8 bits are 255; "256" ends as 0 once masked.
  value = negative ? 0u - magnitude : magnitude;
  return true;
}

// A COLORREF keeps red in its lowest byte, then green, then blue.
int LinienRed(COLORREF c) { return static_cast<int>(c & 0xFF); }
int LinienGreen(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int LinienBlue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
COLORREF LinienRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// "%g" in "C" conventions.
CString LinienFormatG(float value) {
  // At most 6 significant digits survive: 1234.567 is written as 1234.57.
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
  CString text;
  if (error != std::errc())
    return text;
  for (const char* p = buffer; p < end; ++p)
    text += static_cast<wchar_t>(*p);
  return text;
}

}  // namespace

CSpektroLinienListe::CSpektroLinienListe() : m_slots(kStartCapacity) {}

CSpektroLinienListe::~CSpektroLinienListe() = default;

SSpektroLinie& CSpektroLinienListe::Add(bool isOrder, float value, COLORREF colour) {
  // Growing moves only the owning pointers; the records keep their addresses, so references
  // returned earlier stay valid.
  if (m_count == m_slots.size())
    m_slots.resize(m_slots.empty() ? kStartCapacity : m_slots.size() * 2);
  std::unique_ptr<SSpektroLinie>& slot = m_slots[m_count++];
  // A slot used before a Reset still has its record. All three fields are overwritten below, so
  // nothing of the old line shows through.
  if (!slot)
    slot = std::make_unique<SSpektroLinie>();
  slot->isOrder = isOrder;
  slot->value = value;
  slot->colour = colour;
  return *slot;
}

CString CSpektroLinienListe::ToText() const {
  CString text;
  for (std::size_t i = 0; i < m_count; ++i) {
    const SSpektroLinie& line = *m_slots[i];
    CString row;
    row.Format(L"%s %s \t       %3d \t       %3d \t       %3d\r\n", line.isOrder ? L"O" : L"F",
               LinienFormatG(line.value).GetString(), LinienRed(line.colour), LinienGreen(line.colour), LinienBlue(line.colour));
    text += row;
  }
  return text;
}

void CSpektroLinienListe::FromText(const CString& whole) {
  Reset();
  const wchar_t* text = whole.GetString();
  const std::size_t length = static_cast<std::size_t>(whole.GetLength());
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = start;
    while (end < length && text[end] != L'\n')
      ++end;
    // For a last line without a line feed this is length + 1, which ends the outer loop as well.
    const std::size_t next = end + 1;
    std::size_t pos = start;
    while (pos < end && LinienIsBlank(text[pos]))
      ++pos;
    if (pos == end) {
      start = next;
      continue;
    }
    // Only a leading F or f makes a frequency; "O 2.5", "2.5" and any other start give an order.
    const bool isOrder = !(text[pos] == L'F' || text[pos] == L'f');
    while (pos < end && !LinienIsDigit(text[pos]))
      ++pos;
    float value = 0;
    // With "\r\n" endings the "\r" belongs to the line, so a row holding nothing else gets past
    // the blank test and is dropped here for want of a digit.
    const std::size_t taken = pos < end ? LinienReadFloat(text + pos, end - pos, value) : 0;
    if (taken == 0 || !(value > 0)) {
      start = next;
      continue;
    }
    // Added in black before the colour is read: a row with fewer than three colour numbers, such
    // as "O 2 255 0", is kept and stays black.
    SSpektroLinie& line = Add(isOrder, value, 0);
    pos += taken;
    // Skips what is glued to the number, so "50Hz 255 0 0" still finds its colour columns.
    while (pos < end && !LinienIsBlank(text[pos]))
      ++pos;
    std::uint32_t r = 0, g = 0, b = 0;
    if (pos < end && LinienReadInt(text, end, pos, r) && LinienReadInt(text, end, pos, g) && LinienReadInt(text, end, pos, b))
      line.colour = LinienRgb(r, g, b);
    start = next;
  }
}

void CSpektroLinienListe::Informieren(CResourceSea* sea, const wchar_t* key, int mode) {
  // Without a sea or key even a read leaves the present lines alone.
  if (!sea || !key)
    return;
  if (mode == lookup::erase) {
    sea->Delete(key);
    return;
  }
  if (mode == lookup::write) {
    // An entry of that name that is no list would take no lines.
    if (sea->HasEntry(key) && !sea->IsListEntry(key))
      sea->Delete(key);
    CResourceList list(sea, key);
    list.RemoveAll();
    for (std::size_t i = 0; i < m_count; ++i) {
      const SSpektroLinie& record = *m_slots[i];
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        continue;
      // The column numbers 0 to 4 are the stored layout; the reading loop below must use the same
      // ones.
      line->SetBool(record.isOrder, 0);
      line->SetFloat(record.value, 1);
      line->SetInt(LinienRed(record.colour), 2);
      line->SetInt(LinienGreen(record.colour), 3);
      line->SetInt(LinienBlue(record.colour), 4);
    }
    return;
  }
  // Emptied before the test, so a key without a list yields no lines instead of the previous ones.
  Reset();
  if (!sea->IsListEntry(key))
    return;
  CResourceList list(sea, key);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    // Unreadable columns fall back to an order line of value 1 in black.
    const bool isOrder = line->GetBoolFb(0, true);
    const float value = line->GetFloatFb(1, 1.0f);
    const auto r = static_cast<std::uint32_t>(line->GetIntFb(2, 0));
    const auto g = static_cast<std::uint32_t>(line->GetIntFb(3, 0));
    const auto b = static_cast<std::uint32_t>(line->GetIntFb(4, 0));
    Add(isOrder, value, LinienRgb(r, g, b));
  }
}
