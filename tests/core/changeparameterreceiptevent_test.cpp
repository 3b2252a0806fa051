/*
 * Sends a parameter change receipt through the wxWidgets event queue and checks that the handler
 * gets it with its fields intact. Posting stores a clone of the event, so delivery depends on
 * Clone carrying the receipt along; the second test checks that clone directly, with its id, type
 * and class information. Both tests share one check for the fields that a new or cleared receipt
 * sets to their initial values.
 */
#include <gtest/gtest.h>

#include "core/changeparameterreceiptevent.h"

#include <cfloat>
#include <vector>

namespace
{
// The grid's side: keeps the receipts that reach its handler.
class ReceiptHandler : public wxEvtHandler
{
public:
    // The handler binds to itself, so events posted to this object end in its own OnReceipt.
    ReceiptHandler() { Bind(ChangeParameterReceiptEventType, &ReceiptHandler::OnReceipt, this); }

    std::vector<ParameterChangeReceipt> receipts;

private:
    // Keeps a copy, since the queue deletes its event once it has been handled.
    void OnReceipt(ChangeParameterReceiptEvent& event) { receipts.push_back(event.GetReceipt()); }
};

// The initial values are not all zero: the count is 1 and the range is as wide as a double allows.
void ExpectInitialTail(const ParameterChangeReceipt& receipt)
{
    EXPECT_EQ(1, receipt.count);
    EXPECT_EQ(-DBL_MAX, receipt.minimum);
    EXPECT_EQ(DBL_MAX, receipt.maximum);
    EXPECT_EQ(0u, receipt.flags);
}
}

TEST(ChangeParameterReceipt, APostedReceiptArrivesAsConstructed)
{
    ReceiptHandler grid;
    // The temporary event is gone after this statement; what waits in the queue is its clone.
    wxPostEvent(&grid, ChangeParameterReceiptEvent(87, 0x20005, "value_2"));
    // Posting only queues. The handler runs inside ProcessPendingEvents, not before.
    EXPECT_TRUE(grid.receipts.empty());
    grid.ProcessPendingEvents();
    ASSERT_EQ(1u, grid.receipts.size());
    EXPECT_EQ(87, grid.receipts[0].resultCode);
    EXPECT_EQ("value_2", grid.receipts[0].key);
    EXPECT_EQ(0x20005u, grid.receipts[0].parameterId);
    ExpectInitialTail(grid.receipts[0]);
}

TEST(ChangeParameterReceipt, ConstructionCopiesAndClearing)
{
    const ChangeParameterReceiptEvent empty(ChangeParameterReceiptEventType, 6001);
    EXPECT_EQ(6001, empty.GetId());
    EXPECT_EQ(0, empty.GetReceipt().resultCode);
    EXPECT_EQ("", empty.GetReceipt().key);
    EXPECT_EQ(0u, empty.GetReceipt().parameterId);
    ExpectInitialTail(empty.GetReceipt());

    ParameterChangeReceipt receipt;
    receipt.resultCode = 1;
    receipt.key = "value";
    receipt.parameterId = 0x20001;
    receipt.flags = 4;
    const ChangeParameterReceiptEvent event(receipt, ChangeParameterReceiptEventType, 7);
    // Clone hands over a new object that the caller must delete.
    std::unique_ptr<wxEvent> clone(event.Clone());
    // The cast to a reference throws if the clone is of another class, such as the plain base
    // event.
    const auto& copy = dynamic_cast<const ChangeParameterReceiptEvent&>(*clone);
    EXPECT_EQ(7, copy.GetId());
    EXPECT_EQ(ChangeParameterReceiptEventType, copy.GetEventType());
    EXPECT_EQ("value", copy.GetReceipt().key);
    EXPECT_EQ(4u, copy.GetReceipt().flags);
    EXPECT_STREQ(L"ChangeParameterReceiptEvent", copy.GetClassInfo()->GetClassName());
    EXPECT_TRUE(copy.IsKindOf(wxCLASSINFO(wxCommandEvent)));

    // Assigning a receipt to itself must leave its fields as they were.
    ParameterChangeReceipt& self = receipt;
    receipt = self;
    EXPECT_EQ(0x20001u, receipt.parameterId);
    receipt.Clear();
    EXPECT_EQ(0, receipt.resultCode);
    EXPECT_EQ("", receipt.key);
    EXPECT_EQ(0u, receipt.flags);
    ExpectInitialTail(receipt);
}
