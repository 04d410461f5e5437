// A sea's bytes read as the error-code collector reads its file: the
// "ErrorCategories" list and the entries named by one decimal number. Every
// code comes from an entry whose identifier is that number, and no text
// passes its 999 characters.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ScratchStream.h"
#include "wessamir/errors/ErrorCodeSea.h"

namespace FuzzErrorCodeSea {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static CResourceSea sea(4001);
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  for (const ErrorCodeSea::CCategoryLine& category : ErrorCodeSea::ReadCollectorCategories(sea))
    Fuzz::Check(category.name.GetLength() < static_cast<int>(ErrorCodeSea::kCollectorFieldLength),
                "a group name passes 999 characters");
  const std::vector<ErrorCodeSea::CCollectorCode> codes = ErrorCodeSea::ReadCollectorCodes(sea);
  for (const ErrorCodeSea::CCollectorCode& code : codes) {
    Fuzz::Check(code.text.GetLength() < static_cast<int>(ErrorCodeSea::kCollectorFieldLength),
                "a code text passes 999 characters");
    CString identifier;
    identifier.Format(L"%d", code.code);
    int again = 0;
    Fuzz::Check(ErrorCodeSea::IdentifierCode(identifier, again) && again == code.code,
                "a code does not read back from its own number");
  }
  Fuzz::Check(codes.size() <= size, "more codes than bytes");
  return 0;
}

const Fuzz::CRegistration registration("errorcodesea", FuzzOne,
                                       {"ErrorCategories: {", "}", "\"", "\t", "\n", ":", "-1", "12", "12a",
                                        "2147483648", "+"});

}  // namespace FuzzErrorCodeSea
