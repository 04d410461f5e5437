// The flat form of aligned buffers, read from an image of known size as
// every element type the libraries use: a form that fits gives elements that
// all lie inside the image and write back to the same bytes; a refused one
// leaves the buffer's own block alone.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "dovrane/AlignedMem.h"
#include "driver/FuzzTarget.h"

namespace FuzzAlignedMem {

template <class T>
void ReadAs(const std::uint8_t* data, std::size_t size) {
  CAlignedMem<T> view;
  const T own[3] = {};
  view.salvage(own, 3);
  const T* block = view.data();
  const std::uint64_t used = view.read(data, size);
  if (!used) {
    Fuzz::Check(view.size() == 3 && view.data() == block, "a refused form changed the buffer");
    return;
  }
  Fuzz::Check(used <= size && used == view.flat_len(), "the form read is not the form's length");
  const T* elements = std::as_const(view).data();
  Fuzz::Check(view.size() == 0 || reinterpret_cast<const std::uint8_t*>(elements) == data + 8,
              "the elements do not lie in the image");

  // A copy owns its elements and writes the same flat form back.
  CAlignedMem<T> copy(view);
  std::vector<std::uint8_t> image(copy.flat_len());
  copy.write(image.data());
  Fuzz::Check(std::memcmp(image.data(), data, used) == 0, "the form does not write back to the same bytes");

  // The writable form adopts a copy of the image in place.
  std::vector<std::uint8_t> writable(data, data + size);
  CAlignedMem<T> adopted;
  Fuzz::Check(adopted.read(writable.data(), writable.size()) == used, "the writable form reads otherwise");
  Fuzz::Check(view.unhitch() && view.capacity() == view.size(), "unhitching the view failed");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  ReadAs<unsigned char>(data, size);
  ReadAs<short int>(data, size);
  ReadAs<int>(data, size);
  ReadAs<float>(data, size);
  return 0;
}

const Fuzz::CRegistration registration("alignedmem", FuzzOne);

}  // namespace FuzzAlignedMem
