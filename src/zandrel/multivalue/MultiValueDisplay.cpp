/*
 * Holds the data and settings of a bar display and everything around its drawing: the keys in the
 * resource sea, commands, wheel and arrow keys, and the HTML export. A caller takes a slot from
 * RegisterSource, fills it through the setters with that number, and then invalidates the display.
 * Changes to the range pass to the property page and, as a command, to attached scalings. The
 * number of sources in use is counted while a drawing is prepared, so it describes the last
 * drawing and not the latest registration.
 */
#include "zandrel/multivalue/MultiValueDisplay.h"

#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>

#include "fannulo/ResourceSea.h"
#include "fannulo/SeaLookup.h"
#include "zandrel/CommandNames.h"
#include "zandrel/multivalue/MultiValuePages.h"

IMPLEMENT_DYNCREATE(CGMultiValueDisplay, CGFrame)

namespace {

const wchar_t kMvUpdateAttachedScalings[] = L"UpdateAttachedScalings";

}  // namespace

// The font is a size in points: "Arial", 10 points, ClearType.
CGMultiValueDisplay::CGMultiValueDisplay() {
  m_font.lfHeight = -10;
  m_font.lfWeight = FW_NORMAL;
  m_font.lfQuality = 5;
  lstrcpynW(m_font.lfFaceName, L"Arial", LF_FACESIZE);
  for (int& index : m_drawList)
    index = -1;
  // The display owns both pages. They exist from here on, but get their connection to the display
  // in Create.
  m_page = new CGMultiValuePP;
  m_page2 = new CGMultiValuePP2;
}

CGMultiValueDisplay::~CGMultiValueDisplay() {
  // The pages are taken out of the frame before they are deleted, so that it keeps no pointer to a
  // deleted page.
  RemovePropPage(m_page);
  RemovePropPage(m_page2);
  delete m_page;
  delete m_page2;
}

void CGMultiValueDisplay::Create(const CString& instanceName, CModule* parent) {
  CGFrame::Create(instanceName, parent);
  EnableTransparent(1);
  // The base Create runs first because the keys built here begin with InstanceName().
  LookupParams(1);
  m_page->Connect(this);
  m_page2->Connect(this);
  AddPropPageFront(m_page2);
  AddPropPageFront(m_page);
}

void CGMultiValueDisplay::SetDialogData() {
  CGFrame::SetDialogData();
  m_page->RefreshFromDisplay();
  m_page2->RefreshFromDisplay();
}

void CGMultiValueDisplay::RefreshDisplayPage() { m_page->RefreshFromDisplay(); }

// Copies values and nothing more: redrawing and telling attached scalings are left to the caller.
// The area shares, bar thickness and text alignments are not taken from this page.
void CGMultiValueDisplay::TakeDisplayPage(const CGMultiValuePP& page) {
  m_font = page.m_font;
  m_arrangement = page.m_arrangement;
  m_scalingMode = page.m_scalingMode;
  m_factor = page.m_factor;
  m_rangeMin = page.m_rangeMin;
  m_rangeMax = page.m_rangeMax;
  m_showBars = page.m_showBars;
  m_showValues = page.m_showValues;
  m_showLimits = page.m_showLimits;
  m_showNames = page.m_showNames;
  m_separatorLine = page.m_separatorLine;
  m_gridLines = page.m_gridLines;
  m_numberFormat = page.m_numberFormat;
  m_precision = page.m_precision;
  m_minNumBars = page.m_minNumBars;
}

CString CGMultiValueDisplay::ModuleName() { return L"CGMultiValueDisplay"; }

unsigned int CGMultiValueDisplay::SupportedDataSource() { return kMultiValueSource; }

void CGMultiValueDisplay::Save() {
  CGFrame::Save();
  LookupParams(2);
}

void CGMultiValueDisplay::RemoveParams() {
  CGFrame::RemoveParams();
  LookupParams(7);
}

void CGMultiValueDisplay::LoadSettings(CResourceSea* sea) {
  LookupParams(1);
  CGFrame::LoadSettings(sea);
}

// Mode 7 deletes the keys; 1 and 3 also read the colour table.
void CGMultiValueDisplay::LookupParams(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString name = InstanceName();
  const CString fontPrefix = name + L"_CGMultiValue_Font";
  const CString style = name + L"_CGMultiValue_Stil";
  const CString elements = name + L"_CGMultiValue_Elemente";
  const CString shares = name + L"_CGMultiValue_Aufteilung";
  const CString format = name + L"_CGMultiValue_Zahlenformat";
  const CString alignment = name + L"_CGMultiValue_Textausrichtung";
  if (mode == 7) {
    for (const CString* key : {&style, &elements, &shares, &format, &alignment})
      sea->Delete(*key);
    RemoveFontParams(fontPrefix);
    return;
  }
  LookupFontParams(mode, m_font, fontPrefix);
  const auto how = static_cast<lookup::mode>(mode);
  // Several values share one key, and the last argument tells them apart. Renumbering them would
  // make existing layouts load into the wrong members, which is why m_showLimits stays at 6
  // although it belongs beside m_showValues.
  sea->LookupInt(how, style, m_arrangement, 0);
  sea->LookupInt(how, style, m_scalingMode, 1);
  sea->LookupFloat(how, style, m_factor, 2);
  sea->LookupFloat(how, style, m_rangeMin, 3);
  sea->LookupFloat(how, style, m_rangeMax, 4);
  sea->LookupInt(how, elements, m_showBars, 0);
  sea->LookupInt(how, elements, m_showValues, 1);
  sea->LookupInt(how, elements, m_showNames, 2);
  sea->LookupInt(how, elements, m_separatorLine, 3);
  sea->LookupInt(how, elements, m_gridLines, 4);
  sea->LookupInt(how, elements, m_minNumBars, 5);
  sea->LookupInt(how, elements, m_showLimits, 6);
  sea->LookupInt(how, shares, m_barAreaShare, 0);
  sea->LookupInt(how, shares, m_nameShare, 1);
  sea->LookupInt(how, shares, m_barThickness, 2);
  sea->LookupInt(how, format, m_numberFormat, 0);
  sea->LookupInt(how, format, m_precision, 1);
  sea->LookupInt(how, alignment, m_namesAlignment, 0);
  sea->LookupInt(how, alignment, m_valuesAlignment, 1);
  if (mode == 1 || mode == 3) {
    int widths[64] = {};
    UINT count = 0;
    LookupColorTable(m_colours, widths, count);
    // The count is capped at the size of m_colours, since TableColour checks an index against this
    // count alone.
    m_colourCount = count > 64 ? 64 : count;
  }
}

// ---------------------------------------------------------------------------
// Sources

void CGMultiValueDisplay::Clear(Source& source) {
  source.inUse = 0;
  source.value = source.second = source.third = 0;
  source.boxLow = source.boxHigh = 0;
  source.colour1 = source.colour2 = source.colour3 = 0;
  source.kinds = 0;
}

// Takes the lowest free slot: with 1 and 3 in use the result is 2. Names are not compared, so
// registering a name twice gives two slots. The result is 0 when all slots are taken; the setters
// ignore that number, but ResetContent(0) clears every source.
int CGMultiValueDisplay::RegisterSource(const CString& name) {
  for (int i = 0; i < kSlots; ++i) {
    Source& source = m_sources[i];
    if (source.inUse)
      continue;
    Clear(source);
    source.inUse = 1;
    source.name = name;
    return i + 1;
  }
  return 0;
}

// The name stays but is no longer shown.
void CGMultiValueDisplay::CancelSource(int slot) {
  if (Valid(slot))
    Clear(m_sources[slot - 1]);
}

// Zero and negative numbers mean all sources here, unlike in the other slot methods. Clearing also
// ends the registration, so a source has to be registered again before it is drawn.
void CGMultiValueDisplay::ResetContent(int slot) {
  if (slot <= 0) {
    for (Source& source : m_sources)
      Clear(source);
  } else if (slot <= kSlots) {
    Clear(m_sources[slot - 1]);
  }
}

void CGMultiValueDisplay::SetName(int slot, const CString& name) {
  if (Valid(slot))
    m_sources[slot - 1].name = name;
}

// The value is stored even if the slot is not in use, but it is not drawn then, and a later
// RegisterSource clears it.
void CGMultiValueDisplay::SetValue(int slot, float value) {
  if (Valid(slot))
    m_sources[slot - 1].value = value;
}

void CGMultiValueDisplay::Set2ndValue(int slot, float value, int kind) {
  if (!Valid(slot))
    return;
  Source& source = m_sources[slot - 1];
  source.second = value;
  // Replaces bits 0-2 and keeps the third value's bits: 9 (marker and deviation) with kind 2
  // becomes 8 | 2 = 10. The kind must fit in those three bits, or it would change the third
  // value's kind.
  source.kinds = (source.kinds & ~7u) | static_cast<unsigned>(kind);
}

void CGMultiValueDisplay::Set3rdValue(int slot, float value, int kind) {
  if (!Valid(slot))
    return;
  Source& source = m_sources[slot - 1];
  source.third = value;
  // The kind arrives already in its place in bits 3-5: the marker is 8, not 1. A 1 would alter the
  // kind of the second value.
  source.kinds = (source.kinds & ~0x38u) | static_cast<unsigned>(kind);
}

// The box's middle is the value itself (SetValue).
void CGMultiValueDisplay::SetBoxplot(int slot, float halfHeight, float low, float high) {
  if (!Valid(slot))
    return;
  Source& source = m_sources[slot - 1];
  source.second = halfHeight;
  source.boxLow = low;
  source.boxHigh = high;
  // Clearing bit 1 is enough, because 5 sets bits 0 and 2. From 11 (marker and bar part) comes 9 |
  // 5 = 13, marker and box plot.
  source.kinds = (source.kinds & ~2u) | 5u;
}

COLORREF CGMultiValueDisplay::TableColour(unsigned index) const {
  return index < m_colourCount ? m_colours[index] : 0;
}

// Sets the second colour as well, so a different one must be given with SetColour2 after this
// call.
void CGMultiValueDisplay::SetColour(int slot, unsigned index) {
  if (!Valid(slot))
    return;
  m_sources[slot - 1].colour1 = TableColour(index);
  m_sources[slot - 1].colour2 = TableColour(index);
}

void CGMultiValueDisplay::SetColour2(int slot, unsigned index) {
  if (Valid(slot))
    m_sources[slot - 1].colour2 = TableColour(index);
}

void CGMultiValueDisplay::SetColour3(int slot, unsigned index) {
  if (Valid(slot))
    m_sources[slot - 1].colour3 = TableColour(index);
}

// Mode 1 takes its factor from b and ignores a; mode 2 takes a and b as the range. With factor
// 0.01 a value of 100 fills the bar area. Any other number leaves the scaling unchanged, though
// the page and attached scalings are still told.
void CGMultiValueDisplay::SetScaling(int mode, float a, float b) {
  if (mode == 0) {
    m_scalingMode = 0;
  } else if (mode == 1) {
    m_scalingMode = 1;
    m_factor = b;
  } else if (mode == 2) {
    m_scalingMode = 2;
    m_rangeMin = a;
    m_rangeMax = b;
  }
  RefreshDisplayPage();
  SendUpdateAttachedScalings();
}

void CGMultiValueDisplay::SetMinNumBars(int n) {
  if (n >= 0)
    m_minNumBars = n;
  RefreshDisplayPage();
}

// Grids attached to this display follow its range.
void CGMultiValueDisplay::SendUpdateAttachedScalings() {
  CGraphMod* page = TopGraphModule();
  // Without a separate page at the top there is nobody to pass the command on.
  if (!page || page == this)
    return;
  CGraphModCommand command(kMvUpdateAttachedScalings);
  page->ProcessGMCommand(&command, InstanceName());
}

// ---------------------------------------------------------------------------
// Commands, wheel and keys

long CGMultiValueDisplay::ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) {
  if (!command)
    return 0;
  if (command->Is(L"TafelWischen")) {
    ResetContent(0);
    // The base class still gets the command after the sources are cleared.
    return CGFrame::ProcessGMCommand(command, sender);
  }
  if (command->Is(GraphModCommands::GetYScale)) {
    // Answers with the lower end, the upper end and a step of a tenth of the span: 0, 100 and 10
    // for the initial range.
    command->Values[0] = m_rangeMin;
    command->Values[1] = m_rangeMax;
    command->Values[2] = (m_rangeMax - m_rangeMin) / 10.0f;
    return 1;
  }
  return CGFrame::ProcessGMCommand(command, sender);
}

void CGMultiValueDisplay::RangeChanged() {
  RefreshDisplayPage();
  Invalidate(1);
  SendUpdateAttachedScalings();
}

// Ctrl zooms by a fifth of the range at each end; otherwise the range moves
// by a tenth.
int CGMultiValueDisplay::OnMouseWheel(UINT flags, short delta, CPoint) {
  // From 0 to 100, Ctrl and wheel up give 20 to 80. Wheel down then takes a fifth of the new span,
  // 12, and gives 8 to 92, so the two steps do not cancel out. In mode 0 the next drawing with
  // sources sets the range from the values again.
  const float span = m_rangeMax - m_rangeMin;
  if (flags & MK_CONTROL) {
    const float d = delta > 0 ? span * 0.2f : span * -0.2f;
    m_rangeMin += d;
    m_rangeMax -= d;
  } else {
    const float d = delta > 0 ? span * 0.1f : span * -0.1f;
    m_rangeMin += d;
    m_rangeMax += d;
  }
  RangeChanged();
  return 1;
}

bool CGMultiValueDisplay::OnArrowKey(UINT key, UINT) {
  const float span = m_rangeMax - m_rangeMin;
  switch (key) {
    case VK_HOME:
      // Moves the range to start at zero with its span kept: 20 to 80 becomes 0 to 60. The maximum
      // must change first, while the old minimum is still there.
      m_rangeMax -= m_rangeMin;
      m_rangeMin = 0;
      break;
    case VK_UP:
      m_rangeMin += span * 0.1f;
      m_rangeMax += span * 0.1f;
      break;
    case VK_DOWN:
      m_rangeMin -= span * 0.1f;
      m_rangeMax -= span * 0.1f;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // These keys count as handled although the range stays the same.
      break;
    default:
      return false;
  }
  RangeChanged();
  return true;
}

// The count comes from ZeichnenVorbereiten, so the export becomes available after a drawing with
// at least one source.
bool CGMultiValueDisplay::ExportDatenAlsHtmlVerfuegbar() { return m_countInUse > 0; }

// ---------------------------------------------------------------------------
// HTML export

bool CGMultiValueDisplay::ExportDatenAlsHtmlAusfuehren() {
  if (m_countInUse <= 0)
    return false;
  CString path;
  if (!CExcelFileHelper::AskForHtmlFilename(path, UserIfName() + L".htm"))
    return false;
  return ExportHtmlTo(path);
}

// Written in full or not at all; the result is the file's closing.
bool CGMultiValueDisplay::ExportHtmlTo(const CString& path) {
  // Declared before the helper that is built on it, so that the helper is destroyed first.
  FileIO::CAtomicTextFile file;
  CExcelFileHelper excel(file);
  if (!excel.CreateExcelFile(path, UserIfName()))
    return false;
  excel.WriteTableStart();
  CString row;
  for (const Source& source : m_sources) {
    if (!source.inUse)
      continue;
    // Colour 0 stands for no colour here, so a black source gets a plain row.
    if (source.colour1 != 0)
      row.Format(L"<tr bgcolor=\"%s\">", excel.HexColorCode(source.colour1));
    else
      row = L"<tr>";
    excel.WriteLine(row);
    excel.WriteTableCell(source.name, L"width=\"200\"");
    excel.WriteTableCell(source.value);
    // The blank cell keeps the number of columns equal in rows without a second value.
    if ((source.kinds & 7u) != 0)
      excel.WriteTableCell(source.second);
    else
      excel.WriteTableCell(L" ");
    excel.WriteLine(L"</tr>");
  }
  excel.WriteTableEnd();
  return excel.CloseExcelFile();
}
