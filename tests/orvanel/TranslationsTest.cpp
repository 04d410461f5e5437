/*
 * Applies the translations test macro from the support header to orvanel.dll.
 */
#include <gtest/gtest.h>

#include "../support/Translations.h"

LUMETRA_TRANSLATIONS_TEST(L"orvanel.dll")
