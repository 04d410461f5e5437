// The store registries: slots and owner records through registration and
// release, the default store, and one registry for the whole process.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/MessageCapture.h"
#include "tobrekk/tobrekk.h"

extern "C" __declspec(dllimport) int RegisterValueStoreFromDll(CObject* owner, CTobrekkValueStore* store);
extern "C" __declspec(dllimport) const void* ValueStoreServerInDll();

namespace storeservertest {

// Owners are told apart by address, so the class needs no content of its own.
class COwner : public CObject {};

using Server = CEvStoreServer<CTobrekkValueStore>;

class StoreServer : public pellarintest::MessageTest {
protected:
  void SetUp() override {
    pellarintest::MessageTest::SetUp();
    // The registry belongs to the process and may hold records from an earlier test, so each test
    // starts by emptying it.
    server.Release(-1);
  }
  void TearDown() override {
    // The stores and owners are members of the fixture; without this release the registry would
    // keep their addresses after they are gone.
    server.Release(-1);
    pellarintest::MessageTest::TearDown();
  }

  Server& server = Server::Object();
  COwner sequencer, machines, window;
  CTobrekkValueStore a, b, c;
};

TEST_F(StoreServer, AnEmptyRegistryHasNoDefault) {
  EXPECT_EQ(server.MaxIndex(), 0u);
  // Zero and negative indices both ask for the default store.
  for (int index : {0, -7}) {
    m_messages.clear();
    EXPECT_EQ(server.Store(index), nullptr) << index;
    ASSERT_EQ(m_messages.size(), 1u) << index;
    EXPECT_EQ(m_messages[0].text, L"CEvStoreServer: Unregistered default store requested\n");
    EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
    EXPECT_EQ(m_messages[0].style, PrWin::Error);
  }
  EXPECT_EQ(std::wstring(server.StoreName(0).GetString()), L"");
  // A missing default is reported and gives null, but a positive index beyond the slots throws.
  EXPECT_THROW(server.Store(1), std::out_of_range);
  // Release by owner returns whether a record was found; release by index returns true even for a
  // slot that does not exist.
  EXPECT_FALSE(server.Release(&sequencer));
  EXPECT_TRUE(server.Release(3));
  EXPECT_EQ(server.MaxIndex(), 0u);
}

TEST_F(StoreServer, TheFirstRegistrationKeepsSlotZeroForTheDefault) {
  // With no default yet, the first store still gets index 1 and slot 0 is created free beside it,
  // hence two slots after one registration.
  EXPECT_EQ(server.Register(&machines, L"Machine A", &a), 1);
  EXPECT_EQ(server.MaxIndex(), 2u);
  EXPECT_EQ(server.Store(0), nullptr);
  EXPECT_EQ(server.Store(-7), nullptr);
  EXPECT_TRUE(m_messages.empty()) << "a free default is no error";
  EXPECT_EQ(server.Store(1), &a);
  // MaxIndex() is the number of slots, so with 2 the last valid index is 1.
  EXPECT_THROW(server.Store(2), std::out_of_range);
  EXPECT_EQ(std::wstring(server.StoreName(1).GetString()), L"Machine A");

  EXPECT_TRUE(server.RegisterDefault(&sequencer, &b));
  EXPECT_EQ(server.Store(0), &b);
  EXPECT_EQ(server.Store(-7), &b);
  EXPECT_EQ(server.MaxIndex(), 2u);
}

TEST_F(StoreServer, ASecondDefaultReplacesTheFirst) {
  EXPECT_TRUE(server.RegisterDefault(&sequencer, &a));
  EXPECT_EQ(std::wstring(server.StoreName(0).GetString()), L"Default");
  // False tells that a default was replaced, not that the call failed: slot 0 holds the new store
  // afterwards.
  EXPECT_FALSE(server.RegisterDefault(&window, &b));
  EXPECT_EQ(server.Store(0), &b);
  EXPECT_EQ(std::wstring(server.StoreName(0).GetString()), L"Default");
  EXPECT_EQ(server.MaxIndex(), 1u);
  // The first owner's record stays: releasing it frees the replaced default.
  EXPECT_TRUE(server.Release(&sequencer));
  EXPECT_EQ(server.Store(0), nullptr);
  EXPECT_EQ(std::wstring(server.StoreName(0).GetString()), L"Default") << "the second record is left";
}

TEST_F(StoreServer, ReleasedIndicesAreReusedLowestFirst) {
  ASSERT_TRUE(server.RegisterDefault(&sequencer, &a));
  EXPECT_EQ(server.Register(&machines, L"One", &b), 1);
  EXPECT_EQ(server.Register(&window, L"Two", &c), 2);
  EXPECT_EQ(server.Register(&machines, L"Three", &a), 3);

  // Release by owner frees each slot that the owner registered, here 1 and 3, in one call.
  EXPECT_TRUE(server.Release(&machines));
  EXPECT_EQ(server.Store(1), nullptr);
  EXPECT_EQ(server.Store(3), nullptr);
  EXPECT_EQ(server.Store(2), &c) << "another owner's store stays";
  // Slot 3 held the same store, but slot 0 belongs to the sequencer; the release goes by owner,
  // not by store address.
  EXPECT_EQ(server.Store(0), &a);
  EXPECT_EQ(std::wstring(server.StoreName(1).GetString()), L"");
  EXPECT_FALSE(server.Release(&machines));
  EXPECT_EQ(server.MaxIndex(), 4u) << "slots are never removed singly";

  // The free slots 1 and 3 are filled first; only then does the third call append slot 4, which
  // makes five.
  EXPECT_EQ(server.Register(&window, L"Four", &b), 1);
  EXPECT_EQ(server.Register(&window, L"Five", &b), 3);
  EXPECT_EQ(server.Register(&window, L"Six", &b), 4);

  // Release by index frees this one slot, although the window owns others as well, and the next
  // registration may come from a different owner.
  EXPECT_TRUE(server.Release(2));
  EXPECT_EQ(server.Store(2), nullptr);
  EXPECT_EQ(std::wstring(server.StoreName(2).GetString()), L"");
  EXPECT_EQ(server.Register(&machines, L"Seven", &c), 2);
  EXPECT_EQ(std::wstring(server.StoreName(2).GetString()), L"Seven");
  EXPECT_TRUE(server.Release(99)) << "beyond the slots: nothing changes";
  EXPECT_EQ(server.MaxIndex(), 5u);
}

TEST_F(StoreServer, ReleasingEverythingEmptiesTheRegistry) {
  ASSERT_TRUE(server.RegisterDefault(&sequencer, &a));
  server.Register(&machines, L"One", &b);
  // Here -1 means everything, unlike in Store(), where a negative index means the default. It also
  // removes the slots and the owner records, which single releases do not.
  EXPECT_TRUE(server.Release(-1));
  EXPECT_EQ(server.MaxIndex(), 0u);
  EXPECT_EQ(std::wstring(server.StoreName(1).GetString()), L"");
  EXPECT_FALSE(server.Release(&machines));
  EXPECT_TRUE(server.RegisterDefault(&sequencer, &c));
  EXPECT_EQ(server.MaxIndex(), 1u);
  EXPECT_EQ(server.Store(0), &c);
}

TEST_F(StoreServer, EveryDllReachesTheOneRegistry) {
  // The DLL reports the address it sees itself; a registry instantiated once per module would give
  // a different one.
  EXPECT_EQ(ValueStoreServerInDll(), static_cast<const void*>(&server));
  // A registration made inside the DLL follows the same rule and leaves slot 0 free for the
  // default.
  EXPECT_EQ(RegisterValueStoreFromDll(&window, &b), 1);
  EXPECT_EQ(server.Store(1), &b);
  EXPECT_EQ(std::wstring(server.StoreName(1).GetString()), L"From a DLL");
}

TEST_F(StoreServer, EachKindOfStoreHasARegistryOfItsOwn) {
  // Shops and learn stores are only referred to: their addresses suffice.
  int shop = 0;
  int learn = 0;
  auto& shops = CEvStoreServer<CResultShop>::Object();
  auto& learnStores = CEvStoreServer<CTobrekkLearnStore>::Object();
  // The fixture empties only the value store registry, so these two are emptied here, before and
  // after use.
  shops.Release(-1);
  learnStores.Release(-1);
  ASSERT_TRUE(server.RegisterDefault(&sequencer, &a));
  EXPECT_TRUE(shops.RegisterDefault(&sequencer, reinterpret_cast<CResultShop*>(&shop)));
  EXPECT_EQ(learnStores.Register(&sequencer, L"Machine", reinterpret_cast<CTobrekkLearnStore*>(&learn)), 1);
  EXPECT_EQ(server.MaxIndex(), 1u);
  EXPECT_EQ(shops.MaxIndex(), 1u);
  // Register() keeps slot 0 free, so one learn store makes two slots, while one default makes a
  // single slot.
  EXPECT_EQ(learnStores.MaxIndex(), 2u);
  EXPECT_EQ(shops.Store(0), reinterpret_cast<CResultShop*>(&shop));
  EXPECT_EQ(learnStores.Store(1), reinterpret_cast<CTobrekkLearnStore*>(&learn));
  shops.Release(-1);
  learnStores.Release(-1);
}

}  // namespace storeservertest
