/*
 * Pins down the labels, help strings and accelerators given for the toolkit's stock ids. The label
 * cases are a table of id, flags and expected text; the others ask about single ids or count over
 * the whole id range. Ids without a label raise an assertion, which QuietAsserts catches so that
 * its message can be compared.
 */
#include <gtest/gtest.h>

#include "common.wx/widgets/stockitem.h"
#include "common.wx/text/kqxstandardtexts.h"

namespace
{
// Ids without a label assert, as the toolkit's own functions do.
class QuietAsserts
{
public:
    // The handler is a plain function pointer, so the lambda can capture nothing and leaves its
    // message in the static string of Asserted(). The earlier handler is kept and put back at the
    // end.
    QuietAsserts() : m_previous(wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&,
                                                      const wxString& message) { Asserted() = message; })) {}
    ~QuietAsserts() { wxSetAssertHandler(m_previous); }
    static wxString& Asserted()
    {
        static wxString message;
        return message;
    }

private:
    wxAssertHandler_t m_previous;
};
}

TEST(StockItem, Labels)
{
    // Some rows show where a flag has no effect: "Save &As..." keeps its dots despite
    // wxSTOCK_WITHOUT_ELLIPSIS, and "Select all" has no accelerator to append.
    const struct
    {
        int id;
        long flags;
        const char* label;
    } cases[] = {
        {wxID_OK, wxSTOCK_WITH_MNEMONIC, "&Ok"},
        {wxID_OK, wxSTOCK_NOFLAGS, "Ok"},
        {wxID_OPEN, wxSTOCK_WITH_MNEMONIC | wxSTOCK_WITH_ACCELERATOR, "&Open\tCtrl+O"},
        {wxID_OPEN, wxSTOCK_WITH_ACCELERATOR, "Open\tCtrl+O"},
        {wxID_SAVEAS, wxSTOCK_WITH_MNEMONIC | wxSTOCK_WITHOUT_ELLIPSIS, "Save &As..."},
        {wxID_CANCEL, wxSTOCK_NOFLAGS, "Cancel"},
        {wxID_FORWARD, wxSTOCK_WITH_MNEMONIC, "&Next"},
        {wxID_SELECTALL, wxSTOCK_WITH_ACCELERATOR, "Select all"},
        {wxID_REVERT_TO_SAVED, wxSTOCK_WITH_MNEMONIC, "Revert to Saved"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.label, kqx::GetStockLabel(c.id, c.flags)) << c.id << " " << c.flags;
}

TEST(StockItem, TheLanguageTextsFollowTheLanguage)
{
    kqx::StdText::ButtonOk.SetTranslation("&Gut");
    EXPECT_EQ("&Gut", kqx::GetStockLabel(wxID_OK, wxSTOCK_WITH_MNEMONIC));
    EXPECT_TRUE(kqx::IsStockLabel(wxID_OK, "Gut"));
    // The text is shared by the whole program; an empty translation brings back the built-in one,
    // so later tests see "&Ok" again.
    kqx::StdText::ButtonOk.SetTranslation("");
    EXPECT_EQ("&Ok", kqx::GetStockLabel(wxID_OK, wxSTOCK_WITH_MNEMONIC));
}

TEST(StockItem, IdsWithoutALabel)
{
    QuietAsserts quiet;
    // 4999 and 5141 lie just outside the range counted below, the other ids inside it or among its
    // gaps.
    for (int id : {int(wxID_ABORT), int(wxID_RETRY), int(wxID_PRINT_SETUP), 4999, 5005, 5141})
    {
        EXPECT_FALSE(kqx::IsStockID(id)) << id;
        // Cleared for each id, or the message of the one before would satisfy the check.
        QuietAsserts::Asserted().clear();
        EXPECT_EQ("", kqx::GetStockLabel(id, wxSTOCK_WITH_MNEMONIC | wxSTOCK_WITH_ACCELERATOR)) << id;
        EXPECT_EQ("invalid stock item ID", QuietAsserts::Asserted()) << id;
    }
    int labelled = 0;
    // IsStockID() adds 1 or 0, so the sum is the number of ids that have a label.
    for (int id = 5000; id <= 5140; ++id)
        labelled += kqx::IsStockID(id);
    EXPECT_EQ(54, labelled);
}

TEST(StockItem, HelpStringsAndAccelerators)
{
    EXPECT_EQ("Close current document", kqx::GetStockHelpString(wxID_CLOSE, wxSTOCK_MENU));
    EXPECT_EQ("", kqx::GetStockHelpString(wxID_CLOSE, static_cast<wxStockHelpStringClient>(1)));
    EXPECT_EQ("", kqx::GetStockHelpString(wxID_OPEN, wxSTOCK_MENU));
    const wxAcceleratorEntry paste = kqx::GetStockAccelerator(wxID_PASTE);
    EXPECT_TRUE(paste.IsOk());
    EXPECT_EQ(wxACCEL_CTRL, paste.GetFlags());
    EXPECT_EQ('V', paste.GetKeyCode());
    EXPECT_EQ(wxID_PASTE, paste.GetCommand());
    EXPECT_FALSE(kqx::GetStockAccelerator(wxID_OK).IsOk());
}

TEST(StockItem, StockLabelTest)
{
    // An empty label counts as the stock label, and so does the text with or without its mnemonic
    // mark.
    EXPECT_TRUE(kqx::IsStockLabel(wxID_CANCEL, ""));
    EXPECT_TRUE(kqx::IsStockLabel(wxID_CANCEL, "&Cancel"));
    EXPECT_TRUE(kqx::IsStockLabel(wxID_CANCEL, "Cancel"));
    EXPECT_FALSE(kqx::IsStockLabel(wxID_CANCEL, "Abbrechen"));
    EXPECT_TRUE(kqx::IsStockLabel(wxID_SAVEAS, "Save As..."));
}
