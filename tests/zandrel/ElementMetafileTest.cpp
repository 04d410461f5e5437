// The metafile element: the placeable layout read byte by byte (refusals,
// the two branches, the extents), loading beside the layout or from the
// project folder, the aspect modes, the placeholder and the page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "ElementFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace elementmetafiletest {

using graphmodtest::CEmfRecords;
using graphmodtest::CMemoryLayoutSeas;
using Bytes = std::vector<std::uint8_t>;

// This fill differs from the white canvas and from the modules' background of 240 240 200, so a
// pixel in this colour can come from nothing but the played metafile.
constexpr COLORREF kDrawn = RGB(200, 30, 30);

// The records of a Windows metafile that fills (0, 0)-(2000, 1000).
Bytes RectangleRecords() {
  HDC dc = CreateMetaFileW(nullptr);
  HBRUSH brush = CreateSolidBrush(kDrawn);
  HGDIOBJ old = SelectObject(dc, brush);
  // Without a pen the brush alone colours the area, so pixels near the edge have the same colour
  // as the middle.
  SelectObject(dc, GetStockObject(NULL_PEN));
  // With the null pen GDI draws the rectangle one unit smaller at the right and the bottom, hence
  // 2001 and 1001 for an area of 2000 by 1000.
  Rectangle(dc, 0, 0, 2001, 1001);
  SelectObject(dc, old);
  HMETAFILE metafile = CloseMetaFile(dc);
  DeleteObject(brush);
  // The first call has no buffer and returns the size; the second fills the vector of that size.
  Bytes bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteMetaFile(metafile);
  return bytes;
}

// The low byte goes first, as metafiles store their numbers: 2000 is 0x07D0 and becomes D0 07. The
// vector must already reach past the written bytes, since nothing here enlarges it.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void PutDword(Bytes& bytes, std::size_t at, std::uint32_t value) {
  PutWord(bytes, at, static_cast<std::uint16_t>(value));
  PutWord(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The 22-byte header: key, handle 0, box (0, 0, right, bottom), 1440 units
// per inch, reserved 0, the checksum of the first ten words; the records
// after it.
Bytes Placeable(std::uint16_t right, std::uint16_t bottom, const Bytes& records) {
  // All bytes start at zero, so the handle, the box's left and top and the reserved field need no
  // writing of their own.
  Bytes bytes(22, 0);
  PutDword(bytes, 0, 0x9AC6CDD7u);
  PutWord(bytes, 10, right);
  PutWord(bytes, 12, bottom);
  PutWord(bytes, 14, 1440);
  std::uint16_t sum = 0;
  // The checksum is the exclusive or of the words at 0 to 18, so every field has to be in place
  // before this loop. For a box of 2000 by 1000 it comes to 0x5689.
  for (std::size_t i = 0; i < 20; i += 2)
    sum ^= static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8);
  PutWord(bytes, 20, sum);
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

// The helper has the name of the system function it uses, which is why the call inside is written
// with a leading ::. An existing file at the path is replaced.
void WriteFile(const std::wstring& path, const Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A failed assertion returns from this helper alone; the calling test goes on without the file.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Reading and converting are two steps. Read looks at the header and yields sizes and an offset
// into the buffer; Convert needs that layout together with the same buffer and gives a metafile
// handle or null. A layout can therefore be valid while its records are still refused, as several
// cases below show.
TEST(PlaceableMetafileTest, TheLayoutOfTheBytes) {
  const Bytes fixture = Placeable(2000, 1000, RectangleRecords());
  // This checks the test's own header writer first: 2000 is 0x07D0 and 1000 is 0x03E8, both with
  // the low byte in front.
  EXPECT_EQ(Bytes(fixture.begin() + 10, fixture.begin() + 14), (Bytes{0xD0, 0x07, 0xE8, 0x03}));
  PlaceableMetafile::Layout layout = PlaceableMetafile::Read(fixture.data(), fixture.size());
  EXPECT_TRUE(layout.valid);
  EXPECT_FALSE(layout.enhanced);
  EXPECT_EQ(layout.width, 2000);
  EXPECT_EQ(layout.height, 1000);
  EXPECT_EQ(layout.recordsOffset, 22u);
  EXPECT_EQ(layout.recordsSize, fixture.size() - 22);
  HENHMETAFILE metafile = PlaceableMetafile::Convert(layout, fixture.data());
  EXPECT_NE(metafile, nullptr);
  DeleteEnhMetaFile(metafile);

  // The enhanced branch: the key, " EMF" at byte 40, the extents from the
  // 32-bit fields at 8 to 20.
  Bytes enhanced(60, 0);
  PutDword(enhanced, 0, 0x9AC6CDD7u);
  // The negative left edge shows that the fields are read as signed: the width is 300 - (-100) =
  // 400, and the height 450 - 50 = 400.
  PutDword(enhanced, 8, static_cast<std::uint32_t>(-100));
  PutDword(enhanced, 12, 50);
  PutDword(enhanced, 16, 300);
  PutDword(enhanced, 20, 450);
  // Written low byte first, this value gives the bytes 20 45 4D 46, the text " EMF".
  PutDword(enhanced, 40, 0x464D4520u);
  layout = PlaceableMetafile::Read(enhanced.data(), enhanced.size());
  EXPECT_TRUE(layout.valid);
  EXPECT_TRUE(layout.enhanced);
  EXPECT_EQ(layout.width, 400);
  EXPECT_EQ(layout.height, 400);
  // In this branch the records are the whole buffer of 60 bytes; the 22 bytes of the placeable
  // header are not taken off.
  EXPECT_EQ(layout.recordsSize, 60u);
  // The system refuses a buffer that does not begin with its header.
  EXPECT_EQ(PlaceableMetafile::Convert(layout, enhanced.data()), nullptr);

  // Records that claim more than the file holds are not handed on: the
  // system would read them past the buffer.
  Bytes claiming = Placeable(2000, 1000, RectangleRecords());
  // The field counts words, so putting the file's byte count into it claims twice as many bytes as
  // the entire file has.
  PutDword(claiming, 22 + 6, static_cast<std::uint32_t>(claiming.size()));  // the header's size in words
  layout = PlaceableMetafile::Read(claiming.data(), claiming.size());
  EXPECT_TRUE(layout.valid);
  EXPECT_EQ(PlaceableMetafile::Convert(layout, claiming.data()), nullptr);
  Bytes longRecord = Placeable(2000, 1000, RectangleRecords());
  // The records open with a header of 18 bytes, so the first record's size lies at 22 + 18. The
  // new value claims 0x10000 words, or 131072 bytes.
  PutDword(longRecord, 22 + 18, 0x10000);  // the first record's size
  layout = PlaceableMetafile::Read(longRecord.data(), longRecord.size());
  EXPECT_EQ(PlaceableMetafile::Convert(layout, longRecord.data()), nullptr);
  // A polygon whose count runs past its record.
  const Bytes polygonHeader = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The header's total size at byte 6 is still 0 here and is filled in once the records have been
  // appended.
  Bytes polygon = polygonHeader;
  // The record is 5 words long and its count says 0x7FFF points. At 4 bytes a point that would
  // need 131068 bytes, but 2 bytes follow the count.
  const Bytes polygonRecord = {5, 0, 0, 0, 0x24, 0x03, 0xFF, 0x7F, 0, 0};
  const Bytes endRecord = {3, 0, 0, 0, 0, 0};
  polygon.insert(polygon.end(), polygonRecord.begin(), polygonRecord.end());
  polygon.insert(polygon.end(), endRecord.begin(), endRecord.end());
  // The total is 18 + 10 + 6 = 34 bytes, or 17 words. With that size correct, the point count is
  // left as the reason for the refusal.
  PutDword(polygon, 6, static_cast<std::uint32_t>(polygon.size() / 2));
  const Bytes polygonFile = Placeable(100, 100, polygon);
  layout = PlaceableMetafile::Read(polygonFile.data(), polygonFile.size());
  EXPECT_EQ(PlaceableMetafile::Convert(layout, polygonFile.data()), nullptr);
  // The count follows the record's size of 4 bytes and its function of 2, so it is at 18 + 6.
  // Nothing else changes between the refused file and the accepted one.
  polygon[18 + 6] = 0;  // a count of 0 fits
  polygon[18 + 7] = 0;
  const Bytes emptyPolygonFile = Placeable(100, 100, polygon);
  layout = PlaceableMetafile::Read(emptyPolygonFile.data(), emptyPolygonFile.size());
  metafile = PlaceableMetafile::Convert(layout, emptyPolygonFile.data());
  EXPECT_NE(metafile, nullptr);
  DeleteEnhMetaFile(metafile);

  // An object number beyond the header's table of objects.
  Bytes select = polygonHeader;
  PutWord(select, 10, 1);  // one object
  // The record selects object 0x4800, which is 18432, while the header announces a table of one.
  // Its own size of 4 words is correct.
  const Bytes selectRecord = {4, 0, 0, 0, 0x2D, 0x01, 0x00, 0x48};
  select.insert(select.end(), selectRecord.begin(), selectRecord.end());
  select.insert(select.end(), endRecord.begin(), endRecord.end());
  PutDword(select, 6, static_cast<std::uint32_t>(select.size() / 2));
  const Bytes selectFile = Placeable(100, 100, select);
  layout = PlaceableMetafile::Read(selectFile.data(), selectFile.size());
  EXPECT_EQ(PlaceableMetafile::Convert(layout, selectFile.data()), nullptr);

  // Refused: too short for the header, or without the key.
  const Bytes ten(fixture.begin(), fixture.begin() + 10);
  EXPECT_FALSE(PlaceableMetafile::Read(ten.data(), ten.size()).valid);
  // One byte short of the full header marks the exact limit; the key at the front is intact.
  const Bytes twentyOne(fixture.begin(), fixture.begin() + 21);
  EXPECT_FALSE(PlaceableMetafile::Read(twentyOne.data(), twentyOne.size()).valid);
  const Bytes plain = RectangleRecords();
  EXPECT_FALSE(PlaceableMetafile::Read(plain.data(), plain.size()).valid);
  // A file with the key that ends before byte 44 has no signature to show.
  Bytes shortOne(fixture.begin(), fixture.begin() + 30);
  // These 30 bytes hold the complete header and 8 bytes of records. They count as a placeable file
  // of the older kind, since the signature would end at byte 44.
  layout = PlaceableMetafile::Read(shortOne.data(), shortOne.size());
  EXPECT_TRUE(layout.valid);
  EXPECT_FALSE(layout.enhanced);
  EXPECT_EQ(layout.recordsSize, 8u);
}

// The layout sea is saved in the test's folder, so a bare file name in a module's key is looked
// for there. Tests write the file first and then add the module, because the file is loaded, or
// refused with a recorded message, by the time AddWmf returns.
class ElementMetafileTest : public elementtest::ElementFileFixture {
protected:

  // At (0.1, 0.1), width by height, with its file name, aspect and ratio.
  CGWmf* AddWmf(const wchar_t* name, float width, float height, const CString& file, int aspect = 1,
                float ratio = 1) {
    CString line;
    line.Format(L"0.1 0.1 %g %g 0", height, width);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle_RGB", L"240 240 200");
    // The key holds the file name, the aspect and the ratio. Aspect 0 leaves the width free, 1
    // takes it from the metafile's box and 2 from the ratio; the name "-" stands for no file.
    line.Format(L"%s %d %g", file.GetString(), aspect, ratio);
    seas.Layout().SetLine(CString(name) + L"_CGWmf", line);
    return top->Add<CGWmf>(L"CGWmf", name);
  }

};

TEST_F(ElementMetafileTest, AutomaticAspectTakesTheHeadersBoxAndPlaysIntoTheUsableArea) {
  WriteFile(folder / L"box.wmf", Placeable(2000, 1000, RectangleRecords()));
  CGWmf* wmf = AddWmf(L"W", 2, 3, L"box.wmf");
  ASSERT_NE(wmf, nullptr);
  EXPECT_EQ(wmf->ModuleName(), L"CGWmf");
  EXPECT_EQ(wmf->SupportedDataSource(), 0x40u);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  ASSERT_TRUE(wmf->Loaded());
  EXPECT_EQ(wmf->MetafileWidth(), 2000);
  EXPECT_EQ(wmf->MetafileHeight(), 1000);

  DibCanvas canvas(700, 340);
  top->OnDraw(&canvas.dc);  // adapts the width and draws nothing
  // The module was added with width 2. Its height of 3 times 2000 / 1000 gives 6.
  EXPECT_FLOAT_EQ(wmf->Width(), 6);
  EXPECT_EQ(canvas.CountOther(0, 0, 700, 340, RGB(255, 255, 255)), 0);
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(wmf->Width(), 6);
  // The module starts at 10 and is now 600 by 300, so it ends at (610, 310). The first three
  // points lie inside that area, the last two outside it.
  EXPECT_EQ(canvas.Pixel(20, 20), kDrawn);
  EXPECT_EQ(canvas.Pixel(300, 150), kDrawn);
  EXPECT_EQ(canvas.Pixel(600, 300), kDrawn);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(650, 330), RGB(255, 255, 255));
}

TEST_F(ElementMetafileTest, FixedRatioAndTheTenthThatStays) {
  WriteFile(folder / L"box.wmf", Placeable(2000, 1000, RectangleRecords()));
  CGWmf* wmf = AddWmf(L"W", 2, 4, L"box.wmf", 2, 1.5f);
  DibCanvas canvas(100, 100);
  top->OnDraw(&canvas.dc);
  // The fixed ratio counts and the file's box does not: 4 times 1.5 is 6, where the box would give
  // 8.
  EXPECT_FLOAT_EQ(wmf->Width(), 6);
  // The width is 0.08 off the 6 that the ratio asks for. A difference this small is left alone, so
  // the module keeps 6.08.
  wmf->SetSize(6.08f, 4, false);
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(wmf->Width(), 6.08f);
  // Free: the width is the user's.
  wmf->SetAspect(0, 1.5f);
  wmf->SetSize(1, 4, false);
  top->OnDraw(&canvas.dc);
  EXPECT_FLOAT_EQ(wmf->Width(), 1);
}

TEST_F(ElementMetafileTest, FilesOfOtherKindsAreRefusedAndMarked) {
  // This is a proper enhanced metafile, but it begins with its own header and not with the
  // placeable key, so the element is expected to refuse it.
  HDC enhancedDc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(enhancedDc, 0, 0, 10, 10);
  HENHMETAFILE enhanced = CloseEnhMetaFile(enhancedDc);
  Bytes emf(GetEnhMetaFileBits(enhanced, 0, nullptr));
  GetEnhMetaFileBits(enhanced, static_cast<UINT>(emf.size()), emf.data());
  DeleteEnhMetaFile(enhanced);
  const Bytes placeable = Placeable(2000, 1000, RectangleRecords());
  const struct {
    const wchar_t* file;
    Bytes bytes;
  } cases[] = {
      {L"plain.wmf", RectangleRecords()},
      {L"enhanced.emf", emf},
      {L"ten.wmf", Bytes(placeable.begin(), placeable.begin() + 10)},
  };
  int n = 0;
  for (const auto& c : cases) {
    WriteFile(folder / c.file, c.bytes);
    // Switching suppression on again has to start an empty record, as each round expects exactly
    // one box.
    AfxSetMessageBoxSuppressed(true);
    CString name;
    name.Format(L"W%d", ++n);
    CGWmf* wmf = AddWmf(name, 2, 3, c.file);
    EXPECT_FALSE(wmf->Loaded()) << c.file;
    // The refused name gets a "$" in front, and that mark is what the last part of this test
    // relies on.
    EXPECT_EQ(wmf->FileName(), CString(L"$") + c.file);
    const auto boxes = AfxGetMessageBoxRecord();
    ASSERT_EQ(boxes.size(), 1u) << c.file;
    EXPECT_EQ(boxes[0].text, CString((folder / c.file).c_str()) + L"\ndoes not contain valid Metafile data.");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  }
  // A marked name is not tried again.
  AfxSetMessageBoxSuppressed(true);
  CGWmf* again = AddWmf(L"A", 2, 3, L"$plain.wmf");
  EXPECT_FALSE(again->Loaded());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

TEST_F(ElementMetafileTest, AMissingFileIsLookedForInTheProjectFolder) {
  testsupport::TempFolder project;
  WriteFile(project / L"logo.wmf", Placeable(2000, 1000, RectangleRecords()));
  // The project folder is taken from the messages sea, which is not part of this fixture. The key
  // is deleted again below so that the next file, and later tests, are not looked for in this
  // temporary folder.
  CSeaBase::MessagesSea()->LookupSetString(L"LumetraProjectPath", project.Path().c_str(), 0);
  CGWmf* wmf = AddWmf(L"W", 2, 3, L"logo.wmf");
  EXPECT_TRUE(wmf->Loaded());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  CSeaBase::MessagesSea()->Delete(L"LumetraProjectPath");

  // Nowhere: the opening error with the page's name.
  CGWmf* missing = AddWmf(L"M", 2, 3, L"nowhere.wmf");
  EXPECT_FALSE(missing->Loaded());
  EXPECT_EQ(missing->FileName(), L"$nowhere.wmf");
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  // The message names the path beside the layout, the first place where the file is looked for.
  EXPECT_EQ(boxes[0].text, CString(L"Error when opening file '") + (folder / L"nowhere.wmf").c_str() +
                               L"'\nLayout page: P");
}

TEST_F(ElementMetafileTest, WithoutAFileACrossedBox) {
  CGWmf* wmf = AddWmf(L"W", 1, 1, L"-");
  EXPECT_FALSE(wmf->Loaded());
  // On a white background in black.
  seas.Layout().SetLine(L"W_CGRectangle_RGB", L"255 255 255");
  wmf->LoadSettings(&seas.Layout());
  // The canvas is green so that the white inside the box is seen to be painted by the module and
  // not left over.
  DibCanvas canvas(120, 120, RGB(0, 255, 0));
  top->OnDraw(&canvas.dc);
  // The box runs from 10 to 110 both ways, so the diagonals cross at (60, 60). At x 40 they pass y
  // 40 and y 80, which leaves (40, 60) free of lines.
  EXPECT_EQ(canvas.Pixel(60, 60), RGB(0, 0, 0));    // the diagonals cross
  EXPECT_EQ(canvas.Pixel(10, 60), RGB(0, 0, 0));    // left edge
  EXPECT_EQ(canvas.Pixel(40, 60), RGB(255, 255, 255));
  // Else in the background colour.
  wmf->SetColor(RGB(10, 20, 30));
  CClientDC reference(top->PageWindow());
  CMetaFileDC metafileDc;
  ASSERT_TRUE(metafileDc.CreateEnhanced(&reference, nullptr, nullptr, nullptr));
  top->OnDraw(&metafileDc);
  HENHMETAFILE metafile = metafileDc.CloseEnhanced();
  const CEmfRecords records(metafile);
  DeleteEnhMetaFile(metafile);
  bool found = false;
  for (const CEmfRecords::Pen& pen : records.Pens()) {
    // The style together with width 1 picks the placeholder's pen from the others the page may
    // record.
    if ((pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME && pen.width == 1) {
      found = true;
      EXPECT_EQ(pen.colour, RGB(10, 20, 30));
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(ElementMetafileTest, ThePageChoosesAFileAndTheAspect) {
  WriteFile(folder / L"box.wmf", Placeable(2000, 1000, RectangleRecords()));
  CGWmf* wmf = AddWmf(L"W", 2, 3, L"-");
  CGWmfPP* page = wmf->MetafilePage();
  OpenPage(wmf, page, L"zandrel-metafile-page.png");
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_WMF_AUTOMATIC), 1u);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), IDC_WMF_RATIO)));

  // The full path comes back relative to the layout, and the file loads.
  page->SetDlgItemText(IDC_WMF_FILE, (folder / L"box.wmf").c_str());
  page->CheckRadioButton(IDC_WMF_FREE, IDC_WMF_FIXED, IDC_WMF_FIXED);
  // Checking a radio button from code sends no click. The message is sent by hand so that the
  // page's handler runs and enables the ratio field.
  page->SendMessageW(WM_COMMAND, MAKEWPARAM(IDC_WMF_FIXED, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(page->GetSafeHwnd(), IDC_WMF_FIXED)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), IDC_WMF_RATIO)));
  page->SetDlgItemText(IDC_WMF_RATIO, L"2");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(wmf->FileName(), L"box.wmf");
  EXPECT_TRUE(wmf->Loaded());
  EXPECT_EQ(wmf->Aspect(), 2);
  EXPECT_FLOAT_EQ(wmf->Ratio(), 2);
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"W_CGWmf"), L"W_CGWmf:\tbox.wmf 2 2.000000 ");
}

}  // namespace elementmetafiletest
