// What the chunk-store targets share: the input read into a fresh store with
// the exception switch off and on, and what was read written and read back
// into another fresh store.
#pragma once

#include <framework/FrameworkCore.h>

#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/StoreModule.h"
#include "driver/FuzzTarget.h"

namespace FuzzStores {

// prepare(store) before each read; check(store) after a read that succeeded;
// compare(back, store) after the written chunk was read back. With the
// switch off nothing throws but, where a store's format allows it
// (unknownVersionWithoutSwitch), the unknown version, and for stores of
// counted texts (longTextWithoutSwitch) a text count over the limit.
template <class Store, class Prepare, class Check, class Compare>
void ReadWriteBack(const std::uint8_t* data, std::size_t size, const wchar_t* instance, Prepare prepare,
                   Check check, Compare compare, bool unknownVersionWithoutSwitch = true,
                   bool longTextWithoutSwitch = false) {
  // With the switch on, a header that is not well-formed is shown in a box.
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    Store store;
    store.Create(instance, nullptr);
    store.ExceptionsWerfen(exceptions);
    prepare(store);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = store.ReadChunk(file);
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || (unknownVersionWithoutSwitch && e.Code() == CStorageException::UnknownVersion) ||
                      (longTextWithoutSwitch && e.Code() == CStorageException::BeyondFile),
                  "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    if (result != 1)
      continue;
    check(store);
    CMemFile again;
    store.WriteChunk(again, 1);
    store.CStoreModule::EndChunk(again);
    again.SeekToBegin();
    Store back;
    back.Create(instance, nullptr);
    Fuzz::Check(back.ReadChunk(again) == 1, "written chunk does not read back");
    compare(back, store);
  }
}

// A container read from the input below a main chunk (so that its labels
// and its curves' labels are Unicode), with the exception switch off and on.
// check(container) after every read that threw nothing; a read that
// succeeded is written, read back into a fresh tree and checked again, and
// no count (counts(container), a pair) may grow on the way back.
template <class Container, class Check, class Counts>
void ReadBelowMainChunk(const std::uint8_t* data, std::size_t size, const wchar_t* instance, Check check,
                        Counts counts) {
  struct Tree {
    CGtrChunkStore main;
    Container* container = new Container;
    explicit Tree(const wchar_t* instance) {
      main.Create(L"Main", nullptr);
      container->Create(instance, &main);
      main.AddModule(container);
    }
  };
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    Tree tree(instance);
    tree.container->ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = tree.container->ReadChunk(file);
    } catch (const CStorageException& e) {
      // Newer versions and damaged spectrogram data throw whatever the switch.
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion ||
                      e.Code() == CStorageException::BeyondFile,
                  "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    check(*tree.container);
    if (result != 1)
      continue;
    CMemFile again;
    tree.container->WriteChunk(again, 1);
    tree.container->CStoreModule::EndChunk(again);
    again.SeekToBegin();
    Tree back(instance);
    Fuzz::Check(back.container->ReadChunk(again) == 1, "written chunk does not read back");
    const auto before = counts(*tree.container);
    const auto after = counts(*back.container);
    Fuzz::Check(after.first <= before.first && after.second <= before.second, "stores grew on the way back");
    check(*back.container);
  }
}

}  // namespace FuzzStores
