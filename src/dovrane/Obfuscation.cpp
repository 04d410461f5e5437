// The keyless text scrambler of Formatting (stored database logins).
//
// Form: two header characters, then the body. The body is the plain text,
// lengthened to 17 characters with filler when shorter. Each printable ASCII
// character of the body is rotated within the printable range by an amount
// that depends on its position, then the printable characters are reordered
// (even ranks first, odd ranks backwards); every other character (non-ASCII,
// control characters) keeps its place and value, so surrogate pairs stay whole.
// The first header character carries a seed taken from the plain text, the
// second the filler count; both must agree with the restored text.
#include "dovrane/dovrane.h"

#include <cwchar>
#include <vector>

namespace {

constexpr size_t kMinBody = 17;
constexpr wchar_t kFirst = 0x20;  // printable ASCII: 0x20 .. 0x7E
constexpr int kPrintable = 95;
constexpr wchar_t kHeaderFirst = 0x21;  // header characters: 0x21 .. 0x7E
constexpr int kHeaderRange = 94;

bool Printable(wchar_t c) { return c >= kFirst && c < kFirst + kPrintable; }

int Mod(long long a, int m) { return static_cast<int>(((a % m) + m) % m); }

int Seed(const wchar_t* plain, size_t length) {
  unsigned long long sum = length;
  for (size_t i = 0; i < length; ++i)
    sum += static_cast<unsigned long long>(plain[i]) * (i + 1);
  return static_cast<int>(sum % kHeaderRange);
}

wchar_t Filler(int seed, size_t j) {
  return static_cast<wchar_t>(kHeaderFirst + Mod(3LL * seed + 17LL * j + 5, kHeaderRange));
}

int Shift(int seed, size_t i) { return Mod(seed + 7LL * i + 3, kPrintable); }

std::vector<size_t> PrintablePositions(const std::vector<wchar_t>& body) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < body.size(); ++i)
    if (Printable(body[i]))
      positions.push_back(i);
  return positions;
}

// The order of the printable characters after scrambling: rank r goes to slot
// Slot(r): even ranks first in order, then odd ranks backwards.
size_t Slot(size_t rank, size_t count) {
  size_t evens = (count + 1) / 2;
  if (rank % 2 == 0)
    return rank / 2;
  size_t odds = count - evens;
  return evens + (odds - 1 - rank / 2);
}

void Reorder(std::vector<wchar_t>& body, bool forward) {
  std::vector<size_t> positions = PrintablePositions(body);
  std::vector<wchar_t> source(positions.size());
  for (size_t r = 0; r < positions.size(); ++r)
    source[r] = body[positions[r]];
  for (size_t r = 0; r < positions.size(); ++r) {
    size_t slot = Slot(r, positions.size());
    if (forward)
      body[positions[slot]] = source[r];
    else
      body[positions[r]] = source[slot];
  }
}

}  // namespace

namespace Formatting {

bool obfuscate_text(const wchar_t* text, wchar_t* out, size_t capacity) {
  if (out && capacity)
    out[0] = 0;
  if (!text || !out)
    return false;
  const size_t length = wcslen(text);
  const size_t bodyLength = length < kMinBody ? kMinBody : length;
  if (length == 0 || capacity < bodyLength + 3)
    return false;

  const int seed = Seed(text, length);
  const size_t fill = bodyLength - length;
  std::vector<wchar_t> body(text, text + length);
  for (size_t j = 0; j < fill; ++j)
    body.push_back(Filler(seed, j));
  for (size_t i = 0; i < body.size(); ++i)
    if (Printable(body[i]))
      body[i] = static_cast<wchar_t>(kFirst + Mod(body[i] - kFirst + Shift(seed, i), kPrintable));
  Reorder(body, true);

  out[0] = static_cast<wchar_t>(kHeaderFirst + seed);
  out[1] = static_cast<wchar_t>(kHeaderFirst + Mod(fill + 7LL * seed + 13, kHeaderRange));
  wmemcpy(out + 2, body.data(), body.size());
  out[2 + body.size()] = 0;
  return true;
}

bool obfuscate_back(const wchar_t* scrambled, wchar_t* out, size_t capacity) {
  if (!scrambled || !out)
    return false;
  const size_t total = wcslen(scrambled);
  if (total < kMinBody + 2)
    return false;
  const wchar_t h0 = scrambled[0], h1 = scrambled[1];
  if (h0 < kHeaderFirst || h0 >= kHeaderFirst + kHeaderRange || h1 < kHeaderFirst ||
      h1 >= kHeaderFirst + kHeaderRange)
    return false;
  const int seed = h0 - kHeaderFirst;
  const size_t fill = static_cast<size_t>(Mod(h1 - kHeaderFirst - 7LL * seed - 13, kHeaderRange));
  const size_t bodyLength = total - 2;
  // Only bodies of the minimum length carry filler, and at least one
  // character of it is text.
  if (fill >= kMinBody || (bodyLength > kMinBody && fill != 0))
    return false;
  const size_t length = bodyLength - fill;

  std::vector<wchar_t> body(scrambled + 2, scrambled + total);
  Reorder(body, false);
  for (size_t i = 0; i < body.size(); ++i)
    if (Printable(body[i]))
      body[i] = static_cast<wchar_t>(kFirst + Mod(body[i] - kFirst - Shift(seed, i), kPrintable));
  for (size_t j = 0; j < fill; ++j)
    if (body[length + j] != Filler(seed, j))
      return false;
  if (Seed(body.data(), length) != seed)
    return false;
  if (capacity < length + 1)
    return false;
  wmemcpy(out, body.data(), length);
  out[length] = 0;
  return true;
}

}  // namespace Formatting
