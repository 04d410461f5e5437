// The settings of the curve picture export as they are kept in the
// Application sea: the export items, one list line each, the options by
// index, the folder and the file-name components, under the instance name or
// under the fixed names of older configurations.
#pragma once

#include <framework/FrameworkCore.h>

#include <set>
#include <vector>

#include "fannulo/SeaLookup.h"
#include "undrava/Clavis.h"

class CResourceSea;

struct VARNHOLT_API CExportCurvePictsItem {
  CClavis clavis;  // -1 in mode or sensor: every mode or every sensor
  bool active = true;
  bool autoScale = true;
  double range[6] = {0.0, 100.0, 0.0, 100.0, 0.0, 100.0};  // x, y, z: min, max
  bool complete = true;
  bool noData = false;
};

struct VARNHOLT_API CExportCurvePictsSettings {
  enum format_t : int { format_png = 0, format_html = 1, format_json = 2 };

  // The index in "-Options" follows each field.
  int active = 0;              // 0
  int maxSizeMb = 100;         // 1; 0 = no limit
  bool record = false;         // 2
  int pictureSize = 10;        // 3; tenths of the display size, 1..20
  int format = format_html;    // 4
  int withInfos = 1;           // 5
  int withDefects = 0;         // 6
  int onRemove = 0;            // 7
  bool writeNg = false;        // 8
  CString folder = L"C:\\Outbox\\";
  std::set<int> names = {3, 4};

  // The older keys some configurations still have.
  static const wchar_t* const kLegacyKeys[4];

  // Reads (modes 1 and 3: items replaced by the lines found, their
  // completeness left to the caller) or writes (mode 2: the older entries
  // deleted) the settings of the instance.
  void Lookup(CResourceSea& sea, const CString& instance, lookup::mode mode,
              std::vector<CExportCurvePictsItem>& items);
};
