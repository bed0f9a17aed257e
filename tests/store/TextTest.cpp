// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Text.h"

#include "store/StoreError.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A translation of a few texts, as the windows' translator gives them.
std::string inGerman(const char *context, const char *source)
{
    static const std::map<std::string, std::string> german{
        {"The phone book %1 is read-only.", "Das Telefonbuch %1 ist schreibgeschützt."},
        {"Rename %2 to %1.", "Benennen Sie %2 in %1 um."},
        {"Please try again.", "Bitte versuchen Sie es erneut."},
    };
    EXPECT_STREQ(context, "Test");
    const auto found = german.find(source);
    return found == german.end() ? source : found->second;
}

} // namespace

TEST(TextTest, ArgumentsGoWhereTheWordingPutsThemAndSentencesFollowInOrder)
{
    Text told = text("Test", "The phone book %1 is read-only.").arg("\"C:\\Phone.mdb\"");
    told += text("Test", "Please try again.");
    EXPECT_EQ(told.english(), "The phone book \"C:\\Phone.mdb\" is read-only. Please try again.");
    EXPECT_EQ(told.render(inGerman),
              "Das Telefonbuch \"C:\\Phone.mdb\" ist schreibgeschützt. Bitte versuchen Sie es erneut.");
    // A line of its own follows a line break.
    told.addLine(text("Test", "Please try again."));
    EXPECT_EQ(told.render(inGerman), "Das Telefonbuch \"C:\\Phone.mdb\" ist schreibgeschützt. Bitte versuchen Sie es "
                                     "erneut.\nBitte versuchen Sie es erneut.");

    // A translation may put the arguments in another order.
    const Text rename = text("Test", "Rename %2 to %1.").arg("new").arg("old");
    EXPECT_EQ(rename.english(), "Rename old to new.");
    EXPECT_EQ(rename.render(inGerman), "Benennen Sie old in new um.");
}

TEST(TextTest, AnArgumentIsShownAsItIsWhateverItHolds)
{
    // A file named "%2" or "%1" is not taken for a place of the wording.
    const Text told = text("Test", "Rename %2 to %1.").arg("%2.mdb").arg("100%1");
    EXPECT_EQ(told.english(), "Rename 100%1 to %2.mdb.");
    // Nor is a translated argument, nor a wording's own % without a number.
    const Text nested = text("Test", "%1 (100%)").arg(text("Test", "The phone book %1 is read-only.").arg("%1"));
    EXPECT_EQ(nested.render(inGerman), "Das Telefonbuch %1 ist schreibgeschützt. (100%)");
}

// A reason the system has no words for, as Windows has for some of its codes,
// is told by its number, in words of the program's own.
TEST(TextTest, ASystemReasonWithoutWordsIsToldByItsNumber)
{
    class Wordless final : public std::error_category
    {
    public:
        const char *name() const noexcept override { return "wordless"; }
        std::string message(int) const override { return {}; }
    };
    const Wordless wordless;
    EXPECT_EQ(systemReason(std::error_code(1234, wordless)).english(), "system error 1234");
    EXPECT_EQ(systemReason(std::make_error_code(std::errc::no_such_file_or_directory)).english(),
              std::make_error_code(std::errc::no_such_file_or_directory).message());
}
