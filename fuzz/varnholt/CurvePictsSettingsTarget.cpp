// The curve picture export's settings: the input is a sea file whose entries
// may hold the export items (a list), the options, the folder and the
// file-name components, under the instance name or the older fixed names.
// The settings read must keep the picture size in its range, and what they
// write must read back to settings that write the same again.
#include <framework/FrameworkCore.h>

#include <cmath>
#include <vector>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ScratchStream.h"
#include "varnholt/modules/ExportCurvePictsSettings.h"

namespace FuzzCurvePictsSettings {

bool SameItems(const std::vector<CExportCurvePictsItem>& a, const std::vector<CExportCurvePictsItem>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].clavis != b[i].clavis || a[i].active != b[i].active || a[i].autoScale != b[i].autoScale)
      return false;
    for (int k = 0; k < 6; ++k)
      if (!std::isfinite(a[i].range[k]) || a[i].range[k] != b[i].range[k])
        return false;
  }
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  CResourceSea sea;
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  CExportCurvePictsSettings settings;
  std::vector<CExportCurvePictsItem> items;
  settings.Lookup(sea, L"Pictures", lookup::read_only, items);
  Fuzz::Check(settings.pictureSize >= 1 && settings.pictureSize <= 20, "a picture size beyond its range");

  // The sea writes numbers as text, which may round them once: what was
  // written once reads back to what it writes again.
  const auto readBack = [](CExportCurvePictsSettings& from, std::vector<CExportCurvePictsItem>& fromItems,
                           CExportCurvePictsSettings& to, std::vector<CExportCurvePictsItem>& toItems) {
    CResourceSea written;
    written.Create();
    from.Lookup(written, L"Pictures", lookup::write, fromItems);
    to.Lookup(written, L"Pictures", lookup::read_only, toItems);
  };
  CExportCurvePictsSettings once;
  std::vector<CExportCurvePictsItem> itemsOnce;
  readBack(settings, items, once, itemsOnce);
  Fuzz::Check(itemsOnce.size() == items.size(), "written items read back to another number of items");
  CExportCurvePictsSettings again;
  std::vector<CExportCurvePictsItem> itemsAgain;
  readBack(once, itemsOnce, again, itemsAgain);
  Fuzz::Check(SameItems(itemsOnce, itemsAgain), "written items read back to other items");
  Fuzz::Check(again.active == once.active && again.maxSizeMb == once.maxSizeMb &&
                  again.pictureSize == once.pictureSize && again.format == once.format &&
                  again.writeNg == once.writeNg && again.names == once.names,
              "written options read back to other options");

  // Reading with creation writes the defaults beside what exists.
  settings.Lookup(sea, L"Pictures", lookup::read, items);
  return 0;
}

const Fuzz::CRegistration registration("curvepictssettings", FuzzOne,
                                       {"Pictures-Items: {", "ExportCurvePict-Options:", "Pictures-Names:", "}", "\r\n",
                                        "\t", " ", "-1", "2500", "1e308", "nan", "2147483647", "\""});

}  // namespace FuzzCurvePictsSettings
