// The file-open dialog in which a decoder description for CAN messages is
// chosen; a window of the decoder framework, so it lives with the controls.
#include "undrava/CanMessageDecoder.h"

#include <framework/framework.h>

#include <clocale>

#include <dovrane/LibMgr.h>

#include "resource.h"
#include "undrava/LibraryTexts.h"
#include "undrava/UndravaModule.h"

bool CCanMessageDecoderBase::AskForDecoderXmlFile(CString& path) {
  const CLibMgr texts(UndravaDLL.hModule);
  const CString title = LibraryTexts::Load(texts, IDS_CAN_DECODER_FILE_TITLE);
  const CString filter = LibraryTexts::Load(texts, IDS_CAN_DECODER_FILE_FILTER);
  CFileDialog dialog(TRUE, L"*.xml", L"*.xml", OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_EXPLORER | OFN_NOCHANGEDIR,
                     filter);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = L"C:\\Korvan\\Measurement\\Dessoly";
  const INT_PTR answer = dialog.DoModal();
  // Dialogs of the shell may leave the C run time in the user's number format.
  std::setlocale(LC_NUMERIC, "C");
  if (answer != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}
