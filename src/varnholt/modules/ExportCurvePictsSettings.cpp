#include "varnholt/modules/ExportCurvePictsSettings.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <algorithm>
#include <cmath>

const wchar_t* const CExportCurvePictsSettings::kLegacyKeys[4] = {
    L"ExportCurvePict-Items", L"ExportCurvePict-Options", L"ExportCurvePict-Path", L"ExportCurvePict-Names"};

void CExportCurvePictsSettings::Lookup(CResourceSea& sea, const CString& instance, lookup::mode mode,
                                       std::vector<CExportCurvePictsItem>& items) {
  const CString own[4] = {instance + L"-Items", instance + L"-Options", instance + L"-Path", instance + L"-Names"};
  CString keys[4] = {own[0], own[1], own[2], own[3]};
  for (int i = 0; i < 4; ++i) {
    const bool legacy = sea.HasEntry(kLegacyKeys[i]);
    if (mode == lookup::write) {
      // The next read finds the settings under the instance name.
      if (legacy && own[i] != kLegacyKeys[i])
        sea.Delete(kLegacyKeys[i]);
    } else if (legacy) {
      keys[i] = kLegacyKeys[i];
    }
  }

  if (mode == lookup::write) {
    CResourceList list(&sea, keys[0]);
    list.RemoveAll();
    for (const CExportCurvePictsItem& item : items) {
      CResourceEntry* line = list.AddLineTail();
      if (!line)
        break;
      for (unsigned k = 0; k < 6; ++k)
        line->SetInt(item.clavis[k], k);
      line->SetBool(item.active, 6);
      line->SetBool(item.autoScale, 7);
      for (std::size_t k = 0; k < 6; ++k)
        line->SetDouble(item.range[k], 8 + k);
    }
  } else {
    items.clear();
    const CResourceSea* readOnly = &sea;
    // Read only: a missing list stays missing.
    CResourceList list = mode == lookup::read ? CResourceList(&sea, keys[0]) : CResourceList(readOnly, keys[0]);
    for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      if (!line || line->NValues() == 0)
        continue;
      // Absent values take the defaults; asking for them with a fallback
      // would append them to the line.
      const std::size_t n = line->NValues();
      CExportCurvePictsItem item;
      for (unsigned k = 0; k < 6; ++k)
        item.clavis[k] = k < n ? line->GetIntFb(k, -1) : -1;
      item.active = 6 < n ? line->GetBoolFb(6, true) : true;
      item.autoScale = 7 < n ? line->GetBoolFb(7, true) : true;
      // A range that is no finite number keeps its default: it could be
      // neither drawn nor written back.
      for (std::size_t k = 0; k < 6; ++k) {
        const double value = 8 + k < n ? line->GetDoubleFb(8 + k, item.range[k]) : item.range[k];
        if (std::isfinite(value))
          item.range[k] = value;
      }
      items.push_back(item);
    }
  }

  sea.LookupInt(mode, keys[1], active, 0);
  sea.LookupInt(mode, keys[1], maxSizeMb, 1);
  sea.LookupBool(mode, keys[1], record, 2);
  sea.LookupInt(mode, keys[1], pictureSize, 3);
  sea.LookupInt(mode, keys[1], format, 4);
  sea.LookupInt(mode, keys[1], withInfos, 5);
  sea.LookupInt(mode, keys[1], withDefects, 6);
  sea.LookupInt(mode, keys[1], onRemove, 7);
  sea.LookupBool(mode, keys[1], writeNg, 8);
  sea.LookupString(mode, keys[2], folder, 0);
  sea.LookupIntSet(mode, keys[3], names);
  // An edited file must not ask for a picture of any size.
  pictureSize = std::clamp(pictureSize, 1, 20);
}
