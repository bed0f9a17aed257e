// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion on a full disk: it says so, and the original stays as it
// was, with nothing beside it. A tmpfs of the test's own stands for the disk.

#include "access_import/JetImport.h"
#include "store/StoreError.h"

#include "FaultHelpers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(JetImportDisk, AFullDiskIsToldAndLeavesTheOriginal)
{
    if (jetFixtures().empty())
        GTEST_SKIP() << "the legacy Jet fixtures are absent";
    // The reader is found before the test takes mounts of its own: in a
    // chroot the kernel then names the running program by its path outside.
    const JetImportOptions options;
    ScratchDir dir;
    SmallDisk disk(dir.file("disk"), 256 * 1024);
    if (!disk.skipReason().empty())
        GTEST_SKIP() << "Not checked, no small disk to fill: " << disk.skipReason();
    const fs::path book = dir.file("disk") / "Phone.mdb";
    const std::string original = fileBytes(jetFixtures() / "phone-jet4-2000.mdb");
    std::ofstream(book, std::ios::binary) << original;
    const fs::path filler = disk.fill();

    try {
        convertJetPhoneBook(book, options);
        ADD_FAILURE() << "converted on a full disk";
    } catch (const StoreError &error) {
        EXPECT_EQ(std::string(error.what()), "There is no room left on the disk to bring the phone book \""
                                                 + book.string()
                                                 + "\" over from the old Access format. Make room and start Orlavin "
                                                   "again. It was left as it is.");
    }

    EXPECT_EQ(fileBytes(book), original);
    fs::remove(filler);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("disk")), fs::directory_iterator()), 1);
}
