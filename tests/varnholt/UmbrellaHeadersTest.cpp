// Every library's umbrella header in one translation unit, so that two
// libraries that give one name at global scope different meanings fail the
// build here; and the calls that need two of them together: the content
// manager's loading into Undrava's collections beside Cadrimo's umbrella
// (which reaches Elsket's JSON items), both pools being the one of Dovrane.
#include "framework/framework.h"
#include "listcells/listcells.h"
#include "restclient/restclient.h"
#include "etslayout/etslayout.h"
#include "irvesko/irvesko.h"

#include "dovrane/dovrane.h"
#include "hovrandi/hovrandi.h"
#include "elsket/elsket.h"
#include "fannulo/fannulo.h"
#include "yrvenne/yrvenne.h"
#include "sivrane/sivrane.h"
#include "cadrimo/cadrimo.h"
#include "undrava/undrava.h"
#include "scope/scope.h"
#include "gervanti/gervanti.h"
#include "pellarin/pellarin.h"
#include "ambrosk/ambrosk.h"
#include "wessamir/wessamir.h"
#include "tobrekk/tobrekk.h"
#include "varnholt/varnholt.h"
#include "zandrel/zandrel.h"
#include "belqora/belqora.h"
#include "orvanel/orvanel.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace umbrellaheaderstest {

TEST(UmbrellaHeaders, TheContentManagerLoadsIntoTheDisplayCollectionsBesideEveryOtherLibrary) {
  CMessungReferenzSammlung collection;
  CArchivInhaltsManager manager(collection, false);
  CVisDataPolygonCollection polygons, limitPolygons;
  CVisDataVectorCollection vectors, limitVectors;
  CVisDataGrid grid;
  // An empty collection has no candidates: nothing is loaded.
  EXPECT_EQ(manager.MesskurvenLaden(&polygons, &limitPolygons, &vectors, &limitVectors, &grid), 0);
  CVisDataPolygon polygon, limitPolygon;
  CVisDataVector vector, limitVector;
  CVisDataArray array;
  EXPECT_EQ(manager.MesswertLaden(&polygon, &vector, &array, &grid, &limitPolygon, &limitVector), 0);
  EXPECT_TRUE(polygons.IsEmpty());
  EXPECT_TRUE(vectors.IsEmpty());
}

TEST(UmbrellaHeaders, JsonItemsAndDisplayItemsComeFromOnePoolTemplate) {
  static_assert(std::is_same_v<CJsonItemReservoir, CSimpleReservoir<CJsonDataItem>>);
  static_assert(std::is_same_v<std::remove_reference_t<decltype(std::declval<CVisDataVectorCollection&>().TheReservoir())>,
                               CSimpleReservoir<CVisDataVector>>);
  CJsonDataContainer json;
  ASSERT_NE(json.CreateTopLevelItem(), nullptr);
  CVisDataVectorCollection vectors;
  ASSERT_NE(vectors.NewObject(), nullptr);
  EXPECT_EQ(vectors.TheReservoir().Count(), 1u);
}

}  // namespace umbrellaheaderstest
