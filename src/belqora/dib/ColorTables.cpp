/*
 * Turns a colour mode into the 33 palette entries of an image, by formula for the two grey modes
 * and from a table for the others. The tables run from no data through the highest value down to
 * the lowest, while image indices run the other way, so FillFromTable reverses the order and the
 * two value getters do not. The user table is shared state: User() fills it on first use,
 * ReadUserColorTable overwrites it row by row and FillColorMap copies it out. An image holds such
 * a copy, so a changed user table shows only after another FillColorMap.
 */
#include "belqora/dib/ColorTables.h"

#include <cwchar>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"

namespace ColorTables {

namespace {

using Table = int[kColorCount][3];

// The stored tables, entry 0 (no data) to entry 32 (the lowest values);
// image index k receives entry 32 - k.
const Table kStandard = {
    {160, 160, 164}, {255, 150, 130}, {255, 130, 90}, {255, 100, 50}, {250, 80, 0},   {240, 60, 0},
    {230, 50, 0},    {220, 90, 0},    {205, 120, 0},  {200, 170, 0},  {190, 200, 0},  {150, 200, 30},
    {120, 200, 50},  {90, 200, 50},   {75, 215, 50},  {25, 230, 60},  {0, 230, 100},  {0, 215, 135},
    {0, 200, 155},   {0, 185, 175},   {0, 170, 195},  {0, 155, 210},  {0, 140, 220},  {0, 125, 230},
    {0, 110, 240},   {0, 90, 230},    {0, 70, 215},   {0, 30, 200},   {0, 0, 180},    {20, 0, 160},
    {50, 0, 130},    {40, 0, 100},    {30, 0, 80}};

const Table kGold = {
    {0, 0, 128},   {255, 255, 200}, {255, 255, 150}, {255, 250, 100}, {255, 240, 50}, {255, 230, 0}, {255, 215, 0},
    {255, 200, 0}, {250, 185, 0},   {250, 170, 0},   {247, 155, 0},   {243, 140, 0},  {240, 130, 0}, {235, 120, 0},
    {230, 110, 0}, {223, 95, 0},    {217, 70, 0},    {210, 30, 0},    {200, 0, 0},    {190, 0, 0},   {180, 0, 0},
    {165, 0, 0},   {150, 0, 0},     {135, 0, 0},     {120, 0, 0},     {105, 0, 0},    {90, 0, 0},    {80, 20, 20},
    {70, 30, 30},  {60, 40, 40},    {40, 30, 30},    {20, 20, 20},    {0, 0, 0}};

const Table kOcean = {
    {100, 0, 0},  {60, 230, 120}, {50, 230, 100}, {40, 220, 80}, {20, 215, 50}, {0, 210, 0},   {0, 205, 0},
    {0, 195, 0},  {0, 185, 50},   {0, 170, 90},   {0, 155, 110}, {0, 140, 120}, {0, 130, 120}, {0, 120, 130},
    {0, 110, 140}, {0, 100, 150}, {0, 100, 160},  {0, 90, 170},  {0, 80, 180},  {0, 70, 170},  {0, 70, 160},
    {0, 60, 150}, {0, 50, 140},   {0, 40, 130},   {0, 30, 120},  {0, 20, 110},  {0, 20, 100},  {0, 20, 90},
    {0, 10, 80},  {0, 0, 70},     {0, 0, 50},     {0, 0, 30},    {0, 0, 0}};

const Table kEarth = {
    {250, 250, 255}, {0, 0, 0},       {15, 12, 10},    {30, 20, 10},    {60, 30, 15},    {100, 50, 20},
    {110, 60, 20},   {110, 75, 30},   {120, 90, 30},   {120, 100, 40},  {130, 105, 40},  {130, 110, 50},
    {140, 110, 50},  {140, 120, 60},  {150, 120, 70},  {150, 130, 70},  {160, 130, 80},  {160, 140, 90},
    {170, 140, 90},  {170, 150, 100}, {180, 160, 110}, {180, 170, 120}, {185, 180, 130}, {190, 190, 140},
    {190, 200, 150}, {190, 210, 155}, {190, 220, 165}, {200, 225, 175}, {200, 230, 190}, {210, 240, 200},
    {230, 250, 220}, {250, 250, 250}, {255, 255, 255}};

const Table kRedBlue = {
    {128, 128, 128}, {255, 255, 255}, {245, 245, 255}, {225, 225, 250}, {200, 210, 250}, {190, 200, 250},
    {175, 180, 250}, {160, 165, 250}, {140, 145, 250}, {120, 125, 250}, {100, 100, 250}, {70, 100, 240},
    {30, 100, 230},  {0, 100, 220},   {30, 100, 200},  {80, 100, 200},  {100, 100, 200}, {150, 100, 200},
    {170, 100, 180}, {180, 100, 180}, {180, 100, 170}, {190, 100, 160}, {200, 90, 140},  {200, 80, 120},
    {200, 40, 100},  {210, 0, 90},    {210, 0, 80},    {200, 0, 60},    {180, 0, 40},    {140, 0, 0},
    {100, 0, 0},     {50, 0, 0},      {0, 0, 0}};

// U: one table for the whole process, GUI thread only (no lock).
Table s_user = {};
bool s_userInitialised = false;
// Stays set even when reading the file fails or the user cancels, because
// ConsultUserColorTableOnce sets it before it tries; the question is not repeated at each switch
// to mode 7.
bool s_consulted = false;

// Gives the shared table by reference, so a write through it changes the colours for the whole
// process. Go through this function rather than s_user, which is all zero until the first call has
// copied Standard into it.
Table& User() {
  if (!s_userInitialised) {
    for (int i = 0; i < kColorCount; ++i)
      for (int j = 0; j < 3; ++j)
        s_user[i][j] = kStandard[i][j];
    s_userInitialised = true;
  }
  return s_user;
}

RGBQUAD Quad(int red, int green, int blue) {
  RGBQUAD quad{};
  quad.rgbRed = static_cast<BYTE>(red);
  quad.rgbGreen = static_cast<BYTE>(green);
  quad.rgbBlue = static_cast<BYTE>(blue);
  return quad;
}

void FillFromTable(const Table& table, RGBQUAD* out) {
  // Index 0 takes entry 32, index 31 takes entry 1 and index 32 takes entry 0, which puts the
  // no-data colour last. With Standard, index 0 becomes (30, 0, 80) and index 32 becomes (160,
  // 160, 164).
  for (int k = 0; k < kColorCount; ++k) {
    const int* entry = table[kColorCount - 1 - k];
    out[k] = Quad(entry[0], entry[1], entry[2]);  // the low byte only
  }
}

// g(k) = floor(250 k / 32).
int Grey(int k) { return 250 * k / 32; }

}  // namespace

void FillColorMap(int mode, RGBQUAD* table) {
  if (!table)
    return;
  switch (mode) {
    case Greyscale:
      for (int k = 0; k < 32; ++k)
        table[k] = Quad(Grey(k), Grey(k), Grey(k));
      // Grey(16) is 125 and Grey(17) is 132, so the no-data grey of 128 equals none of the value
      // greys.
      table[32] = Quad(128, 128, 128);
      break;
    case GreyscaleInverted:
      // The same ramp read backwards: index 0 gets Grey(31) = 242 and index 31 gets Grey(0) = 0.
      // The no-data grey of 220 again falls between two steps, 218 and 226.
      for (int k = 0; k < 32; ++k)
        table[k] = Quad(Grey(31 - k), Grey(31 - k), Grey(31 - k));
      table[32] = Quad(220, 220, 220);
      break;
    case Gold:
      FillFromTable(kGold, table);
      break;
    case Ocean:
      FillFromTable(kOcean, table);
      break;
    case Earth:
      FillFromTable(kEarth, table);
      break;
    case RedBlue:
      FillFromTable(kRedBlue, table);
      break;
    case UserDefined:
      // Takes the user table as it is at this moment and reads no file; CDibArea::SetColorMap
      // consults the file before it calls here.
      FillFromTable(User(), table);
      break;
    default:
      FillFromTable(kStandard, table);
      break;
  }
}

int StoredTableValue(int mode, int entry, int component) {
  if (entry < 0 || entry >= kColorCount || component < 0 || component > 2)
    return 0;
  switch (mode) {
    case Standard:
      return kStandard[entry][component];
    case Gold:
      return kGold[entry][component];
    case Ocean:
      return kOcean[entry][component];
    case RedBlue:
      return kRedBlue[entry][component];
    // No fallback to Standard here, unlike FillColorMap: the greys, Earth and the user table give
    // 0 too, which a caller cannot tell from a real component of 0.
    default:
      return 0;
  }
}

int UserTableValue(int row, int component) {
  if (row < 0 || row >= kColorCount || component < 0 || component > 2)
    return 0;
  return User()[row][component];
}

void ReadUserColorTable(CResourceSea& sea) {
  // Fetched through User() so that rows without an entry in the file hold the Standard colours, or
  // those of a file read earlier, and not zeros.
  Table& user = User();
  for (int i = 0; i < kColorCount; ++i) {
    wchar_t name[4];
    std::swprintf(name, 4, L"%d", i);
    CResourceEntry* entry = sea.FindEntry(name);
    if (!entry)
      continue;
    // The numbers are stored as read, without a range check. A field of 300 comes back as 300 from
    // UserTableValue but as its low byte, 44, in an image's colour table.
    for (int j = 0; j < 3; ++j)
      user[i][j] = entry->GetInt(static_cast<std::size_t>(j));
  }
}

bool UserTableConsulted() { return s_consulted; }

void SetUserTableConsulted() { s_consulted = true; }

void ResetUserTableForTests() {
  // User() copies Standard only while this flag is false, so it has to be cleared before the call.
  s_userInitialised = false;
  User();
  s_consulted = false;
}

}  // namespace ColorTables
