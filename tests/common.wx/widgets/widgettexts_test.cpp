/*
 * Checks the widgets' built-in texts, their lookup and translation, and the pieces from which file
 * dialog wildcards are joined.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/textvalidator.h"
#include "common.wx/widgets/widgettexts.h"

namespace
{
TEST(WidgetTexts, TheTextsReadAsTheirDefaultsAndAreRegisteredByIdentity)
{
    struct Row
    {
        const char* domain;
        const char* key;
        const char* text;
    };
    for (const Row& row : {Row{"ConnectionToolTip", "no device", "No device"},
                           Row{"ConnectionToolTip", "disconnected", "Device disconnected"},
                           Row{"ConnectionToolTip", "connected", "Device connected"},
                           Row{"ConnectionToolTip", "active", "Device connected (active)"}})
    {
        // The lookup needs group, domain and key together. The assertion stops the test before a
        // null result would be dereferenced below.
        kqx::ResText* text = kqx::ResText::Find("Status", row.domain, row.key);
        ASSERT_NE(nullptr, text) << row.key;
        EXPECT_EQ(wxString(row.text), text->GetText());
    }
    EXPECT_EQ("Device disconnected", kqx::GetDisconnectedText());
    // The text object is shared by the whole program, so the translation is taken back before the
    // test ends; otherwise later users in this process would still read "Getrennt".
    kqx::WidgetText::ConnectionDisconnected.SetTranslation("Getrennt");
    EXPECT_EQ("Getrennt", kqx::GetDisconnectedText());
    kqx::WidgetText::ConnectionDisconnected.SetTranslation(wxString());
    // A code without a text of its own is reported by its number.
    EXPECT_EQ("Unknown error # 7!", kqx::TextValidator::GetResultText(7));
}

TEST(WidgetTexts, TheWildcardPiecesMakeAnEntry)
{
    using namespace kqx::WidgetText;
    // Starting from a wxString makes each + join strings. The result is "*.csv;*.txt", used twice
    // below: once for display in the brackets and once as the filter after the bar.
    const wxString patterns = wxString(WildcardPatternPrefix) + "csv" + WildcardPatternSeparator +
                              WildcardPatternPrefix + "txt";
    const wxString entry = wxString("Tables") + WildcardListOpen + patterns + WildcardListClose +
                           WildcardDescriptionSeparator + patterns;
    EXPECT_EQ("Tables (*.csv;*.txt)|*.csv;*.txt", entry);
    EXPECT_EQ("|", wxString(WildcardEntrySeparator));
    EXPECT_EQ(wxString(wxUniChar(0x202F)), wxString(NarrowNoBreakSpace));
    EXPECT_EQ("scaling factor", wxString(ScalingFactorKey));
}
}
