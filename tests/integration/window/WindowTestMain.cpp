#include <iostream>

#include <malloc.h>

#include <gtest/gtest.h>

#include "tools/vsthost/XSession.h"

// The host's X set-up comes before the first plug-in loads, since the
// plug-in's framework opens its X connection then. Without a display there is
// nothing to test: the run counts as skipped (77).
int main (int argc, char** argv)
{
    // A fixed threshold: blocks of 128 kB and more (an editor-sized image) always
    // come from and go back to the system, so the memory the tests measure is
    // what is still held, not what malloc's moving threshold kept.
    mallopt (M_MMAP_THRESHOLD, 128 * 1024);
    testing::InitGoogleTest (&argc, argv);
    std::string error;

    if (! zb::XSession::prepare (error))
    {
        std::cout << "SKIPPED: " << error << "\n";
        return 77;
    }

    return RUN_ALL_TESTS();
}
