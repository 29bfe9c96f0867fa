/*
 * Pins the product name, the version text and the about text that joins them with the logo
 * sentence.
 */
#include <gtest/gtest.h>

#include "editor/look/ProductTexts.h"

using namespace zb;

TEST (ProductTexts, AboutTextIsNameVersionAndTheLogoSentence)
{
    EXPECT_EQ (displayName, "Tolvane");
    EXPECT_EQ (versionText, "2.0.1");
    EXPECT_EQ (aboutText, "Tolvane 2.0.1\n\nClick the Harrowend logo for additional information.");
}
